/*
 * Edits a ship's block map in place, or carries cells between it, the clipboard and a second map.
 * The replacement operations pass a rewrite function to EachInBox, which walks the box and stores
 * through Write. Flip, MoveUp and Rotate instead set the old map aside and rebuild kMap from it,
 * so a cell just written is not read again as a source. No state outlives a call; the editing
 * operations return their counts.
 */
#include "tools/airedit/AirSelectOps.hpp"

#include <algorithm>
#include <cstdint>

#include "tools/authoring/ZRAirBlockCopy.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace AirSelectOps {

using AirPlaceOps::IsInside;
using AirPlaceOps::Key;
using ZRStruct::BlockData;

namespace {

// These three read a key as x + W·y + W²·z: for 2 + 3·W + 4·W² they give 2, 3 and 4. They hold for
// keys of cells inside the grid.
int CellX(int nKey) { return nKey % W; }
int CellY(int nKey) { return (nKey / W) % W; }
int CellZ(int nKey) { return nKey / (W * W); }

BlockData Cell(const BlockMap& kMap, int x, int y, int z) {
  if (!IsInside(x, y, z)) return {};
  const auto it = kMap.find(Key(x, y, z));
  return it != kMap.end() ? it->second : BlockData{};
}

// Stores a cell as the block object does (item 16 bits, shape and colour 8); item 0 removes it.
void Write(BlockMap& kMap, int x, int y, int z, int nBlock, int nShape, int nColor, RESULT& r) {
  if (!IsInside(x, y, z)) {
    ++r.nOutside;
    return;
  }
  // The mask comes before the test for 0, so an item such as 65536 counts as empty and removes the
  // cell.
  const std::uint16_t item = static_cast<std::uint16_t>(nBlock & 0xFFFF);
  if (item == 0) {
    r.nChanged += static_cast<int>(kMap.erase(Key(x, y, z)));
    return;
  }
  kMap[Key(x, y, z)] =
      BlockData{item, static_cast<std::uint8_t>(nShape & 0xFF), static_cast<std::uint8_t>(nColor & 0xFF)};
  ++r.nChanged;
}

std::int64_t Volume(int sx, int sy, int sz, int ex, int ey, int ez) {
  if (ex <= sx || ey <= sy || ez <= sz) return 0;
  return static_cast<std::int64_t>(ex - sx) * (ey - sy) * (ez - sz);
}

// Every cell of the box (empty ones included), z outer, x inner: fn rewrites the cell it is
// given and returns true to store it. The walk keeps to the grid; the box's cells past it are
// empty, and counted as dropped when fn would fill an empty cell.
template <class Fn>
RESULT EachInBox(BlockMap& kMap, const BOX& kBox, Fn fn) {
  RESULT r;
  const int x0 = std::max(kBox.sx, 0), y0 = std::max(kBox.sy, 0), z0 = std::max(kBox.sz, 0);
  const int x1 = std::min(kBox.ex, W), y1 = std::min(kBox.ey, W), z1 = std::min(kBox.ez, W);
  for (int z = z0; z < z1; ++z)
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        BlockData cell = Cell(kMap, x, y, z);
        if (fn(cell)) Write(kMap, x, y, z, cell.nBlock, cell.nShape, cell.nColor, r);
      }
  // One more call on an empty cell tells what fn would do to the cells past the grid, so fn must
  // depend on its argument and fixed settings alone. A box with x from -2 to 3 and one cell in y
  // and z then adds 5 - 3 = 2 to nOutside.
  BlockData empty;
  if (fn(empty) && empty.nBlock != 0) {
    const std::int64_t n =
        Volume(kBox.sx, kBox.sy, kBox.sz, kBox.ex, kBox.ey, kBox.ez) - Volume(x0, y0, z0, x1, y1, z1);
    r.nOutside += static_cast<int>(std::min<std::int64_t>(n, INT32_MAX));
  }
  return r;
}

}  // namespace

BOX WholeGrid() { return {0, 0, 0, W, W, W}; }

