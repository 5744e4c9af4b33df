#pragma once
// Test fixture for world objects: a harness with the foundation, block world and world types,
// the live mesh count and the world's service hooks reset around each test, and helpers that
// put an object component on a fresh scene object.

#include <gtest/gtest.h>

#include <string>

#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "blockworld/register_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/register_types.hpp"
#include "world/object/ZRObject.hpp"
#include "world/register_types.hpp"

namespace worldtest {

class World : public ::testing::Test {
 protected:
  World() {
    ZRMakeMesh::G_MeshCount(0);
    ZRObject::g_kServices = {};
  }
  ~World() override {
    ZRObject::g_kServices = {};
    ZRMakeMesh::G_MeshCount(0);
  }

  // A T on a new active scene object of that name.
  template <class T>
  T& Make(const std::string& name = "Object") {
    return engine::SceneObject::create(name)->addComponent<T>();
  }

  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes}}};
};

}  // namespace worldtest
