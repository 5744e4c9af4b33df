// The build order: the first step per cell, the auto-build file's writer and both readers, and
// the position finders over the player's ship.
#include "tools/authoring/ZRAutoAirFile.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "blockworld/register_types.hpp"
#include "engine/core/random.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "foundation/register_types.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::SceneObject;
using engine::Vec3Int;
using Step = ZRAutoAirFile::SHIPDATA;

// The stream: a count, then five Int32 per step.
engine::Bytes Stream(std::int32_t count, std::initializer_list<std::array<std::int32_t, 5>> steps) {
  // The count is written as given and isn't taken from the steps, so a test can declare more steps
  // than the stream holds.
  ZRFile file;
  file.PutInt32(count);
  for (const auto& s : steps) {
    for (std::int32_t v : s) file.PutInt32(v);
  }
  return file.ToArray();
}

class AutoAirFile : public ::testing::Test {
 protected:
  static constexpr int HULL = 1, WEAPON = 3, BUSTER = 4, ENGINE = 6, PAINT = 8;

  AutoAirFile() {
    // Item ids index this table, so it must reach past the highest id used, PAINT = 8. Ids 5 and 7
    // are hull blocks like HULL, which gives the tests several distinct hull items.
    data.m_kGItemdata.resize(10);
    for (int id : {HULL, 5, 7}) data.m_kGItemdata[id].type = "shipblock";
    data.m_kGItemdata[WEAPON].type = "weapon";
    data.m_kGItemdata[BUSTER].type = "Buster";
    data.m_kGItemdata[ENGINE].type = "engine";
    data.m_kGItemdata[PAINT].type = "color";
    hero.SELLWIDTH = 32;
    // Makes this hero the player's ship, so the cells set through Put are the ones the finders
    // look at.
    profile.m_gHero = &hero;
  }

  void Put(int x, int y, int z, int item) { hero.SetBlock(x, y, z, item, 0, 0); }
  // The file where Load reads it, as the writer leaves it (compressed).
  void WriteAsset(const engine::Bytes& stream) {
    ASSERT_TRUE(h.content.writeBytes("Gamedata/Autofile.bytes", ZRVexalLib::ZRLib::compressByte(stream)));
  }
  int Warnings(const char* needle) { return h.log().countContaining(engine::log::Level::Warning, needle); }

  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes}}};
  // Declared ahead of the references below, because their initializers hang new objects under root
  // and members are built in order of declaration.
  engine::Ref<SceneObject> root = SceneObject::create("Root");
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRArrayManager& data = SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  ZRHero& hero = SceneObject::create("Hero", root.get())->addComponent<ZRHero>();
  ZRAutoAirFile order;
};

// --- The order and its file -----------------------------------------------------------------------

TEST_F(AutoAirFile, TheFirstStepRecordedForACellWins) {
  order.AddData(1, 2, 3, 5, 0);
  order.AddData(1, 2, 3, 7, 2);
  order.AddData(1, 2, 4, 7, 2);
  // The cell alone decides what is a repeat: the second step differs in item and last value and is
  // still dropped, while z 4 makes the third a new cell.
  EXPECT_EQ(order.m_kOrder, (std::vector<Step>{{1, 2, 3, 5, 0}, {1, 2, 4, 7, 2}}));
  order.Create();
  EXPECT_TRUE(order.m_kOrder.empty());
}

TEST_F(AutoAirFile, SaveWritesWhereLoadReadsAndALaterSaveReplacesIt) {
  order.Load();  // the store now holds a miss for the file
  EXPECT_TRUE(order.m_kOrder.empty());
  order.AddData(1, 2, 3, 5, 0);
  // x -4 is outside the ship and y 40 is beyond its width of 32; the step is still recorded and
  // saved unchanged.
  order.AddData(-4, 40, 7, 3, 9);
  order.AddData(8, 8, 8, 7, 1);
  order.Save();
  EXPECT_TRUE(std::filesystem::is_regular_file(h.contentRoot() / "Gamedata" / "Autofile.bytes"));
  const std::vector<Step> saved = order.m_kOrder;
  // A fresh object starts without steps, so what it holds after Load came from the file.
  ZRAutoAirFile back;
  back.Load();
  EXPECT_EQ(back.m_kOrder, saved);

  // A shorter order replaces the file whole, and the next load sees it.
  order.Create();
  order.AddData(2, 2, 2, 7, 0);
  order.Save();
  back.Load();
  EXPECT_EQ(back.m_kOrder, (std::vector<Step>{{2, 2, 2, 7, 0}}));
}

