// The terrain chunk's shape emitters and its record dispatch: boxes composed from the mesh
// builder's face primitives. Stairs and fences take their boxes from ZRShapeTables, the same
// pieces the ship mesher draws.

#include "blockworld/meshing/ZRMapSell.hpp"
#include "blockworld/mesh/ZRShapeTables.hpp"
#include "foundation/framework/ZREnum.hpp"

namespace {

using S = ZREnum::BLOCKSHAPE;
// Turns a shape into its number, so that MakeMeshData can test ranges such as PLAN_1 to PLAN_4 and
// subtract a family's first member to get a direction.
constexpr int I(S s) { return static_cast<int>(s); }

}  // namespace

// Boxes given by corner and full extents go through here, with the chunk's m_kReader passed along.
// The _F boxes, slants and wedges bypass it and give the builder m_kGetBlock instead.
void ZRMapSell::BlockMakeFace(ZRMakeMesh& kMakeMesh, int nFace, float x, float y, float z, float fsizex, float fsizey,
                              float fsizez, int nBlock) {
  kMakeMesh.MakeFace(nFace, x, y, z, fsizex, fsizey, fsizez, nBlock, m_kReader);
}

void ZRMapSell::SixFaces(ZRMakeMesh& kMakeMesh, float x, float y, float z, float sx, float sy, float sz, int nBlock) {
  for (int f = 0; f < 6; ++f) BlockMakeFace(kMakeMesh, f, x, y, z, sx, sy, sz, nBlock);
}

// Only the height varies: the box covers the full cell in x and z and starts at the cell's floor.
// With y = 10 and fSize = 0.25 it spans 10 to 10.25.
void ZRMapSell::BlockAddSize(ZRMakeMesh& kMakeMesh, int nFace, int x, int y, int z, int nBlock, float fSize) {
  BlockMakeFace(kMakeMesh, nFace, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), 1.0f, fSize,
                1.0f, nBlock);
}

void ZRMapSell::BlockAddSize_F(ZRMakeMesh& kMakeMesh, int nFace, int x, int y, int z, int nBlock, float fSize) {
  BlockMakeFace_Size_F(kMakeMesh, nFace, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), fSize,
                       nBlock);
}

// Takes the cell's own corner and a height, and leaves the placing inside the cell to the builder.
// Callers therefore add no offset of their own; BlockAddStairs_B passes just the slab's sy.
void ZRMapSell::BlockMakeFace_Size_F(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, float fSizeY,
                                     int nBlock) {
  kMakeMesh.BlockMakeFace_Size_F(nFace, fx, fy, fz, nBlock, fSizeY, m_kGetBlock, nullptr);
}

// An offset of 0.4 and a width of 0.2 leave 0.4 on the far side, which centres the stick in x and
// z. At fx = 10 it spans 10.4 to 10.6, over the full cell height.
void ZRMapSell::BlockMakeStick(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, int nBlock) {
  BlockMakeFace(kMakeMesh, nFace, fx + 0.4f, fy, fz + 0.4f, 0.2f, 1.0f, 0.2f, nBlock);
}

void ZRMapSell::BlockAddSTICK(ZRMakeMesh& kMakeMesh, int nFace, int x, int y, int z, int nBlock) {
  BlockMakeStick(kMakeMesh, nFace, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), nBlock);
}

void ZRMapSell::BlockAddSlant(ZRMakeMesh& kMakeMesh, int nFace, int x, int y, int z, int nType, int ndir,
                              float fHeight) {
  kMakeMesh.MakeFace_Slant(nFace, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), nType, ndir,
                           fHeight, m_kGetBlock, nullptr);
}

// Draws the whole plan in one call, since MakeXPlan takes no face. The unnamed last argument is
// ignored.
void ZRMapSell::BlockAddPlan(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nBlock, int) {
  kMakeMesh.MakeXPlan(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), nBlock);
}

// Emits all six faces itself, so it must run once per cell. nShape is the full shape number, not
// an offset from the family's first member as the slants and stairs use.
void ZRMapSell::BlockAddWedge(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nShape, int nBlock) {
  for (int f = 0; f < 6; ++f) {
    kMakeMesh.MakeFace_Wedge(f, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), nBlock, nShape,
                             m_kGetBlock, nullptr);
  }
}

// --- Stairs ---------------------------------------------------------------------------------------

