/*
 * Checks how the array manager turns text sheets into typed tables and how its lookups answer at
 * and beyond their bounds. Typically a test puts sheets into the table store, starts the build
 * through the store's update call and then reads the manager. Sheets have to be in place before
 * that call, because a later update does not rebuild the typed data. Rows that cannot be used are
 * expected to leave a warning, so the tests count log lines as well as values.
 */
#include "foundation/data/ZRArrayManager.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/data/ZRLocalization.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "foundation/register_types.hpp"

namespace {

using engine::SceneObject;

// Joins cells with TAB and lines with LF, the sheet text format. No LF ends the last line:
// an empty last line would be stored as row 0.
std::string SheetText(std::initializer_list<std::vector<std::string>> lines) {
  std::string text;
  for (const auto& cells : lines) {
    if (!text.empty()) text += '\n';
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) text += '\t';
      text += cells[i];
    }
  }
  return text;
}

// Gives each test a small scene with the table store and the array manager on separate children of
// one root. Nothing here links the two, so a build started on the store has to reach the manager
// by itself.
class ArrayManager : public ::testing::Test {
 protected:
  void SetUp() override {
    root = SceneObject::create("ZRMainGame");
    store = &SceneObject::create("Table", root.get())->addComponent<ZRTableManager>();
    data = &SceneObject::create("Array", root.get())->addComponent<ZRArrayManager>();
    // The service hooks are static and outlive a test, so they are cleared before and after it. A
    // hook left behind could hold references to local variables of a test that has ended.
    ZRArrayManager::g_kServices = {};
  }
  void TearDown() override {
    ZRArrayManager::g_kServices = {};
    ZRLocalization::g_kServices = {};
  }

  // Stores a sheet as the table store keeps it.
  void Put(const std::string& name, const std::string& text) {
    store->m_mkTable[engine::text::toUpperAscii(name)].Load(text);
  }
  // Runs the build the sheet update runs.
  void Build() { store->ReceiveCSV(engine::Json::object()); }
  int Warnings(std::string_view needle) { return h.log().countContaining(engine::log::Level::Warning, needle); }

  // Declared first so that the runtime exists before the scene objects are made and outlives the
  // reference held in root.
  engine::test::Harness h{{{foundation::registerTypes}}};
  engine::Ref<SceneObject> root;
  ZRTableManager* store = nullptr;
  ZRArrayManager* data = nullptr;
};

TEST_F(ArrayManager, BlockAtlasFillsRowsOf64TilesAndResolvesSidesItemsAndShapes) {
  std::string blocks = "num\tName\tsizex\tsizey\tSide\tgameitem\tShape\tHP\n";
  // 65 one-tile blocks are one more than a row of 64 holds, so block 65 shows the step to the next
  // row. Blocks 1 to 6 each carry one special cell: an item, side or shape name that resolves, or
  // one that does not.
  for (int n = 1; n <= 65; ++n) {
    const std::string side = n == 2 ? "b1" : (n == 3 ? "nothing" : "");
    const std::string shape = n == 4 ? "HSLANT_8" : (n == 5 ? "hslant_8" : "NORMAL");
    const std::string item = n == 1 ? "Grass" : (n == 6 ? "nothing" : "");
    blocks += engine::text::format("{0}\tb{0}\t1\t1\t{1}\t{2}\t{3}\t{0}\n", {n, side, item, shape});
  }
  blocks += "300\tbig\t1\t1\t\t\t\t1\n";  // no block id above 255
  Put("QRD_블록 - 시트1", blocks);
  Put("QRD_아이템 - 아이템", SheetText({{"key", "ID", "name", "블록"},
                                         {"1", "70", "grass", "b1"},
                                         {"2", "71", "dirt", "no such block"}}));
  Build();

  struct Case { int id, x, y, sx, sy, shape; };
  // Block 2 names b1 as its side and takes that block's tile (0, 0). Block 3 names an unknown
  // block and keeps its own tile (2, 0), just as an empty cell does. The lower-case shape of block
  // 5 falls back to 0.
  for (const Case& c : {Case{1, 0, 0, 0, 0, 0}, Case{2, 1, 0, 0, 0, 0}, Case{3, 2, 0, 2, 0, 0},
                        Case{4, 3, 0, 3, 0, 56}, Case{5, 4, 0, 4, 0, 0}, Case{64, 63, 0, 63, 0, 0},
                        Case{65, 0, 1, 0, 1, 0}}) {
    const auto& b = data->m_kBlock[static_cast<std::size_t>(c.id)];
    EXPECT_EQ(b.nID, c.id);
    EXPECT_EQ(b.x, c.x) << c.id;
    EXPECT_EQ(b.y, c.y) << c.id;
    EXPECT_EQ(b.side_x, c.sx) << c.id;
    EXPECT_EQ(b.side_y, c.sy) << c.id;
    EXPECT_EQ(ZREnum::ToInt(b.nShape), c.shape) << c.id;
  }
  EXPECT_EQ(data->m_kBlock[66].nID, 0);
  EXPECT_EQ(data->GetBlock("b65"), 65);
  EXPECT_EQ(data->GetBlock("big"), 0);
  EXPECT_EQ(Warnings("above 255"), 1);

  EXPECT_EQ(data->GetItemFromBlock(1), 70);  // "gameitem" matched upper-cased
  EXPECT_EQ(data->GetItemFromBlock(6), 0);
  EXPECT_EQ(data->GetItemFromBlock(256), 0);
  // The two directions come from different sheets: block to item from the block sheet's item name,
  // item to block from the item sheet's block name. Item 71 names an unknown block and so answers
  // 0.
  EXPECT_EQ(data->GetBlockFromItem(70), 1);
  EXPECT_EQ(data->GetBlockFromItem(71), 0);
  EXPECT_EQ(data->GetBlockFromItem(-3), 0);
}

