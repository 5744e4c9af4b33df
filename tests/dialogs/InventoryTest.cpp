// The inventory window and the item information beside it, over the inventory, the wallet and
// the connection manager on the test transport: the check-all that spares what must not be sold
// by accident, the sale of the checked slots in three grants that each empty their own slots on
// "ok" only, a press during a pending sale, the information by item kind, and the sale of one
// slot of the inventory or of the mining bag.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "blockworld/register_types.hpp"
#include "dialogs/TempInvenDlg.hpp"
#include "dialogs/inventory/InventoryDlg.hpp"
#include "dialogs/inventory/ItemInfoDlg.hpp"
#include "dialogs/register_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/GamePlay.hpp"
#include "shell/register_types.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/register_types.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

// Items of every kind the windows tell apart.
constexpr int kGem = 40;      // turns into gems
constexpr int kTicket = 106;  // turns into tickets
// Jewels are spared by the check-all, and the information window refuses to sell them.
constexpr int kJewel = 38;
// A bomb is refused by the information window and skipped by the check-all, yet it can still be
// checked by hand in the list.
constexpr int kBomb = 63;
constexpr int kBigHull = 12;  // a ship block of level 12
constexpr int kHull = 3;      // a ship block of level 5, sells for 10
constexpr int kColor = 70;    // sells for 7
constexpr int kWeapon = 50;
constexpr int kBuster = 61;

// Members are built in declaration order, so h must stay first: it registers the component types
// that the addComponent calls below rely on. The managers likewise come after root, which is their
// parent.
struct Inventory : ::testing::Test {
  engine::test::Harness h{
      {{foundation::registerTypes, blockworld::registerTypes, world::registerTypes, opponents::registerTypes,
        net::registerTypes, ui::registerTypes, dialogs::registerTypes, shell::registerTypes}}};
  // Shared between the fixture and the connection manager: the manager writes its frames here, and
  // Sent reads them back through the same object.
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRArrayManager* data = &SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  ZRResourceManager* res = &SceneObject::create("ZRResourceManager", root.get())->addComponent<ZRResourceManager>();
  ZRSocketManager* link = &SceneObject::create("ZRSocketManager", root.get())->addComponent<ZRSocketManager>();
  ZRHeroManager* profile = &SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRCoinManager* wallet = &SceneObject::create("ZRCoinManager", root.get())->addComponent<ZRCoinManager>();
  ZRInvenManager* inven = &SceneObject::create("ZRInvenManager", root.get())->addComponent<ZRInvenManager>();
  ZRBuildObject* ship = &SceneObject::create("Hero")->addComponent<ZRBuildObject>();
  Ref<SceneObject> ui = SceneObject::create("UI Root", nullptr, true);
  InventoryDlg* dlg = nullptr;
  ScrollListUI* list = nullptr;
  ItemInfoDlg* info = nullptr;
  // Filled by the ShowNotice hook in the order the notices come, so a test can compare the whole
  // vector and catch a missing or doubled toast.
  std::vector<std::string> toasts;

  Inventory() {
    link->SetTransport(wire);
    // Set by hand, because no login exchange runs in these tests.
    link->m_bLogined = true;
    ship->m_nID = 7;
    profile->m_gHero = ship;
    // The hook is global while the lambda holds this fixture's address, so the destructor has to
    // take it away again.
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& t) { toasts.push_back(t); };
    Item(kGem, "아이템", 0, 0);
    Item(kTicket, "Ticket", 0, 0);
    Item(kJewel, "보석", 0, 5);
    Item(kBomb, "폭탄", 0, 9);
    Item(kBigHull, "shipblock", 12, 50);
    // Item returns the table entry, which lets hp be set in the same statement. The information
    // test expects this 25 as the HP value.
    Item(kHull, "shipblock", 5, 10).hp = 25;
    Item(kColor, "color", 0, 7);
    Item(kWeapon, "weapon", 0, 30);
    Item(kBuster, "Buster", 0, 20);
    ZRStruct::WEAPON weapon;
    // Damage and Speed are the two powers the information shows for the weapon, as "30" and "4".
    weapon.Damage = 30;
    weapon.Speed = 4;
    data->m_kWeapon.tryAdd(kWeapon, weapon);
    ZRStruct::WEAPON bomb;
    // The bomb has an entry in the weapon table too, under its own item id. Its Range is the one
    // power shown for it, as "6".
    bomb.Range = 6;
    data->m_kWeapon.tryAdd(kBomb, bomb);
    Wallet(0, 0, 0);

