// The goods shop on the server link's test transport: the goods row filter (beginner goods, goods
// bought today, end dates in UTC, four rows at most), the goods grants by "Value" with bundles,
// the daily shop's purchase through its rows (marked only once granted), its paid re-roll, its
// stored form read back only when whole, its list columns, and the tab strip.
#include "dialogs/NewShopDlg.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/BuyMessageDlg.hpp"
#include "dialogs/TakeItemDlg.hpp"
#include "dialogs/shop/TodaySlot.hpp"
#include "engine/core/datetime.hpp"
#include "engine/core/random.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/grid_layout.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "tests/dialogs/DialogFixture.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/widgets/ValueUI.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

constexpr std::int64_t kNow = 1717243200000;  // 2024-06-01 12:00 UTC
constexpr std::int64_t kHour = 3600000;
constexpr int kLowBlock = 11;   // the ship block of level 1
constexpr int kHighBlock = 12;  // and of level 5

// Wraps epoch milliseconds in the {"$date": n} object that a row's Enddate carries.
Json Date(std::int64_t millis) { return Json{{"$date", millis}}; }

// Builds the managers, the two popups and the shop page with hand-made lists, then rolls a first
// daily shop. A test drives it through the row buttons and the ask window, reads the requests with
// Sent, and answers them with Reply, so it decides when a payment or a grant counts as done.
struct GoodsShop : dialogtest::Dialogs {
  // Local time runs 540 minutes ahead of UTC, so kNow is 21:00 locally. An end date of 13:00 UTC
  // would already look past if it were compared with local time, which is what the filter test
  // relies on.
  std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>(kNow, 9 * 60);
  ZRTableManager* tables = &Make<ZRTableManager>("ZRTableManager");
  ZRArrayManager* data = &Make<ZRArrayManager>("ZRArrayManager");
  ZRHeroManager* profile = &Make<ZRHeroManager>("ZRHeroManager");
  ZRCoinManager* wallet = &Make<ZRCoinManager>("ZRCoinManager");
  ZRSocketManager* link = &Make<ZRSocketManager>("ZRSocketManager");
  ZRInvenManager* inven = &Make<ZRInvenManager>("ZRInvenManager");
  // Members initialise in declaration order, so popups must stay above reward, which is created as
  // its child.
  Ref<SceneObject> popups = SceneObject::create("EUI Root", nullptr, true);
  BuyMessageDlg* ask = &Window<BuyMessageDlg>("BuyMessageDlg");
  TakeItemDlg* reward = &SceneObject::create("TakeItemDlg", popups.get(), true)->addComponent<TakeItemDlg>();
  NewShopDlg* shop = &Window<NewShopDlg>("NewShopDlg");
  ZRObject* hero = &SceneObject::create("Hero")->addComponent<ZRObject>();
  Ref<SceneObject> strip;
  ScrollListUI* goods = nullptr;
  ScrollListUI* today = nullptr;
  std::vector<ZRButton*> tabs;