void ZRMapSell::BlockMakeFace_Long(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, int nType,
                                   int dir) {
  // dir indexes a table with one box per direction, so a value outside 0 to 3 draws nothing
  // instead of reading past its end.
  if (dir < 0 || dir > 3) return;
  const ZRShapeBox& b = ZRShapeTables::STAIRS_LONG[static_cast<std::size_t>(dir)];
  BlockMakeFace(kMakeMesh, nFace, fx + b.x, fy + b.y, fz + b.z, b.sx, b.sy, b.sz, nType);
}

void ZRMapSell::BlockMakeFace_Small(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, int nType,
                                    int dir) {
  if (dir < 0 || dir > 3) return;
  const ZRShapeBox& b = ZRShapeTables::STAIRS_SMALL[static_cast<std::size_t>(dir)];
  BlockMakeFace(kMakeMesh, nFace, fx + b.x, fy + b.y, fz + b.z, b.sx, b.sy, b.sz, nType);
}

// The long box is the same for upright and hanging stairs; only the slab and the small step differ
// between the two.
void ZRMapSell::BlockMakeFace_Long_B(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, int nType,
                                     int dir) {
  BlockMakeFace_Long(kMakeMesh, nFace, fx, fy, fz, nType, dir);
}

// The raise is added to the cell's y and comes on top of the offset the table box already has, so
// the hanging step shares STAIRS_SMALL with the upright one.
void ZRMapSell::BlockMakeFace_Small_B(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, int nType,
                                      int dir) {
  BlockMakeFace_Small(kMakeMesh, nFace, fx, fy + ZRShapeTables::STAIRS_STEP_RAISE_B, fz, nType, dir);
}

namespace {

// The shared stair drawing: the corner variant from the four horizontal neighbours' shapes,
// then the table's boxes in order.
template <class Sell, class Slab, class Long, class Small>
void DrawStairs(Sell& sell, int x, int y, int z, int nStairs1, int ndir, bool bUpsideDown, Slab slab, Long tall,
                Small step, ZRMakeMesh& kMakeMesh, int nType) {
  // Neighbours are read at the stair's own y, so blocks above or below never change the corner.
  auto shape = [&](int ax, int az) { return sell.NeighbourShape(ax, y, az); };
  // The order of the neighbours is z - 1, z + 1, x + 1, x - 1, and swapping any two would pick the
  // wrong corner. nStairs1 names the family being drawn: STAIRS_1 for upright stairs, STAIRS_1_B
  // for hanging ones.
  const int variant =
      ZRShapeTables::GetStairsCorner(shape(x, z - 1), shape(x, z + 1), shape(x + 1, z), shape(x - 1, z), nStairs1);
  ZRShapeTables::StairsBoxes boxes{};
  // GetStairsBoxes fills the array and returns how many entries count; the loop reads just those
  // n.
  const int n = ZRShapeTables::GetStairsBoxes(variant, ndir, bUpsideDown, boxes);
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
  for (int k = 0; k < n; ++k) {
    const ZRShapeTables::StairsBox& piece = boxes[static_cast<std::size_t>(k)];
    for (int f = 0; f < 6; ++f) {
      // Slab, long and small pieces go to the caller's callbacks, because the two stair forms
      // build them differently. A CORNER piece carries its own box, relative to the cell's corner,
      // and is drawn here for both forms.
      switch (piece.ePiece) {
        case ZRShapeTables::StairsPiece::SLAB: slab(f); break;
        case ZRShapeTables::StairsPiece::LONG: tall(f); break;
        case ZRShapeTables::StairsPiece::SMALL: step(f); break;
        case ZRShapeTables::StairsPiece::CORNER:
          sell.BlockMakeFace(kMakeMesh, f, fx + piece.kBox.x, fy + piece.kBox.y, fz + piece.kBox.z, piece.kBox.sx,
                             piece.kBox.sy, piece.kBox.sz, nType);
          break;
      }
    }
  }
}

}  // namespace

int ZRMapSell::NeighbourShape(int x, int y, int z) const { return _GetShape(x, y, z, ReadBlock(x, y, z)); }

void ZRMapSell::BlockAddStairs(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nType, int ndir) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
  // The slab is the same for each direction, so its callback ignores ndir, while the long and
  // small boxes are looked up by it. The callbacks capture locals by reference, which holds
  // because DrawStairs calls them before it returns.
  DrawStairs(
      *this, x, y, z, ZRShapeTables::STAIRS_1, ndir, false,
      [&](int f) {
        const ZRShapeBox& b = ZRShapeTables::STAIRS_SLAB;
        BlockMakeFace(kMakeMesh, f, fx + b.x, fy + b.y, fz + b.z, b.sx, b.sy, b.sz, nType);
      },
      [&](int f) { BlockMakeFace_Long(kMakeMesh, f, fx, fy, fz, nType, ndir); },
      [&](int f) { BlockMakeFace_Small(kMakeMesh, f, fx, fy, fz, nType, ndir); }, kMakeMesh, nType);
}