    // The inventory window with its list, one row template with a check box, and the item
    // information with its texts.
    dlg = &SceneObject::create("InventoryDlg", ui.get(), true)->addComponent<InventoryDlg>();
    // Index 0 is the mark shown while the check-all is on, index 1 the one shown while it is off.
    // Both are created active, so it is opening the window that must hide the first.
    dlg->m_kCheck = {SceneObject::create("CheckOn", &dlg->object(), true),
                     SceneObject::create("CheckOff", &dlg->object(), true)};
    Ref<SceneObject> lo = SceneObject::create("List", &dlg->object(), true);
    list = &lo->addComponent<ScrollListUI>();
    dlg->m_gScrollList = Ref<ScrollListUI>(list);
    Ref<SceneObject> grid = SceneObject::create("Grid", lo.get(), true);
    grid->addComponent<engine::ui::GridLayout>();
    // The row carries InvenItemSlot because the list test casts each displayed row to that type to
    // reach its check box.
    InvenItemSlot& row = SceneObject::create("Row", grid.get(), true)->addComponent<InvenItemSlot>();
    row.m_gCheck = SceneObject::create("CheckBox", &row.object(), true);
    list->m_kSlotTemplate = Ref<SlotItemUI>(&row);

    info = &SceneObject::create("ItemInfoDlg", ui.get(), true)->addComponent<ItemInfoDlg>();
    // The panel must exist before the text helper below is used, since that helper parents each
    // text under m_visible[0].
    info->m_visible = {SceneObject::create("Panel", &info->object(), true)};
    auto text = [this](const char* name) {
      return Ref<engine::ui::Text>(
          &SceneObject::create(name, info->m_visible[0].get(), true)->addComponent<engine::ui::Text>());
    };
    info->m_kCount = text("Count");
    info->m_kGrade = text("Grade");
    info->m_kPrice = text("Price");
    info->m_kTitle = text("Title");
    info->m_kTip = text("Tip");
    info->m_kbtntext = text("BtnText");
    info->m_kTitlePower1 = text("TitlePower1");
    info->m_kTitlePower2 = text("TitlePower2");
    info->m_kTitlePower3 = text("TitlePower3");
    info->m_kPower1 = text("Power1");
    info->m_kPower2 = text("Power2");
    info->m_kPower3 = text("Power3");
    h.step();
  }
  // Without this the global hook would keep pointing at a destroyed fixture, and a later notice
  // would push into a vector that is gone.
  ~Inventory() override { ZRGlobal::g_kServices.ShowNotice = nullptr; }

  // Writes the entry at index id and returns it for further fields. The reference holds only until
  // the table grows again, so use it at once, as the constructor does for hp.
  ZRStruct::GITEMDATA& Item(int id, const char* type, int level, int pricesell) {
    // Ids index the table directly, so it grows to id + 1 entries when needed. Ticket id 106, for
    // example, makes it at least 107 long, and none of the later, smaller ids resize it.
    if (data->m_kGItemdata.size() <= static_cast<std::size_t>(id))
      data->m_kGItemdata.resize(static_cast<std::size_t>(id) + 1);
    ZRStruct::GITEMDATA& item = data->m_kGItemdata[static_cast<std::size_t>(id)];
    item.nID = id;
    item.type = type;
    item.level = level;
    item.pricesell = pricesell;
    // Each title is made from the id, so the information test can work out the expected title
    // without a table of its own.
    item.m_szTitle = "item" + std::to_string(id);
    return item;
  }
  void Wallet(int tickets, int gold, int gems) {
    // The order is tickets, gold, gems and a fourth value left at 0. The Coins arrays passed to
    // Answer follow the same order.
    const Json coins = Json::array({tickets, gold, gems, 0});
    wallet->SetData(&coins);
  }
  // The inventory, one slot per (item, count), in this order; 0 0 is an empty slot.
  void Fill(const std::vector<std::pair<int, int>>& slots) {
    inven->m_nInvenDB.clear();
    for (const auto& [item, count] : slots) {
      auto slot = std::make_shared<ZRStruct::SLOTITEM>();
      // The size is read before the push, so the first argument equals the position the slot is
      // about to take. The list test finds this number again after the window has reordered the
      // slots.
      slot->SetItem(static_cast<int>(inven->m_nInvenDB.size()), item, count);
      inven->m_nInvenDB.push_back(slot);
    }
  }
  // The position of the first slot holding item (the window tidies the inventory on opening).
  int PosOf(int item) const {
    for (std::size_t i = 0; i < inven->m_nInvenDB.size(); ++i) {
      // Passing 0 finds the first empty slot, which is how the tests reach one after the window
      // has moved it.
      if (inven->m_nInvenDB[i]->NItem() == item) return static_cast<int>(i);
    }
    // The sale tests rely on this value: -1 for a sold item means that no slot holds it any more.
    return -1;
  }
  // The item must be present. PosOf gives -1 for a missing one, and the cast would turn that into
  // an index far past the end.
  ZRStruct::SLOTITEM& SlotOf(int item) { return *inven->m_nInvenDB[static_cast<std::size_t>(PosOf(item))]; }
  // Steps the harness so that pending requests reach the transport, then returns those addressed
  // to file, in sending order.
  std::vector<Json> Sent(const char* file = "./file/UseCoin") {
    h.step(5);
    std::vector<Json> got;
    for (const engine::Bytes& f : wire->sent) {
      Json doc = Unframe(f);
      // A frame without a File field reads as an empty name here, so it is passed over rather than
      // raising an error.
      if (doc.value("File", "") == file) got.push_back(std::move(doc));
    }
    // Drops every recorded frame, also those for other files. Each call therefore reports only
    // what was sent since the last one, and a test that needs a request again must keep the
    // returned copy.
    wire->sent.clear();
    return got;
  }
  // Echoes the request's Func so that the reply finds the handler waiting for that very request.
  // Coins holds the balances after the change, not the amount earned.
  void Answer(const Json& request, const char* result, const Json& coins) {
    link->OnReceive(Frame(Json{{"Func", request["Func"]}, {"Result", result}, {"Coins", coins}}));
    h.step(2);
  }
  // Returns a reference into the caller's vector, so that vector must outlive it. The sale test
  // copies the results, because it fills the same vector anew later on.
  static const Json& ByCoin(const std::vector<Json>& sent, ZREnum::COIN coin) {
    static const Json none;
    for (const Json& s : sent) {
      if (s["num1"] == ZREnum::ToInt(coin)) return s;
    }
    return none;
  }
};

