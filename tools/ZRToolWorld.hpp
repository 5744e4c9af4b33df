#pragma once
// A scene world of the content tools' own for the managers and objects a build step makes.

#include <string>

#include "engine/core/bytes.hpp"
#include "engine/scene/scene_world.hpp"

class ZRArrayManager;
class ZRTableManager;
namespace engine {
class SceneObject;
}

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

// The data pack's managers as the game's root holds them: the pack and the tables on "Table",
// the typed data on "Array", both under parent.
struct PackManagers {
  ZRTableManager* tables = nullptr;
  ZRArrayManager* data = nullptr;
};

// Makes the managers, loads the pack and hands its sheets to them; false, with the reason in
// error ("does not decode"; it follows the words "the data pack"), without a scene world or when
// the pack does not decode.
bool LoadPackManagers(engine::SceneObject& parent, engine::ByteView pack, PackManagers& out, std::string& error);

}  // namespace ZRTool
