/*
 * Turns one chunk of a face's cells into merged box records, one viewing direction at a time. Fill
 * copies the chunk and a border of one cell into the volume and notes how high each column
 * reaches; MakeblockData then derives its tables from the block list, clears the use marks and
 * runs the Pass of the direction, which appends to the caller's list. Fill has to come first,
 * since a Pass reads whatever the volume holds. The volume, the tables and the marks belong to the
 * mesher and nothing here locks them, so a mesher serves one caller at a time.
 */
#include "blockworld/ZRChunkMesher.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "foundation/ZREnum.hpp"

static_assert(std::endian::native == std::endian::little,
              "a cell is copied as one 16-bit value: block id low, shading high");

// A missing or short array is treated as no cells at all: every column is zeroed and every top is
// -1, so later passes yield no records. Only a short array that is not empty is worth a warning.
void ZRChunkVolume::Fill(const ZRStruct::VERTEXBLOCK* cells, std::size_t count, int W, int sellX, int sellZ) {
  const std::size_t need = static_cast<std::size_t>(W > 0 ? W : 0) * static_cast<std::size_t>(W > 0 ? W : 0) * SY;
  if (cells == nullptr || W <= 0 || count < need) {
    if (W > 0 && count != 0) {
      engine::log::warn(engine::text::format(
          "ZRChunkVolume: the face's cell array holds {0} cells, {1} short of width {2}; the chunk reads empty",
          {count, need - std::min(need, count), W}));
    }
    cells = nullptr;
  }
  // The volume is reused, so the tops of the previous chunk must go before the maxima below are
  // gathered; -1 stands for empty.
  m_nTop = -1;
  m_kTopX.fill(-1);
  const int fx0 = sellX * SX, fz0 = sellZ * SZ;
  // The walk goes one column past each side so that faces on the chunk's edge see the neighbour's
  // blocks. With sellX 1 and SX 32 it covers face columns 31 to 64; those outside the face read
  // empty.
  for (int x = -1; x <= SX; ++x) {
    for (int z = -1; z <= SZ; ++z) {
      std::uint16_t* col = &m_kCells[static_cast<std::size_t>(Index(x, -1, z))];
      const int fx = fx0 + x, fz = fz0 + z;
      const bool inside = cells != nullptr && fx >= 0 && fz >= 0 && fx < W && fz < W;
      col[0] = 0;
      col[SY + 1] = 0;
      if (!inside) {
        std::memset(col + 1, 0, SY * sizeof(std::uint16_t));
      } else {
        // Height runs fastest in the source, then z, then x, so a column is contiguous and one
        // memcpy takes it. At W 256, column x 1, z 2 starts at cell 258 * SY.
        const ZRStruct::VERTEXBLOCK* src =
            cells + static_cast<std::size_t>(SY) * (static_cast<std::size_t>(fz) + static_cast<std::size_t>(W) * static_cast<std::size_t>(fx));
        std::memcpy(col + 1, src, SY * sizeof(std::uint16_t));
      }
      if (x < 0 || z < 0 || x >= SX || z >= SZ) continue;
      int t = SY - 1;
      // col[0] is the border cell at y -1, hence the t + 1. A column whose highest block is at y 5
      // ends with t 5, an empty one with -1.
      if (inside) {
        while (t >= 0 && (col[t + 1] & 0xFF) == 0) --t;
      } else {
        t = -1;
      }
      m_kTop[static_cast<std::size_t>(x * SZ + z)] = static_cast<std::int8_t>(t);
      m_kTopX[static_cast<std::size_t>(x)] = std::max<std::int8_t>(m_kTopX[static_cast<std::size_t>(x)], static_cast<std::int8_t>(t));
      m_nTop = std::max(m_nTop, t);
    }
  }
}

ZRChunkMesher::ZRChunkMesher()
    : m_kVolume(std::make_unique<ZRChunkVolume>()), m_kUse(std::make_unique<std::array<std::uint8_t, 65536>>()) {}

ZRChunkMesher& ZRChunkMesher::Shared() {
  static ZRChunkMesher mesher;
  return mesher;
}

