// The greedy face walk over cell arrays filled here: record counts and shapes of the cases the
// terrain relies on, and a seeded random check of every pass against a naive face list.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "blockworld/meshing/ZRChunkMesher.hpp"
#include "foundation/framework/ZREnum.hpp"

namespace {

using VB = ZRStruct::VERTEXBLOCK;
using Table = ZRChunkMesher::BlockTable;

constexpr int WIDE = 4;    // footprint 4
constexpr int SINGLE = 5;  // footprint 1
constexpr int HALFB = 7;   // a shaped block
constexpr int NDIR[5][3] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}};

Table MakeTable() {
  Table t{};
  t[WIDE].sizex = 4;
  t[SINGLE].sizex = 1;
  t[HALFB].sizex = 4;
  t[HALFB].nShape = ZREnum::BLOCKSHAPE::HALF;
  return t;
}

struct Face {
  explicit Face(int w) : W(w), cells(static_cast<std::size_t>(w) * w * 64) {}
  VB& At(int x, int y, int z) { return cells[static_cast<std::size_t>(y) + 64u * (z + static_cast<std::size_t>(W) * x)]; }
  void Set(int x, int y, int z, int b, int shade = 0) {
    At(x, y, z).nBlock = static_cast<std::uint8_t>(b);
    At(x, y, z).m_kFace.m_bValues = static_cast<std::uint8_t>(shade);
  }
  int Get(int x, int y, int z) const {
    if (x < 0 || z < 0 || y < 0 || x >= W || z >= W || y >= 64) return 0;
    const VB& c = cells[static_cast<std::size_t>(y) + 64u * (z + static_cast<std::size_t>(W) * x)];
    return c.nBlock | (c.m_kFace.m_bValues << 8);
  }
  int W;
  std::vector<VB> cells;
};

std::vector<ZRChunkRecord> Mesh(const Face& f, int sx, int sz, const Table& t, bool lod = false) {
  static ZRChunkMesher mesher;
  std::vector<ZRChunkRecord> out;
  for (int n = 0; n < 5; ++n) {
    mesher.Volume().Fill(f.cells.data(), f.cells.size(), f.W, sx, sz);
    mesher.MakeblockData(n, t, lod, out);
  }
  return out;
}

std::vector<ZRChunkRecord> OfFace(const std::vector<ZRChunkRecord>& all, int face) {
  std::vector<ZRChunkRecord> r;
  for (const auto& rec : all) {
    if (rec.m_nFace == face) r.push_back(rec);
  }
  return r;
}

ZRChunkRecord Rec(int x, int y, int z, int dx, int dy, int dz, int face, int block) {
  ZRChunkRecord r;
  r.m_sx = static_cast<std::uint8_t>(x), r.m_sy = static_cast<std::uint8_t>(y), r.m_sz = static_cast<std::uint8_t>(z);
  r.m_dx = static_cast<std::uint8_t>(dx), r.m_dy = static_cast<std::uint8_t>(dy), r.m_dz = static_cast<std::uint8_t>(dz);
  r.m_nFace = static_cast<std::uint8_t>(face), r.m_nblock = static_cast<std::uint8_t>(block);
  return r;
}

// A one-cell-thick 32 x 32 plateau at y = 10 filling chunk (1, 1) of a 128-wide face.
Face Plateau(int block) {
  Face f(128);
  for (int x = 32; x < 64; ++x)
    for (int z = 32; z < 64; ++z) f.Set(x, 10, z, block);
  return f;
}

