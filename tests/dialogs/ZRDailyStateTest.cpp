// The dialogs' state behind the profile's login: quest progress, the daily shop and the daily
// missions, each stored and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "blockworld/register_types.hpp"
#include "dialogs/CoininfoDlg.hpp"
#include "dialogs/DayMissionDlg.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "dialogs/NewShopDlg.hpp"
#include "dialogs/ZRQuestManager.hpp"
#include "dialogs/register_types.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/object/ZRObject.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

// Joins cells with tabs and rows with line breaks, the form the tables load: {{"key", "Min"},
// {"1", "10"}} becomes "key\tMin\n1\t10".
std::string Sheet(std::initializer_list<std::vector<std::string>> lines) {
  std::string text;
  for (const auto& cells : lines) {
    // The break goes before each row once there is text, so the sheet neither starts nor ends with
    // an empty line.
    if (!text.empty()) text += '\n';
    for (std::size_t i = 0; i < cells.size(); ++i) text += (i > 0 ? "\t" : "") + cells[i];
  }
  return text;
}

// Fixture with the tables, item data, profile and hero that the dialogs read. The member
// initializers run before the constructor body, so h and root are ready there although they are
// declared further down. The plain pointers only borrow components and own nothing.
class Daily : public ::testing::Test {
 protected:
  Daily() {
    // g_bToday is static and outlives a test, so it is cleared here and again in the destructor;
    // otherwise the test that starts a new day could leak into the next one.
    ZRGlobal::g_bToday = false;
    tables = &SceneObject::create("ZRTableManager", root.get())->addComponent<ZRTableManager>();
    data = &SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
    profile = &SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
    hero = &SceneObject::create("Hero")->addComponent<ZRObject>();
    // The id becomes part of the preference key of the missions: "DayMission_N2" followed by 4242
    // gives the "DayMission_N24242" used below.
    hero->m_nID = 4242;
    profile->m_gHero = hero;
    // The list must be sized before the titles are written by index; the highest index used is 81.
    // Entries not listed keep an empty title.
    data->m_kGItemdata.resize(100);
    for (int item : {38, 39, 81, 63, 64, 65, 66, 67}) data->m_kGItemdata[static_cast<std::size_t>(item)].m_szTitle = "item" + std::to_string(item);
    // Offer number n reads the row with key n + 1: Create(0) takes "gift" with its coin type 3,
    // and Create(3) takes "bombs" with 1 and 2.
    Put("상점 - 일일상점", Sheet({{"key", "Help", "Min", "Max", "Price", "CoinType"},
                                 {"1", "gift", "1", "1", "0", "3"},
                                 {"2", "tickets", "10", "30", "300", "1"},
                                 {"3", "blocks", "1", "3", "500", "1"},
                                 {"4", "bombs", "1", "2", "5", "2"},
                                 {"5", "metal", "7", "8", "9", "5"},
                                 {"6", "jewels", "2", "3", "4", "2"}}));
    // Upgrade prices by level. The gold mission derives its target from them, so changing a number
    // here changes the expected 25,200 below.
    Put("무기업그레이드 - 시트1", Sheet({{"key", "골드1", "골드2", "골드3"}, {"0", "50", "40", "60"}, {"1", "70", "55", "85"}}));
  }
  ~Daily() override { ZRGlobal::g_bToday = false; }

  void Put(const std::string& name, const std::string& text) { tables->m_mkTable[engine::text::toUpperAscii(name)].Load(text); }
  // Sends a single weapon slot through the profile's own update, with speed and range left at
  // level 0. Shop ranges and the gold mission's target both depend on this level, so call it
  // before creating offers or resetting missions.
  void SetDamageLevel(int level) {
    const Json slots = Json::array({Json{{"Damage", level}, {"Speed", 0}, {"Range", 0}}});
    profile->UpdateWeaponSlot(&slots);
  }
  engine::platform::Preferences& Prefs() { return h.rt.preferences(); }

  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes, dialogs::registerTypes}}};
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRTableManager* tables = nullptr;
  ZRArrayManager* data = nullptr;
  ZRHeroManager* profile = nullptr;
  ZRObject* hero = nullptr;
};

