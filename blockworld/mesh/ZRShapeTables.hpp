#pragma once
// ZRShapeTables: the box pieces of the composed block shapes, stairs and fences. The ship mesher
// and the terrain chunk mesher both draw these shapes from boxes, and both read the pieces from
// here, so a stair or a fence looks the same on a ship and on a planet face. Constants only.

#include <array>
#include <cstdint>

// One box of a composed shape: its minimum corner as an offset from the cell's minimum corner,
// and its size. A plain value.
struct ZRShapeBox {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float sx = 0.0f;
  float sy = 0.0f;
  float sz = 0.0f;
};

namespace ZRShapeTables {

// Shape ids of the two stair families and the fence (ZREnum::BLOCKSHAPE values).
inline constexpr int STAIRS_1 = 7;
inline constexpr int STAIRS_1_B = 22;
inline constexpr int FANCE = 11;

// No corner piece.
inline constexpr int NO_CORNER = -1;

// The corner variant of a stair from the shapes of its four horizontal neighbours: (x, y, z - 1),
// (x, y, z + 1), (x + 1, y, z) and (x - 1, y, z). nStairs1 is the first shape of the stair's
// family (STAIRS_1 for standing stairs, STAIRS_1_B for upside-down ones); the rules compare the
// neighbours with that shape and the three after it. The first rule that holds wins.
constexpr int GetStairsCorner(int sMinusZ, int sPlusZ, int sPlusX, int sMinusX, int nStairs1) {
  const int s1 = nStairs1, s2 = nStairs1 + 1, s3 = nStairs1 + 2, s4 = nStairs1 + 3;
  if (sPlusZ == s4 && sMinusX == s3) return 7;
  if (sPlusZ == s2 && sPlusX == s3) return 6;
  if (sMinusX == s1 && sMinusZ == s4) return 4;
  if (sMinusZ == s4 && sPlusX == s3) return 2;
  if (sMinusZ == s2 && sPlusX == s1) return 5;
  if (sMinusZ == s2 && sMinusX == s3) return 3;
  if (sPlusZ == s4 && sPlusX == s1) return 1;
  if (sPlusZ == s2 && sMinusX == s1) return 0;
  return NO_CORNER;
}

// The slab of a cornered stair: the lower half of the cell (standing stairs) or the upper half
// (upside-down stairs, drawn as a box hanging from the ceiling).
inline constexpr ZRShapeBox STAIRS_SLAB{0.0f, 0.0f, 0.0f, 1.0f, 0.5f, 1.0f};
inline constexpr ZRShapeBox STAIRS_SLAB_B{0.0f, 0.5f, 0.0f, 1.0f, 0.5f, 1.0f};

// The half-size cubes of each corner variant, as (x, z) offsets in drawing order. They sit in
// the upper half of the cell on standing stairs and in the lower half on upside-down ones.
struct StairsCorner {
  int nCount = 0;
  std::array<std::array<float, 2>, 3> kOffset{};
};
inline constexpr std::array<StairsCorner, 8> STAIRS_CORNER{{
    {1, {{{0.0f, 0.5f}}}},
    {1, {{{0.5f, 0.5f}}}},
    {1, {{{0.5f, 0.0f}}}},
    {1, {{{0.0f, 0.0f}}}},
    {3, {{{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 0.5f}}}},
    {3, {{{0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}}}},
    {3, {{{0.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.5f}}}},
    {3, {{{0.5f, 0.5f}, {0.0f, 0.0f}, {0.5f, 0.0f}}}},
}};
inline constexpr float STAIRS_CORNER_SIZE = 0.5f;

// The tall half and the low step of a stair by direction 0..3; direction 0 rises toward +Z,
// 1 toward -X, 2 toward -Z, 3 toward +X. Upside-down stairs use the same tall half and the step
// raised by STAIRS_STEP_RAISE_B.
inline constexpr std::array<ZRShapeBox, 4> STAIRS_LONG{{
    {0.0f, 0.0f, 0.5f, 1.0f, 1.0f, 0.5f},
    {0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 1.0f},
    {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f},
    {0.5f, 0.0f, 0.0f, 0.5f, 1.0f, 1.0f},
}};
inline constexpr std::array<ZRShapeBox, 4> STAIRS_SMALL{{
    {0.0f, 0.0f, 0.0f, 1.0f, 0.5f, 0.5f},
    {0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 1.0f},
    {0.0f, 0.0f, 0.5f, 1.0f, 0.5f, 0.5f},
    {0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 1.0f},
}};
inline constexpr float STAIRS_STEP_RAISE_B = 0.5f;

// The pieces of one stair in drawing order.
enum class StairsPiece : std::int32_t { SLAB, CORNER, LONG, SMALL };
struct StairsBox {
  StairsPiece ePiece = StairsPiece::SLAB;
  ZRShapeBox kBox;
};
using StairsBoxes = std::array<StairsBox, 6>;

// Fills kOut with the boxes of a stair of direction nDir (0..3) and corner variant nVariant
// (NO_CORNER or 0..7), in drawing order: with a corner, the slab and the corner cubes; then
// always the tall half and the step. bUpsideDown gives the upside-down form; its slab is the
// upper half, which the meshers draw as a hanging box. Returns the number of boxes (2 to 6);
// a direction or a variant out of range gives 0.
constexpr int GetStairsBoxes(int nVariant, int nDir, bool bUpsideDown, StairsBoxes& kOut) {
  if (nDir < 0 || nDir > 3 || nVariant < NO_CORNER || nVariant > 7) return 0;
  int n = 0;
  if (nVariant != NO_CORNER) {
    kOut[n++] = {StairsPiece::SLAB, bUpsideDown ? STAIRS_SLAB_B : STAIRS_SLAB};
    const StairsCorner& corner = STAIRS_CORNER[static_cast<std::size_t>(nVariant)];
    const float fy = bUpsideDown ? 0.0f : 0.5f;
    for (int i = 0; i < corner.nCount; ++i) {
      const auto& o = corner.kOffset[static_cast<std::size_t>(i)];
      kOut[n++] = {StairsPiece::CORNER,
                   {o[0], fy, o[1], STAIRS_CORNER_SIZE, STAIRS_CORNER_SIZE, STAIRS_CORNER_SIZE}};
    }
  }
  kOut[n++] = {StairsPiece::LONG, STAIRS_LONG[static_cast<std::size_t>(nDir)]};
  ZRShapeBox step = STAIRS_SMALL[static_cast<std::size_t>(nDir)];
  if (bUpsideDown) step.y += STAIRS_STEP_RAISE_B;
  kOut[n++] = {StairsPiece::SMALL, step};
  return n;
}

// The fence post, and the rail toward each horizontal neighbour that is itself a fence, in the
// order the meshers test the neighbours: -X, +X, -Z, +Z. Cells above and below play no part.
inline constexpr ZRShapeBox FENCE_POST{0.4f, 0.0f, 0.4f, 0.2f, 1.0f, 0.2f};
struct FenceRail {
  int dx = 0;
  int dz = 0;
  ZRShapeBox kBox;
};
inline constexpr std::array<FenceRail, 4> FENCE_RAIL{{
    {-1, 0, {0.0f, 0.2f, 0.4f, 0.4f, 0.2f, 0.2f}},
    {1, 0, {0.6f, 0.2f, 0.4f, 0.4f, 0.2f, 0.2f}},
    {0, -1, {0.4f, 0.2f, 0.0f, 0.2f, 0.2f, 0.4f}},
    {0, 1, {0.4f, 0.2f, 0.6f, 0.2f, 0.2f, 0.4f}},
}};

}  // namespace ZRShapeTables
