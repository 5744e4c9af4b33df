#pragma once
// ZRChunkMesher: the greedy face walk of one terrain chunk. A pass copies the chunk and a
// one-cell border from the face's cell array into a volume, then walks that volume with
// unchecked reads and appends the chunk's face records. A chunk whose rebuild is open holds a
// scratch of its own (volume and column masks), so its five passes and its build share one copy
// and one set of masks even when other chunks' passes run between them; the scratch goes back
// to the mesher when the build closes. The scratch (volumes, masks, block-property tables)
// is kept and never freed; one shared instance serves every chunk of the main thread
// (Shared()). Main thread only.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "foundation/framework/ZRStruct.hpp"

// One face record of a chunk: a rectangle of equal cube faces (or one shaped cell's face).
// Eight bytes in this order; a plain value.
struct ZRChunkRecord {
  std::uint8_t m_sx = 0;  // chunk-local x of the first cell
  std::uint8_t m_sy = 0;
  std::uint8_t m_sz = 0;
  std::uint8_t m_dx = 1;  // extents in cells
  std::uint8_t m_dy = 1;
  std::uint8_t m_dz = 1;
  std::uint8_t m_nFace = 0;   // direction 0..4
  std::uint8_t m_nblock = 0;  // block id of the cells

  friend bool operator==(const ZRChunkRecord&, const ZRChunkRecord&) = default;
};
static_assert(sizeof(ZRChunkRecord) == 8, "a face record is eight bytes");

// The chunk plus a one-cell border on every side, as 16-bit cell values (block id low, shading
// high). Cells outside the face read as empty. Local coordinates run -1..32 in x and z and
// -1..64 in y. Owned by the mesher that filled it.
class ZRChunkVolume {
 public:
  static constexpr int SX = 32, SY = 64, SZ = 32;
  // Strides of the bordered array: y fastest, then z, then x, as in the face's own order.
  static constexpr int kStrideY = 1;
  static constexpr int kStrideZ = SY + 2;
  static constexpr int kStrideX = (SY + 2) * (SZ + 2);
  static constexpr int kCount = (SX + 2) * kStrideX;

  // Copies chunk (sellX, sellZ) of a face of width W whose cells are laid out y + 64·(z + W·x).
  // A cell array shorter than W·W·64 is bad input: logged, and the volume reads empty.
  void Fill(const ZRStruct::VERTEXBLOCK* cells, std::size_t count, int W, int sellX, int sellZ);

  static constexpr int Index(int x, int y, int z) {
    return (y + 1) * kStrideY + (z + 1) * kStrideZ + (x + 1) * kStrideX;
  }
  static constexpr bool Holds(int x, int y, int z) {
    return x >= -1 && x <= SX && y >= -1 && y <= SY && z >= -1 && z <= SZ;
  }
  // Checked: the block id, or -1 for a position outside the bordered volume.
  int block(int x, int y, int z) const { return Holds(x, y, z) ? m_kCells[Index(x, y, z)] & 0xFF : -1; }
  // For callers that asserted Holds(x, y, z).
  int blockUnchecked(int x, int y, int z) const { return m_kCells[Index(x, y, z)] & 0xFF; }
  int vertexUnchecked(int x, int y, int z) const { return m_kCells[Index(x, y, z)]; }
  const std::uint16_t* data() const { return m_kCells.data(); }
  // Counts the fills that changed the volume: a fill of the same chunk of the same cell array
  // that finds every cell as it was keeps the number.
  std::uint64_t Generation() const { return m_nGeneration; }
  // Highest y holding a block in column (x, z), border columns included; -1 for an empty column.
  int top(int x, int z) const {
    const std::uint64_t bits = solid(x, z);
    return bits == 0 ? -1 : 63 - std::countl_zero(bits);
  }
  // Bit y set where cell y of column (x, z) holds a block (non-zero low byte), border columns
  // included; the cells at y = -1 and y = 64 are always empty.
  std::uint64_t solid(int x, int z) const { return m_kSolid[static_cast<std::size_t>((x + 1) * (SZ + 2) + z + 1)]; }
  // The same bits as an array, column (x, z) at (x + 1)·kSolidStrideX + z + 1.
  static constexpr int kSolidStrideX = SZ + 2;
  const std::uint64_t* solidColumns() const { return m_kSolid.data(); }