TEST_F(Inventory, CheckAllSparesTicketsGemsJewelsBombsAndHighShipBlocksBothWays) {
  // One slot of each kind the check-all treats differently, with the two ship blocks on either
  // side of the level limit: level 12 is spared and level 5 is marked. The last slot is empty.
  Fill(
      {{kTicket, 3}, {kGem, 5}, {kJewel, 2}, {kBomb, 4}, {kBigHull, 1}, {kHull, 6}, {kColor, 2}, {kWeapon, 1}, {0, 0}});
  dlg->Show(nullptr);
  ASSERT_TRUE(dlg->IsShow());
  EXPECT_FALSE(dlg->m_bCheck());
  EXPECT_FALSE(dlg->m_kCheck[0]->activeSelf());
  EXPECT_TRUE(dlg->m_kCheck[1]->activeSelf());
  // A bomb checked by hand keeps its mark through both presses.
  dlg->OnButtonClick(PosOf(kBomb));
  // Positions are looked up after Show, since opening reorders the slots and an index taken from
  // the Fill order could hit another item.
  EXPECT_TRUE(SlotOf(kBomb).m_bCheck);

  // What the first press should leave checked. The bomb's true comes from the click above and not
  // from the check-all, so the loop below treats it apart.
  const std::map<int, bool> checked{{kTicket, false},  {kGem, false}, {kJewel, false}, {kBomb, true},
                                    {kBigHull, false}, {kHull, true}, {kColor, true},  {kWeapon, true}};
  // The same call serves both ways: the first press turns the marks on, the second turns them off.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "first press" : "second press");
    dlg->OnAllCheck();
    EXPECT_EQ(dlg->m_bCheck(), on);
    EXPECT_EQ(dlg->m_kCheck[0]->activeSelf(), on);
    EXPECT_EQ(dlg->m_kCheck[1]->activeSelf(), !on);
    for (const auto& [item, sellable] : checked) {
      // On the second press the hull expects true && false, so unchecked, while the bomb stays
      // true through the first half of the condition. Tickets, gems, jewels and the level 12 block
      // expect false both times.
      EXPECT_EQ(SlotOf(item).m_bCheck, item == kBomb || (sellable && on)) << "item " << item;
    }
    EXPECT_EQ(SlotOf(0).m_bCheck, on) << "empty slots are marked too";
    // Reads the list's own data for the row, so a mark changed in the slot but not passed on to
    // the list would fail here.
    EXPECT_EQ(list->GetString(PosOf(kHull), "Check"), on ? "true" : "false") << "the list shows it";
  }
}

