// Remote players made by the registry and filled from the server's record of the player.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_object.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "tests/net/UserFixture.hpp"

namespace {

using engine::Json;
using engine::Vec3;
using shiptest::HULL;

// Feeds server records to ships made by MakeUser and checks which values the ship takes and which
// it keeps. A ship starts with position, yaw and HP from the maker; ReceiveUserData then
// overwrites what the record validly carries and starts the build of the hull, which needs some
// frames before IsReceiveEndTask turns true. Later tests cover the weapon slots and the registry's
// own rules for replacing, closing and counting ships.
struct Records : usertest::Users {
  ZRUser& Made(int nID) {
    ZRUser* u = users->MakeUser(nID, {10, 20, 30}, 90.0f, 400, 100);
    EXPECT_NE(u, nullptr);
    return *u;
  }
};

TEST_F(Records, ARecordBuildsTheRegisteredShipWithItsValues) {
  ZRUser& u = Made(20);
  EXPECT_EQ(users->GetUser(20), &u);
  EXPECT_EQ(u.GetPosition(), (Vec3{10, 20, 30}));
  EXPECT_FALSE(u.IsReceiveEndTask());
  u.ReceiveUserData(Record(20));
  // The ship is not finished when ReceiveUserData returns, so the frames must pass before the
  // block count and load state are read.
  h.step(4);
  EXPECT_TRUE(u.IsReceiveEndTask());
  EXPECT_TRUE(u.IsLoad());
  EXPECT_EQ(u.object().name(), "Pilot");
  EXPECT_EQ(u.GetBlockCount(), 1);
  EXPECT_EQ(u.m_nGrade, 3);
  EXPECT_EQ(u.m_nRankPoint, 40);
  EXPECT_EQ(u.m_nRanking, 12);
  EXPECT_EQ(u.m_nDamage, 9);
  EXPECT_EQ(u.m_nHP, 500);
  EXPECT_EQ(u.m_nNHP, 100);
  // The announced HP set the stats over the hull's own.
  EXPECT_EQ(u.GetMaxHP(), 500);
  // 100 current HP of 500 maximum gives 0.2.
  EXPECT_FLOAT_EQ(u.GetHpRate(), 0.2f);

  // Values the record lacks, or carries as no whole number, keep the ship's own.
  ZRUser& v = Made(27);
  // MaxHP is missing, so the 400 given to MakeUser stays. Grade is text and keeps 1; Damage 1e12
  // does not fit a 32-bit integer and keeps 0.
  Json partial = Record(27);
  partial.erase("MaxHP");
  partial["Grade"] = "3";
  partial["Damage"] = 1e12;
  v.ReceiveUserData(partial);
  EXPECT_EQ(v.m_nHP, 400);
  EXPECT_EQ(v.m_nGrade, 1);
  EXPECT_EQ(v.m_nDamage, 0);
}

TEST_F(Records, ARecordWithoutAUsableShipGivesTheStarterShip) {
  struct Case {
    const char* what;
    Json record;
  };
  Json noBlock = Record(21);
  noBlock.erase("BlockData");
  Json nine = Record(21);
  nine["BlockData"] = Json::binary(std::vector<std::uint8_t>(9, 1));
  Json garbage = Record(21);
  garbage["BlockData"] = Json::binary(std::vector<std::uint8_t>(40, 0xEE));
  Json failed = Json{{"Result", "fail"}};
  for (const Case& c : {Case{"9 bytes", nine}, Case{"no BlockData", noBlock}, Case{"bytes that are no document", garbage},
                        Case{"a failed record", failed}}) {
    // Each case gets a new ship under id 21, so blocks from the case before cannot count.
    ZRUser& u = Made(21);
    u.ReceiveUserData(c.record);
    h.step(4);
    EXPECT_TRUE(u.IsReceiveEndTask()) << c.what;
    // Three blocks mark the starter ship; the fixture's valid record builds a ship of one block.
    EXPECT_EQ(u.GetBlockCount(), 3) << c.what;
  }
}

TEST_F(Records, LastRankZeroDrawsARankingFrom100To299) {
  for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    // A fixed seed makes each draw repeatable, and the failure text names the seed that left the
    // range.
    ZRVexalLib::ZRLib::RandomInit(seed);
    ZRUser& u = Made(22);
    Json r = Record(22);
    r["LastRank"] = 0;
    u.ReceiveUserData(r);
    EXPECT_GE(u.m_nRanking, 100) << seed;
    EXPECT_LE(u.m_nRanking, 299) << seed;
  }
}