// The caller owns the buffers until it hands them to GiveBuffers. Neither call clears them, so a
// reused set can still hold its earlier contents.
std::unique_ptr<ZRMeshBuffers> ZRChunkMesher::TakeBuffers() {
  if (m_kFreeBuffers.empty()) return std::make_unique<ZRMeshBuffers>();
  std::unique_ptr<ZRMeshBuffers> b = std::move(m_kFreeBuffers.back());
  m_kFreeBuffers.pop_back();
  return b;
}

void ZRChunkMesher::GiveBuffers(std::unique_ptr<ZRMeshBuffers> kBuffers) {
  if (kBuffers) m_kFreeBuffers.push_back(std::move(kBuffers));
}

// m_bHides tells whether a block in front covers the face behind it, and m_nReach how many further
// cells a record may take along each axis: sizex 4 gives 3, so at most 4 x 4 cells. With bLODWORK
// every block hides and may merge, whatever its shape.
void ZRChunkMesher::PrepareTables(const BlockTable& kBlock, bool bLODWORK) {
  for (int b = 0; b < 256; ++b) {
    const ZRStruct::BLOCKINFO& row = kBlock[static_cast<std::size_t>(b)];
    const bool normal = row.nShape == ZREnum::BLOCKSHAPE::NORMAL;
    m_bHides[static_cast<std::size_t>(b)] = b >= 1 && (bLODWORK || normal) ? 1 : 0;
    // A run never passes 63 cells, so a larger footprint merges as far as the chunk allows.
    int reach = std::clamp(row.sizex - 1, 0, 63);
    if (!bLODWORK && (row.sizex == 1 || !normal)) reach = 0;
    m_nReach[static_cast<std::size_t>(b)] = static_cast<std::int16_t>(reach);
  }
}

// Records are appended and out is not cleared; an n outside 0..4 leaves it untouched.
void ZRChunkMesher::MakeblockData(int n, const BlockTable& kBlock, bool bLODWORK, std::vector<ZRChunkRecord>& out) {
  if (n < 0 || n > 4) return;
  PrepareTables(kBlock, bLODWORK);
  m_bLODWORK = bLODWORK;
  // The marks hold for one direction only, because a cell may need a record for each of its open
  // sides.
  std::memset(m_kUse->data(), 0, m_kUse->size());
  switch (n) {
    case 0: Pass<0>(out); break;
    case 1: Pass<1>(out); break;
    case 2: Pass<2>(out); break;
    case 3: Pass<3>(out); break;
    default: Pass<4>(out); break;
  }
}

namespace {

// The axes of a direction: slice index t, run index i, row index j, each as one of x, y, z.
enum Axis { AX, AY, AZ };
struct DirAxes {
  Axis t, i, j;
  int hi, hj, ht;
};
// The extents follow the axes: 64 goes with y, 32 with x and z. Directions 2 and 3, for example,
// slice along x, run up y and add rows along z.
constexpr DirAxes kAxes[5] = {
    {AZ, AX, AY, 32, 64, 32}, {AZ, AX, AY, 32, 64, 32}, {AX, AY, AZ, 64, 32, 32},
    {AX, AY, AZ, 64, 32, 32}, {AY, AX, AZ, 32, 32, 64},
};
constexpr int VolStride(Axis a) {
  return a == AX ? ZRChunkVolume::kStrideX : a == AY ? ZRChunkVolume::kStrideY : ZRChunkVolume::kStrideZ;
}
// One byte per cell with y fastest: 64 for y, times 32 for z makes 2048 for x, and 32 of those
// fill the 65536 marks.
constexpr int UseStride(Axis a) { return a == AX ? 2048 : a == AY ? 1 : 64; }

}  // namespace

