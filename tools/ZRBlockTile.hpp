#pragma once
// MakeBlockTile: assembles the block atlas, one 2048 x 2048 picture of 64 x 64 cells of
// TILEWIDTH pixels, each block's tile drawn over sizex x sizey cells from the cell (x, y) the
// block table gives it, so that block meshes find tile (x, y) at UV (x / 64, y / 64). Pixel
// coordinates start at the picture's lower left corner. A plain value over plain data.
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
#include "foundation/framework/ZRStruct.hpp"

class MakeBlockTile {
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
