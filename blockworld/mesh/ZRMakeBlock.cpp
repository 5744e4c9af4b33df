/*
 * Turns a grid of block ids into one mesh, giving each block the geometry of its shape. Create
 * stores the three callbacks, sets up a mesh builder and walks the grid; MakeBox asks for the
 * shape of each occupied cell and hands it to a drawing method, and these end in calls on the
 * builder. The builder exists only while Create runs, so the drawing methods add nothing at other
 * times. Plain cubes, stairs and fences also look at neighbouring cells through the stored
 * callbacks. Two lookup functions at the end stand apart and use no state.
 */
#include "blockworld/mesh/ZRMakeBlock.hpp"

#include "blockworld/mesh/ZRShapeTables.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "foundation/framework/ZREnum.hpp"

using engine::Vec3;
using Shape = ZREnum::BLOCKSHAPE;

namespace {

// The vertex storage of ship meshes, kept for the life of the process: it grows to the largest
// ship meshed so far and is reused by every later rebuild instead of allocating per rebuild.
ZRMeshBuffers g_kShipBuffers;
// Set while a Create uses g_kShipBuffers; a Create started from inside a callback then takes a
// builder with buffers of its own.
bool g_bShipBuffersBusy = false;

// The shape callback answers with a plain int, so the enumerators are converted at compile time to
// serve as case labels.
constexpr int S(Shape s) { return ZREnum::ToInt(s); }

}  // namespace

