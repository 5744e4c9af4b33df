// The in-stage helps in the composed game (the libraries registered and the "Game" scene woken
// as app/zrgame builds it), its server link on the test transport: the automatic-mining
// question starts the page's automatic mining, whose overlay sells a blast step, and the purchase
// box sells invincibility; each spend reaches the server and its "ok" fills the wallet before
// the help takes effect.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/AskAutoParmingDlg.hpp"
#include "dialogs/GardDlg.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/AskBuydlg.hpp"
#include "shell/GamePlay.hpp"
#include "shell/ZRGameScene.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tests/shell/ComposedGame.hpp"
#include "ui/framework/BaseUI.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::Json;
using engine::SceneObject;

struct HelpsGame : ::testing::Test {
  HelpsGame() { shelltest::RegisterGameScene(h); }
  ~HelpsGame() override {
    ZRGlobal::g_nBombMul = 1;
    BaseUI::g_kOpenList.clear();
  }

  engine::test::Harness h{shelltest::AllTypes()};
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();

  std::vector<Json> Spends() {
    h.step(3);
    std::vector<Json> got = SentTo(*wire, "./file/UseCoin");
    wire->sent.clear();
    return got;
  }
};

TEST_F(HelpsGame, ABlastStepAndInvincibilityReachTheServerAndTakeEffectOnItsOk) {
  ASSERT_TRUE(h.rt.scenes().loadImmediately(ZRGameScene::kGameScene));
  h.step(2);
  ZRSocketManager* link = ZRSocketManager::Instance();
  ZRCoinManager* wallet = ZRCoinManager::Instance();
  ZRDebugManager* debug = ZRDebugManager::Instance();
  ZRHero* hero = ZRHero::Instance();
  GamePlay* page = GamePlay::Instance();
  ASSERT_TRUE(link && wallet && debug && hero && page);
  link->SetTransport(wire);
  link->m_bLogined = true;
  hero->m_nID = 4242;
  const Json coins = Json::array({5, 0, 0, 0});
  wallet->SetData(&coins);

  // The windows the scene placed under its UI root.
  ASSERT_NE(AskAutoParmingDlg::Instance(), nullptr);
  ASSERT_NE(GardDlg::Instance(), nullptr);
  ASSERT_NE(AskBuydlg::Instance(), nullptr);
  AskAutoParmingDlg& ask = *AskAutoParmingDlg::Instance();
  GardDlg& gard = *GardDlg::Instance();
  AskBuydlg& box = *AskBuydlg::Instance();

  page->m_nWType = GamePlay::WTYPE::PARMING;
  ask.Open();
  ask.OnAuto();
  EXPECT_FALSE(ask.IsShow());
  EXPECT_TRUE(page->m_bAutoPlay);
  ASSERT_TRUE(gard.IsShow());
  EXPECT_EQ(gard.m_szMessage, "자동 블록 캐기를 종료하시겠습니까?");

  gard.OnBomb();
  std::vector<Json> spends = Spends();
  ASSERT_EQ(spends.size(), 1u);
  EXPECT_EQ(spends[0]["IDX"], 4242);
  EXPECT_EQ(spends[0]["num1"], ZREnum::ToInt(ZREnum::COIN::TICKET));
  EXPECT_EQ(spends[0]["Coin1"], -1);
  EXPECT_EQ(ZRGlobal::g_nBombMul, 1);
  link->OnReceive(Frame(Json{{"Func", spends[0]["Func"]}, {"Result", "ok"}, {"Coins", Json::array({4, 0, 0, 0})}}));
  h.step(2);
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::TICKET), 4);
  EXPECT_EQ(ZRGlobal::g_nBombMul, 2);

  page->OnMusuk();
  ASSERT_TRUE(box.IsShow());
  box.OnADBuy();
  spends = Spends();
  ASSERT_EQ(spends.size(), 1u);
  EXPECT_EQ(spends[0]["Coin1"], -1);
  EXPECT_FALSE(debug->m_bMusuk);
  link->OnReceive(Frame(Json{{"Func", spends[0]["Func"]}, {"Result", "ok"}, {"Coins", Json::array({3, 0, 0, 0})}}));
  h.step(2);
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::TICKET), 3);
  EXPECT_TRUE(debug->m_bMusuk);

  // The stage's end closes the overlay without running its exit again.
  page->OnReleaseAuto();
  GamePlay::g_kServices.CloseGard();
  EXPECT_FALSE(gard.IsShow());
}

}  // namespace
