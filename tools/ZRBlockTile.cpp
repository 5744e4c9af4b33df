#include "tools/ZRBlockTile.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/codec/json.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_world.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "tools/ZRToolFiles.hpp"

engine::Image MakeBlockTile::MakeTile(const BlockTable& blocks, const TileSource& getTile) const {
  engine::Image atlas;
  atlas.width = ATLASWIDTH;
  atlas.height = ATLASWIDTH;
  atlas.pixels.assign(static_cast<std::size_t>(ATLASWIDTH) * ATLASWIDTH, engine::Color32(0, 0, 0, 0));
  for (std::size_t id = 1; id < blocks.size(); ++id) {
    const ZRStruct::BLOCKINFO& b = blocks[id];
    if (b.nID == 0) continue;
    const std::optional<engine::Image> tile = getTile ? getTile(b.name) : std::nullopt;
    if (!tile) {
      engine::log::info("file not found " + b.name);
      continue;
    }
    for (int j = 0; j < b.sizey; ++j) {
      for (int k = 0; k < b.sizex; ++k) {
        CopyPixel(atlas, (b.x + k) * TILEWIDTH, (b.y + j) * TILEWIDTH, TILEWIDTH, TILEWIDTH, *tile);
      }
    }
  }
  return atlas;
}

void MakeBlockTile::CopyPixel(engine::Image& target, int sx, int sy, int dx, int dy, const engine::Image& source) {
  if (source.width <= 0 || source.height <= 0 ||
      source.pixels.size() != static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height)) {
    return;
  }
  for (int i = 0; i < dy; ++i) {
    const int ty = sy + i;
    if (ty < 0 || ty >= target.height) continue;
    const int py = std::min(static_cast<int>(static_cast<float>(source.height) * 0.03125f * static_cast<float>(i)),
                            source.height - 1);
    for (int j = 0; j < dx; ++j) {
      const int tx = sx + j;
      if (tx < 0 || tx >= target.width) continue;
      const int px = std::min(static_cast<int>(static_cast<float>(source.width) * 0.03125f * static_cast<float>(j)),
                              source.width - 1);
      target.pixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(target.width) +
                    static_cast<std::size_t>(tx)] =
          source.pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(source.width) +
                        static_cast<std::size_t>(px)];
    }
  }
}

namespace ZRBlockTile {

namespace {

constexpr std::string_view kBlockSheet = "QRD_블록 - 시트1";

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

}  // namespace

std::optional<MakeBlockTile::BlockTable> ReadBlockTable(engine::ByteView pack, std::string& error) {
  OwnWorld world;
  // The managers the way the game's root holds them: the pack and the tables on one object,
  // the typed data on another.
  engine::Ref<engine::SceneObject> root = engine::SceneObject::create("ZRToolRoot");
  engine::SceneObject* tablesObject = engine::SceneObject::create("Table", root.get()).get();
  engine::SceneObject* dataObject = engine::SceneObject::create("Array", root.get()).get();
  if (tablesObject == nullptr || dataObject == nullptr) {
    error = "no scene world for the table build";
    return std::nullopt;
  }
  ZRFileManager& files = tablesObject->addComponent<ZRFileManager>();
  ZRTableManager& tables = tablesObject->addComponent<ZRTableManager>();
  ZRArrayManager& data = dataObject->addComponent<ZRArrayManager>();
  if (!files.LoadPack(pack)) {
    error = "the data pack does not decode";
    return std::nullopt;
  }
  tables.ReceiveCSV(engine::Json::object());
  if (!tables.IsTable(kBlockSheet)) {
    error = "the data pack has no block sheet \"" + std::string(kBlockSheet) + "\"";
    return std::nullopt;
  }
  return data.m_kBlock;
}

int RunAtlas(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<engine::Bytes> pack = engine::platform::files::readAll(args[0]);
  if (!pack) {
    err << "zrtool atlas: cannot read \"" << args[0] << "\"\n";
    return 1;
  }
  std::string error;
  const std::optional<MakeBlockTile::BlockTable> blocks = ReadBlockTable(*pack, error);
  if (!blocks) {
    err << "zrtool atlas: " << args[0] << ": " << error << "\n";
    return 1;
  }
  const std::filesystem::path folder(args[1]);
  int found = 0;
  const MakeBlockTile::TileSource tiles = [&](const std::string& name) -> std::optional<engine::Image> {
    if (!engine::platform::files::isPlainName(name)) return std::nullopt;
    const std::optional<engine::Bytes> bytes = engine::platform::files::readAll(folder / (name + ".png"));
    std::optional<engine::Image> image = bytes ? engine::image::decodeImage(*bytes) : std::nullopt;
    if (image) ++found;
    return image;
  };
  const MakeBlockTile maker;
  const engine::Image atlas = maker.MakeTile(*blocks, tiles);
  const engine::Bytes png = engine::image::encodePng(atlas);
  if (png.empty() || !ZRTool::WriteFileAtomically(args[2], png, error)) {
    err << "zrtool atlas: " << (png.empty() ? std::string("the atlas cannot be encoded") : error) << "\n";
    return 1;
  }
  engine::log::info("작업 완료!!!!");
  out << "zrtool atlas: " << found << " tiles, " << png.size() << " bytes -> " << args[2] << "\n";
  return 0;
}

}  // namespace ZRBlockTile
