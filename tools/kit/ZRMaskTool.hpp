#pragma once
// ZRMaskTool: the "mask" sub-command of zrtool, which paints a mask picture (the picture the map
// tool's face generator reads) from a readable JSON description. A mask's pixel (x, z), rows
// counted from the bottom like the face's cells, gives column (x, z) its surface through its
// colour (the generator's eight-colour palette, or the cone keys of the height field) and its
// height through its alpha. Plain functions; each call is independent and keeps nothing.
//
// The description is one object:
//   {"size": 256,
//    "shapes": [
//      {"shape": "fill", "color": "Stone", "height": 0.5},
//      {"shape": "rect", "from": [10, 10], "to": [60, 40], "color": "Sand", "height": 0.2},
//      {"shape": "disc", "center": [128, 128], "radius": 30, "height": 0.9, "soft": 12},
//      {"shape": "ellipse", "center": [80, 200], "radii": [40, 20], "color": "TreeGrass"},
//      {"shape": "polygon", "points": [[0, 0], [50, 0], [0, 50]], "color": "Bora"},
//      {"shape": "line", "points": [[0, 128], [255, 140]], "width": 6, "color": [255, 0, 0]}]}
// Shapes paint in order over a clear picture (0, 0, 0, 0). "color" is a palette name ("Grass",
// "Sand", "Stone", "Dirt", "TreeGrass", "Bora", "Red", "Blue") or [r, g, b] in 0..255; "height"
// (0..1) is the alpha. A shape sets what it names and keeps the rest; it names one at least.
// Coordinates are cells (pixel x, pixel z); ends of a rect are included, a disc holds the cells
// within its radius, a line the cells within half its width of the polyline. "soft" (cells,
// default 0) eases the height in from the old value at the edge to the full height that far
// inside; the colour changes over the whole shape.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/codec/image.hpp"
#include "engine/codec/json.hpp"

namespace ZRMaskTool {

// Widest mask a description may ask for: the widest face.
inline constexpr int kMaxSize = 1024;

// The picture of a description already parsed; nothing, with the reason in error, for a
// malformed one (an unknown member, a wrong type, a value out of range, or more painting work
// than a description may ask for).
std::optional<engine::Image> Rasterise(const engine::Json& description, std::string& error);

// The picture of the description file at path (read whole, bounded).
std::optional<engine::Image> ReadDescription(const std::string& path, std::string& error);

// args: {"<description file>", "<output png>"}. 0 when written, 1 (nothing written) otherwise.
int RunMask(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ZRMaskTool
