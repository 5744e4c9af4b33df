// The store purchases and the adverts over the engine's service stand-ins, with the connection
// on a fake TCP client: each closes the connection, and the caller's result comes only after
// the reconnect has logged it in again.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "LinkFixture.hpp"
#include "engine/platform/application.hpp"
#include "engine/resources/resources.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/store.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/link/ZRNetSettings.hpp"
#include "net/services/ZRADManager.hpp"
#include "net/services/ZRCashManager.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using namespace linktest;
using engine::services::ShowResult;

// Runs the purchase and advert managers against fake services while the connection runs on a fake
// TCP client. A test starts a purchase or an advert, which takes the link down, lets the service
// finish, and then calls Reconnected() so that the held result can be delivered. The callbacks
// write to events and send a request of their own, so events shows when the caller was told and
// SentFiles() shows where that falls among the managers' requests. The service hooks and advert
// delays are static and outlive a test, so the destructor puts them back.
struct StoreAdverts : Connection {
  ZRHeroManager* hero = nullptr;
  ZRCashManager* cash = nullptr;
  ZRADManager* ads = nullptr;
  std::vector<std::string> events;  // what the callbacks saw, in order

  StoreAdverts() {
    EXPECT_TRUE(h.content.writeText("Gamedata/Settings.json",
                                    Json{{"AdGameId", "ads-77"}, {"AdTestMode", true}}.dump()));
    // Without this the failed look-up from the link's start would still stand, and the advert
    // manager would not find the file just written.
    h.rt.resources().clearMisses();  // the link read the settings before they were written
    hero = &SceneObject::create("ZRHeroManager", holder.get())->addComponent<ZRHeroManager>();
    cash = &SceneObject::create("ZRCashManager", holder.get())->addComponent<ZRCashManager>();
    ads = &SceneObject::create("ZRADManager", holder.get())->addComponent<ZRADManager>();
    // Has to come after the settings are written, because the advert service is expected to start
    // with their game id.
    ads->Create();
    Greet();
    // Set by hand after the greeting, so that a later false can only mean that a purchase or an
    // advert closed the link.
    link->m_bLogined = true;
    h.step(3);  // the store registers its products and answers
    // Drops the start-up traffic, so SentFiles() begins with the test's own requests.
    tcp->clearSent();
  }
  ~StoreAdverts() override {
    // The hooks set by the tests capture their local variables by reference and must not outlast
    // them.
    ZRADManager::g_kServices = {};
    // A paced advert overwrites this delay with the server's value, so both are reset for the next
    // test.
    ZRGlobal::ADD_DELAY = 60;
    ZRGlobal::ADD_DELAY_DB = 60;
  }

  engine::services::FakeStore& Shop() {
    // The cast makes a temporary shared pointer; the returned reference stays valid because the
    // runtime's services go on holding the fake.
    return *std::dynamic_pointer_cast<engine::services::FakeStore>(h.rt.services().store);
  }
  engine::services::FakeAds& Ads() { return *std::dynamic_pointer_cast<engine::services::FakeAds>(h.rt.services().ads); }
  // A callback that notes its result and then sends a request of its own, as the shops do.
  ZRCashManager::CBResult Result() {
    return [this](bool ok) {
      events.push_back(ok ? "true" : "false");
      // This request can only show up on the new connection if the link was logged in when the
      // callback ran. Its column "Caller" tells it apart from the managers' own updates such as
      // "ADCount".
      link->UpdateUser("Caller", "1");
    };
  }
  std::function<void()> Reward() {
    return [this] {
      events.push_back("reward");
      link->UpdateUser("Caller", "1");
    };
  }
  // Lets the reconnect routine open a new connection and greets it.
  void Reconnected() {
    // Compared after the wait, to prove that a fresh client was made and the old one was not
    // simply reused.
    const int before = made;
    h.stepSeconds(0.6f);
    // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
    ASSERT_EQ(made, before + 1) << "a new connection";
    tcp->deliverConnect(true);
    tcp->deliverReceive(Frame(Json{{"Func", "Connectok"}}));
    // Gives the login and then the held callback some frames to run; the tests read events
    // straight after this helper.
    h.step(4);
    ASSERT_TRUE(link->m_bLogined);
  }
  // Reduces each sent document to its file name in sending order. An update also carries its
  // column, so {"File": "./file/updateUser", "Column": "Caller"} becomes
  // "./file/updateUser:Caller". Ping records are left out, so the expected lists need not allow
  // for them.
  std::vector<std::string> SentFiles() const {
    std::vector<std::string> out;
    for (const Json& doc : Sent()) {
      std::string file = FileOf(doc);
      if (file == "./file/updateUser") file += ":" + doc.value("Column", std::string());
      if (file != "./file/PingLog") out.push_back(file);
    }
    return out;
  }
};

