// The carving voxeliser: a closed model comes out solid with its upper and side surfaces
// coloured, what no ray reaches stays white, and samples past the cube write nothing.
#include "tools/voxel/MakeVoxel.hpp"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/render/texture.hpp"
#include "engine/scene/destroy.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "tests/tools/voxel/VoxelFixture.hpp"

namespace {

using voxeltest::BoxMesh;
using voxeltest::Vec3;
using Cells = std::map<std::tuple<int, int, int>, int>;

constexpr int W = 8;
constexpr int WHITE = 218;

class MakeVoxelTest : public voxeltest::Voxel {
 protected:
  Cells Run(engine::SceneObject* target, const engine::render::TexturePtr& texture = nullptr) {
    Cells out;
    int calls = 0;
    MakeVoxel voxel;
    voxel.Make(W, target, texture, [&](int x, int y, int z, int nBlock) {
      ++calls;
      out[{x, y, z}] = nBlock;
    });
    EXPECT_EQ(calls, static_cast<int>(out.size()));  // each cell once
    return out;
  }
  // The box [1.9, 6.6]^3 covers cells 2..6 on every axis with no sample on an edge.
  engine::SceneObject& Cube(engine::SceneObject& root, const engine::Color& colour, bool drawn = true) {
    return Model(root, "cube", BoxMesh({1.9f, 1.9f, 1.9f}, {6.6f, 6.6f, 6.6f}), colour, drawn);
  }
};

bool OnCube(int x, int y, int z) { return x >= 2 && x <= 6 && y >= 2 && y <= 6 && z >= 2 && z <= 6; }
// Seen by a ray: every side but the bottom, which faces only downward.
bool Seen(int x, int y, int z) { return x == 2 || x == 6 || z == 2 || z == 6 || y == 6; }

TEST_F(MakeVoxelTest, AClosedModelIsSolidWhiteInsideAndColouredOnEverySideButTheBottom) {
  const int red = ZRGlobal::ConvertColorBlock(engine::Color::red());
  const int blue = ZRGlobal::ConvertColorBlock(engine::Color(0, 0, 1, 1));
  ASSERT_NE(red, blue);
  ASSERT_NE(red, WHITE);
  struct Case {
    const char* what;
    bool strip;  // a box beyond the top and far sides, met only by the last half-cell samples
  } cases[] = {{"the cube alone", false}, {"with a box past the last samples", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneObject& root = Root("model");
    Cube(root, engine::Color::red());
    if (c.strip) Model(root, "strip", BoxMesh({0.2f, 7.75f, 4.2f}, {9.0f, 9.0f, 6.0f}), engine::Color(0, 0, 1, 1));
    const Cells cells = Run(&root);
    ASSERT_EQ(cells.size(), 125u);  // 5^3: everything around the cube is carved
    for (const auto& [at, block] : cells) {
      const auto [x, y, z] = at;
      ASSERT_TRUE(OnCube(x, y, z)) << x << "," << y << "," << z;
      EXPECT_EQ(block, Seen(x, y, z) ? red : WHITE) << x << "," << y << "," << z;
    }
  }
}

TEST_F(MakeVoxelTest, AModelWithoutRendererOrTextureIsCarvedButNotColoured) {
  engine::SceneObject& root = Root("model");
  Cube(root, engine::Color::red(), false);
  const Cells cells = Run(&root);
  ASSERT_EQ(cells.size(), 125u);
  for (const auto& [at, block] : cells) {
    EXPECT_TRUE(OnCube(std::get<0>(at), std::get<1>(at), std::get<2>(at)));
    EXPECT_EQ(block, WHITE);
  }
  // Without a model every ray misses: all carved, nothing emitted.
  engine::destroy(&root);
  EXPECT_TRUE(Run(nullptr).empty());
}

TEST_F(MakeVoxelTest, TextureColouringTakesTheTexelAtTheHitsUv) {
  const int red = ZRGlobal::ConvertColorBlock(engine::Color::red());
  const int blue = ZRGlobal::ConvertColorBlock(engine::Color(0, 0, 1, 1));
  // Left texel red, right texel blue: on the near face (z = 1.9) u runs up along y, so it is
  // red below y = 4.25 and blue above.
  auto texture = std::make_shared<engine::render::Texture>(2, 1);
  texture->setPixel(0, 0, engine::Color::red());
  texture->setPixel(1, 0, engine::Color(0, 0, 1, 1));
  engine::SceneObject& root = Root("model");
  Cube(root, engine::Color::white());
  const Cells cells = Run(&root, texture);
  ASSERT_EQ(cells.size(), 125u);
  // Cells of the near face that no later face colours: x in 3..5, y in 2..5. Row y = 4 holds
  // the samples y = 4 (red) and 4.5 (blue); the later one wins.
  for (int x = 3; x <= 5; ++x) {
    for (int y = 2; y <= 5; ++y) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(cells.at({x, y, 2}), y <= 3 ? red : blue);
    }
  }
}

TEST_F(MakeVoxelTest, TheLastHalfCellSamplesAndSurfacesOutsideTheCubeWriteNothing) {
  // Each ray would carve and colour only cells of the column (or row) of index W, or colour the
  // cell one step before the cube: nothing of the cube may change.
  struct Case {
    int face;
    float i, j;
    Vec3 hit;
  } cases[] = {
      {0, 3.5f, 1.0f, {4, 1, 2}}, {0, 1.0f, 3.5f, {1, 4, 2}}, {3, 3.5f, 1.0f, {2, 4, 1}},
      {4, 1.0f, 3.5f, {1, 2, 4}}, {5, 3.5f, 3.5f, {4, 2, 4}}, {2, 1.0f, 3.5f, {2, 1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "face " << c.face << " at " << c.i << "," << c.j);
    MakeVoxel voxel;
    voxel.Make(4, nullptr, nullptr, nullptr);
    for (ZRStruct::MAPBLOCK& cell : voxel.m_kArray) cell.nblock = WHITE;
    voxel.ConvertDelData(c.face, c.i, c.j, c.hit, engine::Color::red());
    for (const ZRStruct::MAPBLOCK& cell : voxel.m_kArray)
      ASSERT_EQ(cell.nblock, WHITE) << cell.x << "," << cell.y << "," << cell.z;
  }
  // A surface at the cube's near edge for faces 1, 2 and 4: the row is carved, the cell before
  // it (index -1) not coloured.
  for (int face : {1, 2, 4}) {
    SCOPED_TRACE(face);
    MakeVoxel voxel;
    voxel.Make(4, nullptr, nullptr, nullptr);
    for (ZRStruct::MAPBLOCK& cell : voxel.m_kArray) cell.nblock = WHITE;
    voxel.ConvertDelData(face, 1.0f, 2.0f, {0, 0, 0}, engine::Color::red());
    int carved = 0;
    for (const ZRStruct::MAPBLOCK& cell : voxel.m_kArray) {
      ASSERT_NE(cell.nblock, ZRGlobal::ConvertColorBlock(engine::Color::red()));
      carved += cell.nblock == MakeVoxel::DELVALUE ? 1 : 0;
    }
    EXPECT_EQ(carved, 4);
  }
  // Reads outside the cube answer the empty record; a colour of 0 writes stone.
  MakeVoxel voxel;
  voxel.Make(4, nullptr, nullptr, nullptr);
  EXPECT_EQ(voxel.GetBlock(4, 0, 0), 0);
  EXPECT_EQ(voxel.GetBlock(0, -1, 0), 0);
  voxel.SetData(1, 2, 3, 0);
  EXPECT_EQ(voxel.GetBlock(1, 2, 3), 4);
  EXPECT_EQ(voxel.GetVoxel(1, 2, 3).z, 3);
}

}  // namespace
