#pragma once
// ZRShipScript: the console-script form of zrtool's "ship" sub-command. A source ending in ".txt"
// is a script in the aircraft console's own command language, run line by line over a ship's
// block map through the aircraft tool's plain operations (AirPlaceOps: placements and CalShape;
// AirSelectOps: the box operations, flip, rotate and the clipboard; ZRAutoAirFile: the build
// order), and written as the same ship document the layered form writes (ZRShipTool::Build). Any
// other source goes to the layered form (ZRShipTool). Each call is independent and keeps nothing.
//
// One command a line, words split at single spaces; empty lines and lines starting with '#' are
// skipped. The console's words, as the console reads them:
//   select|sl item, selectcolor|sc colour, selectshape|ss shape    the brush
//   Copy|cp, cx, Import, Paste|pt                                  clipboard and copy preview
//   Flip|ff, Rotate|rr, x+ x- y+ y- z+ z-, x++ x-- ... z--         on the preview while it shows
//   change|cg from to, color|cc from to, cg2 i c ni nc, cg3 i c s ni nc ns, yy+, yy-
// and the scene's pointer, box, buttons and fields, which have no console word:
//   add x y z face       AddBlock: the brush's item and colour at (x, y, z), its shape by
//                        CalShape from the face (0 -z, 1 +z, 2 +x, 3 -x, 4 +y, 5 -y)
//   click x y z face     ClickBlock placing: the cell across that face of the clicked cell
//   box sx sy sz ex ey ez / nobox    the selection box (half-open cell bounds) shown / hidden
//   new                  NewFile: an empty ship with the core (item 2) at (16, 5, 16)
//   AutoStart, AutoPlay  the build order: record placements from here; replay the recorded
//                        order (the cells cleared, every step added again in white, colour 8)
//   HeightDelta h        how far the ship is lowered when the document is read
// Refused: "load", "Copy"/"Import" with a clipboard file, "FixBlockSystem" and "Convert" (they
// read or write files beside the source), "all" (it reads the item table), unknown words, a
// missing, extra or unreadable argument, and any step that would drop cells (past the grid, on
// a claimed cell, outside a turned box) or place nothing.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/ZRShipTool.hpp"
#include "tools/authoring/ZRAutoAirFile.hpp"

namespace ZRShipScript {

// What a script leaves: the ship and the build order it recorded.
struct Result {
  ZRShipTool::Source kShip;
  ZRAutoAirFile kOrder;
};

// The ship a script builds; nothing, with "line N: reason" in error, for a refused line or a
// ship with no cell.
std::optional<Result> Run(std::string_view text, std::string& error);

// True for a source path in the script form (".txt").
bool IsScript(const std::string& szPath);

// zrtool ship: args {"<source file>", "<output file>"}; a script by IsScript, else the layered
// form. 0 when written; 1, writing nothing, when the source cannot be read or is refused.
int RunShip(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ZRShipScript
