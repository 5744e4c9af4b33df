#pragma once
// ZRMapSell: one terrain chunk of 32 x 64 x 32 cells of a face. It owns no cells; it reads
// them from its face map. A rebuild is six calls that callers spread over frames: five
// direction passes (MakeList 0..4) that collect face records, then MakeMeshObject, which turns
// them into one mesh on the chunk's own scene object and gives that mesh to the object's mesh
// collider. Owned by its chunk group; Close (through the group) destroys its object and mesh.
// Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "blockworld/meshing/ZRChunkMesher.hpp"
#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "engine/core/math.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRStruct.hpp"

class ZRFaceMap;
class ZRSellGroup;
namespace engine {
class SceneObject;
}

class ZRMapSell {
 public:
  using BLOKDATA = ZRChunkRecord;
  using BlockTable = ZRChunkMesher::BlockTable;

  // Build storage limit of one chunk mesh: vertices and indices alike.
  static constexpr int kBufferSize = 65535;

  explicit ZRMapSell(ZRFaceMap* kMap);
  ~ZRMapSell();
  ZRMapSell(const ZRMapSell&) = delete;
  ZRMapSell& operator=(const ZRMapSell&) = delete;

  // Stores the group, map id and chunk coordinates (m_nSellY is always 0) and takes the block
  // table. True.
  bool Create(ZRSellGroup* kSellGroup, int nID, int sx, int sz);
  // Destroys the mesh (counting it down) and the object, and drops the build.
  void Close();

  // --- Rebuild steps ----------------------------------------------------------------------------

  // Direction pass num (0..4): marks the chunk working, clears the urgent flag and appends the
  // direction's face records. Another num appends nothing.
  void MakeList(int num);
  // Builds the mesh from the records and puts it on the chunk's object and its collider (an
  // empty chunk gets neither). bclosed ends the build; without it the storage, counts and
  // working flag stay and the next build appends after this one's faces.
  void MakeMeshObject(bool bclosed);
  // The build itself: a new mesh from the records (consumed), or null when no vertex was made.
  engine::render::MeshPtr MakeMeshVertex();
  // Ends the build: working cleared, records, counts and storage dropped; the object stays.
  void EndTaskMeshVertex();

  // --- Cell readers (chunk-local coordinates) ---------------------------------------------------

  // Block id; 0 outside the face or above its height.
  int GetBlock(int x, int y, int z) const;
  // 16-bit cell value (block id low, shading high); empty outside the face.
  int GetVertexBlock(int x, int y, int z) const;
  // The cell hides its neighbour's face: a block, and either a cube or the authoring switch.
  bool IsBlock(int x, int y, int z) const;
  // The highest y from height down to 1 whose block id is above 0; 0 when none or height < 1.
  int GetHeight(int x, int height, int z) const;
  int GetHeight(int x, int z) const { return GetHeight(x, 63, z); }
  // Block ids above 20 read as empty.
  int GetBlockLOD(int x, int y, int z) const;
  // The block table's shape of nBlock (the position is not used).
  int _GetShape(int x, int y, int z, int nBlock) const;
  // The shape of the block at a neighbouring cell, as the stairs and the fence test it; an empty
  // cell has the shape of table entry 0.
  int NeighbourShape(int x, int y, int z) const;

  // The chunk's corner in face coordinates: (32·m_nSellX, 0, 32·m_nSellZ).
  engine::Vec3 GetPostion() const;
  // The mesh on the chunk's object, or null.
  engine::render::MeshPtr GetMesh() const;
  std::string GetName() const;
  // The chunk-local cell of slice position (i, j, t) in direction nFace.
  static void Convert(int nFace, int i, int j, int t, int& x, int& y, int& z);

  // --- Shape emitters: draw one record of a shaped block into kMakeMesh ---------------------------

