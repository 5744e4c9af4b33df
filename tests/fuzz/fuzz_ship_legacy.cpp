// The legacy ship file: a version, a cell count and packed cells (ZRAirObject::LoadOldFile).
#include <cstdint>

#include <nlohmann/json.hpp>
#include <memory>

#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/storage/ZRMemoryStream.hpp"
#include "tests/fuzz/FuzzSupport.hpp"
#include "tests/fuzz/ShipSetup.hpp"
#include "world/ship/ZRAirObject.hpp"

// Each input loads into a new ship, after ShipManagers has set up the shared tables once per
// process. The load's result is ignored, since a refused file is a valid outcome.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ShipManagers();
  engine::Ref<engine::SceneObject> holder = engine::SceneObject::create("Ship");
  auto& ship = holder->addComponent<ZRAirObject>();
  // The stream gets its own copy of the input bytes.
  auto stream = std::make_shared<ZRMemoryStream>(engine::Bytes(data, data + size), false);
  (void)ship.LoadOldFile(stream);
  engine::destroy(holder.get());
  fuzz::Rt().stepFrames(1);
  return 0;
}