void ZRMapSell::BlockAddStairs_B(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nType, int ndir) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
  // Differs from BlockAddStairs in the family's first shape, the upside-down flag and the _B
  // callbacks; the corner choice and the drawing loop are shared.
  DrawStairs(
      *this, x, y, z, ZRShapeTables::STAIRS_1_B, ndir, true,
      // The hanging slab fills the upper half: a box of height 0.5 under the ceiling.
      [&](int f) { BlockMakeFace_Size_F(kMakeMesh, f, fx, fy, fz, ZRShapeTables::STAIRS_SLAB_B.sy, nType); },
      [&](int f) { BlockMakeFace_Long_B(kMakeMesh, f, fx, fy, fz, nType, ndir); },
      [&](int f) { BlockMakeFace_Small_B(kMakeMesh, f, fx, fy, fz, nType, ndir); }, kMakeMesh, nType);
}

// --- Fence ----------------------------------------------------------------------------------------

void ZRMapSell::BlockMakeFance(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, int nType) {
  const ZRShapeBox& b = ZRShapeTables::FENCE_POST;
  BlockMakeFace(kMakeMesh, nFace, fx + b.x, fy + b.y, fz + b.z, b.sx, b.sy, b.sz, nType);
}

void ZRMapSell::SubBlockMakeFance_Dir(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, int nType,
                                      int xdir, int zdir) {
  // Looks up the rail whose step matches (xdir, zdir) and draws one face of it. A direction with
  // no entry in FENCE_RAIL draws nothing.
  for (const ZRShapeTables::FenceRail& rail : ZRShapeTables::FENCE_RAIL) {
    if (rail.dx != xdir || rail.dz != zdir) continue;
    const ZRShapeBox& b = rail.kBox;
    BlockMakeFace(kMakeMesh, nFace, fx + b.x, fy + b.y, fz + b.z, b.sx, b.sy, b.sz, nType);
    return;
  }
}

void ZRMapSell::BlockMakeFance_Dir(ZRMakeMesh& kMakeMesh, float fx, float fy, float fz, int nType, int xdir,
                                   int zdir) {
  for (int f = 0; f < 6; ++f) SubBlockMakeFance_Dir(kMakeMesh, f, fx, fy, fz, nType, xdir, zdir);
}

// The post is drawn whatever stands around it. Rails are then added towards those neighbours at
// the same height that are fences too, so changing a neighbour also changes this cell's geometry.
void ZRMapSell::BlockAddFance(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nType) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
  for (int f = 0; f < 6; ++f) BlockMakeFance(kMakeMesh, f, fx, fy, fz, nType);
  for (const ZRShapeTables::FenceRail& rail : ZRShapeTables::FENCE_RAIL) {
    const int nx = x + rail.dx, nz = z + rail.dz;
    const int b = ReadBlock(nx, y, nz);
    // The b >= 1 test comes first, so an empty neighbour is never asked for its shape.
    if (b >= 1 && _GetShape(nx, y, nz, b) == ZRShapeTables::FANCE) {
      BlockMakeFance_Dir(kMakeMesh, fx, fy, fz, nType, rail.dx, rail.dz);
    }
  }
}

// --- Offered boxes --------------------------------------------------------------------------------

void ZRMapSell::BlockAddSize(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nBlock, float fSize) {
  // Draws the complete box in one call; MakeMeshData uses the overload with a face instead,
  // because its records name one face each.
  for (int f = 0; f < 6; ++f) BlockAddSize(kMakeMesh, f, x, y, z, nBlock, fSize);
}

void ZRMapSell::BlockAddSize_F(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nBlock, float fSize) {
  for (int f = 0; f < 6; ++f) BlockAddSize_F(kMakeMesh, f, x, y, z, nBlock, fSize);
}

