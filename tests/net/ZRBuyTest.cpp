// ZRGlobal::Buy through the wallet, the advert and the store managers over the engine's
// service stand-ins, with the server requests on a fake wire.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FakeSocketTransport.hpp"
#include "blockworld/register_types.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/store.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"
#include "net/services/ZRADManager.hpp"
#include "net/services/ZRCashManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using ZRVexalLib::ZRLib;

// Runs purchases from ZRGlobal::Buy to the point where the callback pays or stays silent. The type
// picks the way: 1, 2 and 5 spend gold, gems and tickets through a server request, 3 shows an
// advert and 4 buys a store product. Currency callbacks wait for the server's "ok", while advert
// and store callbacks wait until the link has reconnected. The tests share the counter paid, the
// toasts and the frames on the wire, so a test with several cases resets what it counts.
struct Buy : ::testing::Test {
  // Declared first so that it is destroyed last, after the managers and the wire that live in its
  // runtime.
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, net::registerTypes}}};
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  Ref<SceneObject> root = SceneObject::create("Managers");
  ZRSocketManager& link = SceneObject::create("Link", root.get())->addComponent<ZRSocketManager>();
  ZRCoinManager& wallet = SceneObject::create("Wallet", root.get())->addComponent<ZRCoinManager>();
  ZRCashManager& cash = SceneObject::create("Cash", root.get())->addComponent<ZRCashManager>();
  ZRADManager& ads = SceneObject::create("Ads", root.get())->addComponent<ZRADManager>();
  std::vector<std::string> toasts;
  int paid = 0;

  Buy() {
    link.SetTransport(wire);
    // Set by hand, as no greeting is played here; the link would send nothing for a user who is
    // not logged in.
    link.m_bLogined = true;
    ZRSocketManager::g_GetMyID = [] { return 4242; };
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& s) { toasts.push_back(s); };
    // The index is the currency's number: 0 tickets, 1 gold, 2 gems. The tickets are given as text
    // to show that the wallet also reads numbers written so.
    const Json coins = Json::array({"10", 500, 100});  // tickets, gold, gems
    wallet.SetData(&coins);
    EXPECT_TRUE(h.content.writeText("Gamedata/Settings.json", Json{{"AdGameId", "test-game"}}.dump()));
    h.rt.resources().clearMisses();
    ads.Create();
    h.step(3);  // the store registers its products and answers
  }
  // Both hooks are static and outlive the test, and ShowNotice holds this fixture's address. They
  // are cleared here, before the members go.
  ~Buy() override {
    ZRSocketManager::g_GetMyID = nullptr;
    ZRGlobal::g_kServices.ShowNotice = nullptr;
  }

  // Relies on the harness having put a FakeStore in the services; with another kind the cast gives
  // null.
  engine::services::FakeStore& Store() {
    return *std::dynamic_pointer_cast<engine::services::FakeStore>(h.rt.services().store);
  }
  engine::services::FakeAds& Ads() { return *std::dynamic_pointer_cast<engine::services::FakeAds>(h.rt.services().ads); }
  // Each function made here raises the same counter, so paid tells how often a purchase was
  // granted, not which one.
  std::function<void()> Pay() {
    return [this] { ++paid; };
  }
  // The store and the adverts close the connection; the reconnect routine reopens it and the
  // server greets it again.
  void Reconnect() {
    // Long enough for the reconnect routine to finish its wait and open the connection before the
    // greeting arrives.
    h.stepSeconds(0.6f);
    wire->connected = true;
    link.OnReceive(Frame(Json{{"Func", "Connectok"}}));
    // One packet leaves per frame, so five frames let through the up to three packets that a
    // finished purchase queues.
    h.step(5);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(link.m_bLogined);
  }
  // Empties the wire as it reads, so a second call returns only what was sent since the first. A
  // test that needs the packets twice must keep the result.
  std::vector<Json> Sent() {
    std::vector<Json> out;
    for (const auto& f : wire->sent) out.push_back(Unframe(f));
    wire->sent.clear();
    return out;
  }
};