ZRMakeBlock::ZRMakeBlock() {
  // The index is the face number used throughout: 0 is -Z, 1 is +Z, 2 is +X, 3 is -X, 4 is +Y and
  // 5 is -Y. IsBlockFace steps to the neighbour with it, so the order must match the faces the
  // builder draws.
  g_vNormal = {{{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}};
}

// Walks x and z from 0 and y from minheight, so layers below minheight get no geometry, though
// their blocks are still found when a cell above asks for its neighbours. The callbacks are
// therefore also asked for cells outside the walked range, such as x = -1 or x = dx, and must
// answer for them.
engine::render::MeshPtr ZRMakeBlock::Create(const ZRMakeMesh::dgGetBlock& cbgetblock, const dgGetShape& cbgetshape,
                                            const ZRMakeMesh::dgGetColor& cbgetcolor, int dx, int dy, int dz,
                                            int minheight) {
  if (!cbgetblock || !cbgetshape || !cbgetcolor) {
    engine::log::warn("ZRMakeBlock::Create needs the block, shape and colour callbacks; no mesh built");
    return nullptr;
  }
  // The callbacks stay stored after the walk; only the builder is released.
  _GetBlock = cbgetblock;
  _GetShape = cbgetshape;
  _GetColor = cbgetcolor;

  // Releases the shared storage and the builder however the walk ends.
  struct Release {
    ZRMakeBlock& self;
    bool bShared;
    // The builder goes first and the busy flag second, so the shared buffers are not offered again
    // while this builder still refers to them.
    ~Release() {
      self.m_kMakeMesh.reset();
      if (bShared) g_bShipBuffersBusy = false;
    }
  };
  // Remembered for the destructor: a Create that found the buffers busy must not clear the flag
  // that belongs to the outer one.
  const bool shared = !g_bShipBuffersBusy;
  if (shared) {
    g_bShipBuffersBusy = true;
    m_kMakeMesh = std::make_unique<ZRMakeMesh>(g_kShipBuffers, 0, 0);
  } else {
    m_kMakeMesh = std::make_unique<ZRMakeMesh>();
  }
  Release release{*this, shared};

  for (int z = 0; z < dz; ++z) {
    for (int y = minheight; y < dy; ++y) {
      for (int x = 0; x < dx; ++x) {
        const int nBlock = _GetBlock(x, y, z);
        // Ids below 1 are empty cells. The id is passed on whole, since the builder receives it
        // unmasked.
        if (nBlock >= 1) MakeBox(x, y, z, nBlock);
      }
    }
  }
  // The return value is made before the destructor of release runs, so the builder is still there
  // for GetMesh.
  return m_kMakeMesh->GetMesh();
}

// The one gate to the builder: each drawing method passes through it, so a call outside Create
// logs a warning and draws nothing instead of using a null pointer.
ZRMakeMesh* ZRMakeBlock::Builder() {
  if (m_kMakeMesh) return m_kMakeMesh.get();
  engine::log::warn("ZRMakeBlock: shapes are drawn only inside Create; nothing drawn");
  return nullptr;
}

void ZRMakeBlock::MakeBox(int x, int y, int z, int nBlock) {
  // Checked before _GetShape is called, because the callbacks are not set until the first Create.
  if (Builder() == nullptr) return;
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
  // The shape is chosen by the low byte of the id alone: 0x0305 is asked as 5, while the drawing
  // methods still get 0x0305.
  const int shape = _GetShape(x, y, z, nBlock & 0xFF);
  switch (shape) {
    case S(Shape::PLAN):
      // A flat panel is a single face, not a box: the -Z side of a unit cube pushed half a cell
      // along z, so it stands in the middle of the cell.
      BlockMakeFace(0, fx, fy, fz + 0.5f, 1, 1, 1, nBlock);
      break;
    case S(Shape::X_PLAN):
      BlockAddXPlan(x, y, z, nBlock);
      break;
    case S(Shape::HALF):
      // Lower boxes stand on the cell's floor and differ only in height. All six faces are
      // requested, without the neighbour test that BlockAddBox makes.
      SixFaces(fx, fy, fz, 1, 0.5f, 1, nBlock);
      break;
    case S(Shape::QURT):
      SixFaces(fx, fy, fz, 1, 0.25f, 1, nBlock);
      break;
    case S(Shape::QURT3):
      SixFaces(fx, fy, fz, 1, 0.75f, 1, nBlock);
      break;
    case S(Shape::STAIRS_1):
    case S(Shape::STAIRS_2):
    case S(Shape::STAIRS_3):
    case S(Shape::STAIRS_4):
      // The direction is the distance from the first enumerator, so STAIRS_3 gives 2. This needs
      // the four values to stay consecutive; the same holds for the other grouped shapes below.
      BlockAddStairs(x, y, z, nBlock, shape - S(Shape::STAIRS_1));
      break;
    case S(Shape::FANCE):
      BlockAddFance(x, y, z, nBlock);
      break;
    case S(Shape::STICK):
    case S(Shape::STICK_3):
    case S(Shape::STICK_4):
      // A bar 0.2 thick is centred by an offset of 0.4, since 0.4 + 0.2 + 0.4 = 1. This one is
      // upright; the next two lie along x and along z.
      SixFaces(fx + 0.4f, fy, fz + 0.4f, 0.2f, 1, 0.2f, nBlock);
      break;
    case S(Shape::STICK_1):
      SixFaces(fx, fy + 0.4f, fz + 0.4f, 1, 0.2f, 0.2f, nBlock);
      break;
    case S(Shape::STICK_2):
      SixFaces(fx + 0.4f, fy + 0.4f, fz, 0.2f, 0.2f, 1, nBlock);
      break;
    case S(Shape::PLAN_1):
      BlockMakeFace(0, fx, fy, fz + 0.9f, 1, 1, 1, nBlock);
      break;
    case S(Shape::PLAN_2):
      BlockMakeFace(0, fx, fy, fz + 0.1f, 1, 1, 1, nBlock);
      break;
    case S(Shape::PLAN_3):
      // Panels across x use face 3, the -X side, where those across z use face 0.
      BlockMakeFace(3, fx + 0.1f, fy, fz, 1, 1, 1, nBlock);
      break;
    case S(Shape::PLAN_4):
      BlockMakeFace(3, fx + 0.9f, fy, fz, 1, 1, 1, nBlock);
      break;
    case S(Shape::HALF_F):
      // The _F boxes hang from the cell's ceiling, so 0.5 fills the upper half where HALF fills
      // the lower.
      for (int f = 0; f < 6; ++f) BlockMakeFace_Size_F(f, fx, fy, fz, nBlock, 0.5f);
      break;
    case S(Shape::STAIRS_1_B):
    case S(Shape::STAIRS_2_B):
    case S(Shape::STAIRS_3_B):
    case S(Shape::STAIRS_4_B):
      BlockAddStairs_B(x, y, z, nBlock, shape - S(Shape::STAIRS_1_B));
      break;
    case S(Shape::SLANT_1):
    case S(Shape::SLANT_2):
    case S(Shape::SLANT_3):
    case S(Shape::SLANT_4):
      for (int f = 0; f < 6; ++f) SubMakeFace_Slant(f, fx, fy, fz, nBlock, shape - S(Shape::SLANT_1), 1.0f);
      break;
    case S(Shape::HSLANT_1):
    case S(Shape::HSLANT_2):
    case S(Shape::HSLANT_3):
    case S(Shape::HSLANT_4):
      // The same four directions as SLANT_1 to SLANT_4, at half the height.
      for (int f = 0; f < 6; ++f) SubMakeFace_Slant(f, fx, fy, fz, nBlock, shape - S(Shape::HSLANT_1), 0.5f);
      break;
    case S(Shape::SLANT_5):
    case S(Shape::SLANT_6):
    case S(Shape::SLANT_7):
    case S(Shape::SLANT_8):
      for (int f = 0; f < 6; ++f) SubMakeFace_Slant(f, fx, fy, fz, nBlock, 4 + shape - S(Shape::SLANT_5), 1.0f);
      // The second group goes on with directions 4 to 7, so SLANT_7 gives 4 + 2 = 6.
      break;
    case S(Shape::QURT_F):
      for (int f = 0; f < 6; ++f) BlockMakeFace_Size_F(f, fx, fy, fz, nBlock, 0.25f);
      break;
    case S(Shape::QURT3_F):
      for (int f = 0; f < 6; ++f) BlockMakeFace_Size_F(f, fx, fy, fz, nBlock, 0.75f);
      break;
    case S(Shape::HSLANT_5):
    case S(Shape::HSLANT_6):
    case S(Shape::HSLANT_7):
    case S(Shape::HSLANT_8):
      // Directions 4 to 7 at half height go through the _F slant, unlike HSLANT_1 to HSLANT_4.
      for (int f = 0; f < 6; ++f) SubMakeFace_Slant_F(f, fx, fy, fz, nBlock, 4 + shape - S(Shape::HSLANT_5), 0.5f);
      break;
    default:
      // The wedges are tested as a range, so any value placed between these two enumerators is
      // drawn as a wedge. The builder gets the shape itself, not a direction.
      if (shape >= S(Shape::_WEDGE) && shape <= S(Shape::_WEDGE2_6)) {
        BlockAddWedge(x, y, z, nBlock, shape);
      } else {
        // NORMAL, WATER, CUSTOM and every unknown shape.
        BlockAddBox(x, y, z, nBlock);
      }
      break;
  }
}

// True when the neighbour on that side hides the face. Only a NORMAL block does so, since other
// shapes may leave part of the side open. Empty neighbours, a bad face number or unset callbacks
// give false, which makes BlockAddBox draw the face.
bool ZRMakeBlock::IsBlockFace(int nFace, int x, int y, int z) {
  if (nFace < 0 || nFace > 5 || !_GetBlock || !_GetShape) return false;
  const auto& n = g_vNormal[static_cast<std::size_t>(nFace)];
  const int nx = x + n[0], ny = y + n[1], nz = z + n[2];
  const int b = _GetBlock(nx, ny, nz);
  return b >= 1 && _GetShape(nx, ny, nz, b) == S(Shape::NORMAL);
}

// (x, y, z) is the box's low corner and sx, sy, sz are its edge lengths, in cells.
void ZRMakeBlock::SixFaces(float x, float y, float z, float sx, float sy, float sz, int nBlock) {
  for (int f = 0; f < 6; ++f) BlockMakeFace(f, x, y, z, sx, sy, sz, nBlock);
}

void ZRMakeBlock::BlockMakeFace(int nFace, float fx, float fy, float fz, float fsizex, float fsizey, float fsizez,
                                int nBlock) {
  // Only this path hands the block callback to the builder; slants, wedges and ceiling boxes pass
  // null in its place and give the colour callback alone.
  if (ZRMakeMesh* m = Builder()) m->MakeFace(nFace, fx, fy, fz, fsizex, fsizey, fsizez, nBlock, _GetBlock, _GetColor);
}

void ZRMakeBlock::SubMakeFace_Slant(int nFace, float fx, float fy, float fz, int nBlock, int ndir, float fHeight) {
  if (ZRMakeMesh* m = Builder()) m->MakeFace_Slant(nFace, fx, fy, fz, nBlock, ndir, fHeight, nullptr, _GetColor);
}

void ZRMakeBlock::SubMakeFace_Slant_F(int nFace, float fx, float fy, float fz, int nBlock, int ndir, float fHeight) {
  if (ZRMakeMesh* m = Builder()) m->MakeFace_Slant_F(nFace, fx, fy, fz, nBlock, ndir, fHeight, nullptr, _GetColor);
}

void ZRMakeBlock::BlockMakeFace_Size_F(int nFace, float fx, float fy, float fz, int nBlock, float fSize) {
  if (ZRMakeMesh* m = Builder()) m->BlockMakeFace_Size_F(nFace, fx, fy, fz, nBlock, fSize, nullptr, _GetColor);
}

// Takes neither callback, so the colour callback has no part in this shape.
void ZRMakeBlock::BlockAddXPlan(int x, int y, int z, int nBlock) {
  if (ZRMakeMesh* m = Builder())
    m->MakeXPlan(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), nBlock);
}

