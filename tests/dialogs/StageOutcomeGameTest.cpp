// The won stage's result in the composed game (the libraries registered and the "Game" scene
// woken as app/zrgame builds it), its server link on the test transport: the play page's slot
// opens the result window, whose gold grant reaches the server; the server's "ok" fills the
// wallet and adds the bomb, and the window's close reports quest 1.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/StageResultDlg.hpp"
#include "dialogs/ZRQuestManager.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/ZRGameScene.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tests/shell/ComposedGame.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::Json;
using engine::SceneObject;

// Set as the planet's gold, then expected unchanged in the grant sent and in the wallet after the
// reply.
constexpr int kGold = 300;

// The constructor stands above the members but may use h, as members are initialised before its
// body runs. The transport is shared with the link, so the test can still read what was sent.
struct OutcomeGame : ::testing::Test {
  OutcomeGame() { shelltest::RegisterGameScene(h); }

  engine::test::Harness h{shelltest::AllTypes()};
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
};

TEST_F(OutcomeGame, AWonStagesRewardReachesTheServerAndItsOkFillsTheWalletAndTheInventory) {
  ASSERT_TRUE(h.rt.scenes().loadImmediately(ZRGameScene::kGameScene));
  h.step(2);
  ZRSocketManager* link = ZRSocketManager::Instance();
  ZRInvenManager* inven = ZRInvenManager::Instance();
  ZRCoinManager* wallet = ZRCoinManager::Instance();
  ZRArrayManager* data = ZRArrayManager::Instance();
  ZRHeroManager* profile = ZRHeroManager::Instance();
  ZRQuestManager* quests = ZRQuestManager::Instance();
  ZRHero* hero = ZRHero::Instance();
  ASSERT_TRUE(link && inven && wallet && data && profile && quests && hero);
  // The transport and the login flag are set by hand, without a login exchange, and before the
  // result window opens, so that its grant goes out on the test transport.
  link->SetTransport(wire);
  link->m_bLogined = true;
  hero->m_nID = 4242;
  // Tables are enlarged only when too short, which keeps loaded rows. The values form a chain: the
  // profile is at stage 1, stage row 0 names planet 1, and planet row 0 holds the 300 gold the
  // grant must carry.
  if (data->m_kStageDataList.empty()) data->m_kStageDataList.resize(1);
  data->m_kStageDataList[0].m_nStage = 1;
  data->m_kStageDataList[0].m_nPlanetID = 1;
  if (data->m_kPlanetDataList.empty()) data->m_kPlanetDataList.resize(1);
  data->m_kPlanetDataList[0].m_nGold = kGold;
  // Index 67 is the highest one written below, hence a size of 68. Resizing without the test would
  // cut a longer table.
  if (data->m_kGItemdata.size() < 68) data->m_kGItemdata.resize(68);
  for (int bomb = 63; bomb <= 67; ++bomb) data->m_kGItemdata[bomb].type = "폭탄";
  profile->m_nStageNumber = 1;
  std::shared_ptr<ZRStruct::QUESTDATA> quest = quests->GetQuestByID(1);
  // Without a quest numbered 1, the first quest is renumbered to stand in for it.
  if (quest == nullptr) {
    quest = quests->GetQuest(0);
    ASSERT_NE(quest, nullptr);
    quest->m_nID = 1;
  }
  // Starting at 0 of 100, one won stage brings the count to 1, well short of the maximum.
  quest->m_nMaxCount = 100;
  quest->m_nCount = 0;

  // The window the scene placed under its UI root.
  ASSERT_NE(StageResultDlg::Instance(), nullptr);
  StageResultDlg& dlg = *StageResultDlg::Instance();
  int nexts = 0;
  // Opened through the service table and not by calling the window, so the wiring between play
  // page and window is tested too.
  GamePlay::g_kServices.ShowStageResult([] {}, [&] { ++nexts; });
  ASSERT_TRUE(dlg.IsShow());
  const int bomb = dlg.m_nBombItem();
  h.step(3);
  const std::vector<Json> grants = SentTo(*wire, "./file/UseCoin");
  ASSERT_EQ(grants.size(), 1u);
  EXPECT_EQ(grants[0]["IDX"], 4242);
  EXPECT_EQ(grants[0]["num1"], ZREnum::ToInt(ZREnum::COIN::GOLD));
  EXPECT_EQ(grants[0]["Coin1"], kGold);
  // The bomb must not be in the inventory yet: sending the grant is not enough, the server's "ok"
  // has to arrive first.
  EXPECT_EQ(inven->GetItemTotalCount(bomb), 0);

  wire->sent.clear();
  // The reply repeats the Func of the captured grant. The 300 stands at index 1 of Coins and must
  // appear as gold in the wallet.
  link->OnReceive(Frame(Json{{"Func", grants[0]["Func"]}, {"Result", "ok"}, {"Coins", Json::array({0, kGold, 0, 0})}}));
  h.step(2);
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GOLD), kGold);
  EXPECT_EQ(inven->GetItemTotalCount(bomb), 1);

  // Moving on runs the second action given above, once, and sends the quest report with a count of
  // 1.
  dlg.OnNextStage();
  h.step(3);
  EXPECT_EQ(nexts, 1);
  const std::vector<Json> reports = SentTo(*wire, "./file/Quest");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["Select"], 1);
  EXPECT_EQ(reports[0]["Count"], 1);
}

}  // namespace