TEST_F(AutoAirFile, AFileListingACellTwiceLoadsItOnce) {
  WriteAsset(Stream(3, {{1, 2, 3, 5, 0}, {4, 5, 6, 7, 0}, {1, 2, 3, 7, 4}}));
  order.AddData(9, 9, 9, 1, 0);  // emptied by the load
  order.Load();
  // The file declares three steps but two remain: the third names cell (1, 2, 3) again, and its
  // item 7 doesn't replace the 5.
  EXPECT_EQ(order.m_kOrder, (std::vector<Step>{{1, 2, 3, 5, 0}, {4, 5, 6, 7, 0}}));
}

TEST_F(AutoAirFile, ACountTheStreamCannotHoldIsRefusedAndLeavesTheOrderEmpty) {
  struct Case {
    const char* what;
    engine::Bytes stream;
  };
  // A step takes 20 bytes. Three steps need 60 where 40 follow; 0x7FFFFFFF * 20 wraps to -20 in 32
  // bits, so a check on a wrapped product would let it through; and the last stream has 2 bytes
  // where the count needs 4.
  const Case cases[] = {
      {"one step short", Stream(3, {{1, 1, 1, 1, 0}, {2, 2, 2, 1, 0}})},
      {"a huge count", Stream(0x7FFFFFFF, {{1, 1, 1, 1, 0}})},
      {"a negative count", Stream(-1, {{1, 1, 1, 1, 0}})},
      {"no room for the count", engine::Bytes{1, 0}},
  };
  for (const Case& c : cases) {
    h.log().clear();
    WriteAsset(c.stream);
    // WriteAsset changes the file without going through Save, so the stored entry is dropped by
    // its name without extension. Otherwise the load could answer from the previous case.
    h.rt.resources().forget("Gamedata/Autofile");
    // A step left in the order shows that a refused load empties it too. The log was cleared
    // above, so the one warning expected belongs to this case.
    order.AddData(9, 9, 9, 1, 0);
    order.Load();
    EXPECT_TRUE(order.m_kOrder.empty()) << c.what;
    EXPECT_EQ(Warnings("Autofile"), 1) << c.what;
  }
}

TEST_F(AutoAirFile, TheOldLoadReadsThePlainStreamFromThePack) {
  ZRFileManager& pack = SceneObject::create("ZRFileManager", root.get())->addComponent<ZRFileManager>();
  // The stream goes in uncompressed, unlike in WriteAsset. Its second step repeats the cell, so
  // this reader has to keep the first one as well.
  pack.AddFile("Autofile", Stream(2, {{3, 4, 5, 7, 1}, {3, 4, 5, 5, 0}}));
  order.LoadOld();
  EXPECT_EQ(order.m_kOrder, (std::vector<Step>{{3, 4, 5, 7, 1}}));
}

// --- Finders --------------------------------------------------------------------------------------