void ZRMakeBlock::BlockAddWedge(int x, int y, int z, int nBlock, int nShape) {
  ZRMakeMesh* m = Builder();
  if (m == nullptr) return;
  for (int f = 0; f < 6; ++f) {
    m->MakeFace_Wedge(f, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), nBlock, nShape, nullptr,
                      _GetColor);
  }
}

void ZRMakeBlock::BlockAddBox(int x, int y, int z, int nBlock) {
  if (Builder() == nullptr) return;
  // Faces against NORMAL neighbours are left out: a cube with such neighbours on all six sides
  // adds nothing, and two cubes side by side draw ten faces instead of twelve.
  for (int f = 0; f < 6; ++f) {
    if (!IsBlockFace(f, x, y, z)) {
      BlockMakeFace(f, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), 1, 1, 1, nBlock);
    }
  }
}

namespace {

// The shapes of a cell's four horizontal neighbours as the stair rules read them, each asked
// with that neighbour's block id AND 0xFF (0 for an empty neighbour).
struct StairNeighbours {
  // The order is that of faces 0 to 3, and ReadStairNeighbours fills the fields by position, so a
  // new order here must be followed there.
  int sMinusZ, sPlusZ, sPlusX, sMinusX;
};

// The shape callback is also asked about empty neighbours, with id 0, so it must have an answer
// for that id.
StairNeighbours ReadStairNeighbours(const ZRMakeBlock& self, int x, int y, int z) {
  auto shapeAt = [&](int nx, int ny, int nz) { return self._GetShape(nx, ny, nz, self._GetBlock(nx, ny, nz) & 0xFF); };
  return {shapeAt(x, y, z - 1), shapeAt(x, y, z + 1), shapeAt(x + 1, y, z), shapeAt(x - 1, y, z)};
}

}  // namespace