TEST_F(Buy, PriceZeroPaysAtOnceAndSendsNothing) {
  for (int type : {1, 2, 5}) {
    // The callback runs inside Buy: paid is already 1 before any frame has been stepped.
    ZRGlobal::Buy(type, 0, "", Pay());
    EXPECT_EQ(paid, 1) << type;
    paid = 0;
  }
  // Gives a queued request time to leave, so that an empty wire means none was made.
  h.step(3);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Buy, CurrencySpendGoesOnOnlyAfterTheServerSaysOk) {
  struct Case {
    int type;
    int coin;
    const char* result;
    bool paid;
    int gemsAfter;
  };
  // In the "fail" case the reply still carries 50 gems but the wallet keeps 100: Coins count only
  // when the result is "ok". The gold case leaves the gems at 100.
  const Case cases[] = {{2, 2, "ok", true, 50}, {2, 2, "fail", false, 100}, {1, 1, "ok", true, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    // The first case leaves 50 gems, so each case starts again from the full wallet.
    const Json reset = Json::array({10, 500, 100});
    wallet.SetData(&reset);
    paid = 0;
    ZRGlobal::Buy(c.type, 50, "", Pay());
    h.step();
    const std::vector<Json> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    const std::string func = sent[0]["Func"];
    // The name has a varying ending, so only its start is checked. The reply must repeat the whole
    // name to find its handler.
    EXPECT_EQ(func.rfind("ReceiveData", 0), 0u);
    // The price goes out as a negative change in the first pair, num1 being the currency; the
    // second pair stays zero.
    EXPECT_EQ(sent[0], (Json{{"File", "./file/UseCoin"}, {"IDX", 4242}, {"num1", c.coin}, {"Coin1", -50},
                             {"num2", 0}, {"Coin2", 0}, {"Func", func}}));
    EXPECT_EQ(paid, 0) << "nothing before the reply";
    // The server answers with the new totals, not the difference: 100 - 50 = 50 gems, or 500 - 50
    // = 450 gold.
    const Json coins = c.coin == 2 ? Json::array({10, 500, 50}) : Json::array({10, 450, 100});
    link.OnReceive(Frame(Json{{"Func", func}, {"Result", c.result}, {"Coins", coins}}));
    h.step();
    EXPECT_EQ(paid, c.paid ? 1 : 0);
    EXPECT_EQ(wallet.GetCoin(ZREnum::COIN::GEM), c.gemsAfter);
  }
}

// The balance is checked before anything is sent: 11 tickets against 10 and 101 gems against 100
// each give a toast and no request. Type 6 gives neither.
TEST_F(Buy, ASpendTheWalletLacksIsRefusedWithTheCurrencysToast) {
  ZRGlobal::Buy(5, 11, "", Pay());  // 10 tickets
  ZRGlobal::Buy(2, 101, "", Pay());
  ZRGlobal::Buy(6, 1, "", Pay());   // no such currency: nothing
  h.step(3);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(toasts, (std::vector<std::string>{"입장권이 모자랍니다", "보석이 모자랍니다."}));
  EXPECT_EQ(paid, 0);
  ZRGlobal::Buy(5, 10, "", Pay());  // exactly the balance
  h.step();
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(Buy, AdvertPaysWhenWatchedToTheEnd) {
  struct Case {
    engine::services::ShowResult outcome;
    int paid;
  };
  // Both outcomes close the connection and need the reconnect; only the advert watched to its end
  // pays after it.
  const Case cases[] = {{engine::services::ShowResult::Finished, 1}, {engine::services::ShowResult::Skipped, 0}};
  for (const Case& c : cases) {
    paid = 0;
    Ads().setOutcome("rewardedVideo", c.outcome);
    ZRGlobal::Buy(3, 0, "", Pay());  // the price plays no part
    EXPECT_EQ(paid, 0);
    h.step(3);
    EXPECT_EQ(paid, 0) << "nothing before the reconnect";
    Reconnect();
    EXPECT_EQ(paid, c.paid);
  }
  ASSERT_EQ(Ads().shows().size(), 2u);
  EXPECT_EQ(Ads().shows()[0].placement, "rewardedVideo");
}

// A purchase pays after the reconnect and then marks the user through "SafeUser". A failed one
// also reconnects, but gives a toast in place of the callback and the records.
TEST_F(Buy, StorePurchaseMarksAPayingPlayerOrToastsItsFailure) {
  ZRGlobal::Buy(4, 0, "tier5", Pay());
  h.step(4);
  EXPECT_EQ(paid, 0) << "nothing before the reconnect";
  Reconnect();
  EXPECT_EQ(paid, 1);
  const std::vector<Json> sent = Sent();
  ASSERT_EQ(sent.size(), 3u);  // the time-out reset and the purchase record go first
  EXPECT_EQ(sent[1]["File"], "./file/UseShop");
  EXPECT_EQ(sent[2],
            (Json{{"File", "./file/updateUser"}, {"IDX", 4242}, {"Column", "SafeUser"}, {"Values", "1"}}));
  EXPECT_TRUE(toasts.empty());

  Store().failPurchases("tier6", "UserCancelled");
  ZRGlobal::Buy(4, 0, "tier6", Pay());
  h.step(4);
  Reconnect();
  // Refused before it reaches the store, which lists only tier5 and tier6 as requested, yet it
  // toasts and reconnects like a failed purchase.
  ZRGlobal::Buy(4, 0, "unknown", Pay());  // not one of the game's products
  h.step(4);
  Reconnect();
  // Still the 1 from tier5; neither failure added to it.
  EXPECT_EQ(paid, 1);
  for (const Json& doc : Sent()) EXPECT_EQ(doc["File"], "./file/Timedelay") << "no grant";
  EXPECT_EQ(toasts, (std::vector<std::string>{"결제를 실패하였습니다!", "결제를 실패하였습니다!"}));
  EXPECT_EQ(Store().purchaseRequests(), (std::vector<std::string>{"tier5", "tier6"}));
}

TEST_F(Buy, WalletReadsTheLastCoinsOnly) {
  EXPECT_EQ(wallet.GetCoin(ZREnum::COIN::TICKET), 10) << "numeric texts count";
  // A spend may empty the wallet but not overdraw it: 500 - 500 = 0 passes, 500 - 501 = -1 does
  // not.
  EXPECT_TRUE(wallet.CheckCoin(ZREnum::COIN::GOLD, -500));
  EXPECT_FALSE(wallet.CheckCoin(ZREnum::COIN::GOLD, -501));
  const Json empty = Json::array();
  wallet.SetData(&empty);
  wallet.SetData(nullptr);
  EXPECT_EQ(wallet.GetCoinbyFast(ZREnum::COIN::GOLD), 500) << "an empty or missing Coins keeps the wallet";
  EXPECT_EQ(wallet.GetCoin(ZREnum::COIN::ENERGY), 0) << "an entry the array lacks";
  EXPECT_EQ(wallet.GetCoinbyFast(ZREnum::COIN::ENERGY), 0);
}

}  // namespace
