#pragma once
// ZRShipTool: the "ship" sub-command of zrtool, which builds a ship document (the game's
// "AirCraft/" assets) from a readable source: a palette of one-character cell kinds and the
// ship's layers drawn as rows of those characters, seen from above with the front at the top.
// The document is written by the game's own writer (ZRShipDocument::Make). Each call is
// independent and keeps nothing. The source format is described in content/README.md.

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bytes.hpp"
#include "foundation/framework/ZRStruct.hpp"

namespace ZRShipTool {

struct Source {
  float fHeightDelta = 0.0f;
  // Cell key x + 32 * (y + 32 * z) -> cell.
  std::map<int, ZRStruct::BlockData> kCells;
};

// The ship of a source text; nothing, with the reason in error, for text that is not JSON, an
// unknown member, a palette entry that is not one printable ASCII character with an item 1..65535
// (shape and colour 0..255), a row character the palette lacks, a layer given twice, or a cell
// outside the 32-cube.
std::optional<Source> Parse(std::string_view text, std::string& error);

// The compressed document of the ship.
engine::Bytes Build(const Source& source);

// args: {"<source file>", "<output file>"}. 0 when written; 1, writing nothing, when the source
// cannot be read or parsed or the output cannot be written.
int RunShip(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ZRShipTool