// Draws stairs that join with their neighbours. The four side shapes select a variant, the variant
// and dir select up to count pieces, and each piece is drawn as a full box of six faces.
void ZRMakeBlock::BlockAddStairs(int x, int y, int z, int nBlock, int dir) {
  if (Builder() == nullptr) return;
  const StairNeighbours s = ReadStairNeighbours(*this, x, y, z);
  const int variant = ZRShapeTables::GetStairsCorner(s.sMinusZ, s.sPlusZ, s.sPlusX, s.sMinusX, ZRShapeTables::STAIRS_1);
  ZRShapeTables::StairsBoxes boxes{};
  const int count = ZRShapeTables::GetStairsBoxes(variant, dir, false, boxes);
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
  // Only the first count entries were filled; the rest of the array stays zeroed.
  for (int i = 0; i < count; ++i) {
    const ZRShapeTables::StairsBox& piece = boxes[static_cast<std::size_t>(i)];
    for (int f = 0; f < 6; ++f) {
      switch (piece.ePiece) {
        // LONG and SMALL take their boxes from the stair tables by dir, so piece.kBox is not read
        // for them.
        case ZRShapeTables::StairsPiece::LONG:
          BlockMakeFace_Long(f, fx, fy, fz, nBlock, dir);
          break;
        case ZRShapeTables::StairsPiece::SMALL:
          BlockMakeFace_Small(f, fx, fy, fz, nBlock, dir);
          break;
        default: {
          // The box is relative to the cell's low corner, so the cell position is added and the
          // sizes are used as they are.
          const ZRShapeBox& b = piece.kBox;
          BlockMakeFace(f, fx + b.x, fy + b.y, fz + b.z, b.sx, b.sy, b.sz, nBlock);
          break;
        }
      }
    }
  }
}

