// The item shop and its count window on the server link's test transport: the shelves by tab, the
// preview of the selected row, the grade gate, the quantity between 1 and what the wallet pays,
// the one spend of price x quantity that closes the window at once and grants only after "ok",
// the purchase toasts, the unused purchase reply, and the page buttons to and from the ship
// catalogue and the goods shop.
#include "dialogs/shop/ShopDlg.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/AirShopDlg.hpp"
#include "dialogs/NewShopDlg.hpp"
#include "dialogs/ships/ZRCaptureBox.hpp"
#include "dialogs/shop/CountBuyDlg.hpp"
#include "dialogs/shop/ShopItemSlot.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/Space_Map.hpp"
#include "tests/dialogs/DialogFixture.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "ui/widgets/ItemInfoSlot.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

constexpr int kPlayer = 31;

// Two rows on each shelf 2..6 but shelf 6; item 50 needs grade 3, item 51 is paid in gems.
const char* const kShelfSheet =
    "key\tItemID\ttitle\tPrice\t코인유형\t제한\tType\n"
    "1\t40\t수리킷\t100\t1\t0\t2\n"
    "2\t41\t방패\t300\t1\t0\t2\n"
    "3\t42\t폭탄\t10\t1\t0\t3\n"
    "4\t43\t부스터\t10\t1\t0\t3\n"
    "5\t44\t미사일\t10\t1\t0\t4\n"
    "6\t45\t레이저\t10\t1\t0\t5\n"
    "7\t50\t황금포\t10\t1\t3\t6\n"
    "8\t51\t보석포\t7\t2\t0\t6\n";

// Builds the managers before the windows, in declaration order, on the shared dialog fixture. The
// pointers left null here are set in the constructor once the windows they belong to exist.
struct ItemShop : dialogtest::Dialogs {
  ZRTableManager* tables = &Make<ZRTableManager>("ZRTableManager", true);
  ZRHeroManager* profile = &Make<ZRHeroManager>("ZRHeroManager", true);
  ZRCoinManager* wallet = &Make<ZRCoinManager>("ZRCoinManager", true);
  ZRSocketManager* link = &Make<ZRSocketManager>("ZRSocketManager", true);
  ZRInvenManager* inven = &Make<ZRInvenManager>("ZRInvenManager", true);
  ZRCaptureBox* box = &Make<ZRCaptureBox>("ZRCaptureBox", true);
  Space_Map* map = &ContentWindow<Space_Map>("Space_Map");
  AirShopDlg* air = &ContentWindow<AirShopDlg>("AirShopDlg");
  NewShopDlg* goods = &ContentWindow<NewShopDlg>("NewShopDlg");
  CountBuyDlg* count = &ContentWindow<CountBuyDlg>("CountBuyDlg");
  ShopDlg* shop = &ContentWindow<ShopDlg>("ShopDlg");
  ScrollListUI* list = nullptr;
  ItemInfoSlot* itemView = nullptr;
  engine::ui::Text* count1 = nullptr;
  engine::ui::Text* count2 = nullptr;
  engine::ui::Text* price = nullptr;

  ItemShop() {
    Connect(*link);
    // A static hook on the connection manager. It captures nothing, so it does not depend on the
    // lifetime of the fixture.
    ZRSocketManager::g_GetMyID = [] { return kPlayer; };
    KeepToasts();
    // Stored under the name the shop gives its list as the source of rows, so the shelves are
    // filled from the sheet above.
    Sheet(ShopDlg::kSheet, kShelfSheet);
    // Below the grade 3 that item 50 asks for, while the rows with limit 0 can be bought.
    profile->m_nGrade = 1;
    // Tickets, gold and gems. Most quantities in the tests follow from these 250 gold and 20 gems.
    Coins(1000, 250, 20);
    box->m_gAirDir = SceneObject::create("AirDir", &box->object(), true);
    // Created inactive, unlike the ship stand above, so the preview has something to switch in
    // both directions.
    box->m_gObjectBox = SceneObject::create("ObjectBox", &box->object(), false);

    list = &dialogtest::RowList(*shop->m_visible[0]);
    shop->m_gScrollList = Ref<ScrollListUI>(list);

    SceneObject& content = *count->m_visible[0];
    itemView = &SceneObject::create("Item", &content, true)->addComponent<ItemInfoSlot>();
    count1 = &Child<engine::ui::Text>(content, "Count1");
    count2 = &Child<engine::ui::Text>(content, "Count2");
    price = &Child<engine::ui::Text>(content, "Price");
    count->m_kCount1 = Ref<engine::ui::Text>(count1);
    count->m_kCount2 = Ref<engine::ui::Text>(count2);
    count->m_kPrice = Ref<engine::ui::Text>(price);
    count->m_kCoin = Ref<engine::ui::Image>(&Child<engine::ui::Image>(content, "Coin"));
    h.step();
  }
  // The ItemID of each row in display order, so a comparison checks the choice of rows and their
  // order together.
  std::vector<int> Items() const {
    std::vector<int> out;
    for (int r = 0; r < list->GetCount(); ++r) out.push_back(list->GetInt(r, "ItemID"));
    return out;
  }
  // Row r selected as if tapped.
  void Select(int r) {
    SlotItemUI* view = list->GetSlot(r);
    // A failed assertion leaves only this helper, not the test that called it, so the test body
    // goes on after it.
    ASSERT_NE(view, nullptr);
    view->OnSelect();
  }
  std::vector<Json> Spends() { return TakeSent("./file/UseCoin", 5); }
  void Reply(const Json& request, const std::string& szResult, int nGold, int nGems) {
    // The base class has to be named: this overload hides the inherited Reply, and an unqualified
    // call would not find it. The two amounts are balances after the purchase, not changes.
    Dialogs::Reply(request, dialogtest::CoinsReply(szResult, Json::array({1000, nGold, nGems, 0})));
  }
};

