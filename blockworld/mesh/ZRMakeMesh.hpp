#pragma once
// ZRMakeMesh: collects the quads of one block mesh and turns them into an engine mesh. Emitters
// append one quad at a time (box faces, diagonal planes, slants, hanging boxes, wedges) into four
// parallel buffers (positions, texture coordinates, colours, indices) that either the builder
// owns or a mesher keeps between meshes. A builder lives for one mesh: construct, emit, GetMesh,
// drop. Whoever destroys a mesh that GetMesh handed out lowers G_MeshCount by one. Main thread
// only.
//
// Face numbers: 0 = -Z, 1 = +Z, 2 = +X, 3 = -X, 4 = +Y (top), 5 = -Y (bottom). Texture
// coordinates address the 64 x 64 tile block atlas through the block table of ZRArrayManager.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/mesh.hpp"
#include "foundation/framework/ZRStruct.hpp"

// Vertex and index storage a builder appends into. A mesher that builds many meshes keeps one
// and wraps it in each builder it makes, so the storage grows to the largest mesh once and is
// reused, never freed, between meshes. Owned by whoever declares it.
struct ZRMeshBuffers {
  std::vector<engine::Vec3> m_kVerts;
  std::vector<engine::Vec2> m_kUV;
  std::vector<engine::Color> m_kColor;
  std::vector<std::int32_t> m_Indexs;
  // Per quad of four vertices from vertex 0: the face number (0..5) of a box face whose normals
  // are known to be that face's axis, else kNoAxis. Builders keep it in step with the vertices;
  // code writing the vertex arrays directly must mark its quads kNoAxis.
  static constexpr std::uint8_t kNoAxis = 0xFF;
  std::vector<std::uint8_t> m_kQuadAxis;
};

class ZRMakeMesh {
 public:
  // The block id of a cell: 0 is empty, 1 or more occupied.
  using dgGetBlock = std::function<int(int x, int y, int z)>;
  // The vertex colour of a cell.
  using dgGetColor = std::function<engine::Color(int x, int y, int z)>;
  // A block reader without the delegate's indirection, for meshers that shade many faces: fn(ctx,
  // x, y, z) answers as dgGetBlock does. It may also lend a box of 16-bit cells (block id in the
  // low byte) that answers inline for the positions inside it, [lo, hi] on each axis. Non-owning;
  // empty when fn is null.
  struct BlockReader {
    int (*fn)(const void* ctx, int x, int y, int z) = nullptr;
    const void* ctx = nullptr;
    const std::uint16_t* cells = nullptr;  // the cell at (0, 0, 0), or null for no box
    int strideX = 0, strideY = 0, strideZ = 0;
    int lo[3] = {0, 0, 0}, hi[3] = {-1, -1, -1};
    // Optionally the box's occupied cells by column, for the shading: bit y of
    // columns[x·columnStrideX + z] set where cell (x, y, z) holds a block, for y in 0..63; the
    // box's cells at other y are empty. Null when not lent.
    const std::uint64_t* columns = nullptr;
    int columnStrideX = 0;

    int operator()(int x, int y, int z) const {
      if (cells != nullptr && x >= lo[0] && x <= hi[0] && y >= lo[1] && y <= hi[1] && z >= lo[2] && z <= hi[2]) {
        return cells[x * strideX + y * strideY + z * strideZ] & 0xFF;
      }
      return fn(ctx, x, y, z);
    }
    explicit operator bool() const { return fn != nullptr; }
  };

  static constexpr float FLight = 0.45f;     // grey level of a shaded vertex
  static constexpr float FRate = 0.015625f;  // one atlas tile in texture units
  static constexpr float GRIDE = 64.0f;      // tiles per atlas side
  // Buffer limits: 650,000 entries, 65,535 on a device rated BAD when the builder is made.
  static constexpr int kMaxCount = 650000;
  static constexpr int kMaxCountBad = 65535;
  // A quad's texture spans at most this many tiles along each side.
  static constexpr float kMaxTiles = 8.0f;

  // Built meshes alive: GetMesh adds one, the owner that destroys such a mesh subtracts one.
  static int G_MeshCount() { return g_MeshCount; }
  static void G_MeshCount(int value) { g_MeshCount = value; }

