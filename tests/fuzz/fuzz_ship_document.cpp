// Ship documents of other players and of the server: the readers' checks (ZRShipDocument::Read)
// at the document's own width, a fixed 32 and a fixed 64, with and without the parts; a document
// they take is then loaded into a ship. The input is the document's BSON.
#include <cstdint>

#include <nlohmann/json.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/codec/bson.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/fuzz/FuzzSupport.hpp"
#include "tests/fuzz/ShipSetup.hpp"
#include "world/object/ZRShipDocument.hpp"
#include "world/ship/ZRAirObject.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ShipManagers();
  std::shared_ptr<engine::Json> json;
  try {
    json = std::make_shared<engine::Json>(engine::bson::decode(fuzz::View(data, size)));
  } catch (const engine::bson::Error&) {
    return 0;
  }
  const ZRJSon doc(json);
  bool taken = false;
  for (int width : {0, 32, 64}) {
    for (bool parts : {false, true}) {
      std::string error;
      taken |= ZRShipDocument::Read(doc, width, parts, error).has_value();
    }
  }
  std::optional<engine::Bytes> bytes;
  try {
    if (taken) bytes = doc.ToArray();
  } catch (const ZRDataError&) {  // a document the writer refuses is not loaded
  }
  {
    if (bytes) {
      engine::Ref<engine::SceneObject> holder = engine::SceneObject::create("Ship");
      auto& ship = holder->addComponent<ZRAirObject>();
      ship.SetBuffer(*bytes);
      (void)ship.LoadJSon();
      engine::destroy(holder.get());
      fuzz::Rt().stepFrames(1);
    }
  }
  return 0;
}
