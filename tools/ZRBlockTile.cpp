/*
 * Paints named tile pictures into a square RGBA atlas and saves it as PNG, by two routes that
 * share one layout routine. The component takes the block table and textures from the scene's
 * managers; the command rebuilds the table from a pack file and decodes tiles from a folder. Both
 * hand a table and a tile lookup to the const MakeTile, which places pixels through CopyPixel, so
 * equal inputs give equal atlases. On the scene route a failed write only reaches the log, while
 * the command turns it into an exit code.
 */
#include "tools/ZRBlockTile.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/codec/json.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/gui.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "tools/ZRToolFiles.hpp"
#include "tools/ZRToolWorld.hpp"

engine::Image MakeBlockTile::MakeTile(const BlockTable& blocks, const TileSource& getTile) const {
  engine::Image atlas;
  atlas.width = ATLASWIDTH;
  atlas.height = ATLASWIDTH;
  atlas.pixels.assign(static_cast<std::size_t>(ATLASWIDTH) * ATLASWIDTH, engine::Color32(0, 0, 0, 0));
  for (std::size_t id = 1; id < blocks.size(); ++id) {
    const ZRStruct::BLOCKINFO& b = blocks[id];
    if (b.nID == 0) continue;
    // Calling an empty std::function throws, so a lookup that was never set is treated as a
    // missing tile instead.
    const std::optional<engine::Image> tile = getTile ? getTile(b.name) : std::nullopt;
    if (!tile) {
      engine::log::info("file not found " + b.name);
      continue;
    }
    // The tile is repeated in each cell, not stretched over them: x = 2, y = 1, sizex = 2, sizey =
    // 1 draws the full tile at pixels (64, 32) and again at (96, 32).
    for (int j = 0; j < b.sizey; ++j) {
      for (int k = 0; k < b.sizex; ++k) {
        CopyPixel(atlas, (b.x + k) * TILEWIDTH, (b.y + j) * TILEWIDTH, TILEWIDTH, TILEWIDTH, *tile);
      }
    }
  }
  return atlas;
}

