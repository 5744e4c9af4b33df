#pragma once
// The connection manager on the game root over the in-memory transport, on the stepped clock: the
// base of the request and push tests, which add the managers they need beside it.

#include <gtest/gtest.h>

#include <memory>

#include "FakeSocketTransport.hpp"
#include "blockworld/register_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/register_types.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "world/register_types.hpp"

struct WireLink : ::testing::Test {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, net::registerTypes}}};
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  engine::Ref<engine::SceneObject> root = engine::SceneObject::create("ZRMainGame");
  ZRSocketManager& link =
      engine::SceneObject::create("ZRSocketManager", root.get())->addComponent<ZRSocketManager>();

  WireLink() { link.SetTransport(wire); }
};
