#pragma once
// ZRGroupTool: the "group" sub-command of zrtool. From a readable source (a legend of
// one-character cell kinds and layers drawn as rows of those characters, seen from above with
// the front at the top) it writes either a block group, the map tool's block-group file
// (ZRBlockGroup), or a tree or building model, the 64-wide building document the map tool's
// models load from "Gamedata/{name}" (BlockMaker::MakeDocument). Each call is independent and
// keeps nothing.
//
// The source, one JSON object:
//   "note"   free text;
//   "kind"   "group" (default) or "model";
//   "legend" {character: block id}: one printable ASCII character other than '.' per cell kind;
//            ids 1..255 in a group (its file keeps one byte a cell), 1..65535 in a model;
//   "layers" [{"y": height, "rows": [text ...]}]: each height once, 0..63 in a group, 0..60 in a
//            model (the map tool stamps no model cell above 60); '.' and ' ' are empty.
// Column c of row r in the layer at height y is the cell (c, y, n - 1 - r), n being the longest
// layer's row count: the first row is the front (largest z). A group is as wide (DX) as the
// longest row and as deep (DZ) as n, at most ZRBlockGroup::MAXSIZE; the map tool stamps it
// centred on the point it is given. A model is centred in x and z on its 64-wide grid, its
// middle column and row (for an odd count) on the grid's centre, where the map tool's stamp puts
// the point; it stands on y 0 and is at most 64 x 64.

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bytes.hpp"
#include "foundation/framework/ZRStruct.hpp"
#include "tools/authoring/ZRBlockGroup.hpp"

namespace ZRGroupTool {

enum class KIND { GROUP, MODEL };

struct Source {
  KIND kind = KIND::GROUP;
  // A group's cells.
  ZRBlockGroup kGroup{static_cast<ZRFaceMap*>(nullptr)};
  // A model's cells, keyed x + 64 * (y + 64 * z).
  std::map<int, ZRStruct::BlockData> kModel;
};

// The group or model of a source text; nothing, with the reason in error, for text that is not
// JSON, an unknown member or kind, a legend entry that is not one printable ASCII character
// with an id in range, a row character the legend lacks, a layer given twice or out of range,
// a drawing too large for its kind, or a drawing with no cell.
std::optional<Source> Parse(std::string_view text, std::string& error);

// The file's bytes: the compressed block-group stream, or the compressed building document.
engine::Bytes Build(const Source& source);

// args: {"<source file>", "<output file>"}. 0 when written; 1, writing nothing, when the source
// cannot be read or parsed or the output cannot be written.
int RunGroup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ZRGroupTool