void MakeBlockTile::CopyPixel(engine::Image& target, int sx, int sy, int dx, int dy, const engine::Image& source) {
  // The index arithmetic below relies on this match between size and pixel count; a source that
  // fails it leaves the target unchanged.
  if (source.width <= 0 || source.height <= 0 ||
      source.pixels.size() != static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height)) {
    return;
  }
  for (int i = 0; i < dy; ++i) {
    const int ty = sy + i;
    if (ty < 0 || ty >= target.height) continue;
    // 0.03125 is 1/32, so the step assumes 32 target rows whatever dy is. A 48-row source gives
    // row 46 for i = 31 (1.5 * 31 = 46.5, cut down); a 16-row source uses each row twice. With dy
    // over 32 the last source row repeats.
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

namespace {

engine::Image ImageOf(const engine::render::Texture& texture) {
  return engine::Image{texture.width(), texture.height(), texture.pixels32()};
}

// The scene's tiles "tile/{name}".
std::optional<engine::Image> SceneTile(const std::string& name) {
  // Without a resource manager each tile counts as missing, so the atlas is still made, only
  // without that picture.
  ZRResourceManager* resources = ZRResourceManager::Instance();
  const std::shared_ptr<engine::render::Texture> tile = resources != nullptr ? resources->GetTile(name) : nullptr;
  if (!tile) return std::nullopt;
  return ImageOf(*tile);
}

const MakeBlockTile::BlockTable& SceneBlocks() {
  // The function returns a reference, so the fallback table needs static storage to outlive the
  // call.
  static const MakeBlockTile::BlockTable kNone{};
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->m_kBlock : kNone;
}

void WritePng(const std::filesystem::path& path, const engine::Image& image) {
  const engine::Bytes png = engine::image::encodePng(image);
  // Empty bytes mean the encoding failed; testing them first keeps an existing file from being
  // replaced by an empty one.
  if (png.empty() || !engine::platform::files::writeAll(path, png, {.atomic = true})) {
    engine::log::warn("MakeBlockTile: " + path.string() + " was not written");
  }
}

}  // namespace

void MakeBlockTile::MakeTile() {
  const std::filesystem::path folder = ZRVexalLib::ZRLib::GetDataPath() / "Resources" / "Texture";
  engine::platform::files::makeDir(folder);
  WritePng(folder / (m_szName + ".png"), MakeTile(SceneBlocks(), SceneTile));
  engine::log::info("작업 완료!!!!");
}

// The fixed id range fits the 256-entry table, so no bounds test is needed. The id shifts the tile
// by single pixels, not by cells, so painting reaches at most 515 x 513 pixels and the rest stays
// zero.
engine::Image MakeBlockTile::MakeLODTile(const BlockTable& blocks, const TileSource& getTile) const {
  engine::Image atlas;
  atlas.width = ATLASWIDTH;
  atlas.height = ATLASWIDTH;
  atlas.pixels.assign(static_cast<std::size_t>(ATLASWIDTH) * ATLASWIDTH, engine::Color32(0, 0, 0, 0));
  for (int id = 1; id <= 7; ++id) {
    const ZRStruct::BLOCKINFO& b = blocks[static_cast<std::size_t>(id)];
    if (b.nID == 0) continue;
    const std::optional<engine::Image> tile = getTile ? getTile(b.name) : std::nullopt;
    if (!tile) {
      engine::log::info("file not found " + b.name);
      continue;
    }
    for (int j = 0; j < 16; ++j) {
      for (int k = 0; k < 16; ++k) {
        CopyPixel(atlas, TILEWIDTH * k + (id - 1) % 4, TILEWIDTH * j + (id - 1) / 4, TILEWIDTH, TILEWIDTH, *tile);
      }
    }
  }
  return atlas;
}

void MakeBlockTile::MakeLODTile() {
  const std::filesystem::path folder = ZRVexalLib::ZRLib::GetDataPath() / "Resources" / "Texture";
  engine::platform::files::makeDir(folder);
  WritePng(folder / "terrain_lod.png", MakeLODTile(SceneBlocks(), SceneTile));
}

void MakeBlockTile::CopyFile(const std::string& szDest, const engine::render::Texture& kSource) {
  const std::shared_ptr<engine::render::Texture> small =
      ZRVexalLib::ZRLib::ResizeTexture(kSource, {static_cast<float>(TILEWIDTH), static_cast<float>(TILEWIDTH)},
                                       ZRVexalLib::ZRLib::ImageFilterMode::Biliner);
  // When resizing gives no texture, nothing is written and nothing is logged.
  if (small) WritePng(szDest, ImageOf(*small));
}

void MakeBlockTile::SaveImage(const engine::render::Texture& tImage, const std::string& szname) {
  // szname must carry its own extension, since none is added here.
  const std::optional<std::filesystem::path> path =
      engine::platform::files::safeJoin(ZRVexalLib::ZRLib::GetPersistentDataPath(), szname);
  if (!path) {
    engine::log::warn("MakeBlockTile: image file name refused: '" + szname + "'");
    return;
  }
  WritePng(*path, ImageOf(tImage));
}

void MakeBlockTile::onToolGui() {
  if (engine::gui::button({0.0f, 0.0f, 100.0f, 100.0f}, "make")) MakeTile();
}

namespace ZRBlockTile {

namespace {

// Has to match the sheet name in the pack, as IsTable looks it up by this text.
constexpr std::string_view kBlockSheet = "QRD_블록 - 시트1";

}  // namespace

std::optional<MakeBlockTile::BlockTable> ReadBlockTable(engine::ByteView pack, std::string& error) {
  // Declared first so that it is destroyed last: the managers and the root object go before the
  // world they were made in.
  ZRTool::OwnWorld world;
  engine::Ref<engine::SceneObject> root = engine::SceneObject::create("ZRToolRoot");
  if (!root) {
    error = "no scene world for the table build";
    return std::nullopt;
  }
  ZRTool::PackManagers managers;
  std::string why;
  if (!ZRTool::LoadPackManagers(*root, pack, managers, why)) {
    error = "the data pack " + why;
    return std::nullopt;
  }
  // Without this test a pack lacking the sheet would pass as a successful read.
  if (!managers.tables->IsTable(kBlockSheet)) {
    error = "the data pack has no block sheet \"" + std::string(kBlockSheet) + "\"";
    return std::nullopt;
  }
  // Copies the table out before the locals are destroyed, so the result does not depend on the
  // temporary world.
  return managers.data->m_kBlock;
}

// Needs at least three entries in args, which are indexed directly.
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
  // Captures by reference, so it must not outlive folder and found. The count rises per successful
  // lookup: two blocks sharing a name add two. A refused name, an unreadable file and an
  // undecodable picture all end as a missing tile.
  const MakeBlockTile::TileSource tiles = [&](const std::string& name) -> std::optional<engine::Image> {
    if (!engine::platform::files::isPlainName(name)) return std::nullopt;
    const std::optional<engine::Bytes> bytes = engine::platform::files::readAll(folder / (name + ".png"));
    std::optional<engine::Image> image = bytes ? engine::image::decodeImage(*bytes) : std::nullopt;
    if (image) ++found;
    return image;
  };
  // Needs no scene object, because the const overload works from its arguments alone.
  const MakeBlockTile maker;
  const engine::Image atlas = maker.MakeTile(*blocks, tiles);
  const engine::Bytes png = engine::image::encodePng(atlas);
  if (png.empty() || !ZRTool::WriteFileAtomically(args[2], png, error)) {
    // error is filled by the write, so a failed encoding needs its own text here.
    err << "zrtool atlas: " << (png.empty() ? std::string("the atlas cannot be encoded") : error) << "\n";
    return 1;
  }
  engine::log::info("작업 완료!!!!");
  out << "zrtool atlas: " << found << " tiles, " << png.size() << " bytes -> " << args[2] << "\n";
  return 0;
}

}  // namespace ZRBlockTile
