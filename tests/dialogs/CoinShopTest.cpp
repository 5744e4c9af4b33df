// The currency shop on the server link's test transport with the engine's store and advert
// stand-ins: the tabs and their list condition "Type =N", the exchanges of gems for gold or
// tickets sent only after the gem check and reported, the gems of the store and of the advert
// granted only after each reports success, the toasts by row type on "ok", and the currency
// widget's gem button opening the shop on its gem tab.
#include "dialogs/shop/CoinShopDlg.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/text.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/store.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/grid_layout.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/services/ZRADManager.hpp"
#include "net/services/ZRCashManager.hpp"
#include "tests/dialogs/DialogFixture.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/widgets/Coinfinfo.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

// The id that the fixture's g_GetMyID hands to the link; the store test expects it back as IDX in
// the updateUser request.
constexpr int kPlayer = 58;
// Used twice: the fixture loads kRows under this name and the list reads its rows by the same
// name, so the two must not drift apart.
constexpr const char* kSheet = "상점 - 코인상점";

// Tab 1: 1000 gold for 10 gems; tab 2: 50 gems from the store (tier5), 5 gems for an advert,
// and a row of an unknown payment; tab 3: 3 tickets for 20 gems; one row of no tab.
const char* const kRows =
    "key\tType\t코인유형\tPrice\tValue\tPID\ttitle\n"
    "1\t1\t2\t10\t1000\t\tgold\n"
    "2\t2\t4\t0\t50\ttier5\tgems\n"
    "3\t2\t3\t0\t5\t\tadvert\n"
    "4\t2\t9\t0\t7\t\tother\n"
    "5\t3\t2\t20\t3\t\ttickets\n"
    "6\t4\t2\t1\t1\t\tnone\n";

// The shop with its managers on the base fixture's game root and its windows on the UI root. The
// scene objects own the components, so the raw pointers here are valid as long as the base's root
// and ui, which are built before these members and destroyed after them. A test opens a tab,
// presses a row through Buy, takes the requests with Sent and answers them with Reply or, after a
// store or advert purchase, calls Reconnect first.
struct CoinShop : dialogtest::Dialogs {
  ZRTableManager* tables = &Make<ZRTableManager>("ZRTableManager", true);
  ZRCoinManager* wallet = &Make<ZRCoinManager>("ZRCoinManager", true);
  ZRSocketManager* link = &Make<ZRSocketManager>("ZRSocketManager", true);
  ZRCashManager* cash = &Make<ZRCashManager>("ZRCashManager", true);
  ZRADManager* ads = &Make<ZRADManager>("ZRADManager", true);
  MessageBoxDlg* box = &Window<MessageBoxDlg>("MessageBoxDlg");
  CoinShopDlg* shop = &Window<CoinShopDlg>("CoinShopDlg");
  ScrollListUI* list = nullptr;
  std::vector<ZRButton*> tabs;

