/*
 * Drives the mesh builder through its emitters and compares the raw buffers, the counts or the
 * finished mesh with values worked out by hand. An emitter adds quads of four vertices and six
 * indices at the running counts, and GetMesh turns the filled prefix into a mesh with normals and
 * byte colours. Some tests set the counts or the global quality state directly to reach the
 * limits, and that state has to be set before a builder is constructed. Others run several
 * builders in turn over one set of buffers, so the order of those blocks matters.
 */
#include "blockworld/mesh/ZRMakeMesh.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "tests/blockworld/BlockWorldFixture.hpp"
#include "tests/blockworld/MeshCompare.hpp"

namespace {

using blocktest::BlockWorld;
using engine::Color;
using engine::Vec2;
using engine::Vec3;
// Side of one texture tile in UV units. Tests name tiles by whole numbers and multiply: tile (4,
// 0) starts at u = 4 * T.
constexpr float T = ZRMakeMesh::FRate;

using MakeMesh = BlockWorld;

// A block delegate over a set of occupied cells.
struct Occupied {
  std::set<std::tuple<int, int, int>> cells;
  // The delegate keeps a pointer to this object, so the object must outlive the builder calls that
  // use it and must not be moved in between. Cells inserted later are still seen.
  ZRMakeMesh::dgGetBlock Callback() const {
    return [this](int x, int y, int z) { return cells.count({x, y, z}) ? 1 : 0; };
  }
};

// Copies count entries starting at from. The range is not checked, so it must lie within the index
// buffer.
std::vector<int> Indexes(const ZRMakeMesh& m, int from, int count) {
  return std::vector<int>(m.m_Indexs.begin() + from, m.m_Indexs.begin() + from + count);
}

TEST_F(MakeMesh, EmptyBuilderGivesNoMeshAndLeavesTheCountAlone) {
  const int before = ZRMakeMesh::G_MeshCount();
  ZRMakeMesh m;
  EXPECT_EQ(m.GetMesh(), nullptr);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), before);
}

TEST_F(MakeMesh, GetMeshCopiesTheFilledPrefixAndCountsTheMesh) {
  const int before = ZRMakeMesh::G_MeshCount();
  ZRMakeMesh m;
  m.MakeFace(4, 0, 0, 0, 1, 1, 1, blocktest::STONE, nullptr, [](int, int, int) { return Color(1, 0, 0, 0); });
  m.MakeFace(1, 0, 0, 0, 1, 1, 1, blocktest::STONE, nullptr, [](int, int, int) { return Color(1, 0, 0, 0); });
  auto mesh = m.GetMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), before + 1);
  EXPECT_EQ(mesh->vertices.size(), 8u);
  EXPECT_EQ(mesh->uv.size(), 8u);
  EXPECT_EQ(mesh->indices.size(), 12u);
  ASSERT_EQ(mesh->colors.size(), 8u);
  // The delegate's alpha of 0 comes through as byte 0; it is not forced to opaque.
  EXPECT_EQ(mesh->colors[0], engine::Color32(255, 0, 0, 0));
  ASSERT_EQ(mesh->normals.size(), 8u);
  // GetMesh leaves the buffers as they are: a second call gives an equal, separate mesh.
  auto again = m.GetMesh();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, mesh);
  EXPECT_EQ(again->indices, mesh->indices);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), before + 2);
}

TEST_F(MakeMesh, EveryBoxFaceFacesItsDirectionWithComputedNormals) {
  // Indexed by face number: 0 is -Z, 1 is +Z, 2 is +X, 3 is -X, 4 is up and 5 is down.
  const Vec3 dir[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(f);
    // A new builder for each face keeps one direction per mesh, so the loop over the normals can
    // expect a single value.
    ZRMakeMesh m;
    m.m_vPos = Vec3(10, 20, 30);
    m.MakeFace(f, 1, 2, 3, 2, 0.5f, 3, blocktest::STONE, nullptr, nullptr);
    m.BlockMakeFace_Size_F(f, 1, 2, 3, blocktest::STONE, 0.25f, nullptr, nullptr);
    auto mesh = m.GetMesh();
    ASSERT_NE(mesh, nullptr);
    std::vector<blocktest::Quad> expected;
    // Offset plus cell gives the corner: (10, 20, 30) + (1, 2, 3) = (11, 22, 33). The mask 1 << f
    // keeps just the side under test.
    blocktest::AddBox(expected, Vec3(11, 22, 33), Vec3(2, 0.5f, 3), 1 << f);
    // The _F box hangs from the top of its cell, so its floor is at 22 + 1 - 0.25 = 22.75.
    blocktest::AddBox(expected, Vec3(11, 22.75f, 33), Vec3(1, 0.25f, 1), 1 << f);
    EXPECT_TRUE(blocktest::SameQuads(mesh, expected));
    for (const Vec3& n : mesh->normals) EXPECT_EQ(n, dir[f]);
  }
}

