// What the value widgets read of the dialogs through their hooks: the reward badges, the daily
// shop, and the upgrade page's gold with its mission progress.
#include <gtest/gtest.h>

#include <memory>

#include "blockworld/register_types.hpp"
#include "dialogs/DayMissionDlg.hpp"
#include "dialogs/NewShopDlg.hpp"
#include "dialogs/UpgradeDlg.hpp"
#include "dialogs/ZRQuestManager.hpp"
#include "dialogs/register_types.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/register_types.hpp"
#include "ui/framework/BaseUI.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;

// Shared fixture: the tests ask the dialogs questions only through the BaseUI hooks in s, as the
// widgets do. h is declared before root, so the harness exists before the first scene object is
// created and outlives the reference to it.
class Badges : public ::testing::Test {
 protected:
  engine::test::Harness h{
      {{foundation::registerTypes, blockworld::registerTypes, world::registerTypes, dialogs::registerTypes}}};
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  const BaseUI::Services& s = BaseUI::g_kServices;
};

TEST_F(Badges, AbsentDialogsAnswerNothing) {
  // An absent dialog gives nullopt, which differs from the false that a present dialog gives when
  // it has nothing to show.
  EXPECT_EQ(BaseUI::Ask(s.IsQuestReward), std::nullopt);
  EXPECT_EQ(BaseUI::Ask(s.IsDayMissionReward), std::nullopt);
  EXPECT_EQ(BaseUI::Ask(s.IsTodayGoods), std::nullopt);
  EXPECT_EQ(BaseUI::Ask(s.GetUpgradeGold), std::nullopt);
  EXPECT_EQ(BaseUI::Ask(s.IsParmingEndShow), std::nullopt);
  EXPECT_EQ(BaseUI::Ask(s.IsAddBlock), std::nullopt);
}

TEST_F(Badges, QuestRewardWaitsForACompleteUnclaimedQuest) {
  auto& quests = SceneObject::create("ZRQuestManager", root.get())->addComponent<ZRQuestManager>();
  quests.Create();
  EXPECT_EQ(BaseUI::Ask(s.IsQuestReward), false);  // empty slots (id 0) never count
  auto quest = std::make_shared<ZRStruct::QUESTDATA>();
  quest->m_nID = 5;
  quest->m_nMaxCount = 10;
  quests.m_kQuestData[0] = quest;
  // Against a target of 10, a count of 9 is short, while 10 and the overshoot 12 are both ready. A
  // count of exactly MAXCOUNT stands for a reward already claimed, so the answer turns false
  // again.
  for (auto [count, expected] :
       {std::pair{9, false}, std::pair{10, true}, std::pair{12, true}, std::pair{ZRQuestManager::MAXCOUNT, false}}) {
    quest->m_nCount = count;
    EXPECT_EQ(BaseUI::Ask(s.IsQuestReward), expected) << count;
  }
}

TEST_F(Badges, DayMissionRewardOnlyForTheActiveKinds) {
  auto& missions = SceneObject::create("DayMissionDlg", root.get())->addComponent<DayMissionDlg>();
  EXPECT_EQ(BaseUI::Ask(s.IsDayMissionReward), false);  // no active kinds yet (-1)
  // Mission 3 is complete at 5 of 5, but until m_nNowMission names it the badge must stay off.
  missions.m_kMission[3].m_nMaxCount = 5;
  missions.m_kMission[3].m_nCount = 5;
  EXPECT_EQ(BaseUI::Ask(s.IsDayMissionReward), false);
  // 99 names no mission, so it must be skipped without hiding the valid kind 3 behind it.
  missions.m_nNowMission = {99, 3};
  EXPECT_EQ(BaseUI::Ask(s.IsDayMissionReward), true);
  missions.m_kMission[3].m_nReward = 1;
  EXPECT_EQ(BaseUI::Ask(s.IsDayMissionReward), false);
}

TEST_F(Badges, TodayGoodsWhileAnOfferIsUnbought) {
  auto& shop = SceneObject::create("NewShopDlg", root.get())->addComponent<NewShopDlg>();
  EXPECT_EQ(BaseUI::Ask(s.IsTodayGoods), false);
  // The other offers stay null, so the hook has to pass over empty entries to find this one.
  shop.m_kTodayShop[2] = std::make_shared<NewShopDlg::TODAYSHOP>();
  EXPECT_EQ(BaseUI::Ask(s.IsTodayGoods), true);
  shop.m_kTodayShop[2]->m_nUsed = 1;
  EXPECT_EQ(BaseUI::Ask(s.IsTodayGoods), false);
}

TEST_F(Badges, UpgradeGoldSpentCountsForTheGoldMission) {
  auto& missions = SceneObject::create("DayMissionDlg", root.get())->addComponent<DayMissionDlg>();
  missions.m_nNowMission = {ZREnum::ToInt(ZREnum::DAYMTYPE::GOLD), -1};
  missions.m_kMission[0].m_nMaxCount = 1000;
  auto& tables = SceneObject::create("ZRTableManager", root.get())->addComponent<ZRTableManager>();
  // Tab-separated price sheet: leaving level 0 costs 120, level 1 costs 300 and level 2 costs 100.
  // The table is stored under its upper-cased name.
  tables.m_mkTable[engine::text::toUpperAscii("무기업그레이드 - 시트1")].Load("key\t골드1\n0\t120\n1\t300\n2\t100");
  SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  UpgradeDlg& page = SceneObject::create("UpgradeDlg", root.get(), true)->addComponent<UpgradeDlg>();
  page.m_nGold(500);
  page.m_nGold(450);  // a balance set from outside is no spend of the page
  int level = 0;
  // level is passed by reference and raised by each purchase, so the second call pays the next
  // row: 450 - 120 - 300 leaves 30.
  ASSERT_TRUE(page.AddData_Damage(1, level));
  ASSERT_TRUE(page.AddData_Damage(1, level));
  EXPECT_EQ(level, 2);
  EXPECT_FALSE(page.AddData_Damage(1, level)) << "30 gold left for a price of 100";
  // Only the purchases count: 120 + 300 = 420. Had the drop from 500 to 450 counted as well, this
  // would be 470.
  EXPECT_EQ(missions.m_kMission[0].m_nCount, 420);
  EXPECT_EQ(BaseUI::Ask(s.GetUpgradeGold), 30);
}

}  // namespace