  CoinShop() {
    Connect(*link);
    // The base fixture saved the former function and puts it back in its destructor.
    ZRSocketManager::g_GetMyID = [] { return kPlayer; };
    KeepToasts();
    Sheet(kSheet, kRows);
    // In the order tickets, gold, gems, so a test starts with 15 gems unless it sets its own
    // wallet.
    Coins(10, 100, 15);
    EXPECT_TRUE(h.content.writeText("Gamedata/Settings.json", Json{{"AdGameId", "test-game"}}.dump()));
    h.rt.resources().clearMisses();
    ads->Create();

    shop->m_visible = {SceneObject::create("Content", &shop->object(), true)};
    Ref<SceneObject> strip = SceneObject::create("Tabs", shop->m_visible[0].get(), true);
    // The order fixes the numbering: shop type N belongs to index N - 1, so tabs[1] is the gem
    // tab.
    for (const char* name : {"Gold", "Gem", "Ticket"}) {
      tabs.push_back(&SceneObject::create(name, strip.get(), true)->addComponent<ZRButton>());
      shop->m_gBtns.push_back(Ref<ZRButton>(tabs.back()));
    }
    list = &dialogtest::RowList(*shop->m_visible[0]);
    list->m_Type = ScrollListUI::TYPE::TABLE;
    list->m_szValues = kSheet;
    list->m_bStartClick = false;
    shop->m_gScrollList = Ref<ScrollListUI>(list);
    h.step(3);  // the store registers its products and answers
    // Requests from the start-up frames are dropped, so the first Sent() of a test holds just what
    // that test caused.
    wire->sent.clear();
  }
  // Requires the harness to run a FakeStore, as the cast result is dereferenced directly. The
  // services keep ownership; the reference is for scripting failures and reading the purchase log.
  engine::services::FakeStore& Store() {
    return *std::dynamic_pointer_cast<engine::services::FakeStore>(h.rt.services().store);
  }
  engine::services::FakeAds& Ads() {
    return *std::dynamic_pointer_cast<engine::services::FakeAds>(h.rt.services().ads);
  }
  // Reads through the list, not the sheet, so the result is the rows that passed the current
  // condition, in display order.
  std::vector<std::string> Titles() const {
    std::vector<std::string> out;
    for (int r = 0; r < list->GetCount(); ++r) out.push_back(list->GetString(r, "title"));
    return out;
  }
  // r counts the rows now listed, not the lines of kRows: on tab 2, row 0 is the tier5 purchase,
  // row 1 the advert and row 2 the unknown payment.
  void Buy(int r) { dialogtest::Buy(*list, *box, r); }
  // Five frames let up to five queued requests out. Clearing the wire afterwards makes successive
  // calls return separate batches, which is how the tests tell "before the answer" from "after the
  // answer".
  std::vector<Json> Sent() {
    h.step(5);  // the link sends one request a frame
    std::vector<Json> out;
    for (const auto& f : wire->sent) out.push_back(Unframe(f));
    wire->sent.clear();
    return out;
  }
  // The store and the advert close the connection; the reconnect reopens it and the server
  // greets it again.
  void Reconnect() {
    h.stepSeconds(0.6f);
    wire->connected = true;
    link->OnReceive(Frame(Json{{"Func", "Connectok"}}));
    h.step(5);
    // A fatal assertion in a helper leaves just the helper; the calling test carries on and its
    // own checks then fail too.
    ASSERT_TRUE(link->m_bLogined);
  }
  // This overload hides the base's Reply, hence the qualified call, which copies the request's
  // Func into the answer. coins is the complete new wallet, not a difference: tickets, gold, gems
  // and a fourth entry of 0.
  void Reply(const Json& request, const std::string& szResult, const Json& coins) {
    Dialogs::Reply(request, dialogtest::CoinsReply(szResult, coins));
  }
  // A document without a File reads as the empty string and is passed over instead of throwing.
  // The order of sending is kept.
  static std::vector<Json> Files(const std::vector<Json>& docs, const char* file) {
    std::vector<Json> out;
    for (const Json& d : docs) {
      if (d.value("File", "") == file) out.push_back(d);
    }
    return out;
  }
};

TEST_F(CoinShop, EachTabSelectsItsButtonAndItsRowsByTheConditionTypeSpaceN) {
  shop->Show(2);
  ASSERT_TRUE(shop->IsShow());
  EXPECT_EQ(shop->m_nShopType, 2);
  EXPECT_EQ(list->m_szCondition, "Type =2");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"gems", "advert", "other"})) << "\"Type =2\" is understood";
  EXPECT_TRUE(tabs[1]->m_bShow());
  EXPECT_FALSE(tabs[0]->m_bShow());

  struct Case {
    int tab;
    std::vector<std::string> titles;
  };
  // Tab 3 comes before tab 1, so with tab 2 open from the start each pass is a real change of tab,
  // made by OnShow while the window stays open.
  for (const Case& c : {Case{3, {"tickets"}}, Case{1, {"gold"}}}) {
    SCOPED_TRACE(c.tab);
    shop->OnShow(c.tab);
    EXPECT_EQ(shop->m_nShopType, c.tab);
    EXPECT_EQ(list->m_szCondition, "Type =" + std::to_string(c.tab));
    EXPECT_EQ(Titles(), c.titles);
    // Exactly the chosen tab's button is lit: for tab 3 that is tabs[2], and the other two must
    // have gone dark.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tabs[i]->m_bShow(), i == c.tab - 1);
  }
  shop->OnShow(4);  // no such tab
  // Tab 1 was the last one opened and is also the type expected after the unknown number.
  EXPECT_EQ(shop->m_nShopType, 1);
}