// --- Quests ---------------------------------------------------------------------------------------

TEST_F(Daily, QuestProgressTakesElementIByQuestIdAndNeverElementZero) {
  auto& quests = SceneObject::create("ZRQuestManager", root.get())->addComponent<ZRQuestManager>();
  quests.Create();
  // Of the four rows only IDs 5 and 1 are kept: 0 marks an empty slot and 100 is out of range,
  // hence the count of 2. The ID column, not the key or row order, identifies a quest.
  Put("퀘스트 - 업적", Sheet({{"key", "ID", "title", "subtitle", "reward", "ItemID", "Count", "Icon"},
                              {"1", "5", "Five", "sub", "30", "106", "10", "i5"},
                              {"2", "1", "One", "sub", "10", "40", "3", "i1"},
                              {"3", "0", "Zero", "", "1", "1", "1", ""},
                              {"4", "100", "Hundred", "", "1", "1", "1", ""}}));
  ZRArrayManager::g_kServices.LoadQuestCSV();
  EXPECT_EQ(quests.m_nCount, 2);
  ASSERT_NE(quests.GetQuestByID(5), nullptr);
  EXPECT_EQ(quests.GetQuestByID(5)->m_nMaxCount, 10);
  EXPECT_EQ(quests.GetQuestByID(5)->m_nRewardCount, 30);
  EXPECT_EQ(quests.GetQuestByID(100), nullptr);

  // The index is the quest ID: element 1 gives quest 1 its 2, and element 5 gives quest 5 its 101.
  // The 77 at index 0 belongs to no quest, and the 9 at index 6 has no loaded quest to go to.
  const Json progress = Json::array({77, 2, 0, 0, 0, 101, 9});
  ZRHeroManager::g_kServices.ReceiveQuest(&progress);
  EXPECT_TRUE(quests.m_bReceive);
  EXPECT_EQ(quests.GetQuestByID(1)->m_nCount, 2);
  EXPECT_EQ(quests.GetQuestByID(5)->m_nCount, 101);
  // 101 marks the reward of quest 5 as already taken, whereas quest 1 with 2 of 3 is still open.
  EXPECT_EQ(quests.GetQuestByID(5)->m_nRewardEnd, 1);
  EXPECT_EQ(quests.GetQuestByID(1)->m_nRewardEnd, 0);

  // An object in place of the expected array must be ignored and leave the earlier progress as it
  // was.
  const Json broken = Json::object();
  quests.ReceiveData(&broken);
  EXPECT_EQ(quests.GetQuestByID(5)->m_nCount, 101);
}

// --- Daily shop -----------------------------------------------------------------------------------

TEST_F(Daily, ItemOffersFollowTheDamageLevelOfTheFirstWeaponSlot) {
  struct Case {
    int level;
    int min;
    int max;
  };
  // The pairs 15/16 and 119/120 pin both sides of a step: level 15 still gets 4 to 10, level 16
  // already gets 20 to 80.
  for (const Case& c : {Case{0, 4, 10}, Case{15, 4, 10}, Case{16, 20, 80}, Case{39, 20, 80}, Case{55, 80, 150},
                        Case{79, 150, 200}, Case{119, 200, 300}, Case{120, 300, 400}}) {
    SCOPED_TRACE(c.level);
    SetDamageLevel(c.level);
    // These three offers take their range from the weapon level and ignore the Min and Max of
    // their sheet rows.
    for (int num : {2, 4, 5}) {
      NewShopDlg::TODAYSHOP offer;
      // The second argument is a percentage of the maximum that is added to the minimum: at level
      // 0, 10 * 50 / 100 + 4 = 9. The count may therefore exceed the maximum, as with 150 / 2 + 80
      // = 155.
      offer.Create(num, 50);
      EXPECT_EQ(offer.m_nMin, c.min);
      EXPECT_EQ(offer.m_nMax, c.max);
      EXPECT_EQ(offer.m_nCount, c.max / 2 + c.min);
    }
    // Currencies and bombs keep their sheet row.
    NewShopDlg::TODAYSHOP bombs;
    bombs.Create(3, 99);
    EXPECT_EQ(bombs.m_nMin, 1);
    EXPECT_EQ(bombs.m_nMax, 2);
    // Which bomb is offered is left to chance, so only the range 63 to 67 can be checked; the
    // title has to match whichever item was picked.
    EXPECT_GE(bombs.m_nItem, 63);
    EXPECT_LE(bombs.m_nItem, 67);
    EXPECT_EQ(bombs.m_szTitle, "item" + std::to_string(bombs.m_nItem));
  }
  NewShopDlg::TODAYSHOP gold;
  // A roll of 0 leaves just the minimum, here 1. Gold has item 0, which has no title in the item
  // data, so its name must come from elsewhere.
  gold.Create(0, 0);
  EXPECT_EQ(gold.m_nItem, 0);
  EXPECT_EQ(gold.m_szTitle, "골드");
  EXPECT_EQ(gold.m_nCoinType, 3);
  EXPECT_EQ(gold.m_nCount, 1);
}