 private:
  std::array<std::uint16_t, kCount> m_kCells{};
  std::array<std::uint64_t, (SX + 2) * (SZ + 2)> m_kSolid{};
  const ZRStruct::VERTEXBLOCK* m_pSource = nullptr;
  int m_nSourceW = 0, m_nSourceX = 0, m_nSourceZ = 0;
  std::uint64_t m_nGeneration = 0;
};

class ZRChunkMesher {
 public:
  using BlockTable = std::array<ZRStruct::BLOCKINFO, 256>;

  // The per-direction tables: normal, run axis, row axis.
  static constexpr int vDir[5][3] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}};
  static constexpr int vDirPlusIX[5][3] = {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {1, 0, 0}};
  static constexpr int vDirPlusIY[5][3] = {{0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};

  // One chunk's volume and the column masks over y made from it: cells that hide a
  // neighbour's face (border columns included, index (x + 1)·34 + z + 1) and occupied cells
  // (chunk columns, index x·32 + z). The masks are valid for the volume generation and the
  // block tables they were made from.
  struct Scratch {
    ZRChunkVolume m_kVolume;
    std::array<std::uint64_t, 34 * 34> m_kHideMask{};
    std::array<std::uint64_t, 32 * 32> m_kSolidMask{};
    std::uint64_t m_nMaskGeneration = ~std::uint64_t{0};
    std::uint64_t m_nMaskTables = ~std::uint64_t{0};
  };

  // The mesher of the main thread.
  static ZRChunkMesher& Shared();

  // The volume the next pass walks: the scratch in use (Use), else the mesher's own.
  ZRChunkVolume& Volume() { return m_pActive->m_kVolume; }
  const ZRChunkVolume& Volume() const { return m_pActive->m_kVolume; }

  // A chunk's own scratch for an open rebuild, and its return. Use(s) makes s the scratch of
  // the next fills and passes; Use(nullptr) the mesher's own. A returned scratch in use is
  // replaced by the mesher's own.
  std::unique_ptr<Scratch> TakeScratch();
  void GiveScratch(std::unique_ptr<Scratch> kScratch);
  void Use(Scratch* kScratch) { m_pActive = kScratch != nullptr ? kScratch : m_kOwn.get(); }

  // Direction pass n (0..4) over the volume as filled last: appends the direction's records in
  // slice, then run-axis, then row-axis order. Another n appends nothing. With bLODWORK the
  // shading, footprint and shape tests that keep cells single are skipped, and shaped blocks
  // hide their neighbours like cubes.
  void MakeblockData(int n, const BlockTable& kBlock, bool bLODWORK, std::vector<ZRChunkRecord>& out);

  // Build storage of the chunks: a chunk holds one while its build is open and gives it back when
  // the build closes. Returned storage keeps its capacity, so a rebuild allocates nothing once
  // the largest chunk has been built.
  std::unique_ptr<ZRMeshBuffers> TakeBuffers();
  void GiveBuffers(std::unique_ptr<ZRMeshBuffers> kBuffers);

  ZRChunkMesher();

 private:
  template <int N>
  void Pass(std::vector<ZRChunkRecord>& out);
  void PrepareTables(const BlockTable& kBlock, bool bLODWORK);

  std::unique_ptr<Scratch> m_kOwn;
  Scratch* m_pActive = nullptr;
  std::vector<std::unique_ptr<Scratch>> m_kFreeScratch;
  // Per block id: hides its neighbour's face; footprint minus one (merge reach, 0 = single).
  std::array<std::uint8_t, 256> m_bHides{};
  std::array<std::int16_t, 256> m_nReach{};
  // Every non-empty block id hides: the hide masks equal the occupied masks.
  bool m_bAllHide = false;
  bool m_bLODWORK = false;
  // Counts the changes of m_bHides; masks made under another count are stale.
  std::uint64_t m_nTables = 0;
  // The cells of the current pass with an open face in its direction (chunk columns, index
  // x·32 + z), and those regrouped by slice row for the directions whose walk does not run
  // along y. The walk clears the bits of the cells it has put in records.
  std::array<std::uint64_t, 32 * 32> m_kOpenMask{};
  std::array<std::uint32_t, 64 * 32> m_kRowMask{};
  std::vector<std::unique_ptr<ZRMeshBuffers>> m_kFreeBuffers;
};