// Two index rows exist, 0 1 2 3 2 1 and 0 2 1 3 1 2, each added to the quad's first vertex number.
// Box faces and slants take the first row for an even face, while wedges swap the rows: wedge face
// 0, starting at vertex 8, gives 8 10 9 11 9 10.
TEST_F(MakeMesh, IndexOrderFollowsFaceParityAndWedgesTakeTheOtherRow) {
  ZRMakeMesh m;
  m.MakeFace(0, 0, 0, 0, 1, 1, 1, 1, nullptr, nullptr);
  m.MakeFace(1, 0, 0, 0, 1, 1, 1, 1, nullptr, nullptr);
  m.MakeFace_Wedge(0, 0, 0, 0, 1, 35, nullptr, nullptr);
  m.MakeFace_Slant(0, 0, 0, 0, 1, 0, 1.0f, nullptr, nullptr);
  m.MakeFace_Wedge(1, 0, 0, 0, 1, 36, nullptr, nullptr);
  EXPECT_EQ(Indexes(m, 0, 6), (std::vector<int>{0, 1, 2, 3, 2, 1}));
  EXPECT_EQ(Indexes(m, 6, 6), (std::vector<int>{4, 6, 5, 7, 5, 6}));
  EXPECT_EQ(Indexes(m, 12, 6), (std::vector<int>{8, 10, 9, 11, 9, 10}));
  EXPECT_EQ(Indexes(m, 18, 6), (std::vector<int>{12, 13, 14, 15, 14, 13}));
  EXPECT_EQ(Indexes(m, 24, 6), (std::vector<int>{16, 17, 18, 19, 18, 17}));
}

// On a top face the vertices are 0 at (+x, +z), 1 at (+x, 0), 2 at (0, +z) and 3 at the origin
// corner. A block above at z+1 therefore touches vertices 0 and 2, and one above at x+1 touches 0
// and 1. On side faces 1 and 3 are the lower vertices, darkened by a block below and one step out.
TEST_F(MakeMesh, CornerShadingDarkensVerticesBesideOccupiedCells) {
  const Color grey(0.45f, 0.45f, 0.45f, 1);
  struct Case {
    const char* name;
    int face;
    std::vector<std::tuple<int, int, int>> cells;  // offsets from the face's cell (5, 5, 5)
    // Numbers, 0 to 3, of the vertices expected grey; the others must stay pure white.
    std::set<int> shaded;
  };
  // The eight cells around the one directly above. That middle cell is left out, because by itself
  // it shades nothing, as a later case shows.
  std::vector<std::tuple<int, int, int>> ring;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dz = -1; dz <= 1; ++dz)
      if (dx != 0 || dz != 0) ring.emplace_back(dx, 1, dz);
  const std::vector<Case> cases = {
      {"top, all eight above", 4, ring, {0, 1, 2, 3}},
      {"top, only z+1 above", 4, {{0, 1, 1}}, {0, 2}},
      {"top, only x+1 above", 4, {{1, 1, 0}}, {0, 1}},
      {"top, diagonal x-1 z-1", 4, {{-1, 1, -1}}, {3}},
      {"top, the cell itself and ones beside", 4, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}},
      {"-Z, below and out", 0, {{0, -1, -1}}, {1, 3}},
      {"+Z, below and out", 1, {{0, -1, 1}}, {1, 3}},
      {"+X, below and out", 2, {{1, -1, 0}}, {1, 3}},
      {"-X, below and out", 3, {{-1, -1, 0}}, {1, 3}},
      {"-X, below the other side", 3, {{1, -1, 0}}, {}},
      {"bottom never", 5, {{0, -1, 0}, {1, -1, 1}, {-1, -1, -1}, {0, -1, 1}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Occupied occ;
    // The look-ups include the builder's offset: cells are placed at the offset position.
    for (auto [dx, dy, dz] : c.cells) occ.cells.insert({5 + dx + 100, 5 + dy, 5 + dz});
    ZRMakeMesh m;
    m.m_vPos = Vec3(100, 0, 0);
    // The size has to be 1 x 1 x 1 and the colour delegate null, since larger or coloured faces
    // get no corner shading.
    m.MakeFace(c.face, 5, 5, 5, 1, 1, 1, blocktest::STONE, occ.Callback(), nullptr);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(m.m_kColor[k], c.shaded.count(k) ? grey : Color::white()) << "vertex " << k;
  }
}

TEST_F(MakeMesh, ColouredAndLargerFacesAreNeverShaded) {
  Occupied occ;
  // Fills the whole layer above the cell and, in the next loop, a column in front of its -Z side.
  // A unit face without a colour delegate would be shaded here, so white results come from the
  // size and blue ones from the delegate.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dz = -1; dz <= 1; ++dz) occ.cells.insert({dx, 1, dz});
  for (int dy = -1; dy <= 2; ++dy) occ.cells.insert({0, dy, -1});
  const Color blue(0, 0, 1, 0);
  ZRMakeMesh m;
  m.MakeFace(4, 0, 0, 0, 1, 1, 1, 1, occ.Callback(), [&](int, int, int) { return blue; });
  m.MakeFace(4, 0, 0, 0, 1, 1, 2, 1, occ.Callback(), nullptr);
  m.MakeFace(0, 0, 0, 0, 1, 2, 1, 1, occ.Callback(), nullptr);
  // The quads lie in call order: vertices 0 to 3 are the coloured face, 4 to 11 the two larger
  // faces.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(m.m_kColor[k], blue);
  for (int k = 4; k < 12; ++k) EXPECT_EQ(m.m_kColor[k], Color::white());
}