TEST_F(ArrayManager, AWideFirstBlockCompletesTheRowAlone) {
  // Block 1 is 64 tiles wide and fills the row, so block 2 returns to x 0. No block comes before
  // block 1, so the height added is 0 and y stays 0 despite its sizey of 2.
  Put("QRD_블록 - 시트1", SheetText({{"num", "Name", "sizex", "sizey"}, {"1", "wide", "64", "2"}, {"2", "next", "1", "1"}}));
  Build();
  EXPECT_EQ(data->m_kBlock[2].x, 0);
  EXPECT_EQ(data->m_kBlock[2].y, 0);  // the row advances by the height of the block before
}

TEST_F(ArrayManager, ShapeNamesMatchExactly) {
  struct Case { const char* text; int shape; };
  // Case matters here, unlike in item names. Text that is not an exact shape name, empty text
  // included, yields 0, the same value as NORMAL.
  for (const Case& c : {Case{"NORMAL", 0}, Case{"HSLANT_8", 56}, Case{"hslant_8", 0}, Case{"Normal", 0},
                        Case{"SLANT_1", 26}, Case{"", 0}}) {
    EXPECT_EQ(ZRArrayManager::GetShape(c.text), c.shape) << c.text;
  }
}

TEST_F(ArrayManager, ItemTableBoundsIdsAndIndexesNamesOnce) {
  Put("QRD_아이템 - 아이템", SheetText({{"key", "ID", "name", "title", "Cash"},
                                         {"1", "5", "Laser", "first", "20"},
                                         {"2", "6", "LASER", "second", "1"},
                                         {"3", "0", "zero", "", ""},
                                         {"4", "500", "far", "", ""},
                                         {"5", "-2", "negative", "", ""}}));
  Build();
  const int length = static_cast<int>(data->m_kGItemdata.size());
  // The table is sized by the row count plus 100, not by the highest id: 5 rows give 105 places,
  // so the last usable id is 104 and 500 does not fit.
  EXPECT_EQ(length, 5 + 100);
  for (int id : {-1, 0, length, 500}) {
    const auto d = data->GetItemData(id);
    EXPECT_EQ(d.nID, 0) << id;
    EXPECT_TRUE(d.szname.empty()) << id;
    EXPECT_EQ(data->GetItemName(id), "") << id;
  }
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "LASER"), 1);
  for (const char* name : {"laser", "LASER", "Laser"}) EXPECT_EQ(data->GetItemNumber(name), 5) << name;
  EXPECT_EQ(data->GetItemData(6).m_szTitle, "second");  // still in the table, just not indexed
  EXPECT_EQ(data->GetItemNumber(""), 0);
  EXPECT_EQ(data->GetItemNumber("far"), 0);
  EXPECT_EQ(Warnings("outside 1.."), 2);
  // Item 5 has a Cash value of 20 and item 6 a value of 1, so having a Cash value is not enough to
  // be royal.
  EXPECT_TRUE(data->IsRoyalItem(5));
  EXPECT_FALSE(data->IsRoyalItem(6));
}