TEST_F(StoreAdverts, TheProductsAreRegisteredConsumableInOrder) {
  const auto& products = Shop().products();
  // 85 is tier1 to tier77 at 0 to 76, tier673 at 77, and the seven packs at 78 to 84.
  ASSERT_EQ(products.size(), 85u);
  EXPECT_EQ(products[0].id, "tier1");
  EXPECT_EQ(products[76].id, "tier77");
  EXPECT_EQ(products[77].id, "tier673");
  EXPECT_EQ(products[78].id, "packeg_1");
  EXPECT_EQ(products[84].id, "packeg_7");
  for (const auto& p : products) EXPECT_TRUE(p.consumable) << p.id;
  EXPECT_TRUE(ZRCashManager::IsInitialized());
}

TEST_F(StoreAdverts, ACompletedPurchaseSendsItsRecordAfterTheReconnectThenReportsTrue) {
  cash->BuyProductID("tier5", Result());
  EXPECT_FALSE(link->m_bLogined);
  EXPECT_FALSE(link->IsConnected()) << "closed while the store is up";
  // Enough frames for the fake store to answer, so the empty events list shows a result being held
  // back and not one still on its way.
  h.step(2);
  EXPECT_TRUE(events.empty()) << "nothing before the reconnect";
  Reconnected();
  EXPECT_EQ(events, (std::vector<std::string>{"true"}));
  // The order matters: the purchase record goes out before the caller's own request, so the caller
  // hears of success only once the record has been sent.
  EXPECT_EQ(SentFiles(), (std::vector<std::string>{"./file/Timedelay", "./file/UseShop", "./file/updateUser:Caller"}));
  // Sent() is not filtered as SentFiles() is, so the two share their indices only while no ping
  // comes before.
  EXPECT_EQ(Sent()[1], (Json{{"File", "./file/UseShop"}, {"IDX", 1001}, {"ShopID", "tier5"}}));
  EXPECT_EQ(Sent()[0]["Delay"], 60000);
  EXPECT_EQ(Shop().purchaseRequests(), (std::vector<std::string>{"tier5"}));
}

TEST_F(StoreAdverts, APurchaseThatFailsOrCannotStartReportsFalseAfterTheReconnect) {
  struct Case {
    const char* product;
    bool failsInStore;
    std::vector<std::string> sent;
  };
  // tier6 reaches the store and is turned down there, while tier7 is a registered product that
  // cannot be bought, so its purchase never starts.
  Shop().failPurchases("tier6", "UserCancelled");
  Shop().setAvailable("tier7", false);
  // "Timedelay" marks a purchase that got as far as the store, so only tier6 sends it. None of the
  // three sends "UseShop", because nothing was bought.
  const Case cases[] = {
      {"tier6", true, {"./file/Timedelay", "./file/updateUser:Caller"}},
      {"unknown", false, {"./file/updateUser:Caller"}},
      {"tier7", false, {"./file/updateUser:Caller"}},
  };
  // The rounds share one fixture: each reconnect leaves a logged-in link for the next purchase,
  // and the list of sent files starts afresh with the new connection.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    events.clear();
    cash->BuyProductID(c.product, Result());
    EXPECT_FALSE(link->m_bLogined);
    EXPECT_TRUE(events.empty());
    Reconnected();
    EXPECT_EQ(events, (std::vector<std::string>{"false"}));
    EXPECT_EQ(SentFiles(), c.sent);
  }
  // The fake store collects requests over all three rounds, so a single entry shows that the other
  // two were stopped before reaching it.
  EXPECT_EQ(Shop().purchaseRequests(), (std::vector<std::string>{"tier6"}));
}

TEST_F(StoreAdverts, ABlockedPlayersPurchaseLeavesTheLinkOpenAndRunsNothing) {
  hero->m_bBlockUser = true;
  cash->BuyProductID("tier5", Result());
  cash->ADDelBuy(Result());
  // Longer than the 0.6 s a reconnect is given elsewhere, so a hidden close and reopen would show
  // up in the connection count.
  h.stepSeconds(1.0f);
  EXPECT_TRUE(link->m_bLogined);
  EXPECT_EQ(made, 1);
  // A blocked player's caller is not told false either; the callback is simply never run.
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(Shop().purchaseRequests().empty());
}