// Vertex 3 holds the tile's origin and vertex 0 the far corner. For the +X face of size (1, 2, 3)
// from tile (4, 0), the span is 3 across z and 2 up, so vertex 0 gets (7T, 2T) and vertex 3 gets
// (4T, 0).
TEST_F(MakeMesh, TextureSpansOneTilePerUnitCappedAtEight) {
  // GLASS has its top tile at (3, 0) and its side tile at (4, 0).
  struct Case {
    int face;
    Vec3 size;
    Vec2 origin;  // tile
    Vec2 tiles;   // tiles spanned across and up
  };
  const Case cases[] = {
      {0, {1, 2, 1}, {4, 0}, {1, 2}},   // side face: across x, up y
      {2, {1, 2, 3}, {4, 0}, {3, 2}},   // +X: across z
      {3, {5, 9, 10}, {4, 0}, {8, 8}},  // both capped
      {4, {12, 1, 3}, {3, 0}, {8, 3}},  // top: across x, up z, x capped
      {5, {2, 1, 3}, {4, 0}, {2, 3}},   // bottom uses the side tile
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    ZRMakeMesh m;
    m.MakeFace(c.face, 0, 0, 0, c.size.x, c.size.y, c.size.z, blocktest::GLASS, nullptr, nullptr);
    const Vec2 o = c.origin * T;
    EXPECT_EQ(m.m_kUV[0], o + Vec2(c.tiles.x * T, c.tiles.y * T));
    EXPECT_EQ(m.m_kUV[1], o + Vec2(c.tiles.x * T, 0));
    EXPECT_EQ(m.m_kUV[2], o + Vec2(0, c.tiles.y * T));
    EXPECT_EQ(m.m_kUV[3], o);
  }
  // The positions keep the full extents: a 12 x 3 top face spans 12 x 3 units.
  ZRMakeMesh m;
  // Past eight units the texture span stops growing, but the geometry must not shrink with it.
  m.MakeFace(4, 0, 0, 0, 12, 1, 3, 1, nullptr, nullptr);
  EXPECT_EQ(m.m_kVerts[0], Vec3(12, 1, 3));
  EXPECT_EQ(m.m_kVerts[3], Vec3(0, 1, 0));
}

TEST_F(MakeMesh, TilesComeFromTheBlockRowByTheLowEightBits) {
  struct Case {
    int block, face;
    Vec2 tile;
  };
  // Block 260 is 256 + 4, so its low eight bits select row 4, with top tile (3, 0) and side tile
  // (4, 0). The bottom face takes the side tile as well.
  const Case cases[] = {
      {blocktest::GRASS, 4, {1, 0}}, {blocktest::GRASS, 5, {2, 0}}, {blocktest::GRASS, 0, {2, 0}},
      {blocktest::STONE, 5, {0, 0}}, {260, 4, {3, 0}},              {260, 1, {4, 0}},
      {256 + blocktest::WOOD, 4, {4, 0}},
  };
  ZRMakeMesh m;
  for (const Case& c : cases) {
    // Starts at a value no tile has, so a call that wrote nothing would fail the comparison.
    Vec2 uv(-1, -1);
    m.GetUV(c.face, uv, c.block);
    EXPECT_EQ(uv, c.tile * T) << c.block << " face " << c.face;
  }
  // Shaped slots follow the same rule: slot 4 the top tile, every other slot the side tile.
  m.MakeFace_Slant(4, 0, 0, 0, 260, 1, 1.0f, nullptr, nullptr);
  m.MakeFace_Wedge(5, 0, 0, 0, 260, 35, nullptr, nullptr);
  m.MakeXPlan(0, 0, 0, blocktest::GRASS);
  EXPECT_EQ(m.m_kUV[3], Vec2(3 * T, 0));
  EXPECT_EQ(m.m_kUV[7], Vec2(4 * T, 0));
  // The crossed planes fill vertices 8 to 23, four quads of four, and k + 3 is the vertex holding
  // each quad's tile origin.
  for (int k = 8; k < 24; k += 4) EXPECT_EQ(m.m_kUV[k + 3], Vec2(2 * T, 0));
  // Shaped quads always span exactly one tile.
  EXPECT_EQ(m.m_kUV[0], Vec2(4 * T, T));
}