  GoodsShop() {
    engine::setWallClock(clock);
    // The daily offers are rolled at random. Both generators get a fixed seed so that every run
    // sees the same rolls.
    engine::globalRandom().seed(7);
    ZRVexalLib::ZRLib::RandomInit(7);
    // This flag is static and outlives the fixture, so it is cleared here and again in the
    // destructor to keep tests independent of their order.
    ZRGlobal::g_bToday = false;
    Connect(*link);
    hero->m_nID = 4242;
    profile->m_gHero = hero;
    // Offers 0 and 1 for 5 gems, the item offers for 100 gold.
    Sheet("상점 - 일일상점",
          "key\tHelp\tMin\tMax\tPrice\tCoinType\n"
          "1\tgold help\t100\t50\t5\t2\n"
          "2\tticket help\t3\t5\t5\t2\n"
          "3\tdamage help\t1\t1\t100\t1\n"
          "4\tbomb help\t1\t2\t100\t1\n"
          "5\tspeed help\t1\t1\t100\t1\n"
          "6\trange help\t1\t1\t100\t1\n");
    // The item table is indexed by item id. The highest id used below is 81, so 100 entries cover
    // them all.
    data->m_kGItemdata.resize(100);
    // 38, 39 and 81 are ids the daily list is expected to show, and 63 to 66 are named by the
    // goods in the tests.
    for (int item : {38, 39, 81, 63, 64, 65, 66, 67}) {
      auto& d = data->m_kGItemdata[static_cast<std::size_t>(item)];
      d.nID = item;
      d.type = "보석";
      d.m_szTitle = "item" + std::to_string(item);
    }
    // One block at level 1 and one at level 5 make the random block goods predictable: MinLevel 1
    // with MaxLevel 1 can only draw item 11, and 5 with 5 only item 12.
    for (int item : {kLowBlock, kHighBlock}) {
      auto& d = data->m_kGItemdata[static_cast<std::size_t>(item)];
      d.nID = item;
      d.type = "shipblock";
      d.m_szTitle = "block" + std::to_string(item);
      ZRArrayRecords::AirBlockData block;
      block.m_nID = item;
      block.n_nLevel = item == kLowBlock ? 1 : 5;
      data->m_kAirBlockDataList.tryAdd(item, block);
    }
    // The order is tickets, gold, gems, the same as the first three entries of a reply's coins
    // array.
    Coins(0, 1000, 50);

    strip = SceneObject::create("Strip", &shop->object(), true);
    strip->makeUi();
    goods = &List(*strip, "Goods", false);
    // The main list takes its rows from the server: its UpdateData request goes to GoodsList,
    // which Deliver then answers. The daily list is filled by the shop itself.
    goods->m_Type = ScrollListUI::TYPE::DB;
    goods->m_szValues = "GoodsList";
    goods->m_szDBParam = "{}";
    today = &List(*strip, "Today", true);
    shop->m_gScrollList = Ref<ScrollListUI>(goods);
    shop->m_gTodayScrollList = Ref<ScrollListUI>(today);
    shop->m_kShopList = strip;
    // The strip's x for tabs 0 to 4, 600 units apart, so tab 4 rests at -2400.
    shop->m_fPos = {0.0f, -600.0f, -1200.0f, -1800.0f, -2400.0f};
    Ref<SceneObject> bar = SceneObject::create("Tabs", &shop->object(), true);
    for (int i = 0; i < NewShopDlg::TABCOUNT; ++i) {
      ZRButton& b = SceneObject::create("Tab" + std::to_string(i), bar.get(), true)->addComponent<ZRButton>();
      b.m_nLayer = 1;
      tabs.push_back(&b);
      shop->m_Buttons.emplace_back(&b);
    }
    h.step();
    // Tests read the entries of m_kTodayShop without a null check, so all of them must start from
    // a rolled shop.
    shop->ResetToday();
  }
  ~GoodsShop() override {
    // The clock is installed globally, so it has to be taken out again before another fixture
    // runs.
    engine::setWallClock(nullptr);
    ZRGlobal::g_bToday = false;
  }

  // Builds the list, its grid and one template row. The component on the row decides the slot
  // type: the daily list needs TodaySlot, since its buy button goes to the daily purchase and not
  // to the goods purchase.
  static ScrollListUI& List(SceneObject& parent, const std::string& name, bool bToday) {
    Ref<SceneObject> lo = SceneObject::create(name, &parent, true);
    ScrollListUI& list = lo->addComponent<ScrollListUI>();
    list.m_bStartClick = false;
    Ref<SceneObject> grid = SceneObject::create("Grid", lo.get(), true);
    grid->addComponent<engine::ui::GridLayout>();
    Ref<SceneObject> row = SceneObject::create("Row", grid.get(), true);
    SlotItemUI& view = bToday ? row->addComponent<TodaySlot>() : row->addComponent<SlotItemUI>();
    list.m_kSlotTemplate = Ref<SlotItemUI>(&view);
    return list;
  }
  void Stages(int n) {
    // Cleared first, so a smaller n after a larger one leaves no old stages behind: Stages(7) and
    // then Stages(3) gives 3.
    profile->m_kStageList.clear();
    for (int i = 1; i <= n; ++i) profile->m_kStageList[i] = 1;
  }
  engine::platform::Preferences& Prefs() { return h.rt.preferences(); }
  // Adds up all slots holding the item, because one item may be spread over several slots. Empty
  // slots can be null.
  int Held(int nItem) const {
    int n = 0;
    for (const auto& slot : inven->m_nInvenDB) {
      if (slot != nullptr && slot->NItem() == nItem) n += slot->NCount();
    }
    return n;
  }
  std::vector<Json> Sent(const char* file) { return SentAfter(file, 5); }
  // The reply to a request, with the wallet's new coins.
  void Reply(const Json& request, const std::string& szResult, const Json& coins = Json::array({0, 1000, 50, 0})) {
    // The base's Reply is hidden by this member, so it must be named with Dialogs::. The default
    // coins equal the starting wallet, which suits a refused request.
    Dialogs::Reply(request, dialogtest::CoinsReply(szResult, coins));
  }
  // The main list asked again and answered with rows.
  void Deliver(const Json& rows) {
    // Emptied first so that the request answered below comes from this UpdateData. Only the latest
    // one is answered. A failed ASSERT in this helper leaves the helper alone, and the calling
    // test runs on.
    wire->sent.clear();
    shop->UpdateData();
    const std::vector<Json> asks = Sent("./file/GoodsList");
    ASSERT_FALSE(asks.empty());
    Dialogs::Reply(asks.back(), Json{{"Result", "ok"}, {"List", rows}});
  }
  // A goods row paid at once (gold, price 0).
  static Json Row(int nID, int nType, const Json& jGoods, const Json& end = Date(kNow + 24 * kHour)) {
    // With a price of 0 no payment request goes out, so the first UseCoin a test sees after buying
    // is the grant itself.
    Json row{{"_id", nID},
             {"Type", nType},
             {"CoinType", 1},
             {"Price", 0},
             {"ProductId", ""},
             {"ItemImage", "Gold_1"},
             {"Title", "goods" + std::to_string(nID)},
             {"Description", "d"},
             {"Goods", jGoods}};
    // A null end leaves the key out altogether, which is how the filter test makes a row without
    // an end date.
    if (!end.is_null()) row["Enddate"] = end;
    return row;
  }
  // Main-list row r's buy button, then OK.
  void BuyGoods(int r) {
    SlotItemUI* view = goods->GetSlot(r);
    ASSERT_NE(view, nullptr);
    view->OnClick();
    ASSERT_TRUE(ask->IsShow());
    ask->ClickOK();
    h.step();
  }
  // Reads what the shop saved, not what it holds in memory. Malformed text makes parse throw,
  // which fails the test.
  Json Stored() { return Json::parse(Prefs().getString("TodayShop2")); }
};