TEST_F(StoreAdverts, TheAdRemovalOffersBuyTheirProducts) {
  cash->ADDelBuy(Result());
  // The first purchase is completed here so that the second one starts from a logged-in link.
  Reconnected();
  cash->ADDelBuy_50(Result());
  Reconnected();
  EXPECT_EQ(Shop().purchaseRequests(), (std::vector<std::string>{"tier2", "tier1"}));
  EXPECT_EQ(events, (std::vector<std::string>{"true", "true"}));
}

TEST_F(StoreAdverts, RestoreIsRefusedOffApplePlatformsWithThePlatformsName) {
  cash->RestorePurchase();
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info,
                                    "RestorePurchases FAIL. Not supported on this platform. Current = LinuxPlayer"),
            1);
  Shop().setRestore(true, true);
  // The platform is looked up at the time of the call, so changing it now is enough for the same
  // manager to accept the next restore.
  h.rt.application().setPlatform(engine::platform::RuntimePlatform::IPhonePlayer);
  cash->RestorePurchase();
  h.step(2);
  // One call for two requests: the refused one never reached the store.
  EXPECT_EQ(Shop().restoreCalls(), 1);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "RestorePurchases continuing: True."), 1);
}

TEST_F(StoreAdverts, TheAdvertServiceTakesTheSettingsGameIdAndTestMode) {
  EXPECT_TRUE(Ads().initialized());
  EXPECT_EQ(Ads().gameId(), "ads-77");
  EXPECT_TRUE(Ads().testMode());
  EXPECT_TRUE(ads->m_bTestMode);
  // Values of the wrong JSON type are not converted: the number 7 gives no game id and the text
  // "yes" does not count as true.
  const ZRNetSettings bad = ZRNetSettings::FromJson(Json{{"AdGameId", 7}, {"AdTestMode", "yes"}});
  EXPECT_EQ(bad.m_szAdGameId, "") << "adverts stay off";
  EXPECT_FALSE(bad.m_bAdTestMode);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "\"AdTestMode\" is not true or false"), 1);
}

TEST_F(StoreAdverts, AFinishedRewardedAdvertLogsItselfThenRunsTheAction) {
  std::vector<int> openLog;
  ZRADManager::g_kServices.AddOpenLog = [&](int code) { openLog.push_back(code); };
  hero->ADCount = 4;
  ads->RewardShow(Reward());
  EXPECT_FALSE(link->m_bLogined);
  h.step(2);  // the advert ends
  EXPECT_TRUE(events.empty());
  Reconnected();
  EXPECT_EQ(events, (std::vector<std::string>{"reward"}));
  // The advert's log and the raised count go out before the reward runs, as the caller's request
  // comes last.
  EXPECT_EQ(SentFiles(),
            (std::vector<std::string>{"./file/UseADLog", "./file/updateUser:ADCount", "./file/updateUser:Caller"}));
  // The count of 4 set above, plus this advert, sent as text.
  EXPECT_EQ(Sent()[1]["Values"], "5");
  EXPECT_EQ(openLog, (std::vector<int>{201}));
  ASSERT_EQ(Ads().shows().size(), 1u);
  EXPECT_EQ(Ads().shows()[0].placement, "rewardedVideo");
}

TEST_F(StoreAdverts, ASkippedOrFailedAdvertGivesNoRewardAndReopensTheLink) {
  const ShowResult outcomes[] = {ShowResult::Skipped, ShowResult::Failed};
  // Only the Failed round logs this error; a skipped advert is no error, so two rounds give one
  // line.
  h.expectErrors(1);  // "The ad failed to be shown."
  for (const ShowResult outcome : outcomes) {
    SCOPED_TRACE(static_cast<int>(outcome));
    Ads().setOutcome("rewardedVideo", outcome);
    ads->RewardShow(Reward());
    h.step(2);
    Reconnected();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(SentFiles().empty());
    ads->AdEndTask();  // the dropped action does not come back
    EXPECT_TRUE(events.empty());
    tcp->clearSent();
  }
}

