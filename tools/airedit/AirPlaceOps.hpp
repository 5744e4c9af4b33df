#pragma once
// AirPlaceOps: the aircraft tool's placement rules as plain functions over a ship's block map
// (key x + W * (y + W * z)), shared by the authoring scene (AirPlaneEdit) and zrtool. Nothing
// here keeps state except AirUndo, a plain history its owner keeps.

#include <cstddef>
#include <deque>
#include <map>
#include <optional>

#include "engine/core/math.hpp"
#include "foundation/framework/ZRStruct.hpp"

namespace AirPlaceOps {

using BlockMap = std::map<int, ZRStruct::BlockData>;

// The width of every ship the tool edits.
constexpr int W = 32;

// The brush's shape family.
enum class SHAPE : int { NORMAL = 0, SLANT = 1, HSLANT = 2, HALF = 3, QURT3 = 4, QURT = 5, STICK = 6, STAIR = 7 };

// The family of a brush shape (NORMAL for any shape outside the families).
SHAPE SelectShape(int nShape);

// The shape a placement gets on face nFace (0 -z, 1 +z, 2 +x, 3 -x, 4 +y, 5 -y) with the brush
// family; nSelected is the clicked cell's shape, which only the underside of a slant reads.
int CalShape(SHAPE kFamily, int nFace, int nSelected);

// One step within a shape's family of rotations; 0 for a shape outside them.
int NextShape(int nShape);

// The next colour number: n + 1, or 0 once n is 15 or more.
int NextColor(int n);

// The face a pick normal names and the cell next to it. Each component is compared with +1 and
// -1 (tolerance 0.001); of several, the later of +x, -x, +y, -y, +z, -z wins; none gives face 0
// and no offset.
struct FACE {
  int nFace = 0;
  engine::Vec3Int vOffset;
};
FACE PlaceFace(const engine::Vec3& vNormal);

bool IsInside(int x, int y, int z);
int Key(int x, int y, int z);

// Stores a cell inside the grid; false, storing nothing, outside it or for item 0.
bool SetCell(BlockMap& kMap, int x, int y, int z, int nBlock, int nShape, int nColor);

// A placement by the rules of the brush: the cell next to (x, y, z) across the face vNormal
// names, of the brush item and colour and the shape CalShape gives. The brush shape becomes the
// placed shape. False, storing nothing, when the new cell lies outside the grid.
struct BRUSH {
  int nItem = 0;
  int nShape = 0;
  int nColor = 0;
};
bool PlaceBlock(BlockMap& kMap, BRUSH& kBrush, int x, int y, int z, const engine::Vec3& vNormal);

// The cell Convert_SetBlock adds: x and z shifted by 15, then all three in 1..30; none otherwise.
std::optional<engine::Vec3Int> ConvertCell(int x, int y, int z);

// The batch conversions' item callbacks: the parts (61 to 67) dropped; and an item through the
// conversion table, 0 kept, any item the table lacks made 1.
int SystemChangeItem(int nBlock);
int ChangeItem(const std::map<int, int>& kConvert, int nBlock);

// The undo history of full block-map snapshots; the oldest go past MAXUNDO.
class AirUndo {
 public:
  static constexpr std::size_t MAXUNDO = 500;
  void Add(const BlockMap& kMap);
  // The latest snapshot into kMap, which it then leaves; false with none.
  bool Undo(BlockMap& kMap);
  std::size_t Count() const { return m_kList.size(); }

 private:
  std::deque<BlockMap> m_kList;
};

}  // namespace AirPlaceOps
