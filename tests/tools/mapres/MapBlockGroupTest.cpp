// The map tool's block groups: the old block numbering, the resource roll and the seeded
// imports, the resource site with its effect and unit, and the box copied into a ship.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "tests/tools/mapres/MapResFixture.hpp"
#include "tools/mapedit/MapBlockGroup.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using maprestest::MapRes;

// Each pair sits at an end of a range or just outside it: 13 and 17 both become 4 while 12 and 18
// keep their numbers, and 38 and 43 become 205 while 37 and 44 stay. Single exceptions are pinned
// too, such as 223, 224 and 225, which go to 214, 213 and 215.
TEST(MapBlockGroup, OldBlocksTakeTheirNewNumbers) {
  struct CASE {
    int nOld;
    int nNew;
  };
  const std::vector<CASE> cases{
      {12, 12},   {13, 4},    {17, 4},    {18, 18},   {37, 37},   {38, 205},  {43, 205},  {44, 44},
      {49, 75},   {51, 75},   {52, 52},   {56, 89},   {58, 89},   {59, 59},   {60, 60},   {61, 227},
      {62, 62},   {64, 89},   {65, 204},  {69, 204},  {70, 89},   {71, 90},   {72, 91},   {73, 227},
      {74, 92},   {75, 89},   {80, 89},   {81, 81},   {95, 95},   {96, 227},  {97, 97},   {99, 227},
      {100, 100}, {101, 227}, {102, 102}, {211, 211}, {212, 212}, {213, 216}, {217, 220}, {222, 225},
      {223, 214}, {224, 213}, {225, 215}, {226, 226}, {227, 227}, {0, 0},
  };
  for (const CASE& c : cases) EXPECT_EQ(MapBlockGroup::ConvertOldblock(c.nOld), c.nNew) << c.nOld;
}

TEST(MapBlockGroup, RollsGiveTheirResourceBlocks) {
  struct CASE {
    int r;
    int nBlock;
  };
  // The rolls lie on both sides of each bound. A roll of 2 alone gives 65, 101 to 400 give 226
  // (300 values) and 401 to 800 give 227 (400 values). A roll of 0 as the result means the cell
  // keeps its own block.
  const std::vector<CASE> cases{{1, 0},     {2, 65},    {3, 0},     {100, 0}, {101, 226},
                                {400, 226}, {401, 227}, {800, 227}, {801, 0}, {19999, 0}};
  for (const CASE& c : cases) EXPECT_EQ(MapBlockGroup::ResourceOfRoll(c.r), c.nBlock) << c.r;
}

// The fixture seeds the shared generator with 11, so the rolls repeat from run to run. The bounds
// on the counts are still wide, so that another order of rolls does not break the test.
TEST_F(MapRes, ASeededImportSeedsAboutOneCellInFiftyWithMatchingCounters) {
  SaveGroup("seed", 10, 10, mapedittest::STONE);  // 1,000 cells
  tool->RunCommand("Import seed 100 10 100");
  EXPECT_EQ(tool->m_szBlockGroup, "seed");
  // Centred on (100, 100), standing on 10.
  const int n226 = CountIn(95, 10, 95, 105, 20, 105, 226);
  // The group is 10 wide, so around 100 it covers 95 up to, but not including, 105 in x and z; its
  // ten layers run from 10 to 19.
  const int n227 = CountIn(95, 10, 95, 105, 20, 105, 227);
  const int n65 = CountIn(95, 10, 95, 105, 20, 105, 65);
  const int nStone = CountIn(95, 10, 95, 105, 20, 105, mapedittest::STONE);
  // A roll replaces a block and never leaves a hole, so the three resources and the remaining
  // stone must add up to the whole group.
  EXPECT_EQ(n226 + n227 + n65 + nStone, 1000);
  // The layers directly below and above the stamped ones must stay empty.
  EXPECT_EQ(CountInLayer(9, -1) + CountInLayer(20, -1), 0);
  // About 15 and 20 expected (300 and 400 rolls in 19,999); 65 almost never.
  EXPECT_GE(n226, 5);
  EXPECT_LE(n226, 30);
  EXPECT_GE(n227, 8);
  EXPECT_LE(n227, 36);
  EXPECT_LE(n65, 1);
  EXPECT_EQ(tool->m_nResCount1, n226);
  EXPECT_EQ(tool->m_nResCount2, n227);
  EXPECT_EQ(tool->m_nResCount3, n65);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "Import seed"), 1);
}