TEST_F(Inventory, TheListShowsEachSlotAndItsCheckBoxOnlyWhereAnItemIs) {
  Fill({{kHull, 1}, {0, 0}, {kColor, 9}});
  // Set before opening, because the list takes its New value from the slot when it is filled.
  SlotOf(kColor).m_nNewItem = 1;
  dlg->Show(nullptr);
  ASSERT_EQ(list->GetCount(), 3);
  // Tidied on opening: the largest count first.
  EXPECT_EQ(list->GetString(0, "ItemID"), std::to_string(kColor));
  EXPECT_EQ(list->GetString(0, "Count"), "9");
  EXPECT_EQ(list->GetString(0, "New"), "1");
  EXPECT_EQ(list->GetString(0, "Check"), "false");
  EXPECT_EQ(list->GetString(2, "ItemID"), "");
  // The empty slot was filled in at position 1 and now stands in row 2. Its Slot value is still 1,
  // so the row number and the slot number are not interchangeable after the tidying.
  EXPECT_EQ(list->GetString(2, "Slot"), "1");
  for (int r = 0; r < 3; ++r) {
    auto* row = dynamic_cast<InvenItemSlot*>(list->GetSlot(r));
    ASSERT_NE(row, nullptr);
    // Rows 0 and 1 hold items and show the box. Row 2 is the empty slot and hides it.
    EXPECT_EQ(row->m_gCheck->activeSelf(), r != 2) << r;
  }
  // Selecting a row clears its new-item mark and opens the information beside it.
  dlg->OnSelect(0);
  EXPECT_EQ(SlotOf(kColor).m_nNewItem, 0);
  EXPECT_TRUE(info->IsShow());
  EXPECT_EQ(info->m_visible[0]->rect()->anchoredPosition(), ItemInfoDlg::kInvenPos);

  // The play page refreshes the shown inventory on a change and closes it at a stage entry.
  inven->m_nInvenDB.push_back(std::make_shared<ZRStruct::SLOTITEM>());
  // The inventory had three slots, so the new last one gets number 3, keeping number and position
  // equal as Fill does.
  inven->m_nInvenDB.back()->SetItem(3, kWeapon, 1);
  // Asserted first, so that a hook nobody installed ends the test here instead of failing inside
  // the call below.
  ASSERT_TRUE(GamePlay::g_kServices.RefreshInventory);
  GamePlay::g_kServices.RefreshInventory();
  EXPECT_EQ(list->GetCount(), 4);
  GamePlay::g_kServices.CloseInventory();
  EXPECT_FALSE(dlg->IsShow());
  EXPECT_FALSE(info->IsShow()) << "the information closes with it";
}

