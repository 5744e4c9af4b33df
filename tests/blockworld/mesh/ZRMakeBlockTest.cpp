/*
 * Builds block meshes from small hand-filled grids and compares them with quads worked out by
 * hand. In the grid tests a cell is set in a ShipGrid, the grid's callbacks feed shape and colour
 * to the mesher, and the resulting mesh is read back as quads, bounds or vertex colours. Expected
 * geometry is put together from AddBox calls, with a face mask where a neighbour hides a side.
 * Some tests drive ZRMakeBlock directly to watch callback arguments, refused input and nested
 * builds. The last test needs no grid and checks the stair corner rules as plain functions.
 */
#include "blockworld/mesh/ZRMakeBlock.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/blockworld/BlockWorldFixture.hpp"
#include "tests/blockworld/MeshCompare.hpp"
#include "blockworld/mesh/ZRShapeTables.hpp"

namespace {

using blocktest::AddBox;
using blocktest::QuadCount;
using blocktest::SameQuads;
using blocktest::ShipGrid;
using blocktest::Without;
using engine::Vec3;
using Shape = ZREnum::BLOCKSHAPE;
using blocktest::S;

using MakeBlock = blocktest::BlockWorld;

// Cells stay in the grid from one step to the next, so each later check also covers the earlier
// ones. The mesh count must end where it began, because an answer of null may not be counted as a
// mesh.
TEST_F(MakeBlock, AGridWithoutOccupiedCellsGivesNoMesh) {
  const int before = ZRMakeMesh::G_MeshCount();
  ShipGrid grid(*data);
  EXPECT_EQ(grid.Mesh(), nullptr);
  // A cell below the lowest layer is never drawn.
  grid.Set(2, 0, 2, S(Shape::NORMAL));
  // The argument is the lowest layer drawn: with 1, the cube at y 0 is skipped and nothing is left
  // to build.
  EXPECT_EQ(grid.Mesh(1), nullptr);
  // An item that places no block is empty to the mesher.
  grid.Set(3, 3, 3, S(Shape::NORMAL), 41);
  EXPECT_EQ(grid.Mesh(1), nullptr);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), before);
}

// In the face masks 2 is +X, 3 is -X, 4 is +Y and 5 is -Y. The cube at (1, 2, 3) touches one cube
// at +X and one at +Y, so it loses faces 2 and 4 while each neighbour loses the opposite one.
// Three cubes have 18 faces, and 14 remain.
TEST_F(MakeBlock, OneCubeGivesSixQuadsAndTouchingCubesLoseTheSharedFaces) {
  ShipGrid grid(*data);
  grid.Set(1, 2, 3, S(Shape::NORMAL));
  std::vector<blocktest::Quad> one;
  AddBox(one, Vec3(1, 2, 3), Vec3(1, 1, 1));
  EXPECT_TRUE(SameQuads(grid.Mesh(), one));

  grid.Set(2, 2, 3, S(Shape::NORMAL));
  grid.Set(1, 3, 3, S(Shape::NORMAL));
  std::vector<blocktest::Quad> three;
  AddBox(three, Vec3(1, 2, 3), Vec3(1, 1, 1), Without({2, 4}));
  AddBox(three, Vec3(2, 2, 3), Vec3(1, 1, 1), Without({3}));
  AddBox(three, Vec3(1, 3, 3), Vec3(1, 1, 1), Without({5}));
  EXPECT_TRUE(SameQuads(grid.Mesh(), three));
  // The expected 2 is absolute, so the test needs a count of zero at its start. Dropping the first
  // mesh's pointer does not lower the count.
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 2);  // one per mesh handed out
}