TEST_F(ItemShop, OpensOnTheType2ShelfAtTab5AndEachTabShowsItsShelf) {
  map->Show(-1);
  ASSERT_TRUE(map->IsShow());
  BaseUI::m_gPrevPage = {};  // the map is open but not the page the opening replaces
  shop->Open();
  EXPECT_FALSE(map->IsShow()) << "the space map page closes";
  // Tab numbers and shelf types differ: tab 5 shows Type=2.
  EXPECT_EQ(shop->m_nGroupType, 5);
  EXPECT_EQ(list->m_Type, ScrollListUI::TYPE::TABLE);
  EXPECT_EQ(list->m_szValues, ShopDlg::kSheet);
  EXPECT_EQ(list->m_szCondition, "Type=2");
  EXPECT_EQ(Items(), (std::vector<int>{40, 41}));
  EXPECT_EQ(BaseUI::g_kOpenList.back(), 9);
  EXPECT_EQ(shop->m_kUIType, ZREnum::UITYPE::STORE);

  struct Case {
    // A pointer to the tab's handler, so one loop can press each button in turn.
    void (ShopDlg::*tab)();
    int group;
    const char* condition;
    std::vector<int> items;
  };
  // Tabs 1 to 4 show types 3 to 6, and the colour tab comes last to return to the opening shelf.
  // Item 50 is listed although the player has grade 1: the grade is checked on buying, not when
  // the shelf is filled.
  const Case cases[] = {{&ShopDlg::OnType1, 1, "Type=3", {42, 43}},
                        {&ShopDlg::OnType2, 2, "Type=4", {44}},
                        {&ShopDlg::OnType3, 3, "Type=5", {45}},
                        {&ShopDlg::OnType4, 4, "Type=6", {50, 51}},
                        {&ShopDlg::OnTypeColor, 5, "Type=2", {40, 41}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    (shop->*c.tab)();
    EXPECT_EQ(shop->m_nGroupType, c.group);
    EXPECT_EQ(list->m_szCondition, c.condition);
    EXPECT_EQ(Items(), c.items);
  }
}

TEST_F(ItemShop, TheSelectedRowIsPreviewedUntilThePageCloses) {
  shop->Open();
  // Switched off by hand after opening, so only the selection that follows can make it show again.
  box->m_gObjectBox->setActive(false);
  Select(1);
  EXPECT_EQ(list->NCursor(), 1);
  EXPECT_TRUE(box->m_gObjectBox->activeSelf()) << "the item stand shows";
  // The two stands exclude each other: showing the item hides the ship.
  EXPECT_FALSE(box->m_gAirDir->activeSelf());
  shop->Close();
  EXPECT_FALSE(shop->IsShow());
  EXPECT_FALSE(box->m_gObjectBox->activeSelf()) << "the preview closes with the page";
}

TEST_F(ItemShop, ARowAboveThePlayersGradeIsRefusedWithTheToast) {
  shop->Open();
  shop->OnType4();
  Select(0);  // item 50, grade 3
  // Both grades lie below the required 3, and the second is the nearest one that must still fail.
  // Grade 3 itself passes further down, so the limit is inclusive.
  for (int grade : {1, 2}) {
    profile->m_nGrade = grade;
    shop->OnBuy();
    EXPECT_FALSE(count->IsShow());
  }
  EXPECT_EQ(toasts, (std::vector<std::string>{"등급이 낮아 구입이 불가합니다!", "등급이 낮아 구입이 불가합니다!"}));
  profile->m_nGrade = 3;
  shop->OnBuy();
  ASSERT_TRUE(count->IsShow());
  // Item, price and currency all come from the selected row; for item 50 the sheet gives price 10
  // and coin type 1, which is gold. The quantity begins at 1.
  EXPECT_EQ(count->m_nItem, 50);
  EXPECT_EQ(count->m_nPrice, 10);
  EXPECT_EQ(count->m_nCoin, ZREnum::COIN::GOLD);
  EXPECT_EQ(count->m_nCount, 1);
  EXPECT_EQ(itemView->m_nItem, 50) << "the window's item view";
  count->Close();

  Select(1);  // item 51 for gems
  shop->OnBuy();
  // The second row has coin type 2 in the sheet, and the window takes that over instead of keeping
  // the gold of the last purchase.
  EXPECT_EQ(count->m_nCoin, ZREnum::COIN::GEM);
  EXPECT_EQ(count->m_nPrice, 7);
}

TEST_F(ItemShop, TheQuantityStaysBetweenOneAndWhatTheWalletPays) {
  // 250 gold at 100 a unit pays two units.
  count->Show(40, 100, ZREnum::COIN::GOLD, nullptr);
  count->OnLeft();
  EXPECT_EQ(count->m_nCount, 1) << "never below 1";
  // Only the first press counts: two units cost 200 of the 250 gold, and a third would need 300.
  // The other presses change nothing.
  for (int i = 0; i < 4; ++i) count->OnRight();
  EXPECT_EQ(count->m_nCount, 2);
  EXPECT_EQ(count1->text(), "2");
  EXPECT_EQ(count2->text(), "2");
  EXPECT_EQ(price->text(), "200");
  // White marks a total the wallet can pay; the unaffordable item below turns the same text red.
  EXPECT_TRUE(engine::Color::exactlyEqual(price->color, engine::Color::white()));
  count->OnLeft();
  EXPECT_EQ(count->m_nCount, 1);
  EXPECT_EQ(price->text(), "100");
  count->Close();

  // A first unit the wallet does not pay: red, and the quantity stays.
  count->Show(41, 300, ZREnum::COIN::GOLD, nullptr);
  EXPECT_EQ(price->text(), "300");
  EXPECT_TRUE(engine::Color::exactlyEqual(price->color, engine::Color::red()));
  // The window still opens at quantity 1 when even that is too dear, so this press must not raise
  // it.
  count->OnRight();
  EXPECT_EQ(count->m_nCount, 1);
  count->Close();

  // Gems are counted against the gems.
  count->Show(51, 7, ZREnum::COIN::GEM, nullptr);
  // Two units cost 14 of the 20 gems and a third would make 21. The 250 gold would have paid for
  // all the presses, so a check against the wrong currency would show.
  for (int i = 0; i < 5; ++i) count->OnRight();
  EXPECT_EQ(count->m_nCount, 2) << "20 gems pay two units of 7";
}

TEST_F(ItemShop, TheBuySpendsOnceClosesAtOnceAndGrantsOnlyAfterOk) {
  struct Case {
    const char* result;
    int rights;  // OnRight presses
    int units;
    // Null where no purchase is expected; the test takes it as the sign that the reply is a
    // refusal.
    const char* toast;
  };
  const Case cases[] = {
      {"fail", 0, 1, nullptr}, {"ok", 0, 1, "수리킷을 구입하였습니다!"}, {"ok", 2, 3, "수리킷을 3개 구입하였습니다!"}};
  // Units owned so far. The wallet is reset for each case but the inventory is not, so the total
  // grows from 0 to 1 and then to 4.
  int held = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.result) + " x" + std::to_string(c.units));
    Coins(1000, 250, 20);
    toasts.clear();
    shop->Open();
    // Has to come before the purchase, because the toast takes its title from the row selected in
    // the shop.
    Select(0);  // item 40, whose title the toast names
    // Opened directly at 80 instead of the sheet's 100, so that three units, 240 in all, fit into
    // 250 gold. The callback is what connects the count window to the shop's grant.
    count->Show(40, 80, ZREnum::COIN::GOLD, [this](int nItem, int nCount) { shop->BuyEvent(nItem, nCount); });
    for (int i = 0; i < c.rights; ++i) count->OnRight();
    ASSERT_EQ(count->m_nCount, c.units);
    count->OnBuy();
    EXPECT_FALSE(count->IsShow()) << "closed before the reply";
    const std::vector<Json> spends = Spends();
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(spends[0]["num1"], ZREnum::ToInt(ZREnum::COIN::GOLD));
    // A spend is sent as a negative amount: -80 for one unit and -240 for three.
    EXPECT_EQ(spends[0]["Coin1"], -80 * c.units);
    EXPECT_EQ(spends[0]["Func"].get<std::string>().rfind(CountBuyDlg::kSpendName, 0), 0u);
    EXPECT_EQ(inven->GetItemTotalCount(40), held) << "nothing before the reply";

    // The refusal also carries lowered balances, 170 gold here. The wallet must still read 250
    // afterwards, which shows that coins in a refused reply are not taken over.
    Reply(spends[0], c.result, 250 - 80 * c.units, 20);
    const bool ok = c.toast != nullptr;
    if (ok) held += c.units;
    EXPECT_EQ(inven->GetItemTotalCount(40), held);
    EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GOLD), ok ? 250 - 80 * c.units : 250);
    EXPECT_EQ(toasts, ok ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
  }
}

