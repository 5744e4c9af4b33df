/*
 * Works out which cell and shape a block placement produces and stores it in a sparse map.
 * PlaceBlock ties the rules together: the normal gives a face, the brush and clicked cell give a
 * shape, and SetCell does the bounds check and the write. The remaining functions step shapes and
 * colours, convert cells and items, and keep undo snapshots.
 */
#include "tools/airedit/AirPlaceOps.hpp"

#include <cmath>

namespace AirPlaceOps {

namespace {

bool Near(float a, float b) { return std::fabs(a - b) < 0.001f; }

}  // namespace

// Shapes given to undersides, such as 21 or 47 to 52, are in none of these ranges and count as
// NORMAL.
SHAPE SelectShape(int nShape) {
  if (nShape == 3) return SHAPE::HALF;
  if (nShape == 4) return SHAPE::QURT;
  if (nShape == 5) return SHAPE::QURT3;
  if (nShape >= 7 && nShape <= 10) return SHAPE::STAIR;
  if (nShape >= 12 && nShape <= 16) return SHAPE::STICK;
  if (nShape >= 26 && nShape <= 29) return SHAPE::SLANT;
  if (nShape >= 30 && nShape <= 33) return SHAPE::HSLANT;
  return SHAPE::NORMAL;
}

int CalShape(SHAPE kFamily, int nFace, int nSelected) {
  // Faces 0..5; the slants' underside follows the clicked cell's shape.
  switch (kFamily) {
    case SHAPE::SLANT: {
      static constexpr int kSide[5] = {26, 28, 27, 29, 28};
      if (nFace >= 0 && nFace < 5) return kSide[nFace];
      if (nFace != 5) return 0;
      // Example: clicking the underside of a cell of shape 27 gives 49; a cell of any shape
      // outside 26 to 28 gives 47.
      return nSelected == 26 ? 50 : nSelected == 27 ? 49 : nSelected == 28 ? 48 : 47;
    }
    case SHAPE::HSLANT: {
      static constexpr int kSide[5] = {30, 32, 31, 33, 32};
      if (nFace >= 0 && nFace < 5) return kSide[nFace];
      if (nFace != 5) return 0;
      return nSelected == 30 ? 56 : nSelected == 31 ? 55 : nSelected == 32 ? 54 : 53;
    }
    case SHAPE::HALF:
      return nFace == 5 ? 21 : 3;
    case SHAPE::QURT3:
      return nFace == 5 ? 52 : 5;
    case SHAPE::QURT:
      return nFace == 5 ? 51 : 4;
    case SHAPE::STICK: {
      // A stick follows the axis of the face: 14 along z, 13 along x, 12 along y.
      static constexpr int kFaces[6] = {14, 14, 13, 13, 12, 12};
      return nFace >= 0 && nFace < 6 ? kFaces[nFace] : 12;
    }
    case SHAPE::STAIR: {
      static constexpr int kFaces[6] = {7, 9, 8, 10, 9, 24};
      return nFace >= 0 && nFace < 6 ? kFaces[nFace] : 0;
    }
    case SHAPE::NORMAL:
      break;
  }
  return 0;
}

int NextShape(int nShape) {
  // Each family of rotations as its first and last shape.
  static constexpr int kFamilies[][2] = {{7, 10}, {12, 16}, {22, 25}, {26, 29}, {30, 33}, {47, 50}, {53, 56}};
  for (const auto& f : kFamilies) {
    // Wraps within the family: 8 becomes 9, and 10 goes back to 7.
    if (nShape >= f[0] && nShape <= f[1]) return nShape == f[1] ? f[0] : nShape + 1;
  }
  return 0;
}

int NextColor(int n) { return n >= 15 ? 0 : n + 1; }

FACE PlaceFace(const engine::Vec3& v) {
  FACE f;
  // Tested in this order; a later match overrides an earlier one.
  if (Near(v.x, 1.0f)) f = {2, {1, 0, 0}};
  if (Near(v.x, -1.0f)) f = {3, {-1, 0, 0}};
  if (Near(v.y, 1.0f)) f = {4, {0, 1, 0}};
  if (Near(v.y, -1.0f)) f = {5, {0, -1, 0}};
  if (Near(v.z, 1.0f)) f = {1, {0, 0, 1}};
  if (Near(v.z, -1.0f)) f = {0, {0, 0, -1}};
  return f;
}

bool IsInside(int x, int y, int z) { return x >= 0 && x < W && y >= 0 && y < W && z >= 0 && z < W; }

// Cell (1, 2, 3) gives 1 + 32 * (2 + 96) = 3137. Keys are unique only inside the grid: (32, 0, 0)
// and (0, 1, 0) both give 32, so check IsInside first.
int Key(int x, int y, int z) { return x + W * (y + W * z); }

bool SetCell(BlockMap& kMap, int x, int y, int z, int nBlock, int nShape, int nColor) {
  if (!IsInside(x, y, z) || nBlock == 0) return false;
  // Overwrites a cell already there. The casts keep 16 bits of the item and 8 each of shape and
  // colour.
  kMap[Key(x, y, z)] = {static_cast<std::uint16_t>(nBlock), static_cast<std::uint8_t>(nShape),
                        static_cast<std::uint8_t>(nColor)};
  return true;
}

bool PlaceBlock(BlockMap& kMap, BRUSH& kBrush, int x, int y, int z, const engine::Vec3& vNormal) {
  const FACE f = PlaceFace(vNormal);
  const auto it = kMap.find(Key(x, y, z));
  // The lookup counts only for a cell inside the grid, because an outside position can share the
  // key of another cell.
  const int nSelected = IsInside(x, y, z) && it != kMap.end() ? it->second.nShape : 0;
  // The brush changes before the write is tried, so it keeps the new shape even when the placement
  // is refused.
  kBrush.nShape = CalShape(SelectShape(kBrush.nShape), f.nFace, nSelected);
  return SetCell(kMap, x + f.vOffset.x, y + f.vOffset.y, z + f.vOffset.z, kBrush.nItem, kBrush.nShape, kBrush.nColor);
}

std::optional<engine::Vec3Int> ConvertCell(int x, int y, int z) {
  // Accepts x and z from -14 to 15, while y is not shifted and must already be 1 to 30: (-14, 1,
  // 15) becomes (1, 1, 30).
  x += 15;
  z += 15;
  const auto in = [](int v) { return v >= 1 && v <= 30; };
  if (!in(x) || !in(y) || !in(z)) return std::nullopt;
  return engine::Vec3Int{x, y, z};
}

int SystemChangeItem(int nBlock) { return nBlock >= 61 && nBlock <= 67 ? 0 : nBlock; }

int ChangeItem(const std::map<int, int>& kConvert, int nBlock) {
  // Tested before the table, so an entry for 0 would have no effect.
  if (nBlock == 0) return 0;
  const auto it = kConvert.find(nBlock);
  return it != kConvert.end() ? it->second : 1;
}

void AirUndo::Add(const BlockMap& kMap) {
  // Stores a full copy, so call it before changing the map; the 501st snapshot pushes out the
  // first.
  m_kList.push_back(kMap);
  while (m_kList.size() > MAXUNDO) m_kList.pop_front();
}

bool AirUndo::Undo(BlockMap& kMap) {
  if (m_kList.empty()) return false;
  // Moving avoids copying the map, and the emptied entry is removed right after.
  kMap = std::move(m_kList.back());
  m_kList.pop_back();
  return true;
}

}  // namespace AirPlaceOps