// --- The goods row filter -------------------------------------------------------------------------

TEST_F(GoodsShop, TheRowFilterHidesBeginerGoodsBoughtGoodsAndEndedGoods) {
  struct Case {
    const char* name;
    int stages;
    bool beginerMark;
    int type;
    bool bought;
    Json end;
    bool shown;
  };
  // Type 0 marks beginner goods. They show at 6 cleared stages but not at 7, and not once the
  // Beginer preference is set. Type 1 ignores both conditions and depends only on today's
  // purchases and the end date.
  const Case cases[] = {
      {"beginner goods, 6 stages", 6, false, 0, false, Date(kNow + kHour), true},
      {"beginner goods, 7 stages", 7, false, 0, false, Date(kNow + kHour), false},
      {"beginner goods, 6 stages, one bought", 6, true, 0, false, Date(kNow + kHour), false},
      {"other goods, 7 stages, one bought", 7, true, 1, false, Date(kNow + kHour), true},
      {"bought today", 3, false, 1, true, Date(kNow + kHour), false},
      {"ended an hour ago", 3, false, 1, false, Date(kNow - kHour), false},
      {"ends in an hour, UTC (local time is 9 hours on)", 3, false, 1, false, Date(kNow + kHour), true},
      {"no end date", 3, false, 1, false, Json(), false},
  };
  int id = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own id, because AddTodayGoods stays in the profile: the "bought today"
    // case marks 505 and must not hide the rows after it.
    ++id;
    Stages(c.stages);
    if (c.beginerMark) {
      Prefs().setInt("Beginer", 1);
    } else {
      Prefs().remove("Beginer");
    }
    if (c.bought) profile->AddTodayGoods(id);
    // CheckData raises this counter for each row it accepts, so from zero a single call must leave
    // 1 or 0.
    shop->m_nCheckCount = 0;
    EXPECT_EQ(shop->CheckData(Row(id, c.type, Json{{"Value", 0}, {"Count", 1}}, c.end)), c.shown);
    EXPECT_EQ(shop->m_nCheckCount, c.shown ? 1 : 0);
  }
}

TEST_F(GoodsShop, TenValidRowsShowAsTheFirstFourAndABeginerPurchaseHidesBeginerGoods) {
  Stages(2);
  shop->Open();
  Json rows = Json::array();
  for (int i = 1; i <= 10; ++i) rows.push_back(Row(i, i == 1 ? 0 : 1, Json{{"Value", 3}, {"Item", 63}, {"Count", 1}}));
  Deliver(rows);
  ASSERT_EQ(goods->GetCount(), 4);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(goods->GetInt(r, "_id"), r + 1);
  // The filter accepts and counts all ten rows. The limit of four applies to what the list keeps,
  // not to this counter.
  EXPECT_EQ(shop->m_nCheckCount, 10);

  BuyGoods(0);  // the beginner goods
  EXPECT_EQ(Prefs().getInt("Beginer"), 1);
  EXPECT_TRUE(profile->IsUseGoods(1));
  EXPECT_EQ(Held(63), 1);
  reward->Close();  // refreshes the page

  Json again = rows;
  again.push_back(Row(11, 0, Json{{"Value", 3}, {"Item", 63}, {"Count", 1}}));
  Deliver(again);
  ASSERT_EQ(goods->GetCount(), 4);
  // Row 1 has dropped out, so the four places hold ids 2 to 5.
  for (int r = 0; r < 4; ++r) EXPECT_EQ(goods->GetInt(r, "_id"), r + 2) << "bought and beginner goods hidden";
}