TEST_F(MakeMesh, EmittersRaiseTheCountsByWholeQuads) {
  ZRMakeMesh m;
  m.MakeFace(2, 0, 0, 0, 1, 1, 1, 1, nullptr, nullptr);
  EXPECT_EQ(m.m_dwVertexCount, 4);
  EXPECT_EQ(m.m_dwIndexCount, 6);
  // Two planes with two sides each make four quads: 16 vertices and 24 indices on top of 4 and 6.
  m.MakeXPlan(0, 0, 0, 1);
  EXPECT_EQ(m.m_dwVertexCount, 20);
  EXPECT_EQ(m.m_dwIndexCount, 30);
  m.MakePlan(0, 0, 0, 1);
  EXPECT_EQ(m.m_dwVertexCount, 24);
  EXPECT_EQ(m.m_dwIndexCount, 36);
}

// Quads p and p + 2 are the two sides of one plane, with equal corners and opposite facings.
// Facings are held in thousandths, so a horizontal diagonal has 0.707 as 707 along x and 0 along
// y.
TEST_F(MakeMesh, CrossedPlanesShowFromBothSides) {
  ZRMakeMesh m;
  m.MakeXPlan(2, 0, 3, 1);
  auto mesh = m.GetMesh();
  ASSERT_NE(mesh, nullptr);
  auto quads = blocktest::QuadsOf(*mesh);
  ASSERT_EQ(quads.size(), 4u);
  // Each plane appears twice with opposite facings, each facing horizontal and diagonal.
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(quads[p].kCorner, quads[p + 2].kCorner);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(quads[p].kFacing[i], -quads[p + 2].kFacing[i]);
    EXPECT_EQ(quads[p].kFacing[1], 0);
    EXPECT_EQ(std::abs(quads[p].kFacing[0]), 707);
  }
  for (const auto& c : mesh->colors) EXPECT_EQ(c, engine::Color32(255, 255, 255, 255));
}

TEST_F(MakeMesh, TheRefusalAtTheLimitHoldsExactlyAndNothingPassesTheEnd) {
  // A builder takes its limits from this state when it is constructed, so the assignment has to
  // come before the declaration.
  ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BAD;
  ZRMakeMesh m;
  ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BEST;  // later changes leave the builder alone
  ASSERT_EQ(m.MAXVERTEX, 65535);
  ASSERT_EQ(m.MAXINDEX, 65535);
  // The last count, 65525, at which a quad is still taken. The rule is tested on vertices and
  // indices separately, and one count beyond the edge is enough to refuse the quad.
  const int edge = m.MAXVERTEX - 10;

  struct Case {
    int vertices, indexs;
    bool appended;
  };
  // From the edge a quad ends at 65529 vertices and 65531 indices, both within 65535. In the last
  // case there is ample vertex room, yet the index count alone refuses the quad.
  for (const Case& c : {Case{edge, edge, true}, Case{edge + 1, edge, false}, Case{edge, edge + 1, false},
                        Case{0, edge + 1, false}}) {
    m.m_dwVertexCount = c.vertices;
    m.m_dwIndexCount = c.indexs;
    m.MakeFace(0, 0, 0, 0, 1, 1, 1, 1, nullptr, nullptr);
    EXPECT_EQ(m.m_dwVertexCount, c.vertices + (c.appended ? 4 : 0)) << c.vertices << " " << c.indexs;
    EXPECT_EQ(m.m_dwIndexCount, c.indexs + (c.appended ? 6 : 0)) << c.vertices << " " << c.indexs;
  }
  // The crossed planes need 16 vertices and 24 indices: at the edge they would pass the end, so
  // the whole group is refused.
  m.m_dwVertexCount = edge;
  m.m_dwIndexCount = edge;
  m.MakeXPlan(0, 0, 0, 1);
  EXPECT_EQ(m.m_dwVertexCount, edge);
  EXPECT_EQ(m.m_dwIndexCount, edge);
  EXPECT_LE(m.m_kVerts.size(), 65535u);
  EXPECT_LE(m.m_Indexs.size(), 65535u);
  EXPECT_GE(Warnings("buffers full"), 1);
  // Refused quads leave the mesh holding what fitted.
  auto mesh = m.GetMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertices.size(), static_cast<std::size_t>(edge));
}

// A quad without area has a zero cross product, and dividing that by its length would give NaN.
// Such quads still take their four vertices and six indices, which keeps the numbering of later
// quads regular, and their normals stay zero.
TEST_F(MakeMesh, ZeroAreaQuadsCountButGetZeroNormalsNeverNaN) {
  ZRMakeMesh m;
  m.MakeFace_Slant(4, 0, 0, 0, 1, 0, 1.0f, nullptr, nullptr);  // corners coincide in pairs
  m.MakeFace(0, 0, 0, 0, 0, 1, 1, 1, nullptr, nullptr);        // a face of zero width
  m.MakeFace_Wedge(3, 0, 0, 0, 1, 43, nullptr, nullptr);       // all four at the minimum corner
  EXPECT_EQ(m.m_dwVertexCount, 12);
  EXPECT_EQ(m.m_dwIndexCount, 18);
  EXPECT_EQ(m.m_kVerts[0], Vec3(1, 1, 1));
  EXPECT_EQ(m.m_kVerts[1], Vec3(1, 1, 1));
  EXPECT_EQ(m.m_kVerts[2], Vec3(0, 1, 1));
  EXPECT_EQ(m.m_kVerts[3], Vec3(0, 1, 1));
  for (int k = 8; k < 12; ++k) EXPECT_EQ(m.m_kVerts[k], Vec3(0, 0, 0));
  auto mesh = m.GetMesh();
  ASSERT_NE(mesh, nullptr);
  for (const Vec3& n : mesh->normals) {
    EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
    EXPECT_EQ(n, Vec3::zero());
  }
}