TEST_F(Daily, TheStoredDailyShopReadsBackTheSameOffers) {
  auto& shop = SceneObject::create("NewShopDlg")->addComponent<NewShopDlg>();
  EXPECT_FALSE(shop.Load());
  shop.ResetToday();
  // Marked as bought before saving, so that the reload shows the flag is stored and not reset to
  // 0.
  shop.m_kTodayShop[4]->m_nUsed = 1;
  shop.Save();

  // A second component shares no offers with the first, so whatever it holds after Load came from
  // the preferences.
  auto& again = SceneObject::create("NewShopDlg2")->addComponent<NewShopDlg>();
  ASSERT_TRUE(again.Load());
  for (int i = 0; i < NewShopDlg::TODAYCOUNT; ++i) {
    SCOPED_TRACE(i);
    const NewShopDlg::TODAYSHOP& a = *shop.m_kTodayShop[static_cast<std::size_t>(i)];
    ASSERT_NE(again.m_kTodayShop[static_cast<std::size_t>(i)], nullptr);
    const NewShopDlg::TODAYSHOP& b = *again.m_kTodayShop[static_cast<std::size_t>(i)];
    EXPECT_EQ(b.m_szTitle, a.m_szTitle);
    EXPECT_EQ(b.m_nCount, a.m_nCount);
    EXPECT_EQ(b.m_nPrice, a.m_nPrice);
    EXPECT_EQ(b.m_nItem, a.m_nItem);
    EXPECT_EQ(b.m_nUsed, a.m_nUsed);
    EXPECT_EQ(b.m_szHelp, a.m_szHelp);
    EXPECT_EQ(b.m_nCoinType, a.m_nCoinType);
    EXPECT_GE(a.m_nCount, a.m_nMin);
    // The roll goes up to 99 percent, so the upper bound is the minimum plus 99 percent of the
    // maximum, not the maximum itself.
    EXPECT_LE(a.m_nCount, a.m_nMin + a.m_nMax * 99 / 100);
  }
  EXPECT_EQ(again.m_kTodayShop[4]->m_nUsed, 1);

  // JSON cut off in the middle must make Load report failure instead of throwing.
  Prefs().setString("TodayShop2", "{\"Array\": [");
  auto& broken = SceneObject::create("NewShopDlg3")->addComponent<NewShopDlg>();
  EXPECT_FALSE(broken.Load());
}

// --- Daily missions -------------------------------------------------------------------------------

