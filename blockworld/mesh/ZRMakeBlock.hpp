#pragma once
// ZRMakeBlock: the ship mesher. It turns a block grid, reached only through three callbacks
// (block id, shape, colour of a cell), into one mesh: every occupied cell is emitted by its block
// shape; a cube face is dropped only against an occupied NORMAL neighbour, and faces are never
// merged. The build objects make one per rebuild and drop it after Create; the vertex storage
// behind it is kept between rebuilds. Main thread only.

#include <array>
#include <functional>
#include <memory>

#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "engine/core/math.hpp"
#include "engine/render/mesh.hpp"

class ZRMakeBlock {
 public:
  // The shape id (a ZREnum::BLOCKSHAPE value) of a cell. The mesher passes nBlock AND 0xFF for a
  // cell's own shape and a stair neighbour's, the full block id for a cube's or a fence's
  // neighbour.
  using dgGetShape = std::function<int(int x, int y, int z, int nBlock)>;

  // The direction of each face 0..5.
  std::array<std::array<int, 3>, 6> g_vNormal{};
  // The builder of the Create in progress; null before and after.
  std::unique_ptr<ZRMakeMesh> m_kMakeMesh;
  // The callbacks of the last Create.
  ZRMakeMesh::dgGetBlock _GetBlock;
  ZRMakeMesh::dgGetColor _GetColor;
  dgGetShape _GetShape;

  ZRMakeBlock();

  // The mesh of the grid x 0..dx-1, y minheight..dy-1, z 0..dz-1, or null when nothing was
  // emitted. Cells outside the grid are whatever the callbacks answer. All three callbacks are
  // required: a missing one is logged and gives null.
  engine::render::MeshPtr Create(const ZRMakeMesh::dgGetBlock& cbgetblock, const dgGetShape& cbgetshape,
                                 const ZRMakeMesh::dgGetColor& cbgetcolor, int dx, int dy, int dz, int minheight);
  // Emits one occupied cell by its shape. The emitters below draw only inside a Create (from the
  // callbacks); outside one they log and draw nothing.
  void MakeBox(int x, int y, int z, int nBlock);
  // True when the neighbour across the face is occupied and of shape NORMAL.
  bool IsBlockFace(int nFace, int x, int y, int z);
  // Does nothing.
  void Clear() {}

  // Forwarders to the builder, with the stored callbacks.
  void BlockMakeFace(int nFace, float fx, float fy, float fz, float fsizex, float fsizey, float fsizez, int nBlock);
  void SubMakeFace_Slant(int nFace, float fx, float fy, float fz, int nBlock, int ndir, float fHeight);
  void SubMakeFace_Slant_F(int nFace, float fx, float fy, float fz, int nBlock, int ndir, float fHeight);
  void BlockMakeFace_Size_F(int nFace, float fx, float fy, float fz, int nBlock, float fSize);
  void BlockAddXPlan(int x, int y, int z, int nBlock);
  void BlockAddWedge(int x, int y, int z, int nBlock, int nShape);

  // Shapes the dispatch draws.
  // Cube with culling.
  void BlockAddBox(int x, int y, int z, int nBlock);
  // Stairs of direction dir 0..3 with their corner pieces; upside-down stairs.
  void BlockAddStairs(int x, int y, int z, int nBlock, int dir);
  void BlockAddStairs_B(int x, int y, int z, int nBlock, int dir);
  void BlockMakeFace_Long(int nFace, float fx, float fy, float fz, int nBlock, int dir);
  void BlockMakeFace_Small(int nFace, float fx, float fy, float fz, int nBlock, int dir);
  void BlockMakeFace_Long_B(int nFace, float fx, float fy, float fz, int nBlock, int dir);
  void BlockMakeFace_Small_B(int nFace, float fx, float fy, float fz, int nBlock, int dir);
  // Fence post and a rail toward each horizontal fence neighbour.
  void BlockAddFance(int x, int y, int z, int nBlock);
  // The six faces of the rail toward (xdir, zdir), and one face of it.
  void BlockMakeFance_Dir(float fx, float fy, float fz, int nBlock, int xdir, int zdir);
  void SubBlockMakeFance_Dir(int nFace, float fx, float fy, float fz, int nBlock, int xdir, int zdir);

  // Offered, not used by the dispatch.
  // The plane of PLAN_1 .. PLAN_4 for ndir 1 .. 4, that of PLAN for any other ndir.
  void BlockAddPlan(int x, int y, int z, int nBlock, int ndir);
  void BlockAddSize(int x, int y, int z, int nBlock, float fSize);
  void BlockAddSize_F(int x, int y, int z, int nBlock, float fSize);
  void BlockAddSlant(int x, int y, int z, int nBlock, int ndir, float fHeight);
  void BlockAddSlant_F(int x, int y, int z, int nBlock, int ndir, float fHeight);
  // The post of STICK for ndir 0, the bar of STICK_1 for 1, that of STICK_2 for 2.
  void BlockAddSTICK(int x, int y, int z, int nBlock, int ndir);
  void BlockMakeStick(int nFace, float fx, float fy, float fz, int nBlock, int ndir);
  // A half-size cube at height y + height in the quarter column ndir: 0 (x, z), 1 (x + 0.5, z),
  // 2 (x, z + 0.5), 3 (x + 0.5, z + 0.5).
  void BlockAddBoxSmall(int x, int y, int z, int nBlock, int ndir, float height);
  void BlockMakeFace_SmallBox(int nFace, float fx, float fy, float fz, int nBlock, int ndir, float height);
  // One face of the fence post.
  void BlockMakeFance(int nFace, float fx, float fy, float fz, int nBlock);
  // For the wedge shapes 35..46: a position offset and rotation angles in degrees; zero vectors
  // for every other shape.
  static engine::Vec3 GetShapePos(int nShpae);
  static engine::Vec3 GetShapeVecter(int nShpae);

 private:
  // The builder of the Create in progress, or null with a log line outside one.
  ZRMakeMesh* Builder();
  // Six faces of the box (x, y, z) + kBox through MakeFace.
  void SixFaces(float x, float y, float z, float sx, float sy, float sz, int nBlock);
};