TEST_F(ArrayManager, ColoursAnswerWhiteWhenUnlistedAndFindTheNearestHue) {
  Put("QRD_아이템 - 칼러", SheetText({{"key", "name", "R", "G", "B", "ItemID"},
                                      {"1", "red", "255", "0", "0", "41"},
                                      {"2", "blue", "0", "0", "255", "42"},
                                      {"3", "red again", "10", "10", "10", "41"},
                                      {"4", "scarlet", "200", "30", "0", "56"}}));
  Build();
  // Alpha tells the cases apart: the white given for an unlisted item has alpha 1, while a colour
  // read from the sheet has alpha 0.
  const engine::Color white = data->GetColor(7);
  EXPECT_EQ(white.r, 1.0f);
  EXPECT_EQ(white.a, 1.0f);
  const engine::Color red = data->GetColor(41);
  EXPECT_EQ(red.r, 1.0f);
  EXPECT_EQ(red.g, 0.0f);
  EXPECT_EQ(red.a, 0.0f);
  EXPECT_EQ(Warnings("repeats colour item 41"), 1);
  EXPECT_EQ(data->GetColorItemIDByColoritem(42), 5);
  EXPECT_EQ(data->GetColorItemIDByColoritem(56), 24);
  EXPECT_EQ(data->GetColorItemID(5), 42);
  EXPECT_EQ(data->GetColorItemID(9), 0);
  EXPECT_EQ(data->GetColorItem(engine::Color(0.5f, 0.0f, 0.0f, 1.0f)), 41);  // brightness plays no part
  EXPECT_EQ(data->GetColorItem(engine::Color(0.1f, 0.1f, 0.9f, 1.0f)), 42);
}

TEST_F(ArrayManager, ShipBlocksFillTheLevelTableAndWeighLowerLevelsMore) {
  Put("QRD_아이템 - 아이템", SheetText({{"key", "ID", "name", "HP"},
                                         {"1", "10", "a", "1"}, {"2", "11", "b", "1"}, {"3", "12", "c", "1"},
                                         {"4", "13", "d", "1"}, {"5", "14", "e", "1"}}));
  Put("QRD_아이템 - 비행기블록", SheetText({{"key", "ID", "HP", "레벨", "지하자원", "title"},
                                            {"1", "10", "100", "1", "0", "a"},
                                            {"2", "11", "200", "2", "0", "b"},
                                            {"3", "12", "300", "3", "0", "c"},
                                            {"4", "13", "50", "12", "1", "d"},
                                            {"5", "14", "60", "15", "1", "e"},
                                            {"6", "14", "70", "-1", "1", "negative"},
                                            {"7", "999", "70", "1", "1", "outside"}}));
  Build();
  EXPECT_EQ(data->AirBlock[12], 14);  // level 15 counts as 12; the later row wins
  EXPECT_EQ(data->AirBlock[5], 80);
  // The ship-block loader runs twice in a build (before the galaxy and the planets).
  EXPECT_EQ(Warnings("below 0"), 2);
  EXPECT_EQ(Warnings("does not hold"), 2);
  EXPECT_EQ(data->GetItemData(11).hp, 200);  // the ship sheet's hit points, not the item sheet's
  EXPECT_EQ(data->GetItemData(11).level, 2);
  EXPECT_EQ(data->GetWeaponItem("", 3), 12);

  EXPECT_EQ(data->GetRandomBlock(3, 1), 0);
  // The seed is fixed before drawing so that the counts can be repeated. Levels 1, 2 and 3 weigh
  // 12, 8 and 4 out of 24, so blocks 10, 11 and 12 should take about 1/2, 1/3 and 1/6 of the
  // draws. Over 24000 draws the standard error is near 0.003, well inside the 0.02 allowed.
  ZRVexalLib::ZRLib::RandomInit(1234);
  std::map<int, int> counts;
  const int draws = 24000;
  for (int i = 0; i < draws; ++i) ++counts[data->GetRandomBlock(1, 3)];
  EXPECT_EQ(counts.size(), 3u);
  EXPECT_NEAR(counts[10] / double(draws), 12.0 / 24.0, 0.02);
  EXPECT_NEAR(counts[11] / double(draws), 8.0 / 24.0, 0.02);
  EXPECT_NEAR(counts[12] / double(draws), 4.0 / 24.0, 0.02);
}

