// The table update reply ("./file/updatecsv"): a server document of any shape, decoded from the
// input's BSON, handed to ZRTableManager::ReceiveCSV over an empty pack.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/codec/bson.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Rt();
  engine::Json reply;
  try {
    reply = engine::bson::decode(fuzz::View(data, size));
  } catch (const engine::bson::Error&) {
    return 0;
  }
  engine::Ref<engine::SceneObject> root = engine::SceneObject::create("Managers");
  root->addComponent<ZRFileManager>();
  auto& tables = root->addComponent<ZRTableManager>();
  root->addComponent<ZRArrayManager>();
  tables.ReceiveCSV(reply);
  (void)tables.ConvertJson("A");
  engine::destroy(root.get());
  fuzz::Rt().stepFrames(1);
  return 0;
}