// The slice walk and greedy merge of one direction. Every read below stays inside the bordered
// volume: i, j, t stay inside the chunk and the one step in front lands in the border at most.
template <int N>
void ZRChunkMesher::Pass(std::vector<ZRChunkRecord>& out) {
  constexpr DirAxes A = kAxes[N];
  constexpr int si = VolStride(A.i), sj = VolStride(A.j), st = VolStride(A.t);
  constexpr int ui = UseStride(A.i), uj = UseStride(A.j), ut = UseStride(A.t);
  constexpr int front = vDir[N][0] * ZRChunkVolume::kStrideX + vDir[N][1] * ZRChunkVolume::kStrideY +
                        vDir[N][2] * ZRChunkVolume::kStrideZ;
  static_assert(ZRChunkVolume::Holds(-1, -1, -1) && ZRChunkVolume::Holds(32, 64, 32),
                "the walk reads one cell past the chunk on every side");
  const std::uint16_t* vol = m_kVolume->data() + ZRChunkVolume::Index(0, 0, 0);
  std::uint8_t* use = m_kUse->data();
  const ZRChunkVolume& v = *m_kVolume;

  // A cell joins a run or a row when nothing at all stands in front of it, no record holds it
  // yet and its whole 16-bit value matches the start's.
  auto joins = [&](int c, int u, std::uint16_t V) {
    // This is stricter than the test for a start, which only asks that the block in front does not
    // hide. A cell behind a block that does not hide can start a record but cannot join one.
    return (vol[c + front] & 0xFF) == 0 && use[u] == 0 && vol[c] == V;
  };

  for (int t = 0; t < A.ht; ++t) {
    // Cells above a column's top are empty, so the walk stops there; the output is unchanged.
    int iEnd = A.hi;
    if constexpr (N == 4) {
      if (t > v.topOfChunk()) break;
    } else if constexpr (N == 2 || N == 3) {
      // In these directions i is y, so the highest column of slice x bounds the run.
      iEnd = v.topOfX(t) + 1;
    }
    for (int i = 0; i < iEnd; ++i) {
      int jEnd = A.hj;
      // Here i is x, t is z and j is y, so the column's own top is the bound; a top of -1 skips
      // the column.
      if constexpr (N == 0 || N == 1) jEnd = v.top(i, t) + 1;
      const int ci = i * si + t * st;
      const int uci = i * ui + t * ut;
      for (int j = 0; j < jEnd; ++j) {
        const int c = ci + j * sj;
        const std::uint16_t V = vol[c];
        const int B = V & 0xFF;
        if (B == 0) continue;
        const int u = uci + j * uj;
        if (use[u] != 0) continue;
        if (m_bHides[static_cast<std::size_t>(vol[c + front] & 0xFF)] != 0) continue;

        // Addblock: a record at this cell, grown along the run axis, then by whole rows.
        use[u] = 1;
        int count = 0, rows = 0;
        int L = m_nReach[static_cast<std::size_t>(B)];
        if (!m_bLODWORK && (V >> 8) != 0) L = 0;  // a shaded cell stays single
        if (L >= 1) {
          for (int k = 1; k <= L && i + k < A.hi; ++k) {
            if (!joins(c + k * si, u + k * ui, V)) break;
            use[u + k * ui] = 1;
            ++count;
          }
          // A row is marked only after all its cells have passed, so a failed row stays free for
          // later records. If the run took two more cells, count is 2 and each new row must match
          // three.
          for (int r = 1; r <= L && j + r < A.hj; ++r) {
            const int cr = c + r * sj, ur = u + r * uj;
            bool all = true;
            for (int q = 0; q <= count && all; ++q) all = joins(cr + q * si, ur + q * ui, V);
            if (!all) break;
            for (int q = 0; q <= count; ++q) use[ur + q * ui] = 1;
            ++rows;
          }
        }
        int p[3] = {0, 0, 0};
        p[A.t] = t;
        p[A.i] = i;
        p[A.j] = j;
        ZRChunkRecord rec;
        rec.m_sx = static_cast<std::uint8_t>(p[0]);
        rec.m_sy = static_cast<std::uint8_t>(p[1]);
        rec.m_sz = static_cast<std::uint8_t>(p[2]);
        // The size is one plus the growth on each axis, at most 64. vDirPlusIX and vDirPlusIY must
        // name the same axes as kAxes, or the record would cover other cells than those marked.
        rec.m_dx = static_cast<std::uint8_t>(1 + count * vDirPlusIX[N][0] + rows * vDirPlusIY[N][0]);
        rec.m_dy = static_cast<std::uint8_t>(1 + count * vDirPlusIX[N][1] + rows * vDirPlusIY[N][1]);
        rec.m_dz = static_cast<std::uint8_t>(1 + count * vDirPlusIX[N][2] + rows * vDirPlusIY[N][2]);
        rec.m_nFace = static_cast<std::uint8_t>(N);
        rec.m_nblock = static_cast<std::uint8_t>(B);
        out.push_back(rec);
      }
    }
  }
}