TEST(ChunkMesher, PlateauMergesUpToTheFootprintAndSkipsTheBottom) {
  const Table t = MakeTable();
  struct Case {
    int block;
    int step;  // record side along the merged axes
  } cases[] = {{WIDE, 4}, {SINGLE, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    const auto recs = Mesh(Plateau(c.block), 1, 1, t);
    const int per = 32 / c.step;
    EXPECT_EQ(recs.size(), static_cast<std::size_t>(per * per + 4 * per));
    // Top faces start on the footprint grid, x-major as the walk goes.
    std::vector<ZRChunkRecord> top;
    for (int x = 0; x < 32; x += c.step)
      for (int z = 0; z < 32; z += c.step) top.push_back(Rec(x, 10, z, c.step, 1, c.step, 4, c.block));
    EXPECT_EQ(OfFace(recs, 4), top);
    std::vector<ZRChunkRecord> minusZ, plusZ, plusX, minusX;
    for (int k = 0; k < 32; k += c.step) {
      minusZ.push_back(Rec(k, 10, 0, c.step, 1, 1, 0, c.block));
      plusZ.push_back(Rec(k, 10, 31, c.step, 1, 1, 1, c.block));
      plusX.push_back(Rec(31, 10, k, 1, 1, c.step, 2, c.block));
      minusX.push_back(Rec(0, 10, k, 1, 1, c.step, 3, c.block));
    }
    EXPECT_EQ(OfFace(recs, 0), minusZ);
    EXPECT_EQ(OfFace(recs, 1), plusZ);
    EXPECT_EQ(OfFace(recs, 2), plusX);
    EXPECT_EQ(OfFace(recs, 3), minusX);
  }
}

TEST(ChunkMesher, RunsStopAtTheChunkEdge) {
  Face f(64);
  for (int x = 30; x < 36; ++x) f.Set(x, 10, 5, WIDE);
  const Table t = MakeTable();
  auto top0 = OfFace(Mesh(f, 0, 0, t), 4);
  auto top1 = OfFace(Mesh(f, 1, 0, t), 4);
  EXPECT_EQ(top0, (std::vector<ZRChunkRecord>{Rec(30, 10, 5, 2, 1, 1, 4, WIDE)}));
  EXPECT_EQ(top1, (std::vector<ZRChunkRecord>{Rec(0, 10, 5, 4, 1, 1, 4, WIDE)}));
  // Neither chunk draws the shared side: the neighbour's cell hides it.
  for (const auto& r : OfFace(Mesh(f, 0, 0, t), 2)) EXPECT_NE(r.m_sx, 31);
  for (const auto& r : OfFace(Mesh(f, 1, 0, t), 3)) EXPECT_NE(r.m_sx, 0);
}

TEST(ChunkMesher, ShadedCellsStaySingleUnlessAuthoring) {
  Face f(32);
  for (int x = 0; x < 4; ++x)
    for (int z = 0; z < 4; ++z) f.Set(x, 10, z, WIDE);
  f.Set(2, 10, 2, WIDE, 0x01);
  const Table t = MakeTable();
  const auto top = OfFace(Mesh(f, 0, 0, t), 4);
  // Rows stop at z = 2, whose cell x = 2 is shaded; the rest of the square goes in later records.
  ASSERT_FALSE(top.empty());
  EXPECT_EQ(top[0], Rec(0, 10, 0, 4, 1, 2, 4, WIDE));
  EXPECT_NE(std::find(top.begin(), top.end(), Rec(2, 10, 2, 1, 1, 1, 4, WIDE)), top.end());
  for (const auto& r : top) {
    const bool covers = r.m_sx <= 2 && 2 < r.m_sx + r.m_dx && r.m_sz <= 2 && 2 < r.m_sz + r.m_dz;
    if (covers) {
      EXPECT_EQ(r, Rec(2, 10, 2, 1, 1, 1, 4, WIDE));
    }
  }
  // The authoring switch merges a uniformly shaded square whole.
  for (int x = 0; x < 4; ++x)
    for (int z = 0; z < 4; ++z) f.Set(x, 10, z, WIDE, 0x01);
  EXPECT_EQ(OfFace(Mesh(f, 0, 0, t, true), 4), (std::vector<ZRChunkRecord>{Rec(0, 10, 0, 4, 1, 4, 4, WIDE)}));
}

TEST(ChunkMesher, AShapedBlockInFrontShowsTheFaceButBreaksTheRun) {
  Face f(32);
  f.Set(0, 10, 5, WIDE);
  f.Set(1, 10, 5, WIDE);
  f.Set(1, 10, 4, HALFB);  // in front of the second cell's -Z face
  const Table t = MakeTable();
  auto minusZ = OfFace(Mesh(f, 0, 0, t), 0);
  // The shaped block's own -Z face comes first (slice z = 4), then the two cube faces apart.
  EXPECT_EQ(minusZ, (std::vector<ZRChunkRecord>{Rec(1, 10, 4, 1, 1, 1, 0, HALFB), Rec(0, 10, 5, 1, 1, 1, 0, WIDE),
                                                Rec(1, 10, 5, 1, 1, 1, 0, WIDE)}));
  // With the authoring switch the shaped block hides the face.
  auto lod = OfFace(Mesh(f, 0, 0, t, true), 0);
  EXPECT_EQ(std::count(lod.begin(), lod.end(), Rec(1, 10, 5, 1, 1, 1, 0, WIDE)), 0);
}

TEST(ChunkMesher, FaceBorderAndTopShowTheirFaces) {
  Face f(32);
  f.Set(0, 63, 0, SINGLE);  // a corner of the face, at the top
  const auto recs = Mesh(f, 0, 0, MakeTable());
  EXPECT_EQ(recs.size(), 5u);
  for (int n = 0; n < 5; ++n) EXPECT_EQ(OfFace(recs, n), (std::vector<ZRChunkRecord>{Rec(0, 63, 0, 1, 1, 1, n, SINGLE)}));
}

TEST(ChunkMesher, EachPassReadsTheCellsAsTheyAreThen) {
  Face f(32);
  f.Set(3, 3, 3, SINGLE);
  const Table t = MakeTable();
  ZRChunkMesher mesher;
  std::vector<ZRChunkRecord> out;
  auto pass = [&] {
    mesher.Volume().Fill(f.cells.data(), f.cells.size(), f.W, 0, 0);
    mesher.MakeblockData(4, t, false, out);
  };
  pass();
  f.Set(3, 4, 3, SINGLE);
  pass();
  pass();  // unchanged cells: the same answer again
  EXPECT_EQ(out, (std::vector<ZRChunkRecord>{Rec(3, 3, 3, 1, 1, 1, 4, SINGLE), Rec(3, 4, 3, 1, 1, 1, 4, SINGLE),
                                             Rec(3, 4, 3, 1, 1, 1, 4, SINGLE)}));
  // A changed table is read too: the upper cell turns into a shaped block that hides nothing.
  Table shaped = t;
  shaped[SINGLE].nShape = ZREnum::BLOCKSHAPE::HALF;
  out.clear();
  mesher.Volume().Fill(f.cells.data(), f.cells.size(), f.W, 0, 0);
  mesher.MakeblockData(4, shaped, false, out);
  EXPECT_EQ(out.size(), 2u);
}

TEST(ChunkMesher, ShortCellArrayReadsEmpty) {
  Face f(32);
  f.Set(3, 3, 3, SINGLE);
  ZRChunkMesher mesher;
  std::vector<ZRChunkRecord> out;
  mesher.Volume().Fill(f.cells.data(), f.cells.size() - 1, f.W, 0, 0);
  for (int n = 0; n < 5; ++n) mesher.MakeblockData(n, MakeTable(), false, out);
  EXPECT_TRUE(out.empty());
  mesher.MakeblockData(5, MakeTable(), false, out);
  mesher.MakeblockData(-1, MakeTable(), false, out);
  EXPECT_TRUE(out.empty());
}

// Seeded random terrain: in every direction each visible cell face is covered by exactly one
// record, records hold only equal, visible cells, stay within the footprint, and merged cells
// have no shading and, past the first cell, nothing at all in front.
TEST(ChunkMesher, RandomTerrainMatchesANaiveFaceList) {
  Table t = MakeTable();
  t[6].sizex = 3;
  const int blocks[] = {WIDE, SINGLE, HALFB, 6};
  std::mt19937 rng(1234);
  for (int round = 0; round < 6; ++round) {
    Face f(64);
    for (int x = 0; x < 64; ++x) {
      for (int z = 0; z < 64; ++z) {
        const int h = 5 + static_cast<int>(rng() % 8);
        for (int y = 0; y <= h; ++y) {
          const int b = blocks[rng() % 4 == 0 ? rng() % 4 : (y + x / 7) % 2];
          f.Set(x, y, z, b, rng() % 9 == 0 ? 1 : 0);
        }
        if (rng() % 5 == 0) f.Set(x, h + 1 + static_cast<int>(rng() % 3), z, HALFB);
      }
    }
    const int sx = round % 2, sz = round / 2 % 2;
    const auto recs = Mesh(f, sx, sz, t);
    auto hides = [&](int v) { return (v & 0xFF) != 0 && t[static_cast<std::size_t>(v & 0xFF)].nShape == ZREnum::BLOCKSHAPE::NORMAL; };
    std::map<std::tuple<int, int, int, int>, int> covered;
    for (const auto& r : recs) {
      const int fx = r.m_sx + 32 * sx, fz = r.m_sz + 32 * sz;
      const int V = f.Get(fx, r.m_sy, fz);
      const int reach = std::max(1, t[r.m_nblock].sizex);
      EXPECT_LE(std::max({r.m_dx, r.m_dy, r.m_dz}), reach);
      const bool merged = r.m_dx * r.m_dy * r.m_dz > 1;
      for (int x = 0; x < r.m_dx; ++x)
        for (int y = 0; y < r.m_dy; ++y)
          for (int z = 0; z < r.m_dz; ++z) {
            const int cx = fx + x, cy = r.m_sy + y, cz = fz + z;
            ASSERT_LT(r.m_sx + x, 32);
            ASSERT_LT(r.m_sz + z, 32);
            EXPECT_EQ(f.Get(cx, cy, cz), V);
            const int* d = NDIR[r.m_nFace];
            // Joined cells (all but the first) have nothing at all in front.
            if (merged && x + y + z > 0) {
              EXPECT_EQ(f.Get(cx + d[0], cy + d[1], cz + d[2]) & 0xFF, 0);
            }
            if (merged) {
              EXPECT_EQ(V >> 8, 0);
            }
            ++covered[{cx, cy, cz, r.m_nFace}];
          }
    }
    int visible = 0;
    for (int x = 32 * sx; x < 32 * sx + 32; ++x)
      for (int z = 32 * sz; z < 32 * sz + 32; ++z)
        for (int y = 0; y < 64; ++y)
          for (int n = 0; n < 5; ++n) {
            const bool show = (f.Get(x, y, z) & 0xFF) != 0 && !hides(f.Get(x + NDIR[n][0], y + NDIR[n][1], z + NDIR[n][2]));
            auto it = covered.find({x, y, z, n});
            const int times = it == covered.end() ? 0 : it->second;
            ASSERT_EQ(times, show ? 1 : 0) << x << "," << y << "," << z << " dir " << n;
            visible += show;
          }
    EXPECT_GT(visible, 1000);
    EXPECT_LT(recs.size(), static_cast<std::size_t>(visible));
  }
}

}  // namespace
