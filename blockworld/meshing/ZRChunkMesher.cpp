#include "blockworld/meshing/ZRChunkMesher.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "foundation/framework/ZREnum.hpp"

static_assert(std::endian::native == std::endian::little,
              "a cell is copied as one 16-bit value: block id low, shading high");

namespace {

// Whether two 64-cell columns hold the same values, compared without a call.
bool SameColumn(const std::uint16_t* a, const std::uint16_t* b) {
#if defined(__SSE2__)
  __m128i diff = _mm_setzero_si128();
  for (int k = 0; k < ZRChunkVolume::SY; k += 8) {
    diff = _mm_or_si128(diff, _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k)),
                                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k))));
  }
  return _mm_movemask_epi8(_mm_cmpeq_epi8(diff, _mm_setzero_si128())) == 0xFFFF;
#else
  return std::memcmp(a, b, ZRChunkVolume::SY * sizeof(std::uint16_t)) == 0;
#endif
}

// Copies a 64-cell column and returns its occupied cells, bit y set where cell y holds a block
// (non-zero low byte), from one read of each cell.
std::uint64_t CopyColumn(std::uint16_t* to, const std::uint16_t* from) {
#if defined(__SSE2__)
  const __m128i low = _mm_set1_epi16(0x00FF);
  const __m128i zero = _mm_setzero_si128();
  std::uint64_t empty = 0;
  for (int k = 0; k < 4; ++k) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * k));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * k + 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16 * k), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16 * k + 8), b);
    const __m128i ea = _mm_cmpeq_epi16(_mm_and_si128(a, low), zero);
    const __m128i eb = _mm_cmpeq_epi16(_mm_and_si128(b, low), zero);
    const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(ea, eb)));
    empty |= static_cast<std::uint64_t>(bits & 0xFFFFu) << (16 * k);
  }
  return ~empty;
#else
  std::memcpy(to, from, ZRChunkVolume::SY * sizeof(std::uint16_t));
  std::uint64_t solid = 0;
  for (int y = 0; y < 64; ++y) solid |= static_cast<std::uint64_t>((to[y] & 0xFF) != 0) << y;
  return solid;
#endif
}

}  // namespace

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
  // A repeated fill of one chunk (its five passes and its build) compares before it copies;
  // an unchanged column keeps its copy and its bits.
  const bool same = cells != nullptr && cells == m_pSource && W == m_nSourceW && sellX == m_nSourceX && sellZ == m_nSourceZ;
  bool changed = !same;
  m_pSource = cells;
  m_nSourceW = W;
  m_nSourceX = sellX;
  m_nSourceZ = sellZ;
  const int fx0 = sellX * SX, fz0 = sellZ * SZ;
  for (int x = -1; x <= SX; ++x) {
    for (int z = -1; z <= SZ; ++z) {
      std::uint16_t* col = &m_kCells[static_cast<std::size_t>(Index(x, -1, z))];
      std::uint64_t& solid = m_kSolid[static_cast<std::size_t>((x + 1) * (SZ + 2) + z + 1)];
      const int fx = fx0 + x, fz = fz0 + z;
      const bool inside = cells != nullptr && fx >= 0 && fz >= 0 && fx < W && fz < W;
      col[0] = 0;
      col[SY + 1] = 0;
      if (!inside) {
        std::memset(col + 1, 0, SY * sizeof(std::uint16_t));
        solid = 0;
        continue;
      }
      const ZRStruct::VERTEXBLOCK* src =
          cells + static_cast<std::size_t>(SY) * (static_cast<std::size_t>(fz) + static_cast<std::size_t>(W) * static_cast<std::size_t>(fx));
      if (same) {
        if (SameColumn(col + 1, reinterpret_cast<const std::uint16_t*>(src))) continue;
        changed = true;
      }
      solid = CopyColumn(col + 1, reinterpret_cast<const std::uint16_t*>(src));
    }
  }
  if (changed) ++m_nGeneration;
}