TEST_F(MakeMesh, SlantsAndHangingBoxesKeepTheirHeights) {
  ZRMakeMesh m;
  // At cell height 3 and slant height 0.5 the plain slant rises from 3 to 3.5. The _F form hangs
  // from the cell's top and runs from 3.5 to 4.
  m.MakeFace_Slant(0, 0, 3, 0, 1, 0, 0.5f, nullptr, nullptr);
  m.MakeFace_Slant_F(0, 0, 3, 0, 1, 0, 0.5f, nullptr, nullptr);
  // Slope of direction 0: upper edge (vertices 0, 2) at z 1, floor edge (1, 3) at z 0.
  EXPECT_EQ(m.m_kVerts[0], Vec3(1, 3.5f, 1));
  EXPECT_EQ(m.m_kVerts[1], Vec3(1, 3, 0));
  EXPECT_EQ(m.m_kVerts[4], Vec3(1, 4, 1));
  EXPECT_EQ(m.m_kVerts[5], Vec3(1, 3.5f, 0));

  // A hanging box of height 1 is the unit-cube face.
  for (int f = 0; f < 6; ++f) {
    ZRMakeMesh a, b;
    a.BlockMakeFace_Size_F(f, 2, 3, 4, 1, 1.0f, nullptr, nullptr);
    b.MakeFace(f, 2, 3, 4, 1, 1, 1, 1, nullptr, nullptr);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(a.m_kVerts[k], b.m_kVerts[k]) << f << " " << k;
  }
}

TEST_F(MakeMesh, EverySlantSlotFacesOutOfItsShapeOrHasNoArea) {
  for (int dir = 0; dir < 8; ++dir) {
    ZRMakeMesh m;
    // Emitting the slots in order makes quads[f] below the quad of slot f.
    for (int f = 0; f < 6; ++f) m.MakeFace_Slant(f, 0, 0, 0, 1, dir, 1.0f, nullptr, nullptr);
    auto mesh = m.GetMesh();
    ASSERT_NE(mesh, nullptr);
    auto quads = blocktest::QuadsOf(*mesh);
    ASSERT_EQ(quads.size(), 6u);
    // The slope passes through the cell's centre, so faces are judged from the shape's own centre.
    Vec3 inside;
    // The mean of all 24 vertices. It lies inside the convex shape, so an outward face has its
    // centre on the side its normal points to.
    for (const Vec3& v : mesh->vertices) inside += v / static_cast<float>(mesh->vertices.size());
    int open = 0;
    for (int f = 0; f < 6; ++f) {
      const auto& q = quads[f];
      Vec3 centre;
      // Corners are held in thousandths and four of them are averaged, hence 4 * 1000.
      for (const auto& c : q.kCorner) centre += Vec3(c[0], c[1], c[2]) / 4000.0f;
      const Vec3 facing(q.kFacing[0], q.kFacing[1], q.kFacing[2]);
      if (facing == Vec3::zero()) {
        EXPECT_EQ(f, 4) << "dir " << dir;  // the slot of zero area
        continue;
      }
      ++open;
      // The facing is still in thousandths, which does not matter because the test needs just the
      // sign of the product.
      EXPECT_GT(Vec3::dot(facing, centre - inside), 0.0f) << "dir " << dir << " slot " << f;
    }
    EXPECT_EQ(open, 5);
  }
}

// Faces run from 0 to 5 and slant directions from 0 to 7, so the calls try values just past these
// ranges, then wedge values 34 and 47. Each refused call leaves both counts at 0 and gives one
// warning, six in all.
TEST_F(MakeMesh, BadFaceDirectionAndWedgeArgumentsAppendNothing) {
  ZRMakeMesh m;
  m.MakeFace(6, 0, 0, 0, 1, 1, 1, 1, nullptr, nullptr);
  m.MakeFace(-1, 0, 0, 0, 1, 1, 1, 1, nullptr, nullptr);
  m.MakeFace_Slant(0, 0, 0, 0, 1, 8, 1.0f, nullptr, nullptr);
  m.MakeFace_Slant_F(0, 0, 0, 0, 1, -1, 1.0f, nullptr, nullptr);
  m.MakeFace_Wedge(0, 0, 0, 0, 1, 34, nullptr, nullptr);
  m.MakeFace_Wedge(0, 0, 0, 0, 1, 47, nullptr, nullptr);
  EXPECT_EQ(m.m_dwVertexCount, 0);
  EXPECT_EQ(m.m_dwIndexCount, 0);
  EXPECT_EQ(Warnings("nothing appended"), 6);
}