TEST_F(MapRes, ImportOldConvertsEachCellUnlessTheRollReplacesIt) {
  SaveGroup("old", 10, 10, 215);
  // The command below carries no coordinates, so the position comes from this marker: the 10-wide
  // group lands on 45 to 54 in x and z, and on layers 0 to 9.
  tool->m_gSelect->transform().setLocalPosition({50.0f, 0.0f, 50.0f});
  tool->RunCommand("ImportOld old");  // the marker cell
  const int nWhite = CountIn(45, 0, 45, 55, 10, 55, 218);
  const int nRolled = tool->m_nResCount1 + tool->m_nResCount2 + tool->m_nResCount3;
  // Without at least one rolled cell the sum below would not show that a roll takes the place of
  // the conversion.
  EXPECT_GT(nRolled, 0);
  // Block 215 converts to 218. A cell holds either that or its rolled resource, so both counts
  // together give all 1,000 cells.
  EXPECT_EQ(nWhite + nRolled, 1000);
  EXPECT_EQ(CountIn(45, 0, 45, 55, 10, 55, 215), 0);
  EXPECT_EQ(CountIn(45, 0, 45, 55, 10, 55, 226), tool->m_nResCount1);
}

TEST_F(MapRes, AGroupWithoutAFileStampsNothing) {
  const std::vector<std::uint8_t> before = Cells();
  for (const char* line : {"Import none 10 10 10", "ImportOld none 10 10 10"}) {
    tool->RunCommand(line);
    EXPECT_EQ(Cells(), before) << line;
  }
  // OnResBatch takes only a position; the group's name comes from this field, so the missing file
  // is reached by a second route.
  tool->m_szBlockGroup = "none";
  tool->OnResBatch(10, 10, 10);
  EXPECT_EQ(Cells(), before);
}

TEST_F(MapRes, VoxelCellsGoToTheFaceAndTheGroupAlikeAndVoxelMakerCountsAfresh) {
  tool->RANDOMTEST = 3;  // rolls of 1 and 2: every other cell becomes 65
  // Forty cells in one row, each with its own roll; a cell that is not replaced keeps 218, which
  // is why the two counts below add up to 40.
  for (int x = 0; x < 40; ++x) tool->SetResMakeBlock_ByGroup(x, 3, 9, 218);
  const int n65 = CountInLayer(3, 65);
  EXPECT_GT(n65, 0);
  EXPECT_EQ(n65 + CountInLayer(3, 218), 40);
  EXPECT_EQ(tool->m_nResCount3, n65);
  // The group holds what the face got, cell for cell (ApplyMap at the half width gives the
  // group's own coordinates back).
  int nSame = 0;
  // The callback adds one for each group cell whose block equals the face's block at the same
  // place, so a roll made separately for the face and the group would bring the sum below 40.
  tool->m_kBlockGroup.ApplyMap(128, 0, 128, [&](int x, int y, int z, int b) { nSame += face->GetBlock(x, y, z) == b; });
  EXPECT_EQ(nSame, 40);

  // Without a model nothing is carved out; the counters start again.
  h.log().clear();
  tool->VoxelMaker();
  EXPECT_EQ(tool->m_nResCount3, 0);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "Build_1 저장 Res1 : 0 Res2 : 0 Res3 : 0 "), 1);
  // The group must be emptied as well as the counters: with no cells left, ApplyMap does not call
  // back at all.
  int nLeft = 0;
  tool->m_kBlockGroup.ApplyMap(128, 0, 128, [&](int, int, int, int) { ++nLeft; });
  EXPECT_EQ(nLeft, 0);
}

// Adds a unit manager and a saved one-cell group to the fixture, so that a single OnResBatch call
// can be checked for its block, its effect and its unit.
class Site : public MapRes {
 protected:
  void SetUp() override {
    // Has to come first, because it creates the root and the tool used below.
    MapRes::SetUp();
    units = &SceneObject::create("ZRTurretManager", root.get())->addComponent<ZRTurretManager>();
    ZRBlockGroup g(4);
    // In a group 4 wide the centre is 4 / 2 = 2, so this cell lands exactly on the x and z given
    // to OnResBatch.
    g.AddData(2, 0, 2, 7);  // the group's centre column
    g.Save("site");
    tool->m_szBlockGroup = "site";
    tool->m_szTurret = "Pump";
    tool->m_nTurretLevel = 3;
  }
  ZRTurretManager* units = nullptr;
};

