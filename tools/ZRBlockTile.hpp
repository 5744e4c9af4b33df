#pragma once
// MakeBlockTile: assembles the block atlas, one 2048 x 2048 picture of 64 x 64 cells of
// TILEWIDTH pixels, each block's tile drawn over sizex x sizey cells from the cell (x, y) the
// block table gives it, so that block meshes find tile (x, y) at UV (x / 64, y / 64). Pixel
// coordinates start at the picture's lower left corner. The layout is a pure function of a block
// table and a tile source; as a scene component it draws the button "make", which writes the
// atlas of the loaded block table and the tiles "tile/{name}" to
// "{data}/Resources/Texture/{m_szName}.png".
//
// ZRBlockTile: the "atlas" sub-command of zrtool, which reads the block table out of a built
// data pack through the game's own table build and writes the atlas of a folder of tiles.

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/codec/image.hpp"
#include "engine/core/bytes.hpp"
#include "engine/scene/component.hpp"
#include "foundation/framework/ZRStruct.hpp"

namespace engine::render {
class Texture;
}

class MakeBlockTile : public engine::Component {
 public:
  static constexpr int TILEWIDTH = 32;
  // Side of the atlas in pixels: 64 cells of TILEWIDTH.
  static constexpr int ATLASWIDTH = 64 * TILEWIDTH;

  using BlockTable = std::array<ZRStruct::BLOCKINFO, 256>;
  // A block's tile picture by its name; nothing when there is none.
  using TileSource = std::function<std::optional<engine::Image>(const std::string&)>;

  // The atlas file name, without folder and extension.
  std::string m_szName = "terrain";

  // The atlas of blocks 1..255 with a non-zero nID, in id order: later blocks overwrite earlier
  // ones, untouched pixels stay (0, 0, 0, 0). A block whose tile is missing logs
  // "file not found " + its name and is skipped.
  engine::Image MakeTile(const BlockTable& blocks, const TileSource& getTile) const;

  // Nearest-neighbour resampling of the whole source onto TILEWIDTH pixels: target pixel
  // (sx + j, sy + i) takes source pixel (width / 32 * j, height / 32 * i) for i < dy, j < dx.
  // Target pixels outside the target are skipped; source reads past an edge take the edge.
  static void CopyPixel(engine::Image& target, int sx, int sy, int dx, int dy, const engine::Image& source);

  // The scene's atlas: MakeTile of ZRArrayManager's block table and ZRResourceManager::GetTile,
  // written as "{data}/Resources/Texture/{m_szName}.png"; logs "작업 완료!!!!".
  void MakeTile();
  // A 2048 x 2048 picture holding the tile of each of the blocks 1..7 with a non-zero nID as a
  // 32 x 32 block 16 x 16 times, at x = 32 k + (id - 1) mod 4, y = 32 j + (id - 1) / 4 for
  // j, k = 0..15; a missing tile logs "file not found " + its name.
  engine::Image MakeLODTile(const BlockTable& blocks, const TileSource& getTile) const;
  // The same from the scene, written as "{data}/Resources/Texture/terrain_lod.png". Nothing calls it.
  void MakeLODTile();
  // kSource resampled to 32 x 32 (bilinear), as PNG to szDest. Nothing calls it.
  void CopyFile(const std::string& szDest, const engine::render::Texture& kSource);
  // A pixel copy of tImage as PNG to "{persistent data}/{szname}". Nothing calls it.
  void SaveImage(const engine::render::Texture& tImage, const std::string& szname);

  void onToolGui() override;
};

namespace ZRBlockTile {

// The block table the game builds from a data pack's bytes (ZRArrayManager::m_kBlock), made in a
// scene world of its own that is gone on return. Nothing, with the reason in error, when the
// pack does not decode, its sheets cannot be read or it has no block sheet.
std::optional<MakeBlockTile::BlockTable> ReadBlockTable(engine::ByteView pack, std::string& error);

// zrtool atlas <data pack file> <tile folder> <output file>: the atlas of the tiles
// "{tile folder}/{name}.png", written as PNG. 0 when written (missing tiles are logged and left
// out); 1, writing nothing, when the pack cannot be read or the output cannot be written.
int RunAtlas(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ZRBlockTile
