#pragma once
// A scene world of the content tools' own for the managers and objects a build step makes.

#include "engine/scene/scene_world.hpp"

namespace ZRTool {

// Makes its world the current one for its lifetime and puts the previous one back after
// destroying everything made in it.
class OwnWorld {
 public:
  OwnWorld() : previous_(engine::SceneWorld::current()) { engine::SceneWorld::setCurrent(&world_); }
  ~OwnWorld() {
    world_.destroyAll();
    engine::SceneWorld::setCurrent(previous_);
  }
  OwnWorld(const OwnWorld&) = delete;
  OwnWorld& operator=(const OwnWorld&) = delete;

 private:
  engine::SceneWorld* previous_;
  engine::SceneWorld world_;
};

}  // namespace ZRTool
