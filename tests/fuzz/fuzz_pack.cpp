// The data pack: its binary form as loaded (ZRFileManager::LoadPack), and the table index
// with its sheet texts (ZRTableManager::Load). The input is split into the index and the texts,
// which the harness puts in a pack so mutations reach the index rather than the zlib block.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Rt();
  if (size < 2) return 0;
  const std::size_t split = std::min<std::size_t>(size - 2, (std::size_t{data[0]} << 8 | data[1]));
  const engine::ByteView in = fuzz::View(data + 2, size - 2);
  engine::Ref<engine::SceneObject> root = engine::SceneObject::create("Managers");
  auto& files = root->addComponent<ZRFileManager>();
  auto& tables = root->addComponent<ZRTableManager>();
  (void)files.LoadPack(in);
  ZRJSon pack;
  pack.Add("csvfileheader", engine::Bytes(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(split)));
  pack.Add("csvfile", engine::Bytes(in.begin() + static_cast<std::ptrdiff_t>(split), in.end()));
  if (auto bytes = pack.ToArray(); bytes && files.LoadPack(*bytes)) {
    (void)tables.Load();
    (void)files.OpenRead("csvfile");
  }
  engine::destroy(root.get());
  fuzz::Rt().stepFrames(1);
  return 0;
}
