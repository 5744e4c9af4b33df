#pragma once
// Shared set-up for the physics tests: a harness whose runtime steps its physics world,
// and small scene and mesh builders.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"

namespace engine::physics::test {

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest();
  ~PhysicsTest() override;

  SceneObject& make(const std::string& name, const Vec3& position = {}, int layer = 0,
                    SceneObject* parent = nullptr);
  BoxShape& box(const std::string& name, const Vec3& position, const Vec3& size = Vec3::one(),
                int layer = 0);
  SphereShape& sphere(const std::string& name, const Vec3& position, float radius, int layer = 0);
  // Runs fixed steps through the runtime until `steps` physics steps have happened.
  void fixedSteps(int steps);

  engine::test::Harness h;
  PhysicsWorld& world = h.rt.physics();
  int stepsRun = 0;
};

// Cells of size 1 over [0, n) x [0, n) at height(x, z); uv = (x / n, z / n); faces up.
std::shared_ptr<render::Mesh> gridMesh(int n, float (*height)(int, int) = nullptr,
                                       Vec3 offset = {});
// One quad over [0, 1] x [0, 1] in the xz plane at y, facing up: triangles (0, 1, 3), (1, 2, 3).
std::shared_ptr<render::Mesh> quadMesh(float y = 0.0f);

}  // namespace engine::physics::test