// --- The goods grants -----------------------------------------------------------------------------

TEST_F(GoodsShop, EachGoodsValueGrantsItsOwnWay) {
  const int weapons = profile->m_nWeaponCount;
  const int boosters = profile->m_nBusterCount;
  struct Case {
    const char* name;
    Json goods;
    int coin;  // the currency of the grant's UseCoin; -1 for none
    int amount;
    const char* func;
  };
  const Case cases[] = {
      {"gold", Json{{"Value", 0}, {"Count", 300}}, ZREnum::ToInt(ZREnum::COIN::GOLD), 300, "Store Gold"},
      {"gems", Json{{"Value", 1}, {"Count", 7}}, ZREnum::ToInt(ZREnum::COIN::GEM), 7, "Store Gem"},
      {"tickets", Json{{"Value", 2}, {"Count", 4}}, ZREnum::ToInt(ZREnum::COIN::TICKET), 4, "Store Gem"},
      {"item", Json{{"Value", 3}, {"Item", 63}, {"Count", 5}}, -1, 0, ""},
      {"random block", Json{{"Value", 4}, {"MinLevel", 1}, {"MaxLevel", 1}, {"Count", 2}}, -1, 0, ""},
      {"weapon slots", Json{{"Value", 5}, {"Count", 2}}, -1, 0, ""},
      {"booster slot", Json{{"Value", 6}, {"Count", 3}}, -1, 0, ""},
      {"no adverts", Json{{"Value", 7}}, -1, 0, ""},
      {"bundle of two random blocks",
       Json{{"Value", 10},
            {"Array", Json::array({Json{{"Value", 4}, {"MinLevel", 1}, {"MaxLevel", 1}, {"Count", 1}},
                                   Json{{"Value", 4}, {"MinLevel", 5}, {"MaxLevel", 5}, {"Count", 1}}})}},
       -1, 0, ""},
      {"unknown value", Json{{"Value", 8}, {"Count", 1}}, -1, 0, ""},
  };
  shop->Open();
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh id for each case, since goods bought today are filtered out. With one row delivered,
    // the goods under test are always row 0.
    Deliver(Json::array({Row(++id, 1, c.goods)}));
    ASSERT_EQ(goods->GetCount(), 1);
    // Drops the list request sent by Deliver, leaving only what the purchase sends.
    wire->sent.clear();
    BuyGoods(0);
    EXPECT_TRUE(profile->IsUseGoods(id));
    const std::vector<Json> spends = Sent("./file/UseCoin");
    // Only currency goods go through the server's wallet, with one grant each. Items, blocks,
    // slots and the advert switch send no UseCoin.
    ASSERT_EQ(spends.size(), c.coin >= 0 ? 1u : 0u);
    if (c.coin >= 0) {
      EXPECT_EQ(spends[0]["num1"], c.coin);
      EXPECT_EQ(spends[0]["Coin1"], c.amount);
      // rfind with position 0 is a prefix test: Func must begin with the given text, and whatever
      // follows it is left open.
      EXPECT_EQ(spends[0]["Func"].get<std::string>().rfind(c.func, 0), 0u);
    }
    // The popup opens for every case, the unknown value 8 included, and is closed before the next
    // purchase.
    ASSERT_TRUE(reward->IsShow());
    reward->Close();
  }
  EXPECT_EQ(Held(63), 5);
  // Two from the "random block" case and one from the bundle. The bundle's second entry gives the
  // single high block.
  EXPECT_EQ(Held(kLowBlock), 3);
  EXPECT_EQ(Held(kHighBlock), 1);
  EXPECT_EQ(profile->m_nWeaponCount, weapons + 2);
  EXPECT_EQ(profile->m_nBusterCount, boosters + 1) << "one booster slot whatever the count";
  EXPECT_TRUE(profile->m_bAdDel);
}