TEST_F(Inventory, SellingTheCheckedSlotsSendsOneGrantPerCurrencyAndEmptiesEachOnlyOnItsOk) {
  // The weapon is the control: it is never checked, so it must come through all three replies
  // untouched.
  Fill({{kGem, 5}, {kTicket, 3}, {kHull, 4}, {kColor, 2}, {kWeapon, 1}});
  dlg->Show(nullptr);
  for (int item : {kGem, kTicket, kHull, kColor}) dlg->OnButtonClick(PosOf(item));
  // Opens the information on a slot outside the sale, to show that starting the sale closes it
  // whichever slot it is on.
  dlg->OnSelect(PosOf(kWeapon));
  ASSERT_TRUE(info->IsShow());

  dlg->OnBuyCheckItem();
  EXPECT_FALSE(info->IsShow());
  std::vector<Json> sent = Sent();
  // Four checked slots but three requests: the hull and the colour both earn gold and are joined
  // in one.
  ASSERT_EQ(sent.size(), 3u);
  const Json gems = ByCoin(sent, ZREnum::COIN::GEM);
  const Json tickets = ByCoin(sent, ZREnum::COIN::TICKET);
  const Json gold = ByCoin(sent, ZREnum::COIN::GOLD);
  // Gems and tickets have a sale price of 0 in the fixture; what they grant is their own count, 5
  // and 3 here.
  EXPECT_EQ(gems["Coin1"], 5);
  EXPECT_EQ(tickets["Coin1"], 3);
  // Four hulls at 10 and two colours at 7 make 54, the same figure the gold reply further down
  // brings into an empty purse.
  EXPECT_EQ(gold["Coin1"], 4 * 10 + 2 * 7);
  // Only the start of the name is compared, as more may follow it. Gems and tickets share this
  // start, so it does not tell their requests apart; the coin in num1 does.
  EXPECT_EQ(gems["Func"].get<std::string>().rfind("ParmingEnd", 0), 0u);
  EXPECT_EQ(tickets["Func"].get<std::string>().rfind("ParmingEnd", 0), 0u);
  EXPECT_EQ(gold["Func"].get<std::string>().rfind("UseCoin_ResultFuc", 0), 0u);
  // Nothing is emptied before a reply, and a second press sends nothing.
  for (int item : {kGem, kTicket, kHull, kColor}) EXPECT_TRUE(SlotOf(item).m_bCheck) << item;
  EXPECT_TRUE(dlg->IsSelling());
  dlg->OnBuyCheckItem();
  // Sent cleared the transport above, so an empty result means that this second press added no
  // request.
  EXPECT_TRUE(Sent().empty());

  Answer(gems, "ok", Json::array({0, 0, 5, 0}));
  EXPECT_EQ(PosOf(kGem), -1) << "the gem slot is emptied";
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), 5);
  // The gem reply must leave the slots of the two other grants alone, although all were checked in
  // the same press.
  EXPECT_EQ(SlotOf(kTicket).NCount(), 3);
  EXPECT_EQ(SlotOf(kHull).NCount(), 4);

  Answer(tickets, "fail", Json::array({0, 0, 0, 0}));
  EXPECT_EQ(SlotOf(kTicket).NCount(), 3) << "a refused grant keeps its slots";
  EXPECT_TRUE(SlotOf(kTicket).m_bCheck);
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::TICKET), 0);
  // A refusal counts as a reply too: two of the three have come, and the sale stays pending for
  // the last.
  EXPECT_TRUE(dlg->IsSelling()) << "the gold reply is still awaited";

  // The reply states the whole wallet, so the 5 gems granted earlier stand in it beside the new 54
  // gold.
  Answer(gold, "ok", Json::array({0, 54, 5, 0}));
  EXPECT_EQ(PosOf(kHull), -1);
  EXPECT_EQ(PosOf(kColor), -1);
  EXPECT_EQ(SlotOf(kWeapon).NCount(), 1) << "an unchecked slot stays";
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GOLD), 54);
  EXPECT_FALSE(dlg->IsSelling());
  // Sold slots stay in the inventory as item 0. A mark left on one would carry over to whatever
  // item is put there next.
  for (const auto& slot : inven->m_nInvenDB) {
    if (slot->NItem() == 0) {
      EXPECT_FALSE(slot->m_bCheck) << "a sold slot is unchecked";
    }
  }

  // Every reply came: the refused tickets can be sold again.
  dlg->OnBuyCheckItem();
  sent = Sent();
  // One press is enough, without checking again: the refused tickets kept their mark, and the
  // other sold slots lost theirs.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["num1"], ZREnum::ToInt(ZREnum::COIN::TICKET));
  EXPECT_EQ(sent[0]["Coin1"], 3);
}

