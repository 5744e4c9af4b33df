// The stand-alone surface walk: the palette matched through block texture names, the grid's
// bounds, the display boxes and the 64-wide building document the building reader loads.
#include "tools/voxel/BlockMaker.hpp"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/platform/files.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "tests/tools/voxel/VoxelFixture.hpp"
#include "world/object/ZRBuildObject.hpp"

namespace {

using voxeltest::BoxMesh;

engine::render::TexturePtr Named(const std::string& name) {
  auto t = std::make_shared<engine::render::Texture>(1, 1);
  t->name = name;
  return t;
}

class BlockMakerTest : public voxeltest::Voxel {
 protected:
  int CountCells(const BlockMaker& maker) const {
    int n = 0;
    for (std::uint8_t v : maker.BLOCKDATA) n += v != 0 ? 1 : 0;
    return n;
  }
};

TEST_F(BlockMakerTest, ThePaletteNeverPicksBlackAndMatchesTextureNamesByCaseOnlyOneWay) {
  BlockMaker maker;
  maker.m_kTexArry = {Named("Black"), Named("wHiTe"), Named("Red")};
  maker.m_vColorArray = {{0, 0, 0}, {1, 1, 1}, {1, 0, 0}};
  struct Case {
    engine::Color colour;
    int block;
  } cases[] = {
      {engine::Color::black(), 212},    // nearest is black, never chosen: red
      {{0.9f, 0.9f, 0.9f, 0.0f}, 218},  // "wHiTe" is WHITE ignoring case; alpha ignored
      {{0.8f, 0.1f, 0.1f, 1.0f}, 212},
  };
  for (const Case& c : cases) EXPECT_EQ(maker.GetBlock(c.colour), c.block);
  EXPECT_EQ(maker.ConvertToBlock(3), 0);    // no such texture
  EXPECT_EQ(maker.ConvertToArray(218), 0);  // only an exact "WHITE" is found
  maker.m_kTexArry = {Named("white"), Named("WHITE"), Named("STONE2")};
  EXPECT_EQ(maker.ConvertToArray(218), 1);
  EXPECT_EQ(maker.ConvertToBlock(0), 218);
  EXPECT_EQ(maker.ConvertToBlock(2), 77);
  maker.m_kTexArry = {Named("200")};  // 200 has no name: its number
  EXPECT_EQ(maker.ConvertToBlock(0), 200);
  EXPECT_EQ(maker.ConvertToArray(200), 0);
  maker.m_vColorArray = {{0, 0, 0}};
  EXPECT_EQ(maker.GetBlock(engine::Color::white()), 200);  // no entry qualifies: index 0
}

TEST_F(BlockMakerTest, CellsOutsideTheGridAreDropped) {
  struct Case {
    int x, y, z;
    bool stored;
  } cases[] = {{0, 0, 0, true},   {255, 63, 255, true}, {0, 64, 0, false}, {0, -1, 0, false},
               {-1, 0, 0, false}, {256, 0, 0, false},   {0, 0, -1, false}, {0, 0, 256, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
    BlockMaker maker;
    maker.SetData(c.x, c.y, c.z, 0x1DA);  // the low byte, 218
    EXPECT_EQ(CountCells(maker), c.stored ? 1 : 0);
    if (c.stored) {
      EXPECT_EQ(maker.GetData(c.x, c.y, c.z), 218);
    }
  }
}

TEST_F(BlockMakerTest, AModelBecomesBoxesAndA64WideBuildingTheReaderLoads) {
  engine::SceneObject& root = Root("Tower");
  // 40 cells along x, wider than a 32-wide object holds, and a part above the grid's layers.
  Model(root, "hall", BoxMesh({10.2f, 0.2f, 10.2f}, {49.8f, 5.8f, 13.8f}), engine::Color::white());
  Model(root, "mast", BoxMesh({20.2f, 60.2f, 20.2f}, {24.8f, 69.8f, 24.8f}), engine::Color::white());
  engine::SceneObject& owner = Root("maker");
  engine::SceneObject& box = *engine::SceneObject::create("box", &owner);
  box.addComponent<engine::render::MeshDrawer>();
  box.setActive(false);

  BlockMaker maker;
  maker.m_gTarget = &root;
  maker.m_gRoot = &owner;
  maker.m_gBox = &box;
  auto white = std::make_shared<engine::render::Texture>(1, 1);
  white->setPixel(0, 0, engine::Color::white());
  maker.m_kTexture = white;
  maker.m_kTexArry = {Named("Red"), Named("WHITE")};
  maker.m_kColorArray = {engine::Color::red(), engine::Color::white()};
  maker.Maker();

  const int cells = CountCells(maker);
  ASSERT_GT(cells, 0);
  for (int x = 0; x < 256; ++x)
    for (int z = 0; z < 256; ++z)
      for (int y = 0; y < 256; ++y) {
        const int v = maker.GetData(x, y, z);
        if (v == 0) continue;
        ASSERT_EQ(v, 218);
        ASSERT_LE(y, 63);
      }
  EXPECT_EQ(maker.GetData(10, 2, 11), 218);   // the hall's -x side
  EXPECT_EQ(maker.GetData(22, 63, 20), 218);  // the mast's near side at the top layer

  // One box per cell, named by its block, with the block's texture.
  ASSERT_TRUE(maker.m_gDir);
  EXPECT_EQ(maker.m_gDir->name(), "dir");
  EXPECT_EQ(maker.m_gDir->childCount(), cells);
  const engine::SceneObject* first = maker.m_gDir->child(0);
  EXPECT_EQ(first->name(), "218");
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->getComponent<engine::render::Renderer>()->sharedMaterial()->mainTexture(), maker.m_kTexArry[1]);

  // Every cell reaches the document: x - minX - (maxX - minX) / 2 + 32 = x + 3 and
  // z - minZ - (maxZ - minZ) / 2 + 32 = z + 15 stay below 64 (x 10..49, z 10..24).
  EXPECT_EQ(static_cast<int>(maker.m_kBuildData.size()), cells);
  const std::filesystem::path file = ZRVexalLib::ZRLib::GetDataPath() / "Resources" / "Gamedata" / "Tower.bytes";
  const std::optional<engine::Bytes> written = engine::platform::files::readAll(file);
  ASSERT_TRUE(written);
  ASSERT_EQ(*written, maker.m_kBuildDocument);

  engine::SceneObject& holder = Root("Building");
  auto& building = holder.addComponent<ZRBuildObject>();
  building.SetBuffer(maker.m_kBuildDocument);
  ASSERT_TRUE(building.LoadJSon());
  EXPECT_EQ(building.SELLWIDTH, 64);
  EXPECT_EQ(building.GetBlockCount(), cells);
  EXPECT_EQ(building.GetBlock(13, 2, 26), 218);
  EXPECT_EQ(building.GetBlock(52, 2, 26), 218);   // the hall's +x side, x = 49
  EXPECT_EQ(building.GetBlock(25, 63, 35), 218);  // the mast's near side

  // A second run starts over: same cells, the old boxes gone.
  maker.Maker();
  EXPECT_EQ(CountCells(maker), cells);
  EXPECT_EQ(owner.childCount(), 2);  // the box template and the new folder
}

TEST_F(BlockMakerTest, NoTextureMakesNothingAndAPathNameWritesNothing) {
  BlockMaker maker;
  maker.Maker();
  EXPECT_EQ(Warnings("no model texture"), 1);
  EXPECT_TRUE(maker.m_kBuildDocument.empty());

  EXPECT_FALSE(BlockMaker::BuildingFile("../Tower"));
  EXPECT_FALSE(BlockMaker::BuildingFile("a/b"));
  EXPECT_EQ(BlockMaker::BuildingFile("Tower")->filename(), "Tower.bytes");
}

}  // namespace