TEST_F(Records, ARecordWithoutANameOrForAnUnregisteredIdIsIgnored) {
  ZRUser& u = Made(23);
  Json noName = Record(23);
  noName.erase("Name");
  // Three refusals in a row: a record without a name, one for id 24 while this ship is 23, and an
  // array where an object is expected. None may start the build, so the ship keeps no blocks and
  // grade 1.
  u.ReceiveUserData(noName);
  u.ReceiveUserData(Record(24));
  u.ReceiveUserData(Json::array());
  h.step(4);
  EXPECT_FALSE(u.IsReceiveEndTask());
  EXPECT_EQ(u.GetBlockCount(), 0);
  EXPECT_EQ(u.m_nGrade, 1);
}

TEST_F(Records, WeaponSlotsReadTheirLevelsAndBadEntriesReadZero) {
  ZRUser& u = Made(25);
  // Slots are numbered from 1 in the getters. The second entry is no object and reads zero
  // throughout; in the third the text "9" and the fraction 1.5 read zero while the valid Range 1
  // is kept.
  u.UpdateWeaponSlot(Json::array({Json{{"Damage", 2}, {"Speed", 3}, {"Range", 4}}, 5,
                                  Json{{"Damage", "9"}, {"Speed", 1.5}, {"Range", 1}}}));
  ASSERT_EQ(u.m_kWeaponSlot.size(), 3u);
  EXPECT_EQ(u.GetWeaponDamageLevel(1), 2);
  EXPECT_EQ(u.GetWeaponSpeedLevel(1), 3);
  EXPECT_EQ(u.GetWeaponRangeLevel(1), 4);
  EXPECT_EQ(u.GetWeaponDamageLevel(2), 0);
  EXPECT_EQ(u.GetWeaponDamageLevel(3), 0);
  EXPECT_EQ(u.GetWeaponSpeedLevel(3), 0);
  EXPECT_EQ(u.GetWeaponRangeLevel(3), 1);
  // Slots 0 and 4 lie outside the three that exist and read level 0.
  EXPECT_EQ(u.GetWeaponDamageLevel(0), 0);
  EXPECT_EQ(u.GetWeaponDamageLevel(4), 0);
  // An update replaces the whole list: two empty entries leave two slots, not five.
  u.UpdateWeaponSlot(Json::array({Json::object(), Json::object()}));
  EXPECT_EQ(u.m_kWeaponSlot.size(), 2u);
  Json many = Json::array();
  // The list length comes from the server, so it is capped at kMaxWeaponSlots however many entries
  // arrive.
  for (int i = 0; i < 1000; ++i) many.push_back(Json{{"Damage", 1}});
  u.UpdateWeaponSlot(many);
  EXPECT_EQ(u.m_kWeaponSlot.size(), ZRUser::kMaxWeaponSlots);
}

TEST_F(Records, TheMakersReplaceARegisteredShipAndMakeNothingForIdZeroOrTheOwnId) {
  ZRUser& first = Made(26);
  engine::Ref<engine::SceneObject> old(&first.object());
  ZRUser& second = Made(26);
  EXPECT_NE(&first, &second);
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_EQ(users->GetUser(26), &second);
  EXPECT_EQ(second.object().parent(), &users->object());
  EXPECT_EQ(users->MakeUser(0, {}, 0, 1, 1), nullptr);
  EXPECT_EQ(users->MakeUser(kOwnID, {}, 0, 1, 1), nullptr);
  EXPECT_EQ(users->GetUser(kOwnID), hero);
  // Only ship 26 is in the list. The own ship is found by GetUser without being stored there.
  EXPECT_EQ(users->m_kList.size(), 1u);
}

TEST_F(Records, CloseUserAndClearEmptyTheRegistryAndTheQueriesCountRestingShips) {
  ZRUser& a = Made(30);
  ZRUser& b = Made(31);
  ZRUser& c = Made(32);
  // The two resting states differ: only one of the two ships enters the count, yet both can be
  // found as the nearest.
  b.SetRest(1);
  b.SetPos({100, 0, 0});
  c.SetRest(2);
  c.SetPos({50, 0, 0});
  EXPECT_TRUE(users->IsUser());
  EXPECT_EQ(users->GetRestUserCount(), 1);
  EXPECT_EQ(users->GetNearRestUser({90, 0, 0}), &b);
  // Ship a, at (10, 20, 30), is only about 37 units from the origin but does not rest, so it is
  // passed over for c at 50.
  EXPECT_EQ(users->GetNearRestUser({0, 0, 0}), &c);
  engine::Ref<engine::SceneObject> ao(&a.object());
  users->CloseUser(30);
  // Closing an id that is not registered does nothing.
  users->CloseUser(99);
  EXPECT_EQ(ao.get(), nullptr);
  EXPECT_EQ(users->GetUser(30), nullptr);
  engine::Ref<engine::SceneObject> bo(&b.object());
  users->Clear();
  EXPECT_EQ(bo.get(), nullptr);
  EXPECT_TRUE(users->m_kList.empty());
  EXPECT_FALSE(users->IsUser());
  EXPECT_EQ(users->GetNearRestUser({0, 0, 0}), nullptr);
}

}  // namespace