ZRChunkMesher::ZRChunkMesher() : m_kOwn(std::make_unique<Scratch>()), m_pActive(m_kOwn.get()) {}

std::unique_ptr<ZRChunkMesher::Scratch> ZRChunkMesher::TakeScratch() {
  if (m_kFreeScratch.empty()) return std::make_unique<Scratch>();
  std::unique_ptr<Scratch> s = std::move(m_kFreeScratch.back());
  m_kFreeScratch.pop_back();
  return s;
}

void ZRChunkMesher::GiveScratch(std::unique_ptr<Scratch> kScratch) {
  if (!kScratch) return;
  if (m_pActive == kScratch.get()) m_pActive = m_kOwn.get();
  m_kFreeScratch.push_back(std::move(kScratch));
}

ZRChunkMesher& ZRChunkMesher::Shared() {
  static ZRChunkMesher mesher;
  return mesher;
}

std::unique_ptr<ZRMeshBuffers> ZRChunkMesher::TakeBuffers() {
  if (m_kFreeBuffers.empty()) return std::make_unique<ZRMeshBuffers>();
  std::unique_ptr<ZRMeshBuffers> b = std::move(m_kFreeBuffers.back());
  m_kFreeBuffers.pop_back();
  return b;
}

void ZRChunkMesher::GiveBuffers(std::unique_ptr<ZRMeshBuffers> kBuffers) {
  if (kBuffers) m_kFreeBuffers.push_back(std::move(kBuffers));
}

void ZRChunkMesher::PrepareTables(const BlockTable& kBlock, bool bLODWORK) {
  const std::array<std::uint8_t, 256> before = m_bHides;
  for (int b = 0; b < 256; ++b) {
    const ZRStruct::BLOCKINFO& row = kBlock[static_cast<std::size_t>(b)];
    const bool normal = row.nShape == ZREnum::BLOCKSHAPE::NORMAL;
    m_bHides[static_cast<std::size_t>(b)] = b >= 1 && (bLODWORK || normal) ? 1 : 0;
    // A run never passes 63 cells, so a larger footprint merges as far as the chunk allows.
    int reach = std::clamp(row.sizex - 1, 0, 63);
    if (!bLODWORK && (row.sizex == 1 || !normal)) reach = 0;
    m_nReach[static_cast<std::size_t>(b)] = static_cast<std::int16_t>(reach);
  }
  if (before != m_bHides) {
    ++m_nTables;
    m_bAllHide = std::all_of(m_bHides.begin() + 1, m_bHides.end(), [](std::uint8_t h) { return h != 0; });
  }
}

void ZRChunkMesher::MakeblockData(int n, const BlockTable& kBlock, bool bLODWORK, std::vector<ZRChunkRecord>& out) {
  if (n < 0 || n > 4) return;
  PrepareTables(kBlock, bLODWORK);
  m_bLODWORK = bLODWORK;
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
constexpr DirAxes kAxes[5] = {
    {AZ, AX, AY, 32, 64, 32}, {AZ, AX, AY, 32, 64, 32}, {AX, AY, AZ, 64, 32, 32},
    {AX, AY, AZ, 64, 32, 32}, {AY, AX, AZ, 32, 32, 64},
};
constexpr int VolStride(Axis a) {
  return a == AX ? ZRChunkVolume::kStrideX : a == AY ? ZRChunkVolume::kStrideY : ZRChunkVolume::kStrideZ;
}

}  // namespace