TEST_F(StoreAdverts, WithNoAdvertReadyTheRewardComesThroughTheBoxOrTheOffer) {
  Ads().setReady("rewardedVideo", false);
  std::vector<std::function<void()>> buttons;
  std::string text;
  // Keeps both button actions instead of showing a box, so the test can press them itself.
  ZRADManager::g_kServices.ShowMessageBox = [&](auto ok, auto cancel, const std::string& title,
                                                const std::string& message) {
    buttons = {ok, cancel};
    text = title + "/" + message;
  };
  std::function<void()> offerClose;
  ZRADManager::g_kServices.ShowADDelOffer = [&](std::function<void()> onClose) { offerClose = std::move(onClose); };

  // This flag picks the path when no advert is ready: true brings the message box, false the offer
  // to remove adverts.
  hero->m_bAdDel = true;
  ads->RewardShow(Reward());
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(text, "광고완료/광고가 없습니다.");
  buttons[0]();
  // Cancel carries the reward as well, so a player who has no advert to watch gets it whichever
  // button is pressed.
  buttons[1]();
  EXPECT_EQ(events, (std::vector<std::string>{"reward", "reward"}));
  EXPECT_TRUE(link->m_bLogined) << "no advert, no reconnect";

  events.clear();
  hero->m_bAdDel = false;
  ads->RewardShow(Reward());
  ASSERT_TRUE(offerClose);
  // The offer holds the reward back until it is closed.
  EXPECT_TRUE(events.empty());
  offerClose();
  EXPECT_EQ(events, (std::vector<std::string>{"reward"}));
}

TEST_F(StoreAdverts, PacedAdvertsKeepTheirDelayAndTheFirstSetsTheServersDelay) {
  std::vector<int> openLog;
  ZRADManager::g_kServices.AddOpenLog = [&](int code) { openLog.push_back(code); };
  ZRGlobal::ADD_DELAY = 60;
  ZRGlobal::ADD_DELAY_DB = 45;
  // The pacing clock starts with the manager, so this early call shows no advert and runs the
  // action immediately.
  ads->Show(Reward());
  EXPECT_EQ(events, (std::vector<std::string>{"reward"})) << "within the delay from the start";
  events.clear();
  tcp->clearSent();

  StepAnsweringSeconds(61.0f);  // the server answers what awaits a reply
  ads->Show(Reward());
  // The first advert shown replaces the 60 s in force with the server's 45 s, which then governs
  // the next call.
  EXPECT_EQ(ZRGlobal::ADD_DELAY, 45);
  EXPECT_EQ(ads->m_nCount, 1);
  EXPECT_EQ(openLog, (std::vector<int>{202}));
  EXPECT_TRUE(events.empty());
  // The close does not come with the call itself; the test allows a little over a second for it.
  h.stepSeconds(1.1f);
  EXPECT_FALSE(link->m_bLogined) << "closed while the advert shows";
  ASSERT_EQ(Ads().shows().size(), 1u);
  EXPECT_EQ(Ads().shows()[0].placement, "video");
  h.stepSeconds(3.0f);  // reconnects after 3 s
  Reconnected();
  EXPECT_EQ(events, (std::vector<std::string>{"reward"}));
  EXPECT_EQ(SentFiles().front(), "./file/UseADLog");

  events.clear();
  // Takes off the 1.1 s and 3.0 s stepped above and the 0.6 s inside Reconnected(), leaving 25.3
  // s. About 30 s have then passed since the advert, still short of the new 45 s.
  StepAnsweringSeconds(30.0f - 4.1f - 0.6f);  // 30 s after the first
  ads->Show(Reward());
  EXPECT_EQ(events, (std::vector<std::string>{"reward"})) << "too soon: at once";
  EXPECT_EQ(ads->m_nCount, 1);
}

TEST_F(StoreAdverts, APacedAdvertWithNoVideoReadyDropsItsActionThisTime) {
  Ads().setReady("video", false);
  StepAnsweringSeconds(61.0f);  // the server answers what awaits a reply
  ads->Show(Reward());
  h.stepSeconds(5.0f);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(link->m_bLogined);
  // The call that found no video still restarted the delay, so this one, 5 s later, counts as too
  // soon and runs its action at once. The single reward shows that the first action is not made up
  // for.
  ads->Show(Reward());
  EXPECT_EQ(events, (std::vector<std::string>{"reward"}));
}

TEST_F(StoreAdverts, ABlockedPlayersPacedAdvertPlaysARewardedOneAndNeverRunsTheAction) {
  hero->m_bBlockUser = true;
  StepAnsweringSeconds(61.0f);  // the server answers what awaits a reply
  ads->Show(Reward());
  // No one-second wait here, unlike the paced "video" advert: the rewarded one starts and ends
  // within these frames.
  h.step(2);
  Reconnected();
  ASSERT_EQ(Ads().shows().size(), 1u);
  EXPECT_EQ(Ads().shows()[0].placement, "rewardedVideo");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(SentFiles().front(), "./file/UseADLog") << "the advert is logged, with no reward";
}

}  // namespace