// The same steps as BlockAddStairs, with STAIRS_1_B as the shape group to match against and true
// to ask for the upside-down pieces.
void ZRMakeBlock::BlockAddStairs_B(int x, int y, int z, int nBlock, int dir) {
  if (Builder() == nullptr) return;
  const StairNeighbours s = ReadStairNeighbours(*this, x, y, z);
  const int variant =
      ZRShapeTables::GetStairsCorner(s.sMinusZ, s.sPlusZ, s.sPlusX, s.sMinusX, ZRShapeTables::STAIRS_1_B);
  ZRShapeTables::StairsBoxes boxes{};
  const int count = ZRShapeTables::GetStairsBoxes(variant, dir, true, boxes);
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
  for (int i = 0; i < count; ++i) {
    const ZRShapeTables::StairsBox& piece = boxes[static_cast<std::size_t>(i)];
    for (int f = 0; f < 6; ++f) {
      switch (piece.ePiece) {
        // Of this piece only the height is used; BlockMakeFace_Size_F places the box itself.
        case ZRShapeTables::StairsPiece::SLAB:
          // The upper half, drawn as a box hanging from the ceiling.
          BlockMakeFace_Size_F(f, fx, fy, fz, nBlock, piece.kBox.sy);
          break;
        case ZRShapeTables::StairsPiece::LONG:
          BlockMakeFace_Long_B(f, fx, fy, fz, nBlock, dir);
          break;
        case ZRShapeTables::StairsPiece::SMALL:
          BlockMakeFace_Small_B(f, fx, fy, fz, nBlock, dir);
          break;
        case ZRShapeTables::StairsPiece::CORNER: {
          const ZRShapeBox& b = piece.kBox;
          BlockMakeFace(f, fx + b.x, fy + b.y, fz + b.z, b.sx, b.sy, b.sz, nBlock);
          break;
        }
      }
    }
  }
}

void ZRMakeBlock::BlockMakeFace_Long(int nFace, float fx, float fy, float fz, int nBlock, int dir) {
  // dir is an index into the table, so a value outside 0 to 3 draws nothing rather than reading
  // past it.
  if (dir < 0 || dir > 3) return;
  const ZRShapeBox& b = ZRShapeTables::STAIRS_LONG[static_cast<std::size_t>(dir)];
  BlockMakeFace(nFace, fx + b.x, fy + b.y, fz + b.z, b.sx, b.sy, b.sz, nBlock);
}

void ZRMakeBlock::BlockMakeFace_Small(int nFace, float fx, float fy, float fz, int nBlock, int dir) {
  if (dir < 0 || dir > 3) return;
  const ZRShapeBox& b = ZRShapeTables::STAIRS_SMALL[static_cast<std::size_t>(dir)];
  BlockMakeFace(nFace, fx + b.x, fy + b.y, fz + b.z, b.sx, b.sy, b.sz, nBlock);
}

// The long step takes the same box for both kinds of stairs; only the small one is raised.
void ZRMakeBlock::BlockMakeFace_Long_B(int nFace, float fx, float fy, float fz, int nBlock, int dir) {
  BlockMakeFace_Long(nFace, fx, fy, fz, nBlock, dir);
}