TEST_F(ItemShop, TheShelfBuyButtonGoesThroughTheCountWindow) {
  shop->Open();
  Select(0);
  shop->OnBuy();
  ASSERT_TRUE(count->IsShow());
  count->OnRight();  // 250 gold pays two units of 100
  count->OnBuy();
  const std::vector<Json> spends = Spends();
  ASSERT_EQ(spends.size(), 1u);
  // Here the price does come from the sheet: two units at 100.
  EXPECT_EQ(spends[0]["Coin1"], -200);
  Reply(spends[0], "ok", 50, 20);
  EXPECT_EQ(inven->GetItemTotalCount(40), 2);
  EXPECT_EQ(toasts, (std::vector<std::string>{"수리킷을 2개 구입하였습니다!"}));
}

TEST_F(ItemShop, ASpendTheWalletRefusesSendsNothingAndTheWindowStillCloses) {
  // The price of 300 is above the 250 gold held, so the spend is turned down before any request is
  // made.
  count->Show(41, 300, ZREnum::COIN::GOLD, [this](int nItem, int nCount) { shop->BuyEvent(nItem, nCount); });
  count->OnBuy();
  EXPECT_FALSE(count->IsShow());
  EXPECT_TRUE(Spends().empty());
  EXPECT_EQ(inven->GetItemTotalCount(41), 0);
}

