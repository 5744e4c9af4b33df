// The tool face map: block counts while a map file loads (through the tool's LoadData and its
// label), the top-faces-only mesh and the full rebuild that restores the mesh and the heights.
#include "tools/mapedit/MapEditManager.hpp"

#include <gtest/gtest.h>

#include <numeric>

#include "blockworld/meshing/ZRMapSell.hpp"
#include "engine/ui/text.hpp"
#include "tests/blockworld/MeshCompare.hpp"
#include "tests/tools/mapedit/MapEditFixture.hpp"
#include "tools/mapedit/MakeMapTool.hpp"

namespace {

using mapedittest::EmptyMap;
using mapedittest::FileCell;
using mapedittest::MapEditFixture;
using mapedittest::STONE;
using mapedittest::W;

// The tool under test is wired to the fixture's own face, so whatever LoadData does through the
// tool can be checked directly on that face and on the label.
class ToolFaceMap : public MapEditFixture {
 protected:
  void SetUp() override {
    MapEditFixture::SetUp();
    engine::Ref<engine::SceneObject> o = engine::SceneObject::create("MakeMapTool", root.get());
    tool = &o->addComponent<MakeMapTool>();
    tool->m_gBlockMap = engine::Ref<MapEditManager>(face);
    info = &engine::SceneObject::create("MapInfo", root.get(), true)->addComponent<engine::ui::Text>();
    tool->m_kMapInfo = engine::Ref<engine::ui::Text>(info);
    ctrl = &engine::SceneObject::create("MapCtrl", root.get())->addComponent<MapCtrl>();
  }
  // LoadData takes no argument: the map number reaches it through the MapCtrl component, so
  // m_nFile has to be set before the call.
  void Load(int id) {
    ctrl->m_nFile = id;
    tool->LoadData();
  }
  MakeMapTool* tool = nullptr;
  engine::ui::Text* info = nullptr;
  MapCtrl* ctrl = nullptr;
};

TEST_F(ToolFaceMap, LoadingCountsMarkerBlocksAboveTheFloorAndTheLabelShowsTheLastMap) {
  ZRMapFile first = EmptyMap(W);
  auto set = [](ZRMapFile& f, int x, int y, int z, int b) {
    f.Blockdata[FileCell(f.Worldsize, x, y, z)] = static_cast<std::uint8_t>(b);
  };
  set(first, 1, 5, 1, 226);
  set(first, 2, 5, 1, 226);
  set(first, 3, 6, 1, 227);
  set(first, 4, 7, 1, 55);
  set(first, 5, 8, 1, STONE);
  set(first, 6, 0, 1, 226);  // the floor rows are neither counted nor rolled
  set(first, 6, 1, 1, 55);
  set(first, 7, 1, 7, STONE);
  // Above the two floor rows this map holds 226 twice and 227, 55 and STONE once each. The label's
  // ResBlock is the 226 cells (2), its Gemblock is 227 and 55 together (2), and its Colorblock is
  // all five.
  Put(3, first);
  ZRMapFile second = EmptyMap(W);
  set(second, 9, 20, 9, 227);
  set(second, 9, 21, 9, STONE);
  set(second, 9, 22, 9, STONE);
  Put(4, second);

  Load(3);
  EXPECT_EQ(face->m_nResblockCnt, 2);
  EXPECT_EQ(face->m_nGemblockCnt, 2);
  EXPECT_EQ(face->m_nBlockCount, 5);
  EXPECT_EQ(info->text(), "Gemblock 2 , ResBlock 2 , Colorblock 5");
  EXPECT_EQ(face->GetBlock(1, 5, 1), 226);  // authoring mode shows the markers as stored
  EXPECT_EQ(tool->m_PattenID, 3);

  Load(4);
  EXPECT_EQ(info->text(), "Gemblock 1 , ResBlock 0 , Colorblock 3");
  // The label's three figures start again with each map, but m_nBlockCnt adds up over both loads:
  // 227 is 1 + 1, STONE is 1 + 2, and the sum is 5 + 3 = 8.
  EXPECT_EQ(face->m_nBlockCnt[226], 2);
  EXPECT_EQ(face->m_nBlockCnt[227], 2);
  EXPECT_EQ(face->m_nBlockCnt[55], 1);
  EXPECT_EQ(face->m_nBlockCnt[STONE], 3);
  EXPECT_EQ(std::accumulate(face->m_nBlockCnt.begin(), face->m_nBlockCnt.end(), 0), 8);
}

TEST_F(ToolFaceMap, AMissingMapFileLeavesTheCountsAtZero) {
  h.expectErrors(1);
  // A stale count shows that a failed load still resets the figure and does not leave the last
  // map's number on the label.
  face->m_nBlockCount = 9;
  Load(99);
  EXPECT_EQ(info->text(), "Gemblock 0 , ResBlock 0 , Colorblock 0");
}

TEST_F(ToolFaceMap, TheUpwardMeshShowsTopsOnlyAndAFullRebuildRestoresEveryFace) {
  face->SetBlock(40, 10, 70, STONE);  // chunk (1, 2), local (8, 10, 6)
  face->MakeMesh();
  ZRMapSell* sell = face->GetMapSell(40, 70);
  ASSERT_NE(sell, nullptr);
  std::vector<blocktest::Quad> all, top;
  // Face 5 is left out of the expected box even after a full rebuild, while the mask 1 << 4 keeps
  // face 4, the top, alone.
  blocktest::AddBox(all, {8, 10, 6}, {1, 1, 1}, blocktest::Without({5}));
  blocktest::AddBox(top, {8, 10, 6}, {1, 1, 1}, 1 << 4);
  EXPECT_TRUE(blocktest::SameQuads(sell->GetMesh(), all));

  face->SetBlock(41, 10, 70, STONE);
  face->MakeMeshUP();
  blocktest::AddBox(top, {9, 10, 6}, {1, 1, 1}, 1 << 4);
  EXPECT_TRUE(blocktest::SameQuads(sell->GetMesh(), top));

  // The two blocks touch, so the side between them is hidden in both: face 2 goes from the block
  // at x 8 and face 3 from the one at x 9.
  face->MakeMesh();
  std::vector<blocktest::Quad> two;
  blocktest::AddBox(two, {8, 10, 6}, {1, 1, 1}, blocktest::Without({2, 5}));
  blocktest::AddBox(two, {9, 10, 6}, {1, 1, 1}, blocktest::Without({3, 5}));
  EXPECT_TRUE(blocktest::SameQuads(sell->GetMesh(), two));
}

TEST_F(ToolFaceMap, AFullRebuildMakesHeightQueriesFollowTheEditedCells) {
  face->MakeMesh();
  face->SetBlock(12, 30, 13, STONE);
  // SetBlock changes the cell but not the stored column height, so the query still gives 0 until
  // the next MakeMesh.
  EXPECT_EQ(face->GetHeight(12, 13), 0);
  face->MakeMesh();
  EXPECT_EQ(face->GetHeight(12, 13), 30);
}

TEST_F(ToolFaceMap, ThePlaneFillsTheTwoLowestLayers) {
  face->MakePlane();
  EXPECT_EQ(CountInLayer(0, 1), W * W);
  EXPECT_EQ(CountInLayer(1, 1), W * W);
  // Passing -1 counts cells holding any block, so this proves that layer 2 is empty and not merely
  // free of block 1.
  EXPECT_EQ(CountInLayer(2, -1), 0);
}

}  // namespace