TEST_F(AutoAirFile, CheckPosWantsAnEmptyInnerCellNextToTheShipAndClearOfWeaponsAndBoosters) {
  Put(10, 10, 10, HULL);
  Put(20, 10, 10, WEAPON);
  Put(25, 10, 10, BUSTER);
  Put(1, 1, 1, HULL);
  Put(31, 5, 5, HULL);
  struct Case {
    Vec3Int p;
    bool ok;
  };
  // (12, 10, 10) is two cells from the hull at x 10, so nothing touches it. On x the accepted
  // range is 1 to 31: (0, 1, 1) and (32, 5, 5) both touch a hull block and are refused, while (1,
  // 1, 2) and (31, 5, 6) pass.
  const Case cases[] = {
      {{10, 10, 11}, true},  {{10, 11, 10}, true}, {{9, 10, 10}, true}, {{10, 10, 10}, false},  // occupied
      {{12, 10, 10}, false},                                                                    // no neighbour
      {{20, 10, 11}, false},                                                                    // a weapon at z - 1
      {{20, 10, 9}, true},   // a weapon at z + 1 is a plain neighbour
      {{25, 10, 9}, false},  // a booster at z + 1
      {{25, 10, 11}, true},  // a booster at z - 1 is a plain neighbour
      {{0, 1, 1}, false},    {{1, 1, 2}, true},    {{31, 5, 6}, true},  {{32, 5, 5}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(order.CheckPos(c.p.x, c.p.y, c.p.z), c.ok) << c.p.x << "," << c.p.y << "," << c.p.z;
  }
}

TEST_F(AutoAirFile, ColumnBoundsCountFromTheLowestAndHighestCells) {
  Put(3, 3, 0, HULL);
  Put(3, 3, 9, HULL);
  Put(4, 4, 20, HULL);
  // The result is the free cell just before the lowest block, 0 - 1 = -1, which may lie outside
  // the ship.
  EXPECT_EQ(order.GetMinZ(3, 3), -1);
  // The block at z 20 is past the scanned part, so the column gives 0 as if nothing were found.
  EXPECT_EQ(order.GetMinZ(4, 4), 0);  // only z 0..15 count
  EXPECT_EQ(order.GetMaxZ(3, 3), 10);
  EXPECT_EQ(order.GetMaxZ(5, 5), 1);  // empty column
  // The arguments are x and z here: the lowest block in that column is at y 3, so the cell below
  // it is 2.
  EXPECT_EQ(order.GetMinY(3, 9), 2);
}

TEST_F(AutoAirFile, AHullItemGoesAtItsStepOrTheNearestAcceptedCell) {
  Put(10, 10, 10, HULL);
  order.AddData(10, 10, 11, HULL, 0);
  order.AddData(10, 10, 10, HULL, 0);
  EXPECT_EQ(order.GetBlock(0, HULL), (Vec3Int{10, 10, 11}));
  // The step's cell is taken: one of its neighbours is.
  const Vec3Int moved = order.GetBlock(1, HULL);
  // A squared distance of 1 means one step along one axis. Which of the neighbours is taken is
  // left open.
  EXPECT_EQ((moved - Vec3Int{10, 10, 10}).sqrMagnitude(), 1);
  EXPECT_TRUE(order.CheckPos(moved.x, moved.y, moved.z));
  // Two steps were recorded, so 2 is the first index past the end; both ends of the range answer
  // with zero.
  EXPECT_EQ(order.GetBlock(2, HULL), Vec3Int::zero());  // num at the step count
  EXPECT_EQ(order.GetBlock(-1, HULL), Vec3Int::zero());
}

TEST_F(AutoAirFile, AnEngineGoesUnderTheStepAtTheDrawnIndex) {
  Put(14, 5, 14, HULL);
  for (int i = 0; i < 3; ++i) order.AddData(14, 5 + i, 14, HULL, 0);
  engine::globalRandom().force({2.0f});
  // The draw 2.0 picks step 2 at (14, 7, 14), though num is 0. Its column counts, not its height:
  // the lowest block there is the hull at y 5, so the engine goes to y 4.
  EXPECT_EQ(order.GetBlock(0, ENGINE), (Vec3Int{14, 4, 14}));
  // With three steps the last index is 2, so a draw of 3 finds no step and gives zero.
  engine::globalRandom().force({3.0f});  // no step 3
  EXPECT_EQ(order.GetBlock(0, ENGINE), Vec3Int::zero());
}

}  // namespace