void ZRMakeBlock::BlockMakeFace_Small_B(int nFace, float fx, float fy, float fz, int nBlock, int dir) {
  BlockMakeFace_Small(nFace, fx, fy + ZRShapeTables::STAIRS_STEP_RAISE_B, fz, nBlock, dir);
}

// Draws the post, then a rail towards each table direction whose neighbour at the same height is
// also a fence. Two adjoining fences each add their own rail, and a lone fence is just a post.
void ZRMakeBlock::BlockAddFance(int x, int y, int z, int nBlock) {
  if (Builder() == nullptr) return;
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
  for (int f = 0; f < 6; ++f) BlockMakeFance(f, fx, fy, fz, nBlock);
  for (const ZRShapeTables::FenceRail& rail : ZRShapeTables::FENCE_RAIL) {
    const int nx = x + rail.dx, nz = z + rail.dz;
    const int b = _GetBlock(nx, y, nz);
    // The id is tested first, so here the shape callback is not asked about empty cells.
    if (b >= 1 && _GetShape(nx, y, nz, b) == ZRShapeTables::FANCE) BlockMakeFance_Dir(fx, fy, fz, nBlock, rail.dx, rail.dz);
  }
}

void ZRMakeBlock::BlockMakeFance_Dir(float fx, float fy, float fz, int nBlock, int xdir, int zdir) {
  for (int f = 0; f < 6; ++f) SubBlockMakeFance_Dir(f, fx, fy, fz, nBlock, xdir, zdir);
}

// Finds the rail again by its direction, so callers need not pass its box; a direction that is not
// in the table draws nothing.
void ZRMakeBlock::SubBlockMakeFance_Dir(int nFace, float fx, float fy, float fz, int nBlock, int xdir, int zdir) {
  for (const ZRShapeTables::FenceRail& rail : ZRShapeTables::FENCE_RAIL) {
    if (rail.dx != xdir || rail.dz != zdir) continue;
    const ZRShapeBox& b = rail.kBox;
    BlockMakeFace(nFace, fx + b.x, fy + b.y, fz + b.z, b.sx, b.sy, b.sz, nBlock);
    return;
  }
}

void ZRMakeBlock::BlockMakeFance(int nFace, float fx, float fy, float fz, int nBlock) {
  const ZRShapeBox& b = ZRShapeTables::FENCE_POST;
  BlockMakeFace(nFace, fx + b.x, fy + b.y, fz + b.z, b.sx, b.sy, b.sz, nBlock);
}

// Directions 1 to 4 place the panel exactly as PLAN_1 to PLAN_4 do in MakeBox, and any other value
// as PLAN does. The offsets are written out in both places and must be changed together.
void ZRMakeBlock::BlockAddPlan(int x, int y, int z, int nBlock, int ndir) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
  switch (ndir) {
    case 1:
      BlockMakeFace(0, fx, fy, fz + 0.9f, 1, 1, 1, nBlock);
      break;
    case 2:
      BlockMakeFace(0, fx, fy, fz + 0.1f, 1, 1, 1, nBlock);
      break;
    case 3:
      BlockMakeFace(3, fx + 0.1f, fy, fz, 1, 1, 1, nBlock);
      break;
    case 4:
      BlockMakeFace(3, fx + 0.9f, fy, fz, 1, 1, 1, nBlock);
      break;
    default:
      BlockMakeFace(0, fx, fy, fz + 0.5f, 1, 1, 1, nBlock);
      break;
  }
}

// fSize is the height from the floor: 0.5 gives the same box as HALF.
void ZRMakeBlock::BlockAddSize(int x, int y, int z, int nBlock, float fSize) {
  SixFaces(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), 1, fSize, 1, nBlock);
}

// The counterpart of BlockAddSize that hangs from the ceiling.
void ZRMakeBlock::BlockAddSize_F(int x, int y, int z, int nBlock, float fSize) {
  for (int f = 0; f < 6; ++f)
    BlockMakeFace_Size_F(f, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), nBlock, fSize);
}