TEST_F(ArrayManager, WorldTablesBoundWhatTheSheetsPick) {
  Put("QRD_아이템 - 아이템", SheetText({{"key", "ID", "name"}, {"1", "18", "iron"}}));
  // The first two mineral columns of the planet sheet hold levels, not item ids. Planet 1 asks for
  // level 2, which this row gives to item 18, and for level 5, which no row fills, so the table's
  // default 80 comes back. The third column, 40, is passed on unchanged.
  Put("QRD_아이템 - 비행기블록", SheetText({{"key", "ID", "레벨", "지하자원"}, {"1", "18", "2", "1"}}));
  Put("은하계정보 - 행성", SheetText({{"key", "주광물", "부광물", "희든광물"},
                                      {"1", "2", "5", "40"},
                                      {"2", "150", "-1", "40"}}));
  Put("태양시스템 - 싱글", SheetText({{"key", "ID", "온라인", "룸번호"},
                                      {"1", "7", "0", "5,6,7"},
                                      {"2", "8", "0", "1,2,3,4,5,6,9"}}));
  std::string stages = "key\tstage\t행성\tMapID\tPath\n";
  // Seven stages on one planet are one more than a cube has faces, so the seventh must stay off
  // the face list and cause a warning.
  for (int n = 1; n <= 7; ++n) stages += engine::text::format("{0}\t{0}\t3\t{1}\t{2}\n", {n, 10 + n, n == 1 ? "3" : ""});
  stages.pop_back();
  Put("스테이지 - 시트1", stages);
  Put("가격표 - 시트1", SheetText({{"key", "PID", "MapID", "MapID2"},
                                  {"1", "", "12", "40"},
                                  {"2", "", "250", "3"}}));
  Put("Exp", SheetText({{"key", "경험치", "구간경험치"}, {"1", "0", "10"}, {"2", "10", "20.7"}, {"300", "5", "5"}}));
  Put("등급능력치 - 시트1", SheetText({{"key", "등급", "레벨", "HP"}, {"1", "1", "5", "9"}}));
  Put("유저건물 - 건물슬롯", SheetText({{"key", "기본", "파일"}, {"1", "0", "off"}, {"2", "1", "on"}}));
  Build();

  // Planets: a level outside the level table gives no resource.
  EXPECT_EQ(data->GetResBlockList(1), (std::vector<int>{18, 80, 40}));
  EXPECT_EQ(data->GetResBlockList(2), (std::vector<int>{0, 0, 40}));
  EXPECT_EQ(data->GetResBlockList(500), (std::vector<int>{73, 73, 73}));
  EXPECT_EQ(Warnings("outside 0..99"), 2);
  // Suns: at most six room numbers.
  EXPECT_EQ(*data->GetSunRoomnumber(7), (std::array<std::int32_t, 6>{5, 6, 7, 0, 0, 0}));
  EXPECT_EQ(*data->GetSunRoomnumber(8), (std::array<std::int32_t, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(data->GetSunID(0, 0), 7);
  EXPECT_EQ(Warnings("room numbers"), 1);
  // Stages: 1-based, and a planet's faces are its first six stages.
  EXPECT_EQ(data->GetMapID(0), 0);
  EXPECT_EQ(data->GetMapID(8), 0);
  EXPECT_EQ(data->GetMapID(1), 11);
  EXPECT_EQ(data->GetPath(1), "NPath_3");
  // The path is a fixed prefix plus the cell, so an empty cell still gives the bare prefix; a
  // stage outside the table gives empty text.
  EXPECT_EQ(data->GetPath(2), "NPath_");
  EXPECT_EQ(data->GetPath(9), "");
  EXPECT_EQ(data->GetCubeRoomList(3), (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Warnings("more than 6 stages"), 1);
  // Map replacements: 1 by default, 0 outside the ids.
  EXPECT_EQ(data->GetChangeLODMAP(12), 40);
  EXPECT_EQ(data->GetChangeLODMAP(13), 1);
  EXPECT_EQ(data->GetChangeLODMAP(0), 1);
  EXPECT_EQ(data->GetChangeLODMAP(200), 0);
  EXPECT_EQ(data->GetChangeLODMAP(-1), 0);
  EXPECT_EQ(Warnings("outside 0..199"), 1);
  // Experience: by key, truncated floats, keys past the table skipped.
  EXPECT_EQ(data->GetNextExp(2), 20);
  EXPECT_EQ(data->GetExp(256), 0);
  EXPECT_EQ(Warnings("outside 0..255"), 1);
  // Level 2 starts at 10 experience, so 1 and 5 are still level 1. 50 lies beyond the last row
  // loaded and answers 100.
  EXPECT_EQ(data->Getlevel(1), 1);
  EXPECT_EQ(data->Getlevel(5), 1);
  EXPECT_EQ(data->Getlevel(50), 100);
  // Grades and buildings.
  EXPECT_EQ(Warnings("outside 1..4"), 1);
  EXPECT_EQ(data->GetGradeHP(0, 1), 0);
  // The index counts the rows flagged 1, not the sheet's rows: "off" is left out, so index 0 is
  // the second row.
  EXPECT_EQ(data->GetUnitBaseFilename(0), "on");
  EXPECT_EQ(data->GetUnitBaseFilename(1), "");
  EXPECT_EQ(data->GetUnitBaseFilename(-1), "");
}

TEST_F(ArrayManager, MobLevelsAboveTheTableReadTheSecondToLastRow) {
  std::string mobs = "key\thp\tdamage\n";
  for (int n = 1; n <= 30; ++n) mobs += engine::text::format("{0}\t{1}\t{0}\n", {n, n * 100});
  mobs.pop_back();
  Put("스테이지 - 몹", mobs);
  Build();
  ASSERT_EQ(data->m_kMOBList.size(), 30u);
  struct Case { int level, hp; };
  // Levels start at 1, and 0 or below gives an empty record. Past the end, 31 and 34 both read row
  // 29 with 2900, not row 30 with 3000.
  for (const Case& c : {Case{0, 0}, Case{-4, 0}, Case{1, 100}, Case{30, 3000}, Case{31, 2900}, Case{34, 2900}}) {
    EXPECT_EQ(data->GetMOBData(c.level).nHp, c.hp) << c.level;
  }
  // Unlike GetMOBData, this lookup has no fallback row past the end of the table.
  EXPECT_EQ(data->GetMOBHP(31), 0);
  EXPECT_EQ(data->GetMOBDamage(2), 2);
}

TEST_F(ArrayManager, AOneRowMobSheetAnswersItsRowAboveTheTable) {
  Put("스테이지 - 몹", "key\thp\n1\t700");
  Build();
  ASSERT_EQ(data->m_kMOBList.size(), 1u);
  // With one row there is no second-to-last one, so the fallback has to stay on the first row
  // instead of stepping before it.
  EXPECT_EQ(data->GetMOBData(5).nHp, 700);
}

TEST_F(ArrayManager, GradePowerIsReadByRanking) {
  Put("등급능력치 - 시트1", SheetText({{"key", "등급", "레벨", "HP", "공격력"},
                                       {"1", "2", "1", "10", "1"},
                                       {"2", "2", "2", "20", "2"},
                                       {"3", "2", "3", "30", "3"},
                                       {"4", "2", "4", "40", "4"},
                                       {"5", "3", "1", "11", "1"}}));
  Build();
  struct Case { int ranking, grade, hp; };
  // The ranking picks the level row: 0 and 30 or more read level 1, 20 to 29 level 2, 10 to 19
  // level 3, and 1 to 9 as well as -1 level 4. Grade 3 has just a level 1 row, so ranking 5 finds
  // 0 there and ranking 0 finds 11.
  for (const Case& c : {Case{0, 2, 10}, Case{35, 2, 10}, Case{30, 2, 10}, Case{29, 2, 20}, Case{20, 2, 20},
                        Case{19, 2, 30}, Case{10, 2, 30}, Case{9, 2, 40}, Case{5, 2, 40}, Case{1, 2, 40},
                        Case{-1, 2, 40}, Case{5, 7, 0}, Case{5, 3, 0}, Case{0, 3, 11}}) {
    EXPECT_EQ(data->GetGradeHP(c.ranking, c.grade), c.hp) << c.ranking << " " << c.grade;
  }
  EXPECT_EQ(data->GetGradeDamage(5, 2), 4);
}

TEST_F(ArrayManager, PricesFollowTheSavedLanguage) {
  Put("가격표 - 시트1", SheetText({{"key", "PID", "KRW", "USD", "JPY"},
                                  {"1", "tier1", "₩1,200", "$0.99", "¥120"},
                                  {"2", "tier1", "x", "x", "x"}}));
  Build();
  EXPECT_EQ(data->GetPrice("tier1"), "₩1,200") << "language 0 without the preferences manager";
  ZRPrefsManager& prefs = SceneObject::create("Prefs", root.get())->addComponent<ZRPrefsManager>();
  struct Case { int language; const char* pid; const char* text; };
  // Languages 0, 1 and 2 select the KRW, USD and JPY columns; 3 and -1 give empty text, not a
  // default currency. The language is read on each call, so a change takes effect without another
  // build. The first tier1 row is kept over the repeated one.
  for (const Case& c : {Case{0, "tier1", "₩1,200"}, Case{1, "tier1", "$0.99"}, Case{2, "tier1", "¥120"},
                        Case{3, "tier1", ""}, Case{-1, "tier1", ""}, Case{0, "tier9", ""}}) {
    prefs.SetLanguage(c.language);
    EXPECT_EQ(data->GetPrice(c.pid), c.text) << c.language << " " << c.pid;
  }
  EXPECT_EQ(Warnings("repeats product"), 1);
}

TEST_F(ArrayManager, OtherLookupsAnswerEmptyRecordsOutsideTheirTables) {
  Put("PVP_AI - 시트1", SheetText({{"key", "레벨", "격차", "Cooltime"}, {"1", "1", "0", "2.5"}, {"2", "2", "1", "1.5"}}));
  Put("turretinfo", SheetText({{"key", "name", "type"}, {"1", "t2", "2"}, {"2", "t6", "6"}, {"3", "t1", "1"}}));
  Put("드론 - 시트1", SheetText({{"key", "name", "level"}, {"1", "drone_a", "3"}, {"2", "drone_b", "9"}}));
  Build();
  EXPECT_EQ(data->GetPVPData(1, 2).m_fCooltime, 1.5f);
  EXPECT_EQ(data->GetPVPData(5, 5).m_fCooltime, 2.5f);  // no match: the first row
  EXPECT_EQ(data->FindTurret(0, 1), "t6");
  EXPECT_EQ(data->FindTurret(1, 1), "t1");
  EXPECT_EQ(data->FindTurret(0, 2), "t2");
  EXPECT_EQ(data->FindTurret(1, 4), "");
  // A miss takes the form of the return type: a null pointer, empty text or a record with id 0, so
  // callers have to test for the matching one.
  EXPECT_EQ(data->GetTurretInfo(99), nullptr);
  // The level asked for is a minimum: 4 passes over drone_a at 3 and takes drone_b at 9, while 10
  // is above both.
  EXPECT_EQ(data->GetDrone(4), "drone_b");
  EXPECT_EQ(data->GetDrone(10), "");
  EXPECT_EQ(data->GetBattleMapInfo(0), nullptr);
  EXPECT_EQ(data->GetUserInfo(1), nullptr);
  EXPECT_EQ(data->GetWeapon(3).nID, 0);
  EXPECT_EQ(data->GetLevelValue(1, 2, 0, 0), 0.0f);
  EXPECT_EQ(data->GetStageData(1).m_szPath, "");
}

TEST_F(ArrayManager, TypedDataIsBuiltOnceWhenTheUpdateArrivesTwice) {
  int quests = 0;
  int languageChanges = 0;
  ZRArrayManager::g_kServices.LoadQuestCSV = [&] { ++quests; };
  ZRLocalization::g_kServices.HasHub = [] { return true; };
  ZRLocalization::g_kServices.RefreshTexts = [&] { ++languageChanges; };
  ZRPrefsManager& prefs = SceneObject::create("Prefs", root.get())->addComponent<ZRPrefsManager>();
  prefs.SetLanguage(2);
  ZRLocalization& loc = SceneObject::create("Localization", root.get())->addComponent<ZRLocalization>();
  EXPECT_EQ(data->GetItemData(5).nID, 0);  // nothing before the update
  EXPECT_FALSE(data->IsInit());

  // Builds a reply as the store receives it, with each sheet named by its name, a dot and a
  // version. Unlike Put, this goes through the store's own parsing.
  auto reply = [](const std::string& version, const std::string& title) {
    engine::Json j = engine::Json::object();
    j["CSVFile"] = engine::Json::array();
    j["CSVFile"].push_back({{"Name", "QRD_아이템 - 아이템." + version},
                            {"Filedata", SheetText({{"key", "ID", "name", "title"}, {"1", "5", "gem", title}})}});
    return j;
  };
  store->ReceiveCSV(reply("1", "first"));
  store->ReceiveCSV(reply("2", "second"));  // the store takes the newer sheet; the data stays
  EXPECT_TRUE(data->IsInit());
  EXPECT_EQ(data->GetItemData(5).m_szTitle, "first");
  // The hook counts show that the steps after the tables, quest loading and the text refresh, also
  // run once.
  EXPECT_EQ(quests, 1);
  EXPECT_EQ(languageChanges, 1);
  EXPECT_EQ(loc.m_nSelect, 2) << "the saved language is set";
}

}  // namespace