  void BlockMakeFace(ZRMakeMesh& kMakeMesh, int nFace, float x, float y, float z, float fsizex, float fsizey,
                     float fsizez, int nBlock);
  // One face of a standing box of height fSize, or of a box of that height hanging from the ceiling.
  void BlockAddSize(ZRMakeMesh& kMakeMesh, int nFace, int x, int y, int z, int nBlock, float fSize);
  void BlockAddSize_F(ZRMakeMesh& kMakeMesh, int nFace, int x, int y, int z, int nBlock, float fSize);
  void BlockMakeFace_Size_F(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, float fSizeY, int nBlock);
  // One face of the post (0.2 x 1 x 0.2 in the middle of the cell).
  void BlockMakeStick(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, int nBlock);
  void BlockAddSTICK(ZRMakeMesh& kMakeMesh, int nFace, int x, int y, int z, int nBlock);
  void BlockAddSlant(ZRMakeMesh& kMakeMesh, int nFace, int x, int y, int z, int nType, int ndir, float fHeight);
  // Whole shapes, every face (the bottom included).
  void BlockAddPlan(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nBlock, int ndir);
  void BlockAddWedge(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nShape, int nBlock);
  void BlockAddStairs(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nType, int ndir);
  void BlockAddStairs_B(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nType, int ndir);
  void BlockAddFance(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nType);
  // Pieces of the stairs (one face of one box) and of the fence.
  void BlockMakeFace_Long(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, int nType, int dir);
  void BlockMakeFace_Small(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, int nType, int dir);
  void BlockMakeFace_Long_B(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, int nType, int dir);
  void BlockMakeFace_Small_B(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, int nType, int dir);
  void BlockMakeFance_Dir(ZRMakeMesh& kMakeMesh, float fx, float fy, float fz, int nType, int xdir, int zdir);
  void SubBlockMakeFance_Dir(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, int nType, int xdir,
                             int zdir);
  // Offered, not used by the record dispatch: six-face standing and hanging boxes, one face of
  // the fence post, and a half-size cube in quarter ndir (0 (x, z), 1 (x + 0.5, z), 2 (x, z + 0.5),
  // 3 (x + 0.5, z + 0.5), any other as 0) at height y + height.
  void BlockAddSize(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nBlock, float fSize);
  void BlockAddSize_F(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nBlock, float fSize);
  void BlockMakeFance(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, int nType);
  void BlockAddBoxSmall(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nBlock, int ndir, float height);
  void BlockMakeFace_SmallBox(ZRMakeMesh& kMakeMesh, int nFace, float fx, float fy, float fz, int nBlock, int ndir,
                              float height);

  // Records to geometry, in list order, by the shape of each record's block.
  void MakeMeshData(ZRMakeMesh& kMakeMesh, const std::vector<BLOKDATA>& kList);

  // --- Fields, in declared order ------------------------------------------------------------------

  // The block table, taken from ZRArrayManager by Create (an empty table without one).
  const BlockTable* m_kBlock = nullptr;
  ZRFaceMap* m_kParentMap = nullptr;
  bool m_bWorking = false;  // a rebuild is under way
  bool m_bFast = false;     // urgent rebuild, set when the face queues the chunk
  ZRSellGroup* m_kSellGroup = nullptr;
  int m_nSellX = 0;
  int m_nSellY = 0;
  int m_nSellZ = 0;
  int m_nMapID = 0;
  // Build storage (positions, texture coordinates, colours, indices): held only while a build
  // is open, lent by the shared mesher and given back when the build closes.
  std::unique_ptr<ZRMeshBuffers> m_kBuffers;
  // The chunk's copy of its cells and their masks while a rebuild is open, lent by the shared
  // mesher like the build storage.
  mutable std::unique_ptr<ZRChunkMesher::Scratch> m_kScratch;
  int m_dwVertexCount = 0;
  int m_dwIndexCount = 0;
  // Records of the rebuild in progress, in the order they were made.
  std::vector<BLOKDATA> m_kList;
  engine::Ref<engine::SceneObject> m_gObject;
  // The mesh this chunk built and shows; the chunk destroys it and counts it down.
  engine::render::MeshPtr m_kMesh;

 private:
  void DropMesh();
  // Fills this chunk's scratch volume with the chunk and its border from the face, and makes it
  // the shared mesher's volume in use.
  void Snapshot() const;
  // The block id the emitters read: from the bordered volume while a build reads it, else from
  // the face.
  int ReadBlock(int x, int y, int z) const;
  const BlockTable& Table() const;
  // Six faces of one box through MakeFace.
  void SixFaces(ZRMakeMesh& kMakeMesh, float x, float y, float z, float sx, float sy, float sz, int nBlock);
  // The object that shows the mesh, made from the group's template on the first build.
  engine::SceneObject* MeshObject();

  static int ReadBlockOf(const void* kSell, int x, int y, int z);

  // The block reader handed to the mesh builder (corner shading) and used by the emitters: the
  // delegate for the shaped emitters, the plain reader for the box faces.
  ZRMakeMesh::dgGetBlock m_kGetBlock;
  ZRMakeMesh::BlockReader m_kReader;
  bool m_bVolumeFresh = false;
  // The scratch volume holds this chunk's cells as the face had them at its cell-write count
  // m_nVolumeEdits, in the buffer at m_pVolumeCells.
  mutable bool m_bVolumeHeld = false;
  mutable std::uint64_t m_nVolumeEdits = 0;
  mutable const void* m_pVolumeCells = nullptr;
  mutable std::size_t m_nVolumeCells = 0;
};