// Hiding is one-sided. A cell drawn as a cube drops a face only when the neighbour there is
// NORMAL, so WATER loses its +X face to NORMAL, while NORMAL keeps its -X face against WATER: 5 +
// 6 = 11 quads. Two WATER cells keep all 12.
TEST_F(MakeBlock, CubesHideFacesOnlyAgainstNormalNeighbours) {
  struct Case {
    const char* name;
    int left, right;                    // shapes of (1, 1, 1) and (2, 1, 1)
    int quads;
    std::vector<blocktest::Quad> expected;
  };
  // The left box is a full cube in each case; only the right one changes size, which lets the HALF
  // case use a height of 0.5.
  auto boxes = [](int leftMask, Vec3 rightSize, int rightMask) {
    std::vector<blocktest::Quad> q;
    AddBox(q, Vec3(1, 1, 1), Vec3(1, 1, 1), leftMask);
    AddBox(q, Vec3(2, 1, 1), rightSize, rightMask);
    return q;
  };
  // The HALF row shows both directions: the cube keeps its +X face because HALF is not NORMAL, and
  // HALF keeps its -X face although a NORMAL cube covers it. Shape 60 has no name here and behaves
  // as a cube, like CUSTOM.
  const Case cases[] = {
      {"NORMAL beside NORMAL", S(Shape::NORMAL), S(Shape::NORMAL), 10,
       boxes(Without({2}), {1, 1, 1}, Without({3}))},
      {"NORMAL beside HALF", S(Shape::NORMAL), S(Shape::HALF), 12, boxes(blocktest::kAllFaces, {1, 0.5f, 1}, blocktest::kAllFaces)},
      {"WATER beside NORMAL", S(Shape::WATER), S(Shape::NORMAL), 11, boxes(Without({2}), {1, 1, 1}, blocktest::kAllFaces)},
      {"CUSTOM beside NORMAL", S(Shape::CUSTOM), S(Shape::NORMAL), 11, boxes(Without({2}), {1, 1, 1}, blocktest::kAllFaces)},
      {"WATER beside WATER", S(Shape::WATER), S(Shape::WATER), 12, boxes(blocktest::kAllFaces, {1, 1, 1}, blocktest::kAllFaces)},
      {"unknown shape 60 beside NORMAL", 60, S(Shape::NORMAL), 11, boxes(Without({2}), {1, 1, 1}, blocktest::kAllFaces)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShipGrid grid(*data);
    grid.Set(1, 1, 1, c.left);
    grid.Set(2, 1, 1, c.right);
    auto mesh = grid.Mesh();
    EXPECT_EQ(QuadCount(mesh), c.quads);
    EXPECT_TRUE(SameQuads(mesh, c.expected));
  }
}

// Each shape stands alone, so no face is hidden and no rail or corner is added. The counts are
// therefore those of the bare shape.
TEST_F(MakeBlock, EverySingleCellShapeHasItsQuadCountAndBounds) {
  struct Case {
    int shape, quads;
    Vec3 min, max;  // relative to the cell's minimum corner
  };
  const Vec3 o(0, 0, 0), l(1, 1, 1);
  // Equal min and max on one axis mean a flat shape, as for shape 17 at z 0.9. Negative values
  // mean that the shape leaves its cell: shape 40 spans -1 to 0 in x, so from the cell at 2 it
  // covers x 1 to 2.
  std::vector<Case> cases = {
      {0, 6, o, l},
      {1, 1, {0, 0, 0.5f}, {1, 1, 0.5f}},
      {2, 4, o, l},
      {3, 6, o, {1, 0.5f, 1}},
      {4, 6, o, {1, 0.25f, 1}},
      {5, 6, o, {1, 0.75f, 1}},
      {6, 6, o, l},
      {11, 6, {0.4f, 0, 0.4f}, {0.6f, 1, 0.6f}},
      {12, 6, {0.4f, 0, 0.4f}, {0.6f, 1, 0.6f}},
      {13, 6, {0, 0.4f, 0.4f}, {1, 0.6f, 0.6f}},
      {14, 6, {0.4f, 0.4f, 0}, {0.6f, 0.6f, 1}},
      {15, 6, {0.4f, 0, 0.4f}, {0.6f, 1, 0.6f}},
      {16, 6, {0.4f, 0, 0.4f}, {0.6f, 1, 0.6f}},
      {17, 1, {0, 0, 0.9f}, {1, 1, 0.9f}},
      {18, 1, {0, 0, 0.1f}, {1, 1, 0.1f}},
      {19, 1, {0.1f, 0, 0}, {0.1f, 1, 1}},
      {20, 1, {0.9f, 0, 0}, {0.9f, 1, 1}},
      {21, 6, {0, 0.5f, 0}, l},
      {34, 6, o, l},
      {35, 6, o, l},
      {36, 6, o, l},
      {37, 6, {-1, 0, 0}, {0, 1, 0}},
      {38, 6, {0, 0, -1}, {0, 1, 0}},
      {39, 6, o, l},
      {40, 6, {-1, -1, 0}, {0, 0, 1}},
      {41, 6, {-1, -1, 0}, {0, 0, 1}},
      {42, 6, {0, -1, -1}, {1, 0, 0}},
      {43, 6, {0, -1, -1}, {0, 0, 0}},
      {44, 6, {0, -1, 0}, {1, 0, 0}},
      {45, 6, {-1, 0, -1}, {0, 1, 0}},
      {46, 6, {0, -1, -1}, {1, 0, 0}},
      {51, 6, {0, 0.75f, 0}, l},
      {52, 6, {0, 0.25f, 0}, l},
      {60, 6, o, l},
  };
  for (int s = 7; s <= 10; ++s) cases.push_back({s, 12, o, l});
  for (int s = 22; s <= 25; ++s) cases.push_back({s, 12, o, l});
  for (int s = 26; s <= 29; ++s) cases.push_back({s, 6, o, l});
  for (int s = 30; s <= 33; ++s) cases.push_back({s, 6, o, {1, 0.5f, 1}});
  for (int s = 47; s <= 50; ++s) cases.push_back({s, 6, o, l});
  for (int s = 53; s <= 56; ++s) cases.push_back({s, 6, {0, 0.5f, 0}, l});
  // The rows cover shapes 0 to 56 without a gap, plus 60: 34 listed and six loops of four. A new
  // row must raise this number too.
  ASSERT_EQ(cases.size(), 58u);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    ShipGrid grid(*data);
    grid.Set(2, 2, 2, c.shape);
    auto mesh = grid.Mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(QuadCount(mesh), c.quads);
    // Quads share no vertices, even within one box: a cube has 24, not 8. The per-vertex colour
    // checks further down rely on this layout.
    EXPECT_EQ(mesh->vertices.size(), static_cast<std::size_t>(4 * c.quads));
    const engine::Bounds& b = mesh->bounds();
    EXPECT_EQ(b.min(), Vec3(2, 2, 2) + c.min);
    EXPECT_EQ(b.max(), Vec3(2, 2, 2) + c.max);
  }
}

