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

#include "ShellFixture.hpp"
#include "net/services/ZRADManager.hpp"
#include "net/services/ZRCashManager.hpp"
#include "tests/support/loopback/loopback_servers.hpp"

namespace {

using namespace shelltest;
namespace lb = testsupport::loopback;

struct StoreSession : Shell {
  std::unique_ptr<lb::LoopbackServers> servers;

  StoreSession() {
    fakeNetwork = false;
    ZRSocketManager::g_MakeClient = nullptr;  // the real client
    std::string error;
    servers = lb::LoopbackServers::create(lb::LoopbackOptions{}, error);
    EXPECT_TRUE(servers) << error;
    if (!servers) return;
    const lb::LoopbackPorts ports = servers->ports();
    const Json settings{{"GamePort", ports.game}, {"AddressPort", ports.address}, {"AdGameId", "ads-1"}};
    EXPECT_TRUE(h.content.writeText("Gamedata/Settings.json", settings.dump()));
    h.rt.preferences().setInt("Language", 1);
  }
  bool StepUntil(const std::function<bool()>& pred, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      h.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
  }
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
