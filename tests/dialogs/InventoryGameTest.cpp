// The inventory in the composed game (the libraries registered and the "Game" scene woken as
// app/zrgame builds it), its server link on the test transport: a sale from the inventory
// window reaches the server as a wallet grant, and the server's "ok" empties the slot, which
// the inventory's periodic upload then reports.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/inventory/InventoryDlg.hpp"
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

constexpr int kHull = 3;  // a ship block that sells for 10
constexpr int kBomb = 63;

struct InventoryGame : ::testing::Test {
  InventoryGame() { shelltest::RegisterGameScene(h); }

  engine::test::Harness h{shelltest::AllTypes()};
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
};

TEST_F(InventoryGame, ASaleFromTheInventoryReachesTheWalletAndEmptiesTheSlotOnTheServersOk) {
  ASSERT_TRUE(h.rt.scenes().loadImmediately(ZRGameScene::kGameScene));
  h.step(2);
  ZRSocketManager* link = ZRSocketManager::Instance();
  ZRInvenManager* inven = ZRInvenManager::Instance();
  ZRCoinManager* wallet = ZRCoinManager::Instance();
  ZRArrayManager* data = ZRArrayManager::Instance();
  ZRHero* hero = ZRHero::Instance();
  ASSERT_TRUE(link != nullptr && inven != nullptr && wallet != nullptr && data != nullptr && hero != nullptr);
  link->SetTransport(wire);
  link->m_bLogined = true;
  hero->m_nID = 4242;  // the player's id, as the login gives it
  if (data->m_kGItemdata.size() <= kBomb) data->m_kGItemdata.resize(kBomb + 1);
  data->m_kGItemdata[kHull].type = "shipblock";
  data->m_kGItemdata[kHull].pricesell = 10;
  data->m_kGItemdata[kBomb].type = "폭탄";
  inven->AddItem(kHull, 4, 0);
  inven->AddItem(kBomb, 2, 0);

  // The window the scene placed under its UI root.
  ASSERT_NE(InventoryDlg::Instance(), nullptr);
  InventoryDlg& dlg = *InventoryDlg::Instance();
  dlg.Show(nullptr);
  ASSERT_TRUE(dlg.IsShow());
  dlg.OnAllCheck();  // the hull; never the bomb
  h.step(3);
  wire->sent.clear();
  dlg.OnBuyCheckItem();
  h.step(3);
  const std::vector<Json> grants = SentTo(*wire, "./file/UseCoin");
  ASSERT_EQ(grants.size(), 1u);
  EXPECT_EQ(grants[0]["IDX"], 4242);
  EXPECT_EQ(grants[0]["num1"], ZREnum::ToInt(ZREnum::COIN::GOLD));
  EXPECT_EQ(grants[0]["Coin1"], 40);
  EXPECT_EQ(inven->GetItemTotalCount(kHull), 4) << "kept until the server answers";

  wire->sent.clear();
  link->OnReceive(Frame(Json{{"Func", grants[0]["Func"]}, {"Result", "ok"}, {"Coins", Json::array({0, 40, 0, 0})}}));
  h.step(2);
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GOLD), 40);
  EXPECT_EQ(inven->GetItemTotalCount(kHull), 0);
  EXPECT_EQ(inven->GetItemTotalCount(kBomb), 2);

  // The inventory's upload takes the emptied slot to the server.
  h.stepSeconds(1.5f);
  const std::vector<Json> uploads = SentTo(*wire, "./file/UpdateInven");
  ASSERT_FALSE(uploads.empty());
  bool emptied = false;
  for (const Json& slot : uploads.back()["inven"]) emptied = emptied || (slot["Item"] == 0 && slot["Count"] == 0);
  EXPECT_TRUE(emptied) << uploads.back().dump();

  // A stage entry closes the window through the play page's slot.
  GamePlay::g_kServices.CloseInventory();
  EXPECT_FALSE(dlg.IsShow());
}

}  // namespace