TEST_F(Inventory, TheInformationShowsTheValuesAndTipOfEachItemKind) {
  Fill({{kWeapon, 1}, {kColor, 2}, {kHull, 3}, {kBomb, 4}, {kJewel, 5}, {kTicket, 6}, {kGem, 7}, {kBuster, 8}});
  struct Case {
    int item;
    std::vector<std::string> titles;  // the power titles shown, in order
    // Paired with titles by index, so both lists must have the same length.
    std::vector<std::string> powers;
    const char* tip;
    const char* button;
  };
  // The order of the rows matters. The ticket expects the jewel's tip still standing, so it must
  // come directly after the jewel.
  const Case cases[] = {
      {kWeapon, {"Damage", "Speed"}, {"30", "4"}, "업그레이드를 하여 공격력을 늘립니다", "판매"},
      {kColor, {}, {}, "비행기에 색을 칠합니다", "판매"},
      {kHull, {"HP"}, {"25"}, "비행기의 HP를 늘리고 모형을 만듭니다", "판매"},
      {kBomb, {"범위"}, {"6"}, "많은 블록을 얻을 수 있습니다", "판매불가"},
      {kJewel, {}, {}, "강화에 사용됩니다", "판매불가"},
      {kTicket, {}, {}, "강화에 사용됩니다", "판매"},  // another kind leaves the tip
      {kGem, {}, {}, "", "판매"},
      {kBuster, {}, {}, "비행 속도를 늘립니다", "판매"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    info->Show(ItemInfoDlg::kInven, PosOf(c.item), nullptr, ItemInfoDlg::kInvenPos);
    ASSERT_TRUE(info->IsShow());
    // Pointers to the window's text fields, so that one loop can check the three power lines by
    // index.
    const engine::Ref<engine::ui::Text>* titles[] = {&info->m_kTitlePower1, &info->m_kTitlePower2,
                                                     &info->m_kTitlePower3};
    const engine::Ref<engine::ui::Text>* powers[] = {&info->m_kPower1, &info->m_kPower2, &info->m_kPower3};
    for (std::size_t i = 0; i < 3; ++i) {
      // The same window serves every case, so unused lines must be hidden again: after the
      // weapon's two lines the colour must show none, and the hull after it just one.
      const bool shown = i < c.titles.size();
      EXPECT_EQ((*titles[i])->object().activeSelf(), shown) << "power title " << i + 1;
      if (shown) {
        EXPECT_EQ((*titles[i])->text(), c.titles[i]);
        EXPECT_EQ((*powers[i])->text(), c.powers[i]);
      }
    }
    EXPECT_EQ(info->m_kTip->text(), c.tip);
    EXPECT_EQ(info->m_kbtntext->text(), c.button);
    EXPECT_EQ(info->m_kTitle->text(), "item" + std::to_string(c.item));
    // Shows the count of this one slot. Each item has a different count here, so a value read from
    // another slot would be noticed.
    EXPECT_EQ(info->m_kCount->text(), std::to_string(SlotOf(c.item).NCount()));
    EXPECT_EQ(info->m_kPrice->text(), std::to_string(data->GetItemData(c.item).pricesell));
  }
  // The fixture gives its items no grade of their own, so the name of grade 0 is expected.
  EXPECT_EQ(info->m_kGrade->text(), ZRGlobal::GetGradeItemName(0));
}

TEST_F(Inventory, SellingOneSlotEarnsItsCurrencyAndEmptiesItOnlyOnOk) {
  // With 100 gold to begin with, selling the four hulls for 40 leads to the 140 that the replies
  // state.
  Wallet(0, 100, 0);
  Fill({{kHull, 4}, {kTicket, 3}, {kBomb, 2}, {kJewel, 1}});
  dlg->Show(nullptr);
  // Bombs and jewels are refused at once.
  for (int item : {kBomb, kJewel}) {
    dlg->OnSelect(PosOf(item));
    info->OnBuy();
  }
  // One toast for each refused item, and the check below confirms that neither press reached the
  // transport.
  EXPECT_EQ(toasts, (std::vector<std::string>{"판매 할수 없습니다!", "판매 할수 없습니다!"}));
  EXPECT_TRUE(Sent().empty());

  struct Case {
    int item;
    ZREnum::COIN coin;
    int amount;
    const char* result;
    // Whether the slot is empty after the reply; the window itself closes either way.
    bool emptied;
  };
  // The refusal has to come first: it leaves the hulls in place, so the same slot can be sold in
  // the second case. The ticket earns its count of 3, the hulls 4 x 10 = 40.
  const Case cases[] = {{kHull, ZREnum::COIN::GOLD, 40, "fail", false},
                        {kHull, ZREnum::COIN::GOLD, 40, "ok", true},
                        {kTicket, ZREnum::COIN::TICKET, 3, "ok", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    // Kept from before the sale, because PosOf can no longer find the item once its slot has been
    // emptied.
    const int pos = PosOf(c.item);
    dlg->OnSelect(pos);
    // The previous case ended with the window closed, so each selection has to open it anew.
    ASSERT_TRUE(info->IsShow());
    info->OnBuy();
    info->OnBuy();  // before the reply: nothing more
    const std::vector<Json> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["num1"], ZREnum::ToInt(c.coin));
    EXPECT_EQ(sent[0]["Coin1"], c.amount);
    EXPECT_EQ(sent[0]["Func"].get<std::string>().rfind("Iteminfo", 0), 0u);
    EXPECT_EQ(inven->GetItemSlot(pos), c.item) << "nothing emptied before the reply";
    Answer(sent[0], c.result, Json::array({3, 140, 0, 0}));
    EXPECT_FALSE(info->IsShow()) << "closed in every case";
    EXPECT_EQ(inven->GetItemSlot(pos), c.emptied ? 0 : c.item);
  }
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GOLD), 140);
  // Three replies, one of them a refusal, so exactly one such line is expected.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "shop fail!!"), 1);
}