// The slice walk and greedy merge of one direction. The walk visits only the cells with an open
// face in this direction, found from column masks, in the slice, run-axis, row-axis order of a
// plain walk over every cell; a record takes its cells out of the masks, so the walk passes over
// them. Every read stays inside the bordered volume (i, j, t inside the chunk, the one step in
// front in the border at most).
template <int N>
void ZRChunkMesher::Pass(std::vector<ZRChunkRecord>& out) {
  constexpr DirAxes A = kAxes[N];
  constexpr int si = VolStride(A.i), sj = VolStride(A.j), st = VolStride(A.t);
  constexpr int front = vDir[N][0] * ZRChunkVolume::kStrideX + vDir[N][1] * ZRChunkVolume::kStrideY +
                        vDir[N][2] * ZRChunkVolume::kStrideZ;
  static_assert(ZRChunkVolume::Holds(-1, -1, -1) && ZRChunkVolume::Holds(32, 64, 32),
                "the walk reads one cell past the chunk on every side");
  const std::uint16_t* vol = m_pActive->m_kVolume.data() + ZRChunkVolume::Index(0, 0, 0);
  const ZRChunkVolume& v = m_pActive->m_kVolume;

  // Masks: what hides, in every column of the volume; what is occupied, in the chunk's columns.
  // They depend on the cells and the tables only, so the passes of an unchanged chunk share them.
  Scratch& sc = *m_pActive;
  auto hideAt = [&](int x, int z) -> std::uint64_t& { return sc.m_kHideMask[static_cast<std::size_t>((x + 1) * 34 + z + 1)]; };
  if (sc.m_nMaskGeneration != v.Generation() || sc.m_nMaskTables != m_nTables) {
    for (int x = -1; x <= 32; ++x) {
      for (int z = -1; z <= 32; ++z) {
        const std::uint16_t* col = vol + x * ZRChunkVolume::kStrideX + z * ZRChunkVolume::kStrideZ;
        std::uint64_t solid = v.solid(x, z);
        std::uint64_t hide = solid;
        if (!m_bAllHide) {
          std::uint64_t open = 0;
          for (std::uint64_t m = solid; m != 0; m &= m - 1) {
            const int y = std::countr_zero(m);
            open |= static_cast<std::uint64_t>(m_bHides[static_cast<std::size_t>(col[y] & 0xFF)] == 0) << y;
          }
          hide &= ~open;
        }
        hideAt(x, z) = hide;
        if (x >= 0 && z >= 0 && x < 32 && z < 32) sc.m_kSolidMask[static_cast<std::size_t>(x * 32 + z)] = solid;
      }
    }
    sc.m_nMaskGeneration = v.Generation();
    sc.m_nMaskTables = m_nTables;
  }
  for (int x = 0; x < 32; ++x) {
    for (int z = 0; z < 32; ++z) {
      std::uint64_t& open = m_kOpenMask[static_cast<std::size_t>(x * 32 + z)];
      open = sc.m_kSolidMask[static_cast<std::size_t>(x * 32 + z)];
      if constexpr (N == 4) {
        open &= ~(hideAt(x, z) >> 1);
      } else {
        open &= ~hideAt(x + vDir[N][0], z + vDir[N][2]);
      }
    }
  }

  // The open cells no record holds yet, slice t: bit j of word(i, t). The walks below take
  // each cell's bit out as they visit it, and a record takes out the bits of the cells it joins.
  using Word = std::conditional_t<N <= 1, std::uint64_t, std::uint32_t>;
  auto word = [&](int i, int t) -> Word& {
    if constexpr (N <= 1) {
      return m_kOpenMask[static_cast<std::size_t>(i * 32 + t)];
    } else if constexpr (N <= 3) {
      return m_kRowMask[static_cast<std::size_t>(i)];
    } else {
      return m_kRowMask[static_cast<std::size_t>(t * 32 + i)];
    }
  };
  // A cell joins a run or a row when it is open and free (its bit), nothing at all stands in
  // front of it and its whole 16-bit value matches the start's. (An open cell's front holds no
  // hiding block, and a cell matching an occupied start is occupied, so the bit is the only
  // mask test needed.) When every block hides, an open cell's front is empty already.
  const bool frontOpen = m_bAllHide;
  auto joins = [&](int c, int i, int j, int t, std::uint16_t V) {
    return ((word(i, t) >> j) & 1u) != 0 && (frontOpen || (vol[c + front] & 0xFF) == 0) && vol[c] == V;
  };
  // Addblock: a record at an open cell (its bit already taken out), grown along the run axis,
  // then by whole rows.
  auto visit = [&](int i, int j, int t) {
    const int c = i * si + j * sj + t * st;
    const std::uint16_t V = vol[c];
    const int B = V & 0xFF;
    int count = 0, rows = 0;
    int L = m_nReach[static_cast<std::size_t>(B)];
    if (!m_bLODWORK && (V >> 8) != 0) L = 0;  // a shaded cell stays single
    if (L >= 1) {
      const Word bit = Word{1} << j;
      for (int k = 1; k <= L && i + k < A.hi; ++k) {
        if (!joins(c + k * si, i + k, j, t, V)) break;
        word(i + k, t) &= ~bit;
        ++count;
      }
      for (int r = 1; r <= L && j + r < A.hj; ++r) {
        const int cr = c + r * sj;
        bool all = true;
        for (int q = 0; q <= count && all; ++q) all = joins(cr + q * si, i + q, j + r, t, V);
        if (!all) break;
        for (int q = 0; q <= count; ++q) word(i + q, t) &= ~(bit << r);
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
    rec.m_dx = static_cast<std::uint8_t>(1 + count * vDirPlusIX[N][0] + rows * vDirPlusIY[N][0]);
    rec.m_dy = static_cast<std::uint8_t>(1 + count * vDirPlusIX[N][1] + rows * vDirPlusIY[N][1]);
    rec.m_dz = static_cast<std::uint8_t>(1 + count * vDirPlusIX[N][2] + rows * vDirPlusIY[N][2]);
    rec.m_nFace = static_cast<std::uint8_t>(N);
    rec.m_nblock = static_cast<std::uint8_t>(B);
    out.push_back(rec);
  };

  if constexpr (N == 0 || N == 1) {
    // Slice z, run x, row y: the bits of one column in ascending y.
    for (int t = 0; t < 32; ++t) {
      for (int i = 0; i < 32; ++i) {
        for (std::uint64_t& m = word(i, t); m != 0;) {
          const int j = std::countr_zero(m);
          m &= m - 1;
          visit(i, j, t);
        }
      }
    }
  } else if constexpr (N == 2 || N == 3) {
    // Slice x, run y, row z: one slice's open cells regrouped into rows over z.
    for (int t = 0; t < 32; ++t) {
      std::memset(m_kRowMask.data(), 0, 64 * sizeof(std::uint32_t));
      for (int z = 0; z < 32; ++z) {
        for (std::uint64_t m = m_kOpenMask[static_cast<std::size_t>(t * 32 + z)]; m != 0; m &= m - 1) {
          m_kRowMask[static_cast<std::size_t>(std::countr_zero(m))] |= 1u << z;
        }
      }
      for (int i = 0; i < 64; ++i) {
        for (std::uint32_t& m = word(i, t); m != 0;) {
          const int j = std::countr_zero(m);
          m &= m - 1;
          visit(i, j, t);
        }
      }
    }
  } else {
    // Slice y, run x, row z: every slice's rows over z at once, index y·32 + x.
    std::memset(m_kRowMask.data(), 0, m_kRowMask.size() * sizeof(std::uint32_t));
    int highest = -1;
    for (int x = 0; x < 32; ++x) {
      for (int z = 0; z < 32; ++z) {
        for (std::uint64_t m = m_kOpenMask[static_cast<std::size_t>(x * 32 + z)]; m != 0; m &= m - 1) {
          const int y = std::countr_zero(m);
          m_kRowMask[static_cast<std::size_t>(y * 32 + x)] |= 1u << z;
          highest = std::max(highest, y);
        }
      }
    }
    for (int t = 0; t <= highest; ++t) {
      for (int i = 0; i < 32; ++i) {
        for (std::uint32_t& m = word(i, t); m != 0;) {
          const int j = std::countr_zero(m);
          m &= m - 1;
          visit(i, j, t);
        }
      }
    }
  }
}