BOX SelectBox(const engine::Vec3& p, const engine::Vec3& s) {
  const auto t = [](float v) { return static_cast<int>(v); };  // toward zero
  // For x position 2.5 and scale 3 the bounds are 1 and 4, which mark the three cells W/2 + 1 to
  // W/2 + 3.
  return {t(p.x - s.x * 0.5f) + W / 2, t(p.y - s.y * 0.5f), t(p.z - s.z * 0.5f) + W / 2,
          t(p.x + s.x * 0.5f) + W / 2, t(p.y + s.y * 0.5f), t(p.z + s.z * 0.5f) + W / 2};
}

RESULT ChangeAll(BlockMap& kMap, const BOX& kBox, int nItem, const std::function<bool(int)>& bPart) {
  return EachInBox(kMap, kBox, [&](BlockData& c) {
    if (c.nBlock == 0 || (bPart && bPart(c.nBlock))) return false;
    c.nBlock = static_cast<std::uint16_t>(nItem & 0xFFFF);
    return true;
  });
}

RESULT Change(BlockMap& kMap, const BOX& kBox, int nFrom, int nTo) {
  return EachInBox(kMap, kBox, [&](BlockData& c) {
    if (c.nBlock != nFrom) return false;
    c.nBlock = static_cast<std::uint16_t>(nTo & 0xFFFF);
    return true;
  });
}

RESULT ChangeColor(BlockMap& kMap, const BOX& kBox, int nFrom, int nTo) {
  return EachInBox(kMap, kBox, [&](BlockData& c) {
    if (c.nBlock == 0 || c.nColor != nFrom) return false;
    c.nColor = static_cast<std::uint8_t>(nTo & 0xFF);
    return true;
  });
}

RESULT Change2(BlockMap& kMap, const BOX& kBox, int nItem, int nColor, int nNewItem, int nNewColor) {
  return EachInBox(kMap, kBox, [&](BlockData& c) {
    if (c.nBlock != nItem || c.nColor != nColor) return false;
    c.nBlock = static_cast<std::uint16_t>(nNewItem & 0xFFFF);
    c.nColor = static_cast<std::uint8_t>(nNewColor & 0xFF);
    return true;
  });
}

RESULT Change3(BlockMap& kMap, const BOX& kBox, int nItem, int nColor, int nShape, int nNewItem, int nNewColor,
               int nNewShape) {
  return EachInBox(kMap, kBox, [&](BlockData& c) {
    if (c.nBlock != nItem || c.nColor != nColor || c.nShape != nShape) return false;
    c.nBlock = static_cast<std::uint16_t>(nNewItem & 0xFFFF);
    c.nColor = static_cast<std::uint8_t>(nNewColor & 0xFF);
    c.nShape = static_cast<std::uint8_t>(nNewShape & 0xFF);
    return true;
  });
}

RESULT Delete(BlockMap& kMap, const BOX& kBox) {
  RESULT r;
  std::erase_if(kMap, [&](const auto& kv) {
    const bool in = kBox.Contains(CellX(kv.first), CellY(kv.first), CellZ(kv.first));
    r.nChanged += in;
    return in;
  });
  return r;
}

RESULT Flip(BlockMap& kMap) {
  const BlockMap copy = std::move(kMap);
  // A moved-from map has unspecified content, so it is emptied before the rebuild. No two cells
  // share a target W - 1 - x on the same row, so none overwrites another.
  kMap.clear();
  RESULT r;
  for (const auto& [key, c] : copy)
    Write(kMap, W - 1 - CellX(key), CellY(key), CellZ(key), c.nBlock, ZRAirObject::FlipShape(c.nShape), c.nColor, r);
  return r;
}

RESULT Move(BlockMap& kMap, const BOX& kBox, int dx, int dy, int dz) {
  BlockMap out;
  RESULT r;
  // The core first: no moved cell may take its place.
  for (const auto& [key, c] : kMap)
    if (c.nBlock == 2) out[key] = c;
  // The map's key order is the z, y, x walk.
  for (const auto& [key, c] : kMap) {
    // Cores are already in out; a second emplace would count them as lost.
    if (c.nBlock == 0 || c.nBlock == 2) continue;
    int x = CellX(key), y = CellY(key), z = CellZ(key);
    const bool bMoves = kBox.Contains(x, y, z);
    if (bMoves) x += dx, y += dy, z += dz;
    if (!IsInside(x, y, z)) {
      ++r.nOutside;
      continue;
    }
    // emplace leaves a taken place alone. With dx 1 and a box holding x 3 alone, the cell at 3 is
    // visited first and claims 4, so the one standing at 4 is lost; with dx -1 and a box holding x
    // 4 alone, the cell at 3 stays and the mover is lost.
    if (!out.emplace(Key(x, y, z), c).second) {
      ++r.nLost;
      continue;
    }
    r.nChanged += bMoves;
  }
  kMap = std::move(out);
  return r;
}