TEST_F(Daily, TheDaysMissionsAreAnOrderOfTheSevenKindsWithTheFirstTwoActive) {
  auto& missions = SceneObject::create("DayMissionDlg")->addComponent<DayMissionDlg>();
  EXPECT_FALSE(missions.Load());
  // The level has to be set before ResetData, because the gold target is computed from the upgrade
  // prices at that moment.
  SetDamageLevel(1);
  missions.ResetData();

  // A copy, since it is sorted below while m_kResult must keep its rolled order for the comparison
  // after the reload.
  std::vector<int> order = missions.m_kResult;
  ASSERT_EQ(order.size(), 7u);
  EXPECT_EQ(missions.m_nNowMission[0], order[0]);
  EXPECT_EQ(missions.m_nNowMission[1], order[1]);
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

  // Gold: slot 1 at damage level 1, the other slots and slot 0 at level 0.
  const std::vector<int> targets{(1000 + 150 * 9 + 70 + 60 + 40) * 10, 100000, 1, 4, 2, 5, 4};
  for (int i = 0; i < DayMissionDlg::COUNT; ++i) EXPECT_EQ(missions.m_kMission[static_cast<std::size_t>(i)].m_nMaxCount, targets[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(missions.m_kMission[0].m_szTitle, "골드25,200소진하기");
  EXPECT_EQ(missions.m_kMission[1].m_szTitle, "블록100,000개 획득하기");
  EXPECT_EQ(missions.m_kMission[4].m_szTitle, "1:1대전 2승 하기");
  // ResetData has already stored the new missions by itself; no Save was called yet.
  EXPECT_FALSE(Prefs().getString("DayMission_N24242").empty());

  missions.m_kMission[3].m_nCount = 2;
  missions.m_kMission[3].m_nReward = 1;
  missions.Save();
  auto& again = SceneObject::create("DayMissionDlg2")->addComponent<DayMissionDlg>();
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.m_nNowMission, missions.m_nNowMission);
  EXPECT_EQ(again.m_kResult, missions.m_kResult);
  EXPECT_EQ(again.m_kMission[3].m_nCount, 2);
  EXPECT_EQ(again.m_kMission[3].m_nReward, 1);
  EXPECT_EQ(again.m_kMission[0].m_szTitle, missions.m_kMission[0].m_szTitle);
  // A second load does not double the order.
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.m_kResult.size(), 7u);
}

TEST_F(Daily, StoredMissionKindsOutsideTheSevenLeaveTheirRowEmpty) {
  Json seven = Json::array();
  // MaxCount differs per entry, so the 12 checked below proves that entry 2 landed in row 2, even
  // though each Type is 0.
  for (int i = 0; i < 7; ++i) seven.push_back(Json{{"Type", 0}, {"MaxCount", 10 + i}, {"Count", 0}, {"Reward", 0}});
  Prefs().setString("DayMission_N24242",
                    Json{{"NowMission", {9, 2}}, {"Mission", seven}, {"Result", {1, 40, 2}}}.dump());
  auto& missions = SceneObject::create("DayMissionDlg")->addComponent<DayMissionDlg>();
  ASSERT_TRUE(missions.Load());
  EXPECT_EQ(missions.m_nNowMission, (std::array<std::int32_t, 2>{-1, 2}));
  EXPECT_EQ(missions.m_kResult, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(missions.m_kMission[2].m_nMaxCount, 12);

  Prefs().setString("DayMission_N24242", "not json");
  // A failed load must not touch what the previous one set, so the active kinds stay {-1, 2}.
  EXPECT_FALSE(missions.Load());
  EXPECT_EQ(missions.m_nNowMission, (std::array<std::int32_t, 2>{-1, 2}));
}

// --- The day start of the profile -----------------------------------------------------------------

TEST_F(Daily, TheFirstStartRollsTheShopAndMissionsAndALaterOneLoadsThem) {
  auto& shop = SceneObject::create("NewShopDlg")->addComponent<NewShopDlg>();
  auto& missions = SceneObject::create("DayMissionDlg")->addComponent<DayMissionDlg>();
  profile->TodayWork();  // nothing stored: both are made
  ASSERT_NE(shop.m_kTodayShop[0], nullptr);
  // The stored texts serve as a fingerprint: a second roll would save new offers, and the
  // comparison after the next TodayWork would show it.
  const std::string storedShop = Prefs().getString("TodayShop2");
  const std::string storedMissions = Prefs().getString("DayMission_N24242");
  EXPECT_FALSE(storedShop.empty());
  EXPECT_FALSE(storedMissions.empty());
  const std::vector<std::int32_t> order = missions.m_kResult;

  profile->TodayWork();  // loaded, not rolled again
  EXPECT_EQ(Prefs().getString("TodayShop2"), storedShop);
  EXPECT_EQ(missions.m_kResult, order);

  ZRGlobal::g_bToday = true;  // a new day
  // The used flag is saved as 1 on purpose. If TodayWork merely loaded the shop, the flag would
  // come back as 1; the 0 below shows that new offers replaced the stored ones despite valid data.
  shop.m_kTodayShop[0]->m_nUsed = 1;
  shop.Save();
  profile->TodayWork();
  EXPECT_EQ(shop.m_kTodayShop[0]->m_nUsed, 0);
}

}  // namespace