// Normals bit for bit those of the mesh's general pass over its triangles.
void ExpectGeneralNormals(const engine::render::Mesh& mesh) {
  // The normals are recomputed on a copy, so the ones under test stay as the builder made them.
  engine::render::Mesh general = mesh;
  general.recalculateNormals();
  // Stops the loop below from reading past the shorter array. ASSERT returns from this helper
  // alone; the calling test goes on.
  ASSERT_EQ(mesh.normals.size(), general.normals.size());
  for (std::size_t i = 0; i < general.normals.size(); ++i) {
    EXPECT_TRUE(Vec3::exactlyEqual(mesh.normals[i], general.normals[i]))
        << "vertex " << i << ": " << mesh.normals[i] << " against " << general.normals[i];
  }
}

// Box faces of every direction at sizes and places where the spans round away, underflow or
// overflow: the normals stay those of the general pass, whichever way each quad is taken.
TEST_F(MakeMesh, BoxFaceNormalsAtExtremeSizesAndPlacesAreTheGeneralPasss) {
  struct Case {
    Vec3 at, size;
  };
  // In float, 1e7 + 0.25 is 1e7 again, so that box loses its width, and 3e7 + 1 is still 3e7.
  // Products of 1e-30 sides underflow to 0 and those of 1e20 sides overflow. In the last case 2^20
  // * 2^-20 is exactly 1 although the sides are far apart in size. Negative sizes turn the box
  // inside out.
  const Case cases[] = {
      {{3, 4, 5}, {1, 1, 1}},           {{0.4f, 2, 0.4f}, {0.2f, 1, 0.2f}},  {{-7, -3, -2}, {2, 0.5f, 8}},
      {{0, 0, 0}, {1e-30f, 1e-30f, 1e-30f}}, {{0, 0, 0}, {1e-7f, 3, 1e-7f}},   {{1e7f, 0, 1e7f}, {0.25f, 1, 0.25f}},
      {{3e7f, 3e7f, 3e7f}, {1, 1, 1}},  {{0, 0, 0}, {1e20f, 1e20f, 1e20f}},   {{0, 0, 0}, {2e19f, 1e-19f, 3}},
      {{5, 5, 5}, {-1, 1, -1}},         {{0, 0, 0}, {0, 1, 1}},                {{-0.0f, -0.0f, -0.0f}, {1, 1, 1}},
      {{0, 0, 0}, {1048576.0f, 9.5367431640625e-07f, 1048576.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "at " << c.at << " size " << c.size);
    ZRMakeMesh m;
    for (int f = 0; f < 6; ++f) m.MakeFace(f, c.at.x, c.at.y, c.at.z, c.size.x, c.size.y, c.size.z, 1, nullptr, nullptr);
    auto mesh = m.GetMesh();
    ASSERT_NE(mesh, nullptr);
    ExpectGeneralNormals(*mesh);
  }
}

// Reused buffers: quads written over box faces by other emitters, by a loaded mesh, after a
// clear, and box faces appended after them, all give the general pass's normals.
TEST_F(MakeMesh, QuadsWrittenOverBoxFacesInReusedBuffersGetTheirOwnNormals) {
  ZRMeshBuffers scratch;
  {
    ZRMakeMesh first(scratch, 0, 0);
    // Leaves 96 vertices of box faces in the shared buffers. This block must run first, as the
    // later ones check that nothing remembered about these faces reaches the quads written over
    // them.
    for (int i = 0; i < 24; ++i) first.MakeFace(i % 6, static_cast<float>(i), 0, 0, 1, 1, 1, 1, nullptr, nullptr);
  }
  {
    // A mesh of slanted quads put into the buffers, then one box face appended after it.
    engine::render::Mesh tilted;
    for (int q = 0; q < 2; ++q) {
      const auto b = static_cast<std::uint32_t>(4 * q);
      // Each quad lies in the plane x = y, so its normal is along no axis, unlike those of the box
      // faces it replaces.
      tilted.vertices.insert(tilted.vertices.end(), {{0, 0, 0}, {1, 1, 0}, {0, 0, 1}, {1, 1, 1}});
      tilted.indices.insert(tilted.indices.end(), {b, b + 1, b + 2, b + 3, b + 2, b + 1});
    }
    ZRMakeMesh third(scratch, 0, 0);
    third.PutMesh(tilted);
    third.MakeFace(1, 0, 0, 0, 1, 1, 1, 1, nullptr, nullptr);
    auto mesh = third.GetMesh();
    ASSERT_NE(mesh, nullptr);
    ExpectGeneralNormals(*mesh);
    // The first quad in the buffers used to be a -Z box face; its old normal must not show up
    // here.
    EXPECT_NE(mesh->normals[0], Vec3(0, 0, -1));
  }
  {
    // Slants, planes and wedges over the first quads, then a box face.
    ZRMakeMesh second(scratch, 0, 0);
    second.MakeFace_Slant(4, 0, 0, 0, 1, 0, 1.0f, nullptr, nullptr);
    second.MakeFace_Slant(0, 0, 0, 0, 1, 1, 0.5f, nullptr, nullptr);
    second.MakeXPlan(2, 0, 0, 1);
    second.MakeFace_Wedge(2, 0, 0, 0, 1, 36, nullptr, nullptr);
    second.MakeFace(4, 9, 9, 9, 1, 1, 1, 1, nullptr, nullptr);
    auto mesh = second.GetMesh();
    ASSERT_NE(mesh, nullptr);
    // Two slants, four crossed quads, one wedge and one box face make 8 quads, or 32 vertices.
    EXPECT_EQ(mesh->vertices.size(), 32u);
    ExpectGeneralNormals(*mesh);
  }
  {
    ZRMakeMesh fourth(scratch, 0, 0);
    fourth.Clear();
    ZRMakeMesh fifth(scratch, 0, 0);
    fifth.MakePlan(0, 0, 0, 1);
    fifth.MakeFace(5, 0, 0, 0, 1, 1, 1, 1, nullptr, nullptr);
    auto mesh = fifth.GetMesh();
    ASSERT_NE(mesh, nullptr);
    ExpectGeneralNormals(*mesh);
  }
}

TEST_F(MakeMesh, WrappedBuffersAreAppendedAfterTheStartCountsAndReusedWithoutFreeing) {
  ZRMeshBuffers scratch;
  {
    ZRMakeMesh first(scratch, 0, 0);
    for (int i = 0; i < 100; ++i) first.MakeFace(4, static_cast<float>(i), 0, 0, 1, 1, 1, 1, nullptr, nullptr);
    EXPECT_EQ(first.m_dwVertexCount, 400);
  }
  // Taken before the second builder exists: an unchanged pointer and size afterwards show that the
  // storage was neither reallocated nor shrunk.
  const Vec3* storage = scratch.m_kVerts.data();
  const std::size_t capacity = scratch.m_kVerts.size();
  // Keeps the first two quads, 8 vertices and 12 indices. The next face goes to vertices 8 to 11,
  // and its indices, from slot 12 on, count from 8.
  ZRMakeMesh second(scratch, 8, 12);
  second.MakeFace(0, 7, 0, 0, 1, 1, 1, 1, nullptr, nullptr);
  EXPECT_EQ(second.m_dwVertexCount, 12);
  EXPECT_EQ(second.m_dwIndexCount, 18);
  EXPECT_EQ(scratch.m_kVerts[8], Vec3(8, 1, 0));
  EXPECT_EQ(scratch.m_Indexs[12], 8);
  EXPECT_EQ(scratch.m_kVerts.data(), storage);
  EXPECT_EQ(scratch.m_kVerts.size(), capacity);
  // The mesh holds only the prefix up to the counts.
  auto mesh = second.GetMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertices.size(), 12u);

  // Start counts past the buffers are cut back to them.
  ZRMeshBuffers small;
  // The buffers are empty, so both start counts drop to 0, with one warning for the pair.
  ZRMakeMesh third(small, 50, 70);
  EXPECT_EQ(third.m_dwVertexCount, 0);
  EXPECT_EQ(third.m_dwIndexCount, 0);
  EXPECT_EQ(Warnings("start counts"), 1);
}

