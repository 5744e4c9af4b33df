// A store purchase and a rewarded advert in a logged-in session against the loopback game
// server over real TCP on 127.0.0.1: the connection closes for the store or the advert, and
// the server receives the purchase record and the advert log on the reopened connection.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "LoopbackShell.hpp"
#include "net/services/ZRADManager.hpp"
#include "net/services/ZRCashManager.hpp"

namespace {

using namespace shelltest;

struct StoreSession : LoopbackShell {
  StoreSession() : LoopbackShell(Json{{"AdGameId", "ads-1"}}) {}
};

TEST_F(StoreSession, ThePurchaseRecordAndTheAdvertLogReachTheServerOverTheReopenedConnection) {
  ASSERT_TRUE(servers);
  Build();
  ZRCashManager& cash = SceneObject::create("ZRCashManager", root.get())->addComponent<ZRCashManager>();
  ZRADManager& ads = SceneObject::create("ZRADManager", root.get())->addComponent<ZRADManager>();
  ASSERT_TRUE(StepUntil([&] { return link->m_bLogined && ZRCashManager::IsInitialized(); }));
  const std::optional<int> id = servers->game().accountId(ZRPrefsManager::Instance()->GetName());
  ASSERT_TRUE(id);

  int results = 0;
  cash.BuyProductID("tier3", [&](bool ok) {
    EXPECT_TRUE(ok);
    EXPECT_TRUE(link->m_bLogined);
    ++results;
  });
  EXPECT_FALSE(link->m_bLogined);
  ASSERT_TRUE(StepUntil([&] { return results == 1; }));
  ASSERT_TRUE(StepUntil([&] { return servers->game().storeRecords().size() == 1; }));
  EXPECT_EQ(servers->game().storeRecords()[0], (Json{{"File", "UseShop"}, {"User", *id}, {"ShopID", "tier3"}}));

  int rewards = 0;
  ads.RewardShow([&] { ++rewards; });
  ASSERT_TRUE(StepUntil([&] { return rewards == 1; }));
  ASSERT_TRUE(StepUntil([&] { return servers->game().storeRecords().size() == 2; }));
  EXPECT_EQ(servers->game().storeRecords()[1]["File"], "UseADLog");
  EXPECT_EQ(results, 1);
  EXPECT_EQ(servers->game().connectionCount(), 3u);
}

}  // namespace