// The prices are probed at their edge: 9 gems against a price of 10 stops before the link, while
// exactly 10 goes through. The reply is then played as "fail" and as "ok" to show that wallet and
// toast wait for it.
TEST_F(CoinShop, GemExchangesAreSentOnlyAfterTheGemCheckAndReported) {
  // coin is the index of the currency gained (0 tickets, 1 gold), value the amount and price the
  // gems paid. toast is null where no success toast is expected.
  struct Case {
    int tab;
    int gems;
    const char* result;
    int coin;
    int value;
    int price;
    const char* report;
    const char* toast;
  };
  const Case cases[] = {{1, 9, "ok", 1, 1000, 10, "Gold", nullptr},
                        {1, 10, "fail", 1, 1000, 10, "Gold", nullptr},
                        {1, 10, "ok", 1, 1000, 10, "Gold", "골드를 구입하였습니다"},
                        {3, 19, "ok", 0, 3, 20, "Ticket", nullptr},
                        {3, 20, "ok", 0, 3, 20, "Ticket", "입장권을 구입하였습니다"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tab) + " with " + std::to_string(c.gems) + " gems, " + c.result);
    toasts.clear();
    Coins(10, 100, c.gems);
    // Closing first makes each case open the shop afresh, with the wallet of that case already
    // set.
    shop->Close();
    shop->Show(c.tab);
    Buy(0);
    const std::vector<Json> sent = Sent();
    // Too few gems end the case here, since there is no request to answer; the one trace is the
    // shortage toast.
    if (c.gems < c.price) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(toasts, (std::vector<std::string>{"보석이 부족합니다!"}));
      continue;
    }
    const std::vector<Json> spends = Files(sent, "./file/UseCoin");
    ASSERT_EQ(spends.size(), 1u);
    // One request carries both halves of the exchange: num1 and Coin1 are the gain, num2 and Coin2
    // the payment as a negative number. For gold that is +1000 of currency 1 and -10 gems.
    EXPECT_EQ(spends[0]["num1"], c.coin);
    EXPECT_EQ(spends[0]["Coin1"], c.value);
    EXPECT_EQ(spends[0]["num2"], ZREnum::ToInt(ZREnum::COIN::GEM));
    EXPECT_EQ(spends[0]["Coin2"], -c.price);
    // rfind with position 0 is a starts-with test, so whatever follows the name in Func is left
    // open.
    EXPECT_EQ(spends[0]["Func"].get<std::string>().rfind("ReceiveData", 0), 0u);
    const std::vector<Json> reports = Files(sent, "./file/UseGemShop");
    // The report is in the same batch as the spend, before any answer, so it goes out even for the
    // purchase that is refused afterwards.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["Type"], c.report);
    EXPECT_EQ(reports[0]["Count"], c.price);
    EXPECT_TRUE(toasts.empty());

    // The wallet after the exchange: gold bought with 10 gems gives 10, 1100, 0, 0, and tickets
    // bought with 20 give 13, 100, 0, 0. The refused case gets the same array, so its unchanged
    // gem count shows that Coins is ignored without "ok".
    Reply(spends[0], c.result,
          Json::array({10 + (c.coin == 0 ? c.value : 0), 100 + (c.coin == 1 ? c.value : 0), c.gems - c.price, 0}));
    const bool ok = std::string(c.result) == "ok";
    EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), ok ? c.gems - c.price : c.gems) << "a refusal changes nothing";
    // c.toast is turned into a string only when the result is "ok"; the "ok" cases with a null
    // toast have already left the loop at the gem check.
    EXPECT_EQ(toasts, ok ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
  }
}

TEST_F(CoinShop, StoreGemsAreGrantedOnlyAfterThePurchaseSucceeds) {
  shop->Show(2);
  Buy(0);  // tier5
  EXPECT_TRUE(Files(Sent(), "./file/UseCoin").empty()) << "nothing before the store's answer";
  Reconnect();
  const std::vector<Json> sent = Sent();
  const std::vector<Json> users = Files(sent, "./file/updateUser");
  ASSERT_EQ(users.size(), 1u);
  // Compares the whole document, so an added or missing field fails as well as a wrong value.
  EXPECT_EQ(users[0], (Json{{"File", "./file/updateUser"}, {"IDX", kPlayer}, {"Column", "SafeUser"}, {"Values", "1"}}));
  const std::vector<Json> grants = Files(sent, "./file/UseCoin");
  ASSERT_EQ(grants.size(), 1u);
  EXPECT_EQ(grants[0]["num1"], ZREnum::ToInt(ZREnum::COIN::GEM));
  EXPECT_EQ(grants[0]["Coin1"], 50);
  EXPECT_EQ(grants[0]["Func"].get<std::string>().rfind("Cash", 0), 0u);
  // 15 gems at the start plus the 50 of the row make 65.
  Reply(grants[0], "ok", Json::array({10, 100, 65, 0}));
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), 65);
  EXPECT_EQ(toasts, (std::vector<std::string>{"보석을 구입하였습니다"}));
  EXPECT_EQ(Store().purchaseRequests(), (std::vector<std::string>{"tier5"}));

  toasts.clear();
  // The same row is bought again on the still open tab, this time with the store set to refuse
  // tier5.
  Store().failPurchases("tier5", "UserCancelled");
  Buy(0);
  h.step(4);
  Reconnect();
  const std::vector<Json> after = Sent();
  EXPECT_TRUE(Files(after, "./file/UseCoin").empty()) << "no grant";
  EXPECT_TRUE(Files(after, "./file/updateUser").empty());
  EXPECT_EQ(toasts, (std::vector<std::string>{"결제를 실패하였습니다!"}));
}