TEST_F(ItemShop, TheUnusedPurchaseReplyAddsOneUnitOfTheSelectedRowOnOk) {
  shop->Open();
  Select(1);  // item 41
  // The handler is called directly, without a request. The zero balances in this refusal would
  // show in the wallet if they were taken over.
  shop->ReceiveBuy(Json{{"Result", "fail"}, {"Coins", Json::array({0, 0, 0, 0})}});
  EXPECT_EQ(inven->GetItemTotalCount(41), 0);
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GOLD), 250);
  EXPECT_TRUE(toasts.empty());
  shop->ReceiveBuy(Json{{"Result", "ok"}, {"Coins", Json::array({1000, 5, 20, 0})}});
  // The reply names no item and no quantity, so the unit added is one of the row selected above.
  EXPECT_EQ(inven->GetItemTotalCount(41), 1);
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GOLD), 5);
  EXPECT_EQ(toasts, (std::vector<std::string>{"방패을 구입하였습니다!"}));
}

TEST_F(ItemShop, PageButtonsLeadToAndFromTheShipCatalogueAndTheGoodsShop) {
  air->Open();
  air->OnShop();
  EXPECT_FALSE(air->IsShow());
  EXPECT_TRUE(shop->IsShow()) << "the catalogue's shop button";
  // Coming from the catalogue leads to the same first shelf as a plain opening.
  EXPECT_EQ(list->m_szCondition, "Type=2");

  shop->OnAirShop();
  EXPECT_FALSE(shop->IsShow());
  EXPECT_TRUE(air->IsShow());

  // Set before the page change, so the check at the end can tell a kept tab from one that was
  // reset on opening.
  goods->m_nSelect = 3;
  shop->Open();
  shop->OnNewShop();
  EXPECT_FALSE(shop->IsShow());
  EXPECT_TRUE(goods->IsShow());
  EXPECT_EQ(goods->m_nSelect, 3) << "the goods shop keeps its tab";
}

TEST_F(ItemShop, TheShelfRowBehaviourDoesNothing) {
  shop->Open();
  ShopItemSlot& slot = Child<ShopItemSlot>(*shop->m_visible[0], "ShopItemSlot");
  slot.m_nShopID = 4;
  // Named after a column of the sheet, so a row that did bind its data would overwrite the text
  // "kept".
  SceneObject& caption = *SceneObject::create("ItemID", &slot.object(), true);
  engine::ui::Text& text = caption.addComponent<engine::ui::Text>();
  text.setText("kept");
  // Given a real list and a valid row, so the unchanged text cannot be put down to missing data.
  slot.Create(list, 0);
  slot.OnPointerClick({});
  EXPECT_EQ(text.text(), "kept") << "no binding";
  EXPECT_NE(list->m_kSelect.get(), &slot) << "no selection";
}

}  // namespace