TEST_F(GoodsShop, TheRewardPopupShowsTheLastRandomBlockOrElseTheGoodsPicture) {
  const Json rows = Json::array(
      {Row(1, 1,
           Json{{"Value", 10},
                {"Array", Json::array({Json{{"Value", 4}, {"MinLevel", 1}, {"MaxLevel", 1}, {"Count", 1}},
                                       Json{{"Value", 4}, {"MinLevel", 5}, {"MaxLevel", 5}, {"Count", 1}}})}}),
       Row(2, 1, Json{{"Value", 5}, {"Count", 2}}), Row(3, 1, Json{{"Value", 6}, {"Count", 3}}),
       Row(4, 1, Json{{"Value", 7}})});
  shop->Open();
  Deliver(rows);
  ASSERT_EQ(goods->GetCount(), 4);
  BuyGoods(0);
  EXPECT_TRUE(shop->m_bItem);
  // The bundle draws item 11 and then item 12. The later draw replaces the earlier one, so the
  // popup shows block12.
  EXPECT_EQ(shop->m_nITem, kHighBlock);
  EXPECT_EQ(reward->m_nItem, kHighBlock);
  EXPECT_EQ(reward->m_szTitle, "block12");
  reward->Close();

  std::vector<Json> updates;
  for (int id : {2, 3, 4}) {
    Deliver(rows);  // the rows bought today are hidden: the next one is first
    ASSERT_EQ(goods->GetInt(0, "_id"), id);
    BuyGoods(0);
    EXPECT_FALSE(shop->m_bItem);
    EXPECT_EQ(reward->m_szTitle, "goods" + std::to_string(id));
    reward->Close();
    h.step(5);
    // Deliver empties wire->sent on each pass, so the updates are gathered here, before the next
    // pass, and each is counted once.
    for (const Json& u : SentTo(*wire, "./file/updateUser")) updates.push_back(u);
  }
  ASSERT_EQ(updates.size(), 3u);
  EXPECT_EQ(updates[0]["Column"], "WeaponCount");
  // The server is sent the new total as text, not the number of slots added.
  EXPECT_EQ(updates[0]["Values"], std::to_string(profile->m_nWeaponCount));
  EXPECT_EQ(updates[1]["Column"], "BusterCount");
  EXPECT_EQ(updates[1]["Values"], std::to_string(profile->m_nBusterCount));
  EXPECT_EQ(updates[2]["Column"], "AdDel");
  EXPECT_EQ(updates[2]["Values"], "1");
}

TEST_F(GoodsShop, BundlesAreGrantedOnlyWithinTheirDepthAndSize) {
  const Json one{{"Value", 3}, {"Item", 64}, {"Count", 1}};
  Json nested = one;
  // Each pass wraps the previous value in one more bundle, so the item ends up under exactly
  // kMaxBundleDepth bundles.
  for (int i = 0; i < NewShopDlg::kMaxBundleDepth; ++i) nested = Json{{"Value", 10}, {"Array", Json::array({nested})}};
  shop->AddItem(&nested);
  EXPECT_EQ(Held(64), 1) << "bundles nested as deep as allowed";
  const Json deeper{{"Value", 10}, {"Array", Json::array({nested})}};
  shop->AddItem(&deeper);
  EXPECT_EQ(Held(64), 1) << "one level deeper grants nothing";

  Json many{{"Value", 10}, {"Array", Json::array()}};
  // 100 entries must exceed kMaxBundleSize for the cut to show. Entries up to the limit are still
  // granted; a bundle that is too long is not refused as a whole.
  for (int i = 0; i < 100; ++i) many["Array"].push_back(Json{{"Value", 3}, {"Item", 65}, {"Count", 1}});
  shop->AddItem(&many);
  EXPECT_EQ(Held(65), NewShopDlg::kMaxBundleSize);

  // Null, an empty object, plain text, a negative count and an Array that is no array must all be
  // passed over without a grant or an exception, as must a null pointer.
  for (const Json& bad : {Json(), Json::object(), Json("text"), Json{{"Value", 3}, {"Item", 66}, {"Count", -5}},
                          Json{{"Value", 10}, {"Array", "x"}}}) {
    shop->AddItem(&bad);
  }
  shop->AddItem(nullptr);
  EXPECT_EQ(Held(66), 0);
}

// --- The daily shop -------------------------------------------------------------------------------