// MakeBox uses directions 0 to 7 here, with fHeight 1.0 for full slants and 0.5 for low ones.
void ZRMakeBlock::BlockAddSlant(int x, int y, int z, int nBlock, int ndir, float fHeight) {
  for (int f = 0; f < 6; ++f)
    SubMakeFace_Slant(f, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), nBlock, ndir, fHeight);
}

void ZRMakeBlock::BlockAddSlant_F(int x, int y, int z, int nBlock, int ndir, float fHeight) {
  for (int f = 0; f < 6; ++f)
    SubMakeFace_Slant_F(f, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), nBlock, ndir, fHeight);
}

void ZRMakeBlock::BlockAddSTICK(int x, int y, int z, int nBlock, int ndir) {
  for (int f = 0; f < 6; ++f)
    BlockMakeStick(f, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), nBlock, ndir);
}

// Direction 1 lies along x, 2 along z, and any other value stands upright, with the same measures
// as STICK_1, STICK_2 and STICK in MakeBox.
void ZRMakeBlock::BlockMakeStick(int nFace, float fx, float fy, float fz, int nBlock, int ndir) {
  switch (ndir) {
    case 1:
      BlockMakeFace(nFace, fx, fy + 0.4f, fz + 0.4f, 1, 0.2f, 0.2f, nBlock);
      break;
    case 2:
      BlockMakeFace(nFace, fx + 0.4f, fy + 0.4f, fz, 0.2f, 0.2f, 1, nBlock);
      break;
    default:
      BlockMakeFace(nFace, fx + 0.4f, fy, fz + 0.4f, 0.2f, 1, 0.2f, nBlock);
      break;
  }
}

void ZRMakeBlock::BlockAddBoxSmall(int x, int y, int z, int nBlock, int ndir, float height) {
  for (int f = 0; f < 6; ++f)
    BlockMakeFace_SmallBox(f, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), nBlock, ndir, height);
}

// Draws a half-size cube in one quarter of the cell: ndir 1 moves it along x, 2 along z, 3 along
// both, and any other value leaves it at the corner. For cell (4, 2, 7), ndir 3 and height 0.5, it
// spans (4.5, 2.5, 7.5) to (5, 3, 8).
void ZRMakeBlock::BlockMakeFace_SmallBox(int nFace, float fx, float fy, float fz, int nBlock, int ndir, float height) {
  const float ox = (ndir == 1 || ndir == 3) ? 0.5f : 0.0f;
  const float oz = (ndir == 2 || ndir == 3) ? 0.5f : 0.0f;
  BlockMakeFace(nFace, fx + ox, fy + height, fz + oz, 0.5f, 0.5f, 0.5f, nBlock);
}

// A unit offset for shapes 35 to 46, found at index nShpae - 35: shape 37 reads entry 2, (1, 0,
// 0). Other shapes give zero, which is also the answer for 35, so zero does not tell the two
// apart.
Vec3 ZRMakeBlock::GetShapePos(int nShpae) {
  static constexpr Vec3 pos[12] = {{0, 0, 0},  {0, 0, 1},  {1, 0, 0}, {-1, 0, 0}, {0, 1, 0},  {0, -1, 0},
                                   {0, 0, -1}, {0, 0, 1},  {1, 0, 0}, {-1, 0, 0}, {0, 1, 0},  {0, -1, 0}};
  if (nShpae < 35 || nShpae > 46) return Vec3::zero();
  return pos[nShpae - 35];
}

// Angles in degrees for the same shapes and with the same index as GetShapePos: shape 38 reads
// entry 3, a turn of 90 about y. The entries of both tables belong together by position, so
// neither can be reordered alone.
Vec3 ZRMakeBlock::GetShapeVecter(int nShpae) {
  // Shape 46 turns by -80 degrees about y, not -90; kept as the authored data has it.
  static constexpr Vec3 angles[12] = {{0, 0, 0},      {0, -180, 0},  {0, -90, 0},     {0, 90, 0},
                                      {0, 0, 0},      {0, 0, 180},   {0, 0, -180},    {0, 180, -180},
                                      {0, -90, -180}, {0, 90, -180}, {0, -180, 0},    {0, -80, 180}};
  if (nShpae < 35 || nShpae > 46) return Vec3::zero();
  return angles[nShpae - 35];
}
