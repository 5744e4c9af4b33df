#pragma once
// ZRTileTool: the "tiles" sub-command of zrtool, which paints the block tiles "tile/{name}"
// (32 x 32 opaque PNGs) from one JSON description of every tile. Each call is independent and
// keeps nothing; a tile is a pure function of its description and its name.
//
//   {"note": "...", "tiles": {"<block name>": {"note": "...", "base": "<tile>",
//                                              "color": "#rrggbb", "layers": [{...}, ...]}}}
//
// A tile starts from "base" (that tile painted whole, as its own seed gives it) or from the
// plain "color", then paints its layers in order. Every layer is an object whose "pattern"
// names it; its random choices come from a seed made of the tile's name and the layer's place,
// so an ore based on "stone" is that very stone with flecks on top. x runs right and y down
// from the top left corner; every pattern but disc and rect wraps round the edges, so tiles
// repeat seamlessly.
// Colours are "#rrggbb"; an amount blends toward the layer's colour (0 none, 1 all of it).
//   noise     amount, cells, octaves       brightness times 1 + amount * (2n - 1), n smooth
//                                          noise on a cells x cells lattice (cells 1..32 divides
//                                          32), octaves 1..4 each twice as fine, half as strong
//   blotches  color, cells, octaves, threshold, amount   the colour where the noise passes
//                                          the threshold, fading in over 0.15 above it
//   speckle   color, density, amount       single pixels with probability density
//   flecks    color, count, radius, highlight   irregular blobs lit from the top left, an
//                                          optional lighter pixel near their top left
//   stripes   color, axis, period, width, amount, wobble   lines across "x" (rows), "y"
//                                          (columns) or "diagonal", every period pixels
//                                          (dividing 32), shifted by up to wobble pixels
//   veins     color, cells, octaves, width, amount   thin lines where the noise crosses 0.5
//   bricks    mortar, height, length, vary   courses of bricks (height and length divide 32),
//                                          every other course shifted half a brick, one pixel
//                                          of mortar, each brick's brightness varied by vary
//   planks    seam, height, vary, grain    boards along x with a seam below each and one end
//                                          joint per board, grain streaks along the board
//   panels    color, spacing, offset, amount   plate seams every spacing pixels both ways
//   checker   color, size                  squares of the colour on every other size x size
//   bevel     width, amount                top and left rims toward white, bottom and right
//                                          toward black
//   disc      color, x, y, radius, ring, amount   a filled circle, or a ring ring pixels wide
//   rect      color, x, y, w, h, ring, amount     a filled rectangle, or its outline
// Defaults: amount 1 (noise 0.1), cells 4, octaves 1, threshold 0.5, density 0.1, count 6,
// radius 1.5, axis "x", period 4, width 1, wobble 0, veins width 0.05, bricks 8 x 16,
// vary 0.1, planks 8 high, grain 0.08, spacing 16, offset 0, size 8, bevel width 1 amount 0.15,
// disc and rect at the centre (16, 16), radius 8, 16 x 16, ring 0 (filled).

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/image.hpp"

namespace ZRTileTool {

constexpr int kTileSize = 32;

// Every tile of a description, by name, bottom row first. Nothing, with the reason in error, for
// text that is not JSON, an unknown member or pattern, a value out of range, a colour that is not
// "#rrggbb", a name that is no plain file name, or a base that is missing or loops.
std::optional<std::map<std::string, engine::Image>> Paint(std::string_view text, std::string& error);

// zrtool tiles <description file> <output folder>: "{output folder}/{name}.png" for every tile.
int RunTiles(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ZRTileTool