TEST_F(Site, TheGroupStandsThreeLowerTheEffectThirteenHigherAndTheUnitAtThirty) {
  // The effect is made from this template, so it must be written before the site is placed; the
  // next test leaves it out.
  ASSERT_TRUE(h.content.writeTemplate(
      "Templates/OilEffect", nlohmann::ordered_json{{"format", "engine-template/1"}, {"root", {{"name", "Oil"}}}}));
  // From a height of 20 the block goes to 20 - 3 = 17 and the effect to 20 + 13 = 33, while the
  // unit stands at 30.
  tool->OnResBatch(50, 20, 60);
  EXPECT_EQ(face->GetBlock(50, 17, 60), 7);
  EXPECT_EQ(CountInLayer(17, -1), 1);
  EXPECT_EQ(CountInLayer(20, -1), 0);

  SceneObject* effect = ZRVexalLib::ZRLib::FindChild(face->m_ObjectDir.get(), "OilEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->parent(), face->m_ObjectDir.get());
  EXPECT_EQ(effect->transform().localPosition(), (engine::Vec3{50, 33, 60}));
  EXPECT_EQ(effect->transform().localScale(), engine::Vec3::one());

  // The size is asserted first because the next line dereferences begin(), which an empty list
  // does not allow.
  ASSERT_EQ(units->m_kTurretlist.size(), 1u);
  const ZRTurretManager::TURRETINFO& unit = units->m_kTurretlist.begin()->second;
  EXPECT_EQ(unit.m_szname, "Pump");
  EXPECT_EQ(unit.m_vPos, (engine::Vec3{50, 30, 60}));
  EXPECT_EQ(unit.nLevel, 3);
  EXPECT_EQ(unit.m_AIType, ZREnum::AIOBJECTTYPE::DRONE);
  EXPECT_EQ(unit.m_fYaw, 0.0f);

  // A second site adds a second unit.
  tool->OnResBatch(80, 20, 80);
  EXPECT_EQ(units->m_kTurretlist.size(), 2u);
}

TEST_F(Site, WithoutTheEffectTemplateTheUnitIsStillPlaced) {
  tool->OnResBatch(50, 20, 60);
  EXPECT_EQ(face->GetBlock(50, 17, 60), 7);
  EXPECT_EQ(ZRVexalLib::ZRLib::FindChild(face->m_ObjectDir.get(), "OilEffect"), nullptr);
  EXPECT_EQ(units->m_kTurretlist.size(), 1u);
}

TEST_F(MapRes, AircopyKeepsPlainItemsGivesColoursAsItem18AndStopsAt32Cells) {
  // These three entries decide what the copy writes: item 41 becomes block 18 with colour 1, item
  // 0 becomes block 18 with colour 0, and item 7 is copied as block 7 with colour 0.
  data->m_kBlock[10].nItemID = 41;  // the colour item Red
  data->m_kBlock[11].nItemID = 0;   // no item
  data->m_kBlock[12].nItemID = 7;   // a plain item
  Ref<SceneObject> ship = SceneObject::create("Work", root.get());
  ZRAirObject& air = ship->addComponent<ZRAirObject>();
  air.EmptyCreate();  // the scene's work ship has its body
  tool->m_kAirObject = Ref<ZRAirObject>(&air);
  air.SetBlock(20, 20, 20, 5, 0, 0);  // emptied by the copy

  // The low corner of the box, (5, 0, 5), becomes the ship's origin, so the face cell (8, 2, 9)
  // arrives at (3, 2, 4).
  ShowBox({35, 5, 35}, {60, 10, 60});  // x and z from 5 to 65 (excluded), y from 0 to 10
  face->SetBlock(6, 1, 6, 10);
  face->SetBlock(7, 1, 6, 11);
  face->SetBlock(8, 2, 9, 12);
  face->SetBlock(36, 9, 36, 12);  // the far corner of the ship
  face->SetBlock(37, 1, 6, 12);   // k = 32
  face->SetBlock(6, 1, 37, 12);   // z - sz = 32
  face->SetBlock(60, 1, 60, 12);
  h.log().clear();
  tool->RunCommand("aircopy");

  EXPECT_EQ(air.SELLWIDTH, 32);
  // Seven cells were set on the face, but three of them lie 32 or more from the low corner in x or
  // z and are left out. The block set in the ship beforehand is gone too.
  EXPECT_EQ(air.GetBlockCount(), 4);
  EXPECT_EQ(air.GetBlock(1, 1, 1), 18);
  EXPECT_EQ(air.GetColor(1, 1, 1), 1);
  EXPECT_EQ(air.GetBlock(2, 1, 1), 18);
  EXPECT_EQ(air.GetColor(2, 1, 1), 0);
  EXPECT_EQ(air.GetBlock(3, 2, 4), 7);
  EXPECT_EQ(air.GetColor(3, 2, 4), 0);
  EXPECT_EQ(air.GetBlock(31, 9, 31), 7);
  EXPECT_EQ(air.GetBlock(20, 20, 20), 0);
  // Cutting the box off at the ship's width is normal here and logs no warning.
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 0);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "zrtool ship"), 1);
}

}  // namespace