void ZRMapSell::BlockMakeFace_SmallBox(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, int nBlock,
                                       int ndir, float height) {
  // ndir picks a quarter of the cell: 0 gives offset (0, 0), 1 gives (0.5, 0), 2 gives (0, 0.5)
  // and 3 gives (0.5, 0.5) in x and z. Any other value falls back to (0, 0).
  const float ox = ndir == 1 || ndir == 3 ? 0.5f : 0.0f;
  const float oz = ndir == 2 || ndir == 3 ? 0.5f : 0.0f;
  // height lifts the box and does not size it: the cube stays 0.5 on each side, so a height of 0.5
  // fills y + 0.5 to y + 1.
  BlockMakeFace(kMakeMesh, nFace, fx + ox, fy + height, fz + oz, 0.5f, 0.5f, 0.5f, nBlock);
}

void ZRMapSell::BlockAddBoxSmall(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nBlock, int ndir, float height) {
  for (int f = 0; f < 6; ++f) {
    BlockMakeFace_SmallBox(kMakeMesh, f, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), nBlock,
                           ndir, height);
  }
}

// --- Records to geometry --------------------------------------------------------------------------

void ZRMapSell::MakeMeshData(ZRMakeMesh& kMakeMesh, const std::vector<BLOKDATA>& kList) {
  const BlockTable& table = Table();
  for (const BLOKDATA& r : kList) {
    const int block = r.m_nblock;
    const int face = r.m_nFace;
    const int x = r.m_sx, y = r.m_sy, z = r.m_sz;
    // The block number indexes the table directly, so a record must hold a valid block.
    const int shape = I(table[static_cast<std::size_t>(block)].nShape);
    if (shape == I(S::NORMAL)) {
      // Only normal blocks use the record's own extents; the other shapes take their size from
      // their emitter.
      kMakeMesh.MakeFace(face, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), r.m_dx, r.m_dy,
                         r.m_dz, block, m_kReader);
    } else if (shape == I(S::PLAN) || shape == I(S::X_PLAN) || (shape >= I(S::PLAN_1) && shape <= I(S::PLAN_4))) {
      // The record's face is not used here, nor for stairs, fences and wedges: one record draws
      // the whole shape, and a second one for the same cell would draw it twice.
      BlockAddPlan(kMakeMesh, x, y, z, block, 0);
    } else if (shape == I(S::HALF)) {
      BlockAddSize(kMakeMesh, face, x, y, z, block, 0.5f);
    } else if (shape == I(S::QURT)) {
      BlockAddSize(kMakeMesh, face, x, y, z, block, 0.25f);
    } else if (shape == I(S::QURT3)) {
      BlockAddSize(kMakeMesh, face, x, y, z, block, 0.75f);
    } else if (shape == I(S::HALF_F)) {
      BlockAddSize_F(kMakeMesh, face, x, y, z, block, 0.5f);
    } else if (shape == I(S::QURT_F)) {
      BlockAddSize_F(kMakeMesh, face, x, y, z, block, 0.25f);
    } else if (shape == I(S::QURT3_F)) {
      BlockAddSize_F(kMakeMesh, face, x, y, z, block, 0.75f);
    } else if (shape >= I(S::STICK) && shape <= I(S::STICK_4)) {
      BlockMakeStick(kMakeMesh, face, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), block);
    } else if (shape >= I(S::SLANT_1) && shape <= I(S::SLANT_4)) {
      // The offset from the first member is the direction, 0 for SLANT_1 up to 3 for SLANT_4, so
      // the four must stay consecutive in the enum. The half slants below work alike at height
      // 0.5.
      BlockAddSlant(kMakeMesh, face, x, y, z, block, shape - I(S::SLANT_1), 1.0f);
    } else if (shape >= I(S::HSLANT_1) && shape <= I(S::HSLANT_4)) {
      BlockAddSlant(kMakeMesh, face, x, y, z, block, shape - I(S::HSLANT_1), 0.5f);
    } else if (shape >= I(S::STAIRS_1) && shape <= I(S::STAIRS_4)) {
      // The offset gives 0 to 3, the range the stair tables accept.
      BlockAddStairs(kMakeMesh, x, y, z, block, shape - I(S::STAIRS_1));
    } else if (shape >= I(S::STAIRS_1_B) && shape <= I(S::STAIRS_4_B)) {
      BlockAddStairs_B(kMakeMesh, x, y, z, block, shape - I(S::STAIRS_1_B));
    } else if (shape == I(S::FANCE)) {
      BlockAddFance(kMakeMesh, x, y, z, block);
    } else if (shape >= I(S::_WEDGE) && shape <= I(S::_WEDGE2_6)) {
      BlockAddWedge(kMakeMesh, x, y, z, shape, block);
    }
    // Water, custom and the slants 5..8 have no terrain geometry.
  }
}
