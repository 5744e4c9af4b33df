/*
 * Builds the manager components on two new child objects, then decodes the pack through them.
 */
#include "tools/ZRToolWorld.hpp"

#include "engine/codec/json.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRTableManager.hpp"

namespace ZRTool {

bool LoadPackManagers(engine::SceneObject& parent, engine::ByteView pack, PackManagers& out, std::string& error) {
  engine::SceneObject* tablesObject = engine::SceneObject::create("Table", &parent).get();
  engine::SceneObject* dataObject = engine::SceneObject::create("Array", &parent).get();
  if (tablesObject == nullptr || dataObject == nullptr) {
    error = "has no scene world for its managers";
    return false;
  }
  // The file manager joins the table manager on one object and is in place before the pack is
  // loaded.
  ZRFileManager& files = tablesObject->addComponent<ZRFileManager>();
  // out is filled before decoding, so it can hold managers even when the result is false; rely on
  // it only after true.
  out.tables = &tablesObject->addComponent<ZRTableManager>();
  out.data = &dataObject->addComponent<ZRArrayManager>();
  if (!files.LoadPack(pack)) {
    error = "does not decode";
    return false;
  }
  out.tables->ReceiveCSV(engine::Json::object());
  return true;
}

}  // namespace ZRTool