TEST_F(MakeMesh, MeshFilesRoundTripAndBadFilesChangeNothing) {
  const std::string path = (h.persistentPath() / "mesh.bytes").string();
  ZRMakeMesh m;
  m.MakeFace(4, 1, 2, 3, 1, 1, 1, blocktest::GRASS, nullptr, nullptr);
  m.MakeFace_Slant(0, 1, 2, 3, blocktest::GRASS, 2, 1.0f, nullptr, nullptr);
  m.Save(path);

  const int before = ZRMakeMesh::G_MeshCount();
  ZRMakeMesh loader;
  auto mesh = loader.Load(path);
  ASSERT_NE(mesh, nullptr);
  // Load leaves the mesh count alone, whereas each GetMesh that yields a mesh raises it by one.
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), before);
  EXPECT_EQ(loader.m_dwVertexCount, 8);
  EXPECT_EQ(loader.m_dwIndexCount, 12);
  ASSERT_EQ(mesh->vertices.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(Vec3::exactlyEqual(mesh->vertices[i], m.m_kVerts[i])) << i;
    EXPECT_EQ(mesh->uv[i], m.m_kUV[i]) << i;
  }
  for (int i = 0; i < 12; ++i) EXPECT_EQ(static_cast<int>(mesh->indices[i]), m.m_Indexs[i]);
  // Colours do not come back from a file, while there is a normal for each loaded vertex.
  EXPECT_TRUE(mesh->colors.empty());
  EXPECT_EQ(mesh->normals.size(), 8u);

  // A file whose indices name missing vertices, a file that is not a mesh and a missing file are
  // refused and leave the builder as it was.
  ZRFile bad;
  // One vertex and three indices are announced, followed by 12 bytes of position, 8 of UV and the
  // little-endian indices 0, 1, 2. The sizes agree with the counts; the fault is that indices 1
  // and 2 name vertices the file does not have.
  bad.PutInt32(1);
  bad.PutInt32(3);
  bad.PutBuffer(engine::Bytes(12, 0));
  bad.PutBuffer(engine::Bytes(8, 0));
  bad.PutBuffer(engine::Bytes{0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0});
  const std::string badPath = (h.persistentPath() / "bad.bytes").string();
  bad.Save(badPath);
  ZRFile cut;
  // A lone count with none of the data it announces.
  cut.PutInt32(100);
  const std::string cutPath = (h.persistentPath() / "cut.bytes").string();
  cut.Save(cutPath);
  for (const std::string& p : {badPath, cutPath, (h.persistentPath() / "none.bytes").string()}) {
    EXPECT_EQ(loader.Load(p), nullptr) << p;
    // The loader still holds the 8 vertices and 12 indices of the good file, so a refusal must
    // come before anything is overwritten.
    EXPECT_EQ(loader.m_dwVertexCount, 8) << p;
    EXPECT_EQ(loader.m_dwIndexCount, 12) << p;
  }
  EXPECT_EQ(Warnings("not loaded"), 2);
}

