#pragma once
// AirSelectOps: the aircraft tool's operations on a box of cells as plain functions over a ship's
// block map (AirPlaceOps's key and width), shared by the authoring scene's console (AirPlaneEdit)
// and zrtool: item, colour and shape replacement, cut, mirror, moves, lifts, the quarter turn,
// and copy and paste through the clipboard (ZRAirBlockCopy). Keeps no state.
//
// Item 0 is the empty cell: a write of item 0 removes the cell, so the map holds occupied cells
// only. A write outside the grid stores nothing; each operation counts such cells instead of
// reporting them one by one.

#include <functional>

#include "engine/core/math.hpp"
#include "tools/airedit/AirPlaceOps.hpp"

class ZRAirBlockCopy;

namespace AirSelectOps {

using BlockMap = AirPlaceOps::BlockMap;
constexpr int W = AirPlaceOps::W;

// A half-open box of cells: x in [sx, ex), y in [sy, ey), z in [sz, ez).
struct BOX {
  int sx = 0, sy = 0, sz = 0;
  int ex = 0, ey = 0, ez = 0;
  bool Contains(int x, int y, int z) const { return x >= sx && x < ex && y >= sy && y < ey && z >= sz && z < ez; }
};

// The whole grid, 0 to W on every axis.
BOX WholeGrid();
// The box a selection object at world position p with local scale s marks: each bound truncated
// toward zero, x and z shifted by W/2 (the ship is centred on its object).
BOX SelectBox(const engine::Vec3& p, const engine::Vec3& s);

// What an operation did.
struct RESULT {
  int nChanged = 0;  // cells written or removed
  int nOutside = 0;  // cells it would have carried or written past the grid, dropped
  int nLost = 0;     // cells it left behind: outside a turned box, or on a destination taken first
};

// Every occupied cell of the box that is not a part (bPart true for its item) gets nItem; shape
// and colour kept.
RESULT ChangeAll(BlockMap& kMap, const BOX& kBox, int nItem, const std::function<bool(int nItem)>& bPart);
// Cells of the box whose item is nFrom get nTo (an empty cell reads as item 0, so nFrom 0 fills
// the box's empty cells with shape and colour 0).
RESULT Change(BlockMap& kMap, const BOX& kBox, int nFrom, int nTo);
// Occupied cells of the box whose colour is nFrom get nTo.
RESULT ChangeColor(BlockMap& kMap, const BOX& kBox, int nFrom, int nTo);
// Cells of the box with that item and colour (empty: 0 and 0) get the new item and colour.
RESULT Change2(BlockMap& kMap, const BOX& kBox, int nItem, int nColor, int nNewItem, int nNewColor);
// Cells of the box with that item, colour and shape get the new item, colour and shape.
RESULT Change3(BlockMap& kMap, const BOX& kBox, int nItem, int nColor, int nShape, int nNewItem, int nNewColor,
               int nNewShape);
// Every cell of the box removed.
RESULT Delete(BlockMap& kMap, const BOX& kBox);
// The cells mirrored along x, shapes through their mirror pairs.
RESULT Flip(BlockMap& kMap);
// Cells inside the box go by (dx, dy, dz), the others stay; core cells (item 2) keep their place
// whatever the box, and claim it before anything moves. In z, y, x order the first claim of a
// destination wins; a later cell for it is lost.
RESULT Move(BlockMap& kMap, const BOX& kBox, int dx, int dy, int dz);
// Every cell one layer up (bUp) or down; lifting keeps the bottom layer where it is too, so it
// is doubled; lowering drops the bottom layer.
RESULT MoveUp(BlockMap& kMap, bool bUp);
// The cells of the box a quarter turn about the vertical axis, (x, z) -> (z, -x) wrapped into
// the grid, shapes one step back within their family; every cell outside the box is lost.
RESULT Rotate(BlockMap& kMap, const BOX& kBox);
// A shape after a quarter turn.
int RotateShape(int nShape);

// The box's cells into the clipboard at their own coordinates, in place of its content.
void Copy(const BlockMap& kMap, const BOX& kBox, ZRAirBlockCopy& kCopy);
// The clipboard's cells into the map at offset (x, y, z), replacing cells there.
RESULT Paste(const ZRAirBlockCopy& kCopy, BlockMap& kMap, int x, int y, int z);
// Every cell of kFrom into kTo at the same place, replacing cells there.
RESULT Paste(const BlockMap& kFrom, BlockMap& kTo);

}  // namespace AirSelectOps