TEST_F(GoodsShop, TheDailyShopListHasSixColumnsWithTheCurrencyPictures) {
  const char* const names[] = {"Title", "Count", "Price", "ItemID", "Used", "CoinType"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(shop->GetTodayListColumn(c), names[c]);
  // An index outside the six columns or six offers gives empty text instead of reading past the
  // end.
  for (int c : {-1, 6, 7}) {
    EXPECT_EQ(shop->GetTodayListColumn(c), "");
    EXPECT_EQ(shop->GetTodayListValue(0, c), "");
  }
  EXPECT_EQ(shop->GetTodayListValue(6, 0), "");
  EXPECT_EQ(shop->GetTodayListValue(-1, 0), "");

  shop->UpdateToday();
  EXPECT_EQ(today->m_Type, ScrollListUI::TYPE::LIST);
  ASSERT_EQ(today->GetCount(), 6);
  // The gold and ticket offers have no item behind them, so this column carries picture ids for
  // them. The offers after them carry real item ids.
  EXPECT_EQ(today->GetString(0, "ItemID"), "1001");
  EXPECT_EQ(today->GetString(1, "ItemID"), "1003");
  EXPECT_EQ(today->GetString(2, "ItemID"), "38");
  EXPECT_EQ(today->GetString(4, "ItemID"), "81");
  EXPECT_EQ(today->GetString(5, "ItemID"), "39");
  // Title and count come from the roll, so they are compared with the shop's own entry. Price 5
  // and currency 2 are fixed by the sheet.
  const NewShopDlg::TODAYSHOP& gold = *shop->m_kTodayShop[0];
  EXPECT_EQ(today->GetString(0, "Title"), gold.m_szTitle);
  EXPECT_EQ(today->GetString(0, "Count"), std::to_string(gold.m_nCount));
  EXPECT_EQ(today->GetString(0, "Price"), "5");
  EXPECT_EQ(today->GetString(0, "Used"), "0");
  EXPECT_EQ(today->GetString(0, "CoinType"), "2");
}

TEST_F(GoodsShop, ADailyCurrencyOfferIsMarkedBoughtOnlyOnceItsGrantIsOk) {
  // The refused grant comes first: it leaves the offer unbought, so the second pass can buy the
  // same one.
  for (const char* result : {"fail", "ok"}) {
    SCOPED_TRACE(result);
    const bool ok = std::string(result) == "ok";
    shop->UpdateToday();
    wire->sent.clear();
    SlotItemUI* row = today->GetSlot(0);
    ASSERT_NE(dynamic_cast<TodaySlot*>(row), nullptr);
    row->OnBuy();
    ASSERT_TRUE(ask->IsShow());
    EXPECT_EQ(ValueUI::g_szPrice, "5");
    ask->ClickOK();
    std::vector<Json> spends = Sent("./file/UseCoin");
    // Only the payment is out at this point. The grant is not sent until the payment's ok arrives.
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(spends[0]["num1"], ZREnum::ToInt(ZREnum::COIN::GEM));
    EXPECT_EQ(spends[0]["Coin1"], -5);
    Reply(spends[0], "ok", Json::array({0, 1000, 45, 0}));

    // wire->sent was not cleared, so the payment is still entry 0 and the grant is entry 1.
    spends = Sent("./file/UseCoin");
    ASSERT_EQ(spends.size(), 2u);
    EXPECT_EQ(spends[1]["num1"], ZREnum::ToInt(ZREnum::COIN::GOLD));
    EXPECT_EQ(spends[1]["Coin1"], shop->m_kTodayShop[0]->m_nCount);
    EXPECT_EQ(spends[1]["Func"].get<std::string>().rfind("TodayShopGold", 0), 0u);
    EXPECT_EQ(shop->m_kTodayShop[0]->m_nUsed, 0) << "not before the reply";
    // The payment was accepted in both passes; only the grant's result differs. The mark in
    // memory, the stored form and the list must all follow this reply.
    Reply(spends[1], result, Json::array({0, 1000 + shop->m_kTodayShop[0]->m_nCount, 45, 0}));

    EXPECT_EQ(shop->m_kTodayShop[0]->m_nUsed, ok ? 1 : 0);
    EXPECT_EQ(Stored()["Array"][0]["Used"], ok ? 1 : 0);
    EXPECT_EQ(today->GetString(0, "Used"), ok ? "1" : "0");
    EXPECT_EQ(reward->IsShow(), ok);
    if (ok) {
      EXPECT_EQ(reward->m_szTitle, shop->m_kTodayShop[0]->m_szTitle);
      reward->Close();
    }
  }
}

TEST_F(GoodsShop, ADailyItemOfferIsGrantedAndMarkedOnceItIsPaid) {
  // Read before buying, because the count is rolled and the number of items granted is checked
  // against it.
  const int count = shop->m_kTodayShop[2]->m_nCount;
  shop->UpdateToday();
  wire->sent.clear();
  today->GetSlot(2)->OnBuy();
  ask->ClickOK();
  std::vector<Json> spends = Sent("./file/UseCoin");
  ASSERT_EQ(spends.size(), 1u);
  EXPECT_EQ(spends[0]["num1"], ZREnum::ToInt(ZREnum::COIN::GOLD));
  EXPECT_EQ(spends[0]["Coin1"], -100);

  Reply(spends[0], "fail");  // the payment refused: nothing
  EXPECT_EQ(Held(38), 0);
  EXPECT_EQ(shop->m_kTodayShop[2]->m_nUsed, 0);
  EXPECT_FALSE(reward->IsShow());

  wire->sent.clear();
  today->GetSlot(2)->OnBuy();
  ask->ClickOK();
  spends = Sent("./file/UseCoin");
  ASSERT_EQ(spends.size(), 1u);
  Reply(spends[0], "ok", Json::array({0, 900, 50, 0}));
  // Unlike the currency offers, an item offer needs no second request: the payment's ok puts the
  // items straight into the inventory.
  EXPECT_EQ(Held(38), count);
  EXPECT_EQ(shop->m_kTodayShop[2]->m_nUsed, 1);
  EXPECT_EQ(Stored()["Array"][2]["Used"], 1);
  EXPECT_TRUE(reward->IsShow());
  EXPECT_EQ(reward->m_nItem, 38);
  reward->Close();

  // Bought: refused without a question or a request.
  wire->sent.clear();
  today->GetSlot(2)->OnBuy();
  EXPECT_FALSE(ask->IsShow());
  EXPECT_TRUE(Sent("./file/UseCoin").empty());
  // Positions 6 and -1 lie just outside the six offers and must not open the question.
  shop->OnBuyToday(6);
  shop->OnBuyToday(-1);
  EXPECT_FALSE(ask->IsShow());
}

TEST_F(GoodsShop, TheDailyShopIsRolledAgainForGemsOnlyAfterOk) {
  // A used mark makes the re-roll visible: it stays 1 after a refusal and returns to 0 after ok.
  // It also ensures that the stored text changes, even if the new roll drew equal values.
  shop->m_kTodayShop[3]->m_nUsed = 1;
  shop->Save();
  for (const char* result : {"fail", "ok"}) {
    SCOPED_TRACE(result);
    const bool ok = std::string(result) == "ok";
    // The copy holds pointers to the same offers, so a new roll shows up as a different object in
    // place 0.
    const auto before = shop->m_kTodayShop;
    const std::string stored = Prefs().getString("TodayShop2");
    wire->sent.clear();
    shop->OnResetToday();
    const std::vector<Json> spends = Sent("./file/UseCoin");
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(spends[0]["num1"], ZREnum::ToInt(ZREnum::COIN::GEM));
    EXPECT_EQ(spends[0]["Coin1"], -ZRGlobal::TODAY_RESET);
    EXPECT_EQ(spends[0]["Func"].get<std::string>().rfind("Todayshopreset", 0), 0u);
    EXPECT_EQ(shop->m_kTodayShop, before) << "not before the reply";
    Reply(spends[0], result, Json::array({0, 1000, 40, 0}));
    EXPECT_EQ(shop->m_kTodayShop[0] != before[0], ok);
    EXPECT_EQ(Prefs().getString("TodayShop2") != stored, ok);
    EXPECT_EQ(shop->m_kTodayShop[3]->m_nUsed, ok ? 0 : 1);
  }
  EXPECT_EQ(today->GetCount(), 6) << "the list shows the new roll";
}

TEST_F(GoodsShop, OnlyExactlySixWellFormedStoredOffersLoadElseTheShopIsRolledAgain) {
  // The mark tells the two outcomes apart later: a loaded shop has 1 here, a freshly rolled one
  // has 0.
  shop->m_kTodayShop[1]->m_nUsed = 1;
  shop->Save();
  const Json good = Stored();
  ASSERT_TRUE(shop->Load());
  EXPECT_EQ(shop->m_kTodayShop[1]->m_nUsed, 1);
  EXPECT_EQ(shop->m_kTodayShop[1]->m_szHelp, "ticket help");

  struct Case {
    const char* name;
    std::function<void(Json&)> edit;
  };
  // Each edit breaks one rule in a copy of a good shop. For example, 5000000000 is valid JSON but
  // exceeds the int limit of 2147483647, so it must be refused and not cut down.
  const Case cases[] = {
      {"five entries", [](Json& j) { j["Array"].erase(5); }},
      {"seven entries", [](Json& j) { j["Array"].push_back(j["Array"][0]); }},
      {"no entries", [](Json& j) { j["Array"] = Json::array(); }},
      {"no array", [](Json& j) { j["Array"] = 6; }},
      {"an entry without Used", [](Json& j) { j["Array"][2].erase("Used"); }},
      {"a count as text", [](Json& j) { j["Array"][2]["Count"] = "5"; }},
      {"a negative price", [](Json& j) { j["Array"][0]["Price"] = -1; }},
      {"a used mark of 2", [](Json& j) { j["Array"][4]["Used"] = 2; }},
      {"a count past the int range", [](Json& j) { j["Array"][4]["Count"] = 5000000000LL; }},
      {"a title that is no text", [](Json& j) { j["Array"][3]["Title"] = 3; }},
      {"an entry that is no object", [](Json& j) { j["Array"][1] = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json bad = good;
    c.edit(bad);
    Prefs().setString("TodayShop2", bad.dump());
    EXPECT_FALSE(shop->Load());
    // A failed load leaves no half-read shop: place 0 is null even when the bad entry is number 4
    // and those before it were good.
    EXPECT_EQ(shop->m_kTodayShop[0], nullptr);

    profile->TodayWork();  // the day start rolls a new shop
    ASSERT_NE(shop->m_kTodayShop[5], nullptr);
    EXPECT_EQ(Stored()["Array"].size(), 6u);
    EXPECT_EQ(shop->m_kTodayShop[1]->m_nUsed, 0);
    // The new roll has replaced the broken text in the preferences, so the next load succeeds.
    EXPECT_TRUE(shop->Load());
  }
}

// --- Tabs and the strip ---------------------------------------------------------------------------

TEST_F(GoodsShop, TabsStayWithinZeroAndFourAndMarkTheirButton) {
  shop->OnShop(0);
  shop->OnPrev();
  EXPECT_EQ(shop->m_nSelect, 0);
  EXPECT_TRUE(tabs[0]->m_bShow());
  shop->OnNext();
  EXPECT_EQ(shop->m_nSelect, 1);
  shop->OnShop(4);
  shop->OnNext();
  EXPECT_EQ(shop->m_nSelect, 4);
  // Exactly one button is marked, so choosing a tab also clears the mark of the tab before it.
  for (int i = 0; i < NewShopDlg::TABCOUNT; ++i) EXPECT_EQ(tabs[static_cast<std::size_t>(i)]->m_bShow(), i == 4);
  shop->OnPrev();
  EXPECT_EQ(shop->m_nSelect, 3);

  shop->Show(2);
  EXPECT_EQ(shop->m_nSelect, 2);
  EXPECT_TRUE(shop->IsShow());
  EXPECT_TRUE(tabs[2]->m_bShow());
  EXPECT_TRUE(static_cast<bool>(goods->CBCheckData)) << "the page's row filter is the main list's";
}

TEST_F(GoodsShop, TheStripSnapsOnItsTabWithinTenUnitsOrAfterOneSecond) {
  engine::UiRect& rect = strip->makeUi();
  // Speed 10: it closes a sixth of the distance a frame and snaps once within 10 units.
  shop->OnShop(4);
  // The strip has already moved before any frame is stepped, since OnShop takes the first part of
  // the way itself.
  float prev = rect.anchoredPosition().x;
  EXPECT_LT(prev, 0.0f);
  EXPECT_GT(prev, -2400.0f);
  int frames = 0;
  // When the loop ends, prev holds the last position before the snap. Closing a sixth a frame,
  // 2400 units shrink to about 10.1 after 30 moves and 8.4 after 31, so the snap comes near half a
  // second; the limit of 60 only stops a strip that never arrives.
  while (rect.anchoredPosition().x != -2400.0f && frames < 60) {
    prev = rect.anchoredPosition().x;
    h.step();
    ++frames;
  }
  EXPECT_EQ(rect.anchoredPosition().x, -2400.0f);
  EXPECT_LT(frames, 59) << "snapped before the second ran out";
  // The two checks bracket the snap: the strip was still at least 10 units away, and one more
  // move, leaving five sixths of that distance, brought it under 10.
  EXPECT_GE(std::fabs(prev + 2400.0f), 10.0f);
  EXPECT_LT(std::fabs(prev + 2400.0f) * 5.0f / 6.0f, 10.0f);

  // Slowly: placed on the tab once a second has run.
  shop->m_fSpeed = 0.5f;
  shop->OnShop(0);
  h.stepSeconds(0.5f);
  EXPECT_LT(rect.anchoredPosition().x, -100.0f);
  // Brings the total to 1.1 seconds, just past the one-second limit.
  h.stepSeconds(0.6f);
  EXPECT_EQ(rect.anchoredPosition().x, 0.0f);
}

}  // namespace