TEST_F(CoinShop, AdvertGemsAreGrantedOnlyAfterTheAdvertReportsBack) {
  struct Case {
    engine::services::ShowResult outcome;
    bool granted;
  };
  // One harness serves both outcomes, and the skipped advert runs first; it must leave no grant
  // behind when the wire is read after the reconnect.
  for (const Case& c :
       {Case{engine::services::ShowResult::Skipped, false}, Case{engine::services::ShowResult::Finished, true}}) {
    SCOPED_TRACE(c.granted);
    Ads().setOutcome("rewardedVideo", c.outcome);
    shop->Close();
    shop->Show(2);
    Buy(1);
    EXPECT_TRUE(Files(Sent(), "./file/UseCoin").empty()) << "nothing before the advert reports";
    Reconnect();
    const std::vector<Json> grants = Files(Sent(), "./file/UseCoin");
    ASSERT_EQ(grants.size(), c.granted ? 1u : 0u);
    // Without a grant there is no grants[0] to look at.
    if (!c.granted) continue;
    EXPECT_EQ(grants[0]["num1"], ZREnum::ToInt(ZREnum::COIN::GEM));
    EXPECT_EQ(grants[0]["Coin1"], 5);
    EXPECT_EQ(grants[0]["Func"].get<std::string>().rfind("AD reward", 0), 0u);
  }
  // The skipped showing counts too, which proves that the first case really reached the advert and
  // was not stopped earlier.
  ASSERT_EQ(Ads().shows().size(), 2u);
  EXPECT_EQ(Ads().shows()[0].placement, "rewardedVideo");
}

// The row's payment kind is 9, neither the 4 of the store row nor the 3 of the advert row. The
// question still appears and is answered yes, yet link, store and adverts all stay untouched.
TEST_F(CoinShop, AGemsRowOfAnotherPaymentBuysNothing) {
  shop->Show(2);
  Buy(2);
  h.step(4);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Store().purchaseRequests().empty());
  EXPECT_TRUE(Ads().shows().empty());
}

// ReceiveData is called directly, without a request, so the row under the cursor alone decides the
// toast. The shop stays on type 1 throughout, which separates the row's type from the open tab.
TEST_F(CoinShop, TheReplyToastsByTheSelectedRowsType) {
  shop->Show(1);
  list->m_szCondition.clear();  // every row, whatever its tab
  list->UpdateData(nullptr);
  ASSERT_EQ(list->GetCount(), 6);
  struct Case {
    int row;
    const char* result;
    std::vector<std::string> toasts;
  };
  // The row numbers are those of the unfiltered list: 0 is gold, 1 gems, 4 tickets, and 5 the row
  // of type 4, which has no toast.
  const Case cases[] = {{0, "ok", {"골드를 구입하였습니다"}},
                        {1, "ok", {"보석을 구입하였습니다"}},
                        {4, "ok", {"입장권을 구입하였습니다"}},
                        {5, "ok", {}},
                        {0, "fail", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    toasts.clear();
    // Resets the gems to 15; otherwise the 3 left by an earlier "ok" could not be told from a
    // refusal that wrongly took the coins.
    Coins(10, 100, 15);
    list->SetCusor(c.row);
    shop->ReceiveData(Json{{"Result", c.result}, {"Coins", Json::array({1, 2, 3, 0})}});
    EXPECT_EQ(toasts, c.toasts);
    // 3 is the third entry of the reply's Coins. Row 5 takes it as well: the wallet update does
    // not depend on there being a toast.
    EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), std::string(c.result) == "ok" ? 3 : 15);
  }
}

// The widget is given no pointer to the shop; it shares just the UI root with it. Its gem button
// must open type 2 and, after a close, its gold button type 1.
TEST_F(CoinShop, TheCurrencyWidgetsGemButtonOpensTheGemTab) {
  Coinfinfo& widget = SceneObject::create("Coinfinfo", ui.get(), true)->addComponent<Coinfinfo>();
  widget.OnGem();
  ASSERT_TRUE(shop->IsShow());
  EXPECT_EQ(shop->m_nShopType, 2);
  EXPECT_EQ(list->m_szCondition, "Type =2");
  EXPECT_TRUE(tabs[1]->m_bShow());
  shop->Close();
  widget.OnGold();
  EXPECT_EQ(shop->m_nShopType, 1);
}

}  // namespace