RESULT MoveUp(BlockMap& kMap, bool bUp) {
  const BlockMap copy = std::move(kMap);
  kMap.clear();
  RESULT r;
  for (const auto& [key, c] : copy) {
    const int x = CellX(key), y = CellY(key), z = CellZ(key);
    const int ny = bUp ? y + 1 : y - 1;
    if (ny < 0) {
      ++r.nOutside;
      continue;
    }
    Write(kMap, x, ny, z, c.nBlock, c.nShape, c.nColor, r);
    // A lift writes nothing else to y 0, so this copy overwrites no lifted cell; nChanged leaves
    // it out. A column at y 0 and 1 ends at 0, 1 and 2.
    if (bUp && y == 0) kMap[key] = c;
  }
  return r;
}

int RotateShape(int nShape) {
  // Families of four turned one step back; the first of each goes to the last.
  static constexpr int kFirst[] = {26, 47, 30, 7, 22};
  for (const int first : kFirst) {
    // 26 becomes 29 and 27 becomes 26, so four turns restore a shape. The families do not overlap,
    // so their order is free.
    if (nShape == first) return first + 3;
    if (nShape > first && nShape <= first + 3) return nShape - 1;
  }
  return nShape;
}

RESULT Rotate(BlockMap& kMap, const BOX& kBox) {
  const BlockMap copy = std::move(kMap);
  kMap.clear();
  RESULT r;
  for (const auto& [key, c] : copy) {
    const int x = CellX(key), y = CellY(key), z = CellZ(key);
    if (c.nBlock == 0) continue;
    if (!kBox.Contains(x, y, z)) {
      ++r.nLost;
      continue;
    }
    // W - x runs from W down to 1, and % W folds W to 0: x 0 goes to z 0, x 1 to z W - 1. The
    // mapping is one to one, so no two cells meet.
    Write(kMap, (W + z) % W, y, (W - x) % W, c.nBlock, RotateShape(c.nShape), c.nColor, r);
  }
  return r;
}

void Copy(const BlockMap& kMap, const BOX& kBox, ZRAirBlockCopy& kCopy) {
  // A copy replaces the clipboard even when the box is empty.
  kCopy.m_bData.emplace(ZRAirBlockCopy::PLANE, 0);
  kCopy.m_bDataShape.emplace(ZRAirBlockCopy::PLANE, 0);
  kCopy.m_bDataColor.emplace(ZRAirBlockCopy::PLANE, 0);
  for (const auto& [key, c] : kMap) {
    const int x = CellX(key), y = CellY(key), z = CellZ(key);
    if (kBox.Contains(x, y, z)) kCopy.AddData(x, y, z, c.nBlock, c.nShape, c.nColor);
  }
}

RESULT Paste(const ZRAirBlockCopy& kCopy, BlockMap& kMap, int x, int y, int z) {
  RESULT r;
  // ApplyMap skips empty clipboard cells, so the map's cells under them stay; a clipboard without
  // planes gives zero counts.
  kCopy.ApplyMap(x, y, z, [&](int cx, int cy, int cz, int nBlock, int nShape, int nColor) {
    Write(kMap, cx, cy, cz, nBlock, nShape, nColor, r);
  });
  return r;
}

RESULT Paste(const BlockMap& kFrom, BlockMap& kTo) {
  RESULT r;
  for (const auto& [key, c] : kFrom) Write(kTo, CellX(key), CellY(key), CellZ(key), c.nBlock, c.nShape, c.nColor, r);
  return r;
}

}  // namespace AirSelectOps