// The post's quads serve as the reference, so this test checks that the three shapes are equal and
// leaves the post's size to the table of single-cell shapes.
TEST_F(MakeBlock, StickVariantsAreDrawnAsThePost) {
  ShipGrid post(*data), third(*data), fourth(*data);
  post.Set(1, 1, 1, S(Shape::STICK));
  third.Set(1, 1, 1, S(Shape::STICK_3));
  fourth.Set(1, 1, 1, S(Shape::STICK_4));
  const auto expected = blocktest::QuadsOf(*post.Mesh());
  EXPECT_TRUE(SameQuads(third.Mesh(), expected));
  EXPECT_TRUE(SameQuads(fourth.Mesh(), expected));
}

TEST_F(MakeBlock, PlainStairsAreTheTallHalfAndTheStep) {
  struct Case {
    int shape;
    ZRShapeBox tall, step;
  };
  // Each box is an offset in the cell followed by a size. STAIRS_1 has a full-height half at z 0.5
  // to 1 and a step of height 0.5 at z 0 to 0.5. In the _B shapes the tall half stays and only the
  // step moves up, to y 0.5.
  const Case cases[] = {
      {S(Shape::STAIRS_1), {0, 0, 0.5f, 1, 1, 0.5f}, {0, 0, 0, 1, 0.5f, 0.5f}},
      {S(Shape::STAIRS_2), {0, 0, 0, 0.5f, 1, 1}, {0.5f, 0, 0, 0.5f, 0.5f, 1}},
      {S(Shape::STAIRS_3), {0, 0, 0, 1, 1, 0.5f}, {0, 0, 0.5f, 1, 0.5f, 0.5f}},
      {S(Shape::STAIRS_4), {0.5f, 0, 0, 0.5f, 1, 1}, {0, 0, 0, 0.5f, 0.5f, 1}},
      {S(Shape::STAIRS_1_B), {0, 0, 0.5f, 1, 1, 0.5f}, {0, 0.5f, 0, 1, 0.5f, 0.5f}},
      {S(Shape::STAIRS_4_B), {0.5f, 0, 0, 0.5f, 1, 1}, {0, 0.5f, 0, 0.5f, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    ShipGrid grid(*data);
    grid.Set(3, 3, 3, c.shape);
    // Both boxes are expected whole, including the faces where tall half and step meet, which
    // gives 2 * 6 = 12 quads.
    std::vector<blocktest::Quad> expected;
    AddBox(expected, Vec3(3 + c.tall.x, 3 + c.tall.y, 3 + c.tall.z), Vec3(c.tall.sx, c.tall.sy, c.tall.sz));
    AddBox(expected, Vec3(3 + c.step.x, 3 + c.step.y, 3 + c.step.z), Vec3(c.step.sx, c.step.sy, c.step.sz));
    auto mesh = grid.Mesh();
    EXPECT_EQ(QuadCount(mesh), 12);
    EXPECT_TRUE(SameQuads(mesh, expected));
  }
}

TEST_F(MakeBlock, StairsTurnACornerBetweenMatchingNeighbours) {
  // STAIRS_1 with STAIRS_4 at +Z and STAIRS_3 at -X: variant 7, slab plus three cubes plus the
  // plain stair, 36 quads for the centre; each neighbour has no corner of its own.
  ShipGrid grid(*data);
  grid.Set(3, 3, 3, S(Shape::STAIRS_1));
  grid.Set(3, 3, 4, S(Shape::STAIRS_4));
  grid.Set(2, 3, 3, S(Shape::STAIRS_3));
  std::vector<blocktest::Quad> expected;
  AddBox(expected, Vec3(3, 3, 3), Vec3(1, 0.5f, 1));
  // The pairs are x and z offsets of half-size cubes on top of the slab. They fill three quarters
  // of the upper layer, leaving out the one at x 0, z 0.5. The plain stair is then added over
  // them, and overlapping faces are not removed: 6 boxes give 36 quads.
  for (auto [ox, oz] : {std::pair{0.5f, 0.5f}, std::pair{0.0f, 0.0f}, std::pair{0.5f, 0.0f}})
    AddBox(expected, Vec3(3 + ox, 3.5f, 3 + oz), Vec3(0.5f, 0.5f, 0.5f));
  AddBox(expected, Vec3(3, 3, 3.5f), Vec3(1, 1, 0.5f));
  AddBox(expected, Vec3(3, 3, 3), Vec3(1, 0.5f, 0.5f));
  ASSERT_EQ(expected.size(), 36u);
  // STAIRS_4 rises toward +X, STAIRS_3 toward -Z.
  AddBox(expected, Vec3(3.5f, 3, 4), Vec3(0.5f, 1, 1));
  // The neighbours stay plain because a corner rule needs a match on two sides, one along Z and
  // one along X. The stair at (3, 3, 4) has a stair only at -Z, the one at (2, 3, 3) only at +X.
  AddBox(expected, Vec3(3, 3, 4), Vec3(0.5f, 0.5f, 1));
  AddBox(expected, Vec3(2, 3, 3), Vec3(1, 1, 0.5f));
  AddBox(expected, Vec3(2, 3, 3.5f), Vec3(1, 0.5f, 0.5f));
  auto mesh = grid.Mesh();
  EXPECT_EQ(QuadCount(mesh), 36 + 12 + 12);
  EXPECT_TRUE(SameQuads(mesh, expected));
}

// The arrangement is that of the standing corner with each shape swapped for its _B partner. The
// slab moves to the upper half and the three cubes to the lower, while x and z stay the same.
TEST_F(MakeBlock, UpsideDownStairsHangTheirSlabAndStayInsideTheCell) {
  ShipGrid grid(*data);
  grid.Set(3, 3, 3, S(Shape::STAIRS_1_B));
  grid.Set(3, 3, 4, S(Shape::STAIRS_4_B));
  grid.Set(2, 3, 3, S(Shape::STAIRS_3_B));
  // Standing stairs beside do not count for the upside-down family.
  grid.Set(4, 3, 3, S(Shape::STAIRS_1));
  auto mesh = grid.Mesh();
  ASSERT_NE(mesh, nullptr);
  std::vector<blocktest::Quad> centre;
  AddBox(centre, Vec3(3, 3.5f, 3), Vec3(1, 0.5f, 1));
  for (auto [ox, oz] : {std::pair{0.5f, 0.5f}, std::pair{0.0f, 0.0f}, std::pair{0.5f, 0.0f}})
    AddBox(centre, Vec3(3 + ox, 3, 3 + oz), Vec3(0.5f, 0.5f, 0.5f));
  AddBox(centre, Vec3(3, 3, 3.5f), Vec3(1, 1, 0.5f));
  AddBox(centre, Vec3(3, 3.5f, 3), Vec3(1, 0.5f, 0.5f));
  // The centre's quads come first (x innermost, then y, then z: (2,3,3), (3,3,3), (4,3,3), (3,3,4)).
  auto quads = blocktest::QuadsOf(*mesh);
  ASSERT_EQ(quads.size(), 12u + 36u + 12u + 12u);
  // The stair at (2, 3, 3) takes quads 0 to 11, so the centre's 36 are 12 to 47. This slice
  // depends on the emission order and on that neighbour staying plain.
  EXPECT_TRUE(SameQuads(std::vector<blocktest::Quad>(quads.begin() + 12, quads.begin() + 48), centre));
  EXPECT_LE(mesh->bounds().max().y, 4.0f);
  EXPECT_GE(mesh->bounds().min().y, 3.0f);
}

// A rail fills only the space between its own post and the cell wall, x 3.6 to 4 for the centre.
// The next fence draws the rest from its side, so a full connection consists of two rails. Fences
// connect sideways only, and both partners must be fences.
TEST_F(MakeBlock, FencesRailTowardFenceNeighboursOnly) {
  ShipGrid grid(*data);
  grid.Set(3, 3, 3, S(Shape::FANCE));
  grid.Set(2, 3, 3, S(Shape::FANCE));
  grid.Set(4, 3, 3, S(Shape::FANCE));
  grid.Set(3, 4, 3, S(Shape::FANCE));   // above: no rail
  grid.Set(3, 3, 4, S(Shape::NORMAL));  // not a fence: no rail
  std::vector<blocktest::Quad> expected;
  for (int x : {2, 3, 4}) AddBox(expected, Vec3(x + 0.4f, 3, 3.4f), Vec3(0.2f, 1, 0.2f));
  AddBox(expected, Vec3(3.4f, 4, 3.4f), Vec3(0.2f, 1, 0.2f));
  AddBox(expected, Vec3(3, 3.2f, 3.4f), Vec3(0.4f, 0.2f, 0.2f));     // centre toward -X
  AddBox(expected, Vec3(3.6f, 3.2f, 3.4f), Vec3(0.4f, 0.2f, 0.2f));  // centre toward +X
  AddBox(expected, Vec3(2.6f, 3.2f, 3.4f), Vec3(0.4f, 0.2f, 0.2f));  // left toward +X
  AddBox(expected, Vec3(4, 3.2f, 3.4f), Vec3(0.4f, 0.2f, 0.2f));     // right toward -X
  AddBox(expected, Vec3(3, 3, 4), Vec3(1, 1, 1));
  auto mesh = grid.Mesh();
  auto quads = blocktest::QuadsOf(*mesh);
  // The centre fence alone: the post and two rails.
  ASSERT_EQ(quads.size(), 12u + 18u + 12u + 6u + 6u);
  EXPECT_TRUE(SameQuads(quads, expected));
}

// Palette colours arrive with alpha 0, while white has alpha 255. White appears in two cases: a
// colour number without a palette row, and X_PLAN, which ignores the red set on its cell.
TEST_F(MakeBlock, QuadsTakeTheCellsPaletteColourAndCrossedPlanesStayWhite) {
  ShipGrid grid(*data);
  grid.Set(1, 1, 1, S(Shape::NORMAL), blocktest::ITEM_STONE, blocktest::COLOR_RED);
  grid.Set(3, 1, 1, S(Shape::SLANT_2), blocktest::ITEM_STONE, blocktest::COLOR_BLUE);
  grid.Set(5, 1, 1, S(Shape::PLAN_4), blocktest::ITEM_GRASS, blocktest::COLOR_BLUE);
  grid.Set(6, 1, 1, S(Shape::X_PLAN), blocktest::ITEM_GRASS, blocktest::COLOR_RED);
  grid.Set(1, 1, 2, S(Shape::NORMAL), blocktest::ITEM_STONE, 30);  // a colour number with no row
  auto mesh = grid.Mesh();
  ASSERT_NE(mesh, nullptr);
  // Emission order: z 1 (x 1, 3, 5, 6), then z 2.
  const engine::Color32 red(255, 0, 0, 0), blue(0, 0, 255, 0), white(255, 255, 255, 255);
  // The list holds one colour per vertex, so each term is quads times four: 5 + 6 + 1 + 4 + 5 = 21
  // quads, or 84 colours. The comparison is ordered, so a changed cell order fails here even with
  // the right colours.
  std::vector<engine::Color32> expected;
  expected.insert(expected.end(), 5 * 4, red);  // the cube loses its +Z face to the cube behind
  expected.insert(expected.end(), 6 * 4, blue);
  expected.insert(expected.end(), 1 * 4, blue);
  expected.insert(expected.end(), 4 * 4, white);
  expected.insert(expected.end(), 5 * 4, white);
  EXPECT_EQ(mesh->colors, expected);
}

TEST_F(MakeBlock, CallbacksAreAskedWithTheBlockIdsTheShipExpects) {
  // Block 260 stands for block 4 in the table; the mesher passes its low 8 bits for a cell's
  // own shape and a stair neighbour's, the full id for a cube's or a fence's neighbour.
  struct Ask {
    int x, y, z, nBlock;
  };
  std::vector<Ask> asks;
  // 260 is 256 + 4, so its low 8 bits are 4 and the two forms of the id can be told apart in the
  // record. The four filled cells form a row along x, which gives each an X neighbour to ask
  // about.
  auto block = [](int x, int y, int z) { return (y == 1 && z == 1 && x >= 1 && x <= 4) ? 260 : 0; };
  auto shape = [&](int x, int y, int z, int n) {
    asks.push_back({x, y, z, n});
    if (x == 2) return S(Shape::STAIRS_1);
    if (x == 4) return S(Shape::FANCE);
    return S(Shape::NORMAL);
  };
  ZRMakeBlock mesher;
  auto mesh = mesher.Create(block, shape, [](int, int, int) { return engine::Color::white(); }, 6, 6, 6, 0);
  ASSERT_NE(mesh, nullptr);
  auto asked = [&](int x, int nBlock) {
    int n = 0;
    for (const Ask& a : asks) n += (a.x == x && a.y == 1 && a.z == 1 && a.nBlock == nBlock);
    return n;
  };
  // Own shapes (x 1..4) with 4; the cube at 1 tests its neighbour at 2 with 260; the stair at 2
  // reads its neighbours at 1 and 3 with 4; the fence at 4 reads the cube at 3 with 260.
  for (int x = 1; x <= 4; ++x) EXPECT_GE(asked(x, 4), 1) << x;
  EXPECT_GE(asked(2, 260), 1);
  EXPECT_GE(asked(3, 260), 1);
  // The mesher holds its mesh builder only while Create runs; afterwards the pointer is null
  // again.
  EXPECT_EQ(mesher.m_kMakeMesh, nullptr);
}

// Each refused Create returns null and warns once, hence the count of 2. The grid does hold a
// cube, so the null cannot come from an empty grid.
TEST_F(MakeBlock, AMissingCallbackGivesNoMesh) {
  ShipGrid grid(*data);
  grid.Set(1, 1, 1, S(Shape::NORMAL));
  ZRMakeBlock mesher;
  EXPECT_EQ(mesher.Create(grid.BlockCallback(), nullptr, grid.ColorCallback(), 8, 8, 8, 0), nullptr);
  EXPECT_EQ(mesher.Create(grid.BlockCallback(), grid.ShapeCallback(), nullptr, 8, 8, 8, 0), nullptr);
  EXPECT_EQ(Warnings("needs the block, shape and colour callbacks"), 2);
  // Emitters outside a Create draw nothing.
  mesher.MakeBox(1, 1, 1, 1);
  EXPECT_EQ(Warnings("only inside Create"), 1);
}

TEST_F(MakeBlock, RebuildsReuseTheVertexStorageAndKeepEarlierMeshesIntact) {
  ShipGrid big(*data, 8), small(*data, 8);
  // Steps of two leave a gap around each stair, so none turns a corner and the 16 stairs have 12
  // quads each, 192 in all.
  for (int x = 0; x < 8; x += 2)
    for (int z = 0; z < 8; z += 2) big.Set(x, 0, z, S(Shape::STAIRS_2));
  small.Set(0, 0, 0, S(Shape::NORMAL));
  auto first = big.Mesh();
  ASSERT_NE(first, nullptr);
  // The quads are copied out before the small grid is built. Comparing the first mesh with this
  // copy afterwards shows whether the second build wrote into it.
  const auto firstQuads = blocktest::QuadsOf(*first);
  auto second = small.Mesh();
  EXPECT_EQ(QuadCount(second), 6);
  EXPECT_TRUE(SameQuads(first, firstQuads));
  EXPECT_EQ(QuadCount(first), 16 * 12);

  // A Create started from inside a callback of another gets storage of its own.
  engine::render::MeshPtr inner;
  ZRMakeBlock outer;
  auto outerMesh = outer.Create(
      small.BlockCallback(), small.ShapeCallback(),
      [&](int x, int y, int z) {
        // The colour callback runs while the outer build is under way, so this build is truly
        // nested. The check on inner limits it to one run. With shared storage the outer mesh
        // could not be relied on to end with just its 6 quads.
        if (!inner) inner = big.Mesh();
        return small.Color(x, y, z);
      },
      8, 8, 8, 0);
  EXPECT_EQ(QuadCount(outerMesh), 6);
  EXPECT_TRUE(SameQuads(inner, firstQuads));
}

TEST(ShapeTables, StairCornerRulesTakeTheFirstMatch) {
  using ZRShapeTables::GetStairsCorner;
  constexpr int s1 = 7, s2 = 8, s3 = 9, s4 = 10, none = 0;
  struct Case {
    int mz, pz, px, mx;
    int variant;
  };
  // The neighbours are given in the order -Z, +Z, +X, -X. The first eight rows each meet one rule
  // with exactly two neighbours. With s4, s4, s3, s3 the pair +Z and -X gives 7, while -Z and +X
  // alone would give 2, so the result depends on the order of the rules.
  const Case cases[] = {
      {none, s4, none, s3, 7}, {none, s2, s3, none, 6}, {s4, none, none, s1, 4}, {s4, none, s3, none, 2},
      {s2, none, s1, none, 5}, {s2, none, none, s3, 3}, {none, s4, s1, none, 1}, {none, s2, none, s1, 0},
      {none, none, none, none, ZRShapeTables::NO_CORNER}, {s1, s1, s1, s1, ZRShapeTables::NO_CORNER},
      {s4, s4, s3, s3, 7},  // rules 1 and 4 both hold: the first wins
      {s2, s2, s3, s1, 6},  // rules 2, 5 and 8 hold
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetStairsCorner(c.mz, c.pz, c.px, c.mx, ZRShapeTables::STAIRS_1), c.variant)
        << c.mz << " " << c.pz << " " << c.px << " " << c.mx;
    // The upside-down family compares with its own shapes only.
    EXPECT_EQ(GetStairsCorner(c.mz + 15 * (c.mz != 0), c.pz + 15 * (c.pz != 0), c.px + 15 * (c.px != 0),
                              c.mx + 15 * (c.mx != 0), ZRShapeTables::STAIRS_1_B),
              c.variant);
    if (c.variant != ZRShapeTables::NO_CORNER) {
      EXPECT_EQ(GetStairsCorner(c.mz, c.pz, c.px, c.mx, ZRShapeTables::STAIRS_1_B), ZRShapeTables::NO_CORNER);
    }
  }
  ZRShapeTables::StairsBoxes boxes{};
  // The return value is the number of boxes: 2 for a plain stair, and 6 for variant 7, matching
  // the slab, three cubes and two stair boxes of the corner test. A second argument of 4 is out of
  // range and gives 0 boxes.
  EXPECT_EQ(ZRShapeTables::GetStairsBoxes(ZRShapeTables::NO_CORNER, 0, false, boxes), 2);
  EXPECT_EQ(ZRShapeTables::GetStairsBoxes(7, 0, false, boxes), 6);
  EXPECT_EQ(ZRShapeTables::GetStairsBoxes(0, 3, true, boxes), 4);
  EXPECT_EQ(ZRShapeTables::GetStairsBoxes(0, 4, false, boxes), 0);
}

}  // namespace