namespace {

TEST_F(Daily, MissionProgressGrowsActiveKindsByTheAmountsSizeUpToTheTarget) {
  auto& missions = SceneObject::create("DayMissionDlg")->addComponent<DayMissionDlg>();
  // Only kinds 0 and 3 are active. Kind 5 gets a target as well, so that its count staying at 0 is
  // due to being inactive and not to a missing target.
  missions.m_nNowMission = {0, 3};
  missions.m_kMission[0].m_nMaxCount = 100;
  missions.m_kMission[3].m_nMaxCount = 4;
  missions.m_kMission[5].m_nMaxCount = 5;
  missions.CheckUpdate(0, -30);  // a gold spend comes negative
  missions.CheckUpdate(3, 3);
  // 3 + 3 would be 6, but progress stops at the target of 4.
  missions.CheckUpdate(3, 3);
  missions.CheckUpdate(5, 1);  // not active
  missions.CheckUpdate(9, 1);  // no such kind
  EXPECT_EQ(missions.m_kMission[0].m_nCount, 30);
  EXPECT_EQ(missions.m_kMission[3].m_nCount, 4);
  EXPECT_EQ(missions.m_kMission[5].m_nCount, 0);
  // LIKE counts whenever the player likes more than 20 players.
  for (int i = 0; i < 21; ++i) profile->m_kLikeUser.push_back(i + 1);
  missions.CheckUpdate(5, 1);
  EXPECT_EQ(missions.m_kMission[5].m_nCount, 1);
  // The socket manager's spends and likes reach the page.
  ASSERT_TRUE(ZRSocketManager::g_kServices.CheckUpdate);
  // Again the size of the amount counts: 30 + 5 = 35.
  ZRSocketManager::g_kServices.CheckUpdate(0, -5);
  EXPECT_EQ(missions.m_kMission[0].m_nCount, 35);
}

TEST_F(Daily, TheCurrencyBarPulsesOnlyTheIconsWhoseBalanceChanged) {
  auto& wallet = SceneObject::create("ZRCoinManager", root.get())->addComponent<ZRCoinManager>();
  auto& bar = SceneObject::create("CoininfoDlg")->addComponent<CoininfoDlg>();
  // Icon i belongs to element i of the balance array, so the change at index 1 below may move only
  // icon 1.
  for (std::size_t i = 0; i < 3; ++i) bar.m_gCoin[i] = SceneObject::create("icon" + std::to_string(i));
  const Json first = Json::array({1, 100, 10});
  // The bar is not called directly: setting the wallet has to reach it. The first data only fills
  // in the balances, because there is no earlier value to compare with.
  wallet.SetData(&first);
  EXPECT_TRUE(bar.m_bOnce);
  EXPECT_EQ(bar.m_nCoin[1], 100);
  h.step(6);
  for (const auto& icon : bar.m_gCoin) EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1.0f) << "the first update pulses nothing";

  // Only the middle balance differs, 100 to 150; the equal values at 0 and 2 must not start a
  // pulse.
  const Json second = Json::array({1, 150, 10});
  wallet.SetData(&second);
  h.step(6);  // 0.1 s into the 0.2 s pulse
  EXPECT_GT(bar.m_gCoin[1]->transform().localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(bar.m_gCoin[0]->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(bar.m_gCoin[2]->transform().localScale().x, 1.0f);
  // One second is far beyond the end of the pulse, so the icon must be back at its normal size.
  // The small tolerance allows for rounding in the animated scale.
  h.stepSeconds(1.0f);
  EXPECT_NEAR(bar.m_gCoin[1]->transform().localScale().x, 1.0f, 1e-4);
  EXPECT_EQ(bar.m_nCoin[1], 150);
}

}  // namespace