  // Constant tables, shared by every builder.
  // Unit-cube face corners [face][vertex], offsets from the box's minimum corner.
  static constexpr engine::Vec3 g_Varray[6][4] = {
      {{1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}},
      {{1, 1, 1}, {1, 0, 1}, {0, 1, 1}, {0, 0, 1}},
      {{1, 1, 1}, {1, 0, 1}, {1, 1, 0}, {1, 0, 0}},
      {{0, 1, 1}, {0, 0, 1}, {0, 1, 0}, {0, 0, 0}},
      {{1, 1, 1}, {1, 1, 0}, {0, 1, 1}, {0, 1, 0}},
      {{1, 0, 1}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}},
  };
  // The two vertical diagonal planes of a cell [plane][vertex].
  static constexpr engine::Vec3 g_XPlanVarray[2][4] = {
      {{1, 1, 0}, {1, 0, 0}, {0, 1, 1}, {0, 0, 1}},
      {{1, 1, 1}, {1, 0, 1}, {0, 1, 0}, {0, 0, 0}},
  };
  // Triangle index order by parity: even faces take row 0, odd faces row 1; both wind so that
  // (b - a) x (c - a) points out of the box face.
  static constexpr std::int32_t g_nIndexOrder[2][6] = {{0, 1, 2, 3, 2, 1}, {0, 2, 1, 3, 1, 2}};
  // Texture-coordinate corner of each quad vertex, in texture units (0 or one tile).
  static constexpr engine::Vec2 g_VUV[4] = {{FRate, FRate}, {FRate, 0}, {0, FRate}, {0, 0}};
  // Slants [direction 0..7][face slot][vertex] and wedges [shape - 35][face slot][vertex].
  static const engine::Vec3 g_Varray_Slant[8][6][4];
  static const engine::Vec3 g_Varray_Wedge[12][6][4];

  // The block table, taken from ZRArrayManager when the builder is made; read only by GetUV.
  const std::array<ZRStruct::BLOCKINFO, 256>* m_kBlock = nullptr;

  // Limits of the two counts, fixed when the builder is made.
  int MAXVERTEX = kMaxCount;
  int MAXINDEX = kMaxCount;

 private:
  // Declared before the buffer references so it exists when they bind.
  std::unique_ptr<ZRMeshBuffers> m_kOwn;

 public:
  // The buffers. Their sizes grow on demand up to MAXVERTEX (vertex buffers) and MAXINDEX
  // (indices); only the first m_dwVertexCount and m_dwIndexCount entries are meaningful.
  std::vector<engine::Vec3>& m_kVerts;
  std::vector<engine::Vec2>& m_kUV;
  std::vector<engine::Color>& m_kColor;
  std::vector<std::int32_t>& m_Indexs;
  std::vector<std::uint8_t>& m_kQuadAxis;
  std::int32_t m_dwVertexCount = 0;
  std::int32_t m_dwIndexCount = 0;

  // Offset added to every emitted position and to the shading look-ups.
  engine::Vec3 m_vPos;

  // A builder with buffers of its own.
  ZRMakeMesh();
  // A builder over a caller's buffers, appending from the given counts. The caller keeps the
  // buffers and reads m_dwVertexCount and m_dwIndexCount back after emitting. Counts beyond
  // what the buffers hold are bad input: logged and cut back to the buffers' sizes.
  ZRMakeMesh(ZRMeshBuffers& kBuffers, int nStartVertex, int nStartIndex);
  ZRMakeMesh(const ZRMakeMesh&) = delete;
  ZRMakeMesh& operator=(const ZRMakeMesh&) = delete;

  // Box faces and planes. Each appends one whole quad or, when the buffers have no room for it,
  // nothing. A face number outside 0..5 is refused with a log line.
  // Face nFace of the box at (x, y, z) with extents (dx, dy, dz). Ambient shading applies to
  // unit-or-smaller faces drawn without a colour delegate.
  void MakeFace(int nFace, float x, float y, float z, float dx, float dy, float dz, int nBlock,
                const dgGetBlock& _getblock, const dgGetColor& _getcolor);
  // The same face without a colour delegate, shaded through a plain block reader.
  void MakeFace(int nFace, float x, float y, float z, float dx, float dy, float dz, int nBlock,
                const BlockReader& _getblock);
  // One single-sided diagonal plane (plane 0).
  void MakePlan(float x, float y, float z, int nBlock);
  // The two crossed diagonal planes, each visible from both sides: four quads, always white.
  void MakeXPlan(float x, float y, float z, int nBlock);

  // Shaped face slots. The slot picks the tile (4 the top tile, others the side tile) and the
  // index row; the block delegate is accepted and never consulted; no shading. A direction
  // outside 0..7 or a wedge shape outside 35..46 is refused with a log line.
  void MakeFace_Slant(int nFace, float x, float y, float z, int nBlock, int ndir, float fHeight,
                      const dgGetBlock& _getblock, const dgGetColor& _getcolor);
  // The slant squeezed into the top fHeight of the cell.
  void MakeFace_Slant_F(int nFace, float x, float y, float z, int nBlock, int ndir, float fHeight,
                        const dgGetBlock& _getblock, const dgGetColor& _getcolor);
  // A full-footprint box of height fSize hanging from the cell's ceiling.
  void BlockMakeFace_Size_F(int nFace, float x, float y, float z, int nBlock, float fSize,
                            const dgGetBlock& _getblock, const dgGetColor& _getcolor);
  void MakeFace_Wedge(int nFace, float x, float y, float z, int nBlock, int nShape,
                      const dgGetBlock& _getblock, const dgGetColor& _getcolor);

  // The tile origin of a face of a block (the block id's low 8 bits pick the row).
  void GetUV(int nFace, engine::Vec2& vUV, int nBlock) const;

  // A new mesh from the filled prefixes of the buffers, with 32-bit indices and normals computed
  // from its triangles; null when no vertex was written. Adds one to G_MeshCount. The buffers
  // are left as they are.
  engine::render::MeshPtr GetMesh();
  // Loads a mesh's vertices, texture coordinates, colours and indices into the buffers and sets
  // both counts; a mesh larger than the limits is refused with a log line.
  void PutMesh(const engine::render::Mesh& kMesh);
  // Zeroes the buffers over their whole length and both counts.
  void Clear();
  // The counts and filled prefixes (positions, texture coordinates, indices) as a compressed
  // byte-stream file.
  void Save(const std::string& szFile);
  // A new mesh from such a file (no colours), leaving G_MeshCount alone; null, with nothing
  // changed, when the file is missing or unreadable. On success the builder's counts and
  // buffers hold the file's data.
  engine::render::MeshPtr Load(const std::string& szFile);

 private:
  static inline int g_MeshCount = 0;

  // The preamble of every emitter: refuses a full builder or a quad group that does not fit,
  // then sets vPos, the tile origin and makes room for nVerts and nIndexs more entries.
  bool Begin(int nFace, float x, float y, float z, int nBlock, int nVerts, int nIndexs);
  // Appends the four corners (offsets from vPos) with one-tile texture coordinates from
  // m_vUV, one colour, and the six indices of index row nRow.
  void PutQuad(const engine::Vec3 (&kCorner)[4], int nRow, const engine::Color& kColor);
  static engine::Color QuadColor(float x, float y, float z, const dgGetColor& _getcolor);
  void Face(int nFace, float x, float y, float z, float dx, float dy, float dz, int nBlock,
            const BlockReader& _getblock, const dgGetColor* _getcolor);
  // The normals of a new mesh: from the face direction for axis-aligned quads, from the
  // triangles for the rest, the same values the mesh's general pass gives. kAxis holds the
  // quads' marks (ZRMeshBuffers::m_kQuadAxis); quads past its end count as unmarked.
  static void QuadNormals(engine::render::Mesh& kMesh, const std::vector<std::uint8_t>& kAxis);
  // Marks the quad starting at vertex nBase (when it starts a quad slot) with nAxis.
  void MarkQuad(int nBase, std::uint8_t nAxis) {
    if ((nBase & 3) == 0) m_kQuadAxis[static_cast<std::size_t>(nBase >> 2)] = nAxis;
  }
  // A full builder says so once.
  void NoteFull();

  engine::Vec3 vPos;   // position of the quad being emitted
  engine::Vec3 vTemp;  // table corner being emitted
  engine::Vec2 m_vUV;  // tile origin of the quad being emitted
  bool m_bFullNoted = false;
};