TEST_F(Inventory, ABagSlotIsReadAndEmptiedThroughTheBag) {
  TempInvenDlg& bag = SceneObject::create("TempInvenDlg", ui.get(), true)->addComponent<TempInvenDlg>();
  // Stepped once before the slot is written, as the fixture does with its own windows before a
  // test body begins.
  h.step();
  TempInvenDlg::_TSLOTITEM& slot = bag.m_kSlotItem[2];
  slot.NItem = kHull;
  slot.NCount = 7;
  // The bag also keeps an index from item id to slot. As the slot is written directly, its index
  // entry has to be set by hand for the check on forgetting it to mean anything.
  bag.m_kSlotData[kHull].m_kSlot = &slot;
  int closes = 0;
  info->Show(
      ItemInfoDlg::kBag, 2, [&] { ++closes; }, ItemInfoDlg::kBagPos);
  ASSERT_TRUE(info->IsShow());
  EXPECT_EQ(info->m_kCount->text(), "7");
  EXPECT_EQ(info->m_visible[0]->rect()->anchoredPosition(), ItemInfoDlg::kBagPos);
  info->OnBuy();
  const std::vector<Json> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Seven hulls at 10 each. The count comes from the bag slot; the inventory holds nothing in this
  // test.
  EXPECT_EQ(sent[0]["Coin1"], 70);
  // The same slot shown from the mining end's view meanwhile: the reply empties the slot sold.
  info->Show(
      ItemInfoDlg::kBagEnd, 2, [&] { ++closes; }, ItemInfoDlg::kBagEndPos);
  Answer(sent[0], "ok", Json::array({0, 70, 0, 0}));
  // The sale was started from one view and answered under another, so what gets emptied must
  // depend on the slot remembered with the request.
  EXPECT_EQ(bag.GetItemSlot(2), 0);
  EXPECT_EQ(bag.GetItemSlotCount(2), 0);
  EXPECT_EQ(bag.m_kSlotData[kHull].m_kSlot, nullptr) << "the index forgets the emptied slot";
  // Both Show calls passed a callback that counts here, yet the whole sequence may run only one of
  // them, once.
  EXPECT_EQ(closes, 1);
  // kSlots is the first index past the end, and reading there gives 0 as for an empty slot.
  EXPECT_EQ(bag.GetItemSlot(TempInvenDlg::kSlots), 0) << "outside the bag";
}

TEST_F(Inventory, SelectingAnEmptySlotClosesTheInformation) {
  Fill({{kHull, 4}, {0, 0}});
  dlg->Show(nullptr);
  // Counts runs of the callback handed to Show. It must stay 0, since the window never opened for
  // that slot.
  int refreshes = 0;
  info->Show(
      ItemInfoDlg::kInven, PosOf(0), [&] { ++refreshes; }, ItemInfoDlg::kInvenPos);
  EXPECT_FALSE(info->IsShow()) << "an empty slot opens nothing";
  dlg->OnSelect(PosOf(kHull));
  ASSERT_TRUE(info->IsShow());
  dlg->OnSelect(PosOf(0));
  // Only the information closes; the inventory window stays open, as the next check shows.
  EXPECT_FALSE(info->IsShow());
  EXPECT_TRUE(dlg->IsShow());
  EXPECT_EQ(refreshes, 0);
}

}  // namespace