TEST_F(MakeMesh, PutMeshLoadsAMeshAndRefusesOneBeyondTheLimits) {
  ZRMakeMesh source;
  source.MakeFace(1, 0, 0, 0, 1, 1, 1, 1, nullptr, [](int, int, int) { return Color(0, 1, 0, 1); });
  auto mesh = source.GetMesh();
  ASSERT_NE(mesh, nullptr);
  ZRMakeMesh m;
  m.PutMesh(*mesh);
  EXPECT_EQ(m.m_dwVertexCount, 4);
  EXPECT_EQ(m.m_dwIndexCount, 6);
  // Colours pass through bytes on the way, but 0 and 1 map to 0 and 255 and back without loss.
  EXPECT_EQ(m.m_kColor[2], Color(0, 1, 0, 1));
  EXPECT_EQ(m.m_kVerts[0], source.m_kVerts[0]);

  // Set before the builder so that it takes the limit of 65535. The 70000 vertices alone exceed
  // it; the mesh has no indices.
  ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BAD;
  ZRMakeMesh small;
  engine::render::Mesh big;
  big.vertices.resize(70000);
  small.PutMesh(big);
  EXPECT_EQ(small.m_dwVertexCount, 0);
  EXPECT_EQ(Warnings("not loaded"), 1);
}

}  // namespace

// Vertex colours reach the mesh as Color::toColor32 rounds them, also near every half step, out
// of range and NaN.
TEST_F(MakeMesh, MeshColoursAreTheColoursRoundedToBytes) {
  std::vector<Color> colours;
  for (int k = 0; k < 256; ++k) {
    const float half = (static_cast<float>(k) + 0.5f) / 255.0f;
    // One colour tests four values: the float just below the half step, the step itself, the float
    // just above it, and the exact byte value k / 255. For k = 255 the first three exceed 1 and
    // must clamp to 255.
    colours.push_back({std::nextafter(half, 0.0f), half, std::nextafter(half, 1.0f), static_cast<float>(k) / 255.0f});
  }
  // Expected bytes are 0 for the negative value, 255 for the one above 1, and 0 for both NaN and
  // negative zero.
  colours.push_back({-0.5f, 1.5f, std::nanf(""), -0.0f});
  ZRMakeMesh m;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    m.MakeFace(4, static_cast<float>(i), 0, 0, 1, 1, 1, blocktest::STONE, nullptr,
               [&](int x, int, int) { return colours[static_cast<std::size_t>(x)]; });
  }
  auto mesh = m.GetMesh();
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->colors.size(), 4 * colours.size());
  for (std::size_t i = 0; i < mesh->colors.size(); ++i) {
    // Each face has four vertices of one colour, so vertex i belongs to colour i / 4.
    const Color& c = colours[i / 4];
    const engine::Color32 want = c.toColor32();
    ASSERT_EQ(mesh->colors[i], want) << "colour " << i / 4;
    // A second, independent rounding that checks toColor32 itself. NaN is handled before the
    // clamp, since clamp would pass it through and converting NaN to int is undefined. Halves
    // round up here: 127.5 becomes 128.
    auto ref = [](float f) { return static_cast<int>(std::round(std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    ASSERT_EQ(want.r, ref(c.r));
    ASSERT_EQ(want.g, ref(c.g));
    ASSERT_EQ(want.b, ref(c.b));
    ASSERT_EQ(want.a, ref(c.a));
  }
}
