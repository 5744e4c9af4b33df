// The shape shop on the server link's test transport: a gem price unlocks only on "ok" and the
// wallet follows "Coins", a block price is paid from the inventory while the editor is closed and
// from the palette while it is open, the shape buttons' locks follow ownership, the shop's rows
// show it, and the shop leaves the currency bar as it was and clicks the editor's shape button.
#include "dialogs/edit/ShapeShopDlg.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/CoininfoDlg.hpp"
#include "dialogs/ZRQuestManager.hpp"
#include "dialogs/edit/ShapeShopSlot.hpp"
#include "dialogs/edit/ShapeSlot.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/GameEdit.hpp"
#include "shell/edit/EditInvenDlg.hpp"
#include "tests/dialogs/DialogFixture.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

constexpr int kBlock = 73;  // the block item shapes 3 and 4 are paid with
constexpr int kQuest = ShapeShopDlg::kShapeQuest;

// The shape sheet: shapes 1 and 2 for 5 gems, 3 and 4 for 20 blocks of item 73.
const char* const kShapeSheet =
    "key\tname\t코인유형\tPrice\tItemID\tCoinType\n"
    "1\t경사\t2\t5\t0\t2\n"
    "2\t반쪽\t2\t5\t0\t2\n"
    "3\t계단\t6\t20\t73\t6\n"
    "4\t기둥\t6\t20\t73\t6\n";

struct ShapeShop : dialogtest::Dialogs {
  ZRTableManager* tables = &Make<ZRTableManager>("ZRTableManager");
  ZRHeroManager* profile = &Make<ZRHeroManager>("ZRHeroManager");
  ZRCoinManager* wallet = &Make<ZRCoinManager>("ZRCoinManager");
  ZRSocketManager* link = &Make<ZRSocketManager>("ZRSocketManager");
  ZRInvenManager* inven = &Make<ZRInvenManager>("ZRInvenManager");
  ZRQuestManager* quests = &Make<ZRQuestManager>("ZRQuestManager");
  CoininfoDlg* bar = &Window<CoininfoDlg>("CoininfoDlg");
  MessageBoxDlg* box = &Window<MessageBoxDlg>("MessageBoxDlg");
  EditInvenDlg* palette = &Window<EditInvenDlg>("EditInvenDlg");
  GameEdit* edit = &Window<GameEdit>("GameEdit");
  ShapeShopDlg* shop = &Window<ShapeShopDlg>("ShapeShopDlg");
  ZRButton* shapeBtn = nullptr;
  ScrollListUI* list = nullptr;
  ShapeSlot* noShape = nullptr;  // number 0, under the palette
  ShapeSlot* slot1 = nullptr;    // under the palette
  ShapeSlot* slot3 = nullptr;    // under the editor page's shape panel

  ShapeShop() {
    Connect(*link);
    quests->Create();
    Sheet("퀘스트 - 업적",
          "key\tID\ttitle\tsubtitle\treward\tItemID\tCount\tIcon\n1\t22\tShapes\thelp\t1\t40\t3\ticon");
    quests->LoadCSV();
    Sheet(ShapeSlot::kShapeSheet, kShapeSheet);
    Gems(10);
    KeepToasts();

    shapeBtn = &SceneObject::create("ShapeBtn", &edit->object(), true)->addComponent<ZRButton>();
    edit->m_kShapeBtn = Ref<ZRButton>(shapeBtn);
    noShape = &Slot(palette->object(), 0);
    slot1 = &Slot(palette->object(), 1);
    Ref<SceneObject> panel = SceneObject::create("ShapePanel", &edit->object(), true);
    slot3 = &Slot(*panel, 3);

    shop->m_visible = {SceneObject::create("Content", &shop->object(), true)};
    Ref<SceneObject> lo = SceneObject::create("List", shop->m_visible[0].get(), true);
    list = &lo->addComponent<ScrollListUI>();
    list->m_Type = ScrollListUI::TYPE::TABLE;
    list->m_szValues = ShapeSlot::kShapeSheet;
    Ref<SceneObject> grid = SceneObject::create("Grid", lo.get(), true);
    grid->addComponent<engine::ui::GridLayout>();
    Ref<SceneObject> row = SceneObject::create("Row", grid.get(), true);
    ShapeShopSlot& view = row->addComponent<ShapeShopSlot>();
    view.m_gObject = {SceneObject::create("Locked", row.get(), true), SceneObject::create("Owned", row.get(), true)};
    list->m_kSlotTemplate = Ref<SlotItemUI>(&view);
    shop->m_gScrollList = Ref<ScrollListUI>(list);
    h.step();
  }
  static ShapeSlot& Slot(SceneObject& parent, int number) {
    Ref<SceneObject> o = SceneObject::create("Shape" + std::to_string(number), &parent, true);
    ShapeSlot& slot = o->addComponent<ShapeSlot>();
    slot.number = number;
    slot.m_kLock = SceneObject::create("Lock", o.get(), true);
    return slot;
  }
  void Gems(int n) { Coins(0, 0, n); }
  void Inven(int nCount) {
    auto slot = std::make_shared<ZRStruct::SLOTITEM>();
    slot->SetItem(0, kBlock, nCount);
    inven->m_nInvenDB = {slot};
  }
  int Quest() const { return quests->GetQuestByID(kQuest)->m_nCount; }
  void Buy(int r) { dialogtest::Buy(*list, *box, r); }
  std::vector<Json> Sent(const char* file) { return SentAfter(file, 5); }
  void Reply(const Json& request, const std::string& szResult, int nGems) {
    Dialogs::Reply(request, dialogtest::CoinsReply(szResult, Json::array({0, 0, nGems, 0})));
  }
  bool Locked(const ShapeSlot& slot) const { return slot.m_kLock->activeSelf(); }
};

TEST_F(ShapeShop, AGemPriceUnlocksTheRowsShapeOnlyWhenTheSpendIsOk) {
  struct Case {
    const char* result;
    bool unlocked;
  };
  for (const Case& c : {Case{"fail", false}, Case{"ok", true}}) {
    SCOPED_TRACE(c.result);
    wire->sent.clear();
    shop->Open();
    Buy(0);
    const std::vector<Json> spends = Sent("./file/UseCoin");
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(spends[0]["num1"], ZREnum::ToInt(ZREnum::COIN::GEM));
    EXPECT_EQ(spends[0]["Coin1"], -5);
    EXPECT_EQ(spends[0]["Func"].get<std::string>().rfind(ShapeShopDlg::kSpendName, 0), 0u);
    EXPECT_EQ(Quest(), 0) << "nothing counted before the reply";
    EXPECT_FALSE(profile->GetShape(1));

    Reply(spends[0], c.result, 3);
    EXPECT_EQ(profile->GetShape(1), c.unlocked);
    EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), c.unlocked ? 3 : 10) << "the wallet follows \"Coins\" on ok";
    EXPECT_EQ(Quest(), c.unlocked ? 1 : 0);
    EXPECT_EQ(Locked(*slot1), !c.unlocked);
    const std::vector<Json> shapes = Sent("./file/ShapeUpdate");
    ASSERT_EQ(shapes.size(), c.unlocked ? 1u : 0u);
    if (c.unlocked) {
      EXPECT_EQ(shapes[0]["Number"], 0) << "shape numbers go from 0 on the wire";
    }
    // The row shows the shape as owned once it is.
    const auto* view = dynamic_cast<ShapeShopSlot*>(list->GetSlot(0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_gObject[0]->activeSelf(), !c.unlocked);
    EXPECT_EQ(view->m_gObject[1]->activeSelf(), c.unlocked);
    shop->Close();
  }
}

TEST_F(ShapeShop, TooFewGemsOrAnOwnedShapeSendNothing) {
  Gems(4);
  shop->Open();
  Buy(1);
  EXPECT_TRUE(Sent("./file/UseCoin").empty());
  EXPECT_EQ(toasts, (std::vector<std::string>{"보석이 모자랍니다."}));

  Gems(10);
  profile->m_kShape[1] = true;  // shape 2 owned
  Buy(1);
  EXPECT_TRUE(Sent("./file/UseCoin").empty());
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), 10);
  EXPECT_EQ(Quest(), 0);
}

TEST_F(ShapeShop, AShapeButtonsLockFollowsOwnershipAndNumberZeroNeverChanges) {
  // The buttons refreshed as they are enabled.
  EXPECT_TRUE(Locked(*slot1));
  EXPECT_TRUE(Locked(*slot3));
  EXPECT_TRUE(Locked(*noShape));
  noShape->m_kLock->setActive(false);

  profile->m_kShape[2] = true;
  ShapeSlot::RefreshAll();
  EXPECT_TRUE(Locked(*slot1));
  EXPECT_FALSE(Locked(*slot3)) << "the editor page's shape panel is refreshed too";
  EXPECT_FALSE(Locked(*noShape));

  profile->m_kShape = {};
  profile->m_kShape[0] = true;
  slot1->object().setActive(false);
  slot1->object().setActive(true);
  EXPECT_FALSE(Locked(*slot1));
  ShapeSlot::RefreshAll();
  EXPECT_TRUE(Locked(*slot3));
  EXPECT_FALSE(Locked(*noShape));
  noShape->m_kLock->setActive(true);
  ShapeSlot::RefreshAll();
  EXPECT_TRUE(Locked(*noShape));
}

TEST_F(ShapeShop, TooFewBlocksToastsAndChangesNothing) {
  struct Case {
    const char* name;
    bool editing;
    int inventory;
    int placed;  // units the editor took from the palette
  };
  const Case cases[] = {
      {"editor closed", false, 19, 0},
      // The inventory still counts the blocks placed on the ship; the palette does not.
      {"editor open", true, 25, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    toasts.clear();
    wire->sent.clear();
    Inven(c.inventory);
    if (c.editing) {
      edit->Open();
      h.step();
      for (int i = 0; i < c.placed; ++i) palette->DelItem(kBlock);
    }
    shop->Open();
    Buy(2);
    EXPECT_EQ(toasts, (std::vector<std::string>{ShapeSlot::kShortBlocks}));
    EXPECT_FALSE(profile->GetShape(3));
    EXPECT_EQ(Quest(), 0);
    EXPECT_TRUE(Locked(*slot3));
    EXPECT_EQ(inven->GetItemTotalCount(kBlock), c.inventory);
    if (c.editing) {
      EXPECT_EQ(palette->GetItemCount(kBlock), c.inventory - c.placed);
    }
    EXPECT_TRUE(Sent("./file/ShapeUpdate").empty());
    shop->Close();
    if (c.editing) edit->Close();
  }
}

TEST_F(ShapeShop, WithTheEditorClosedBlocksArePaidFromTheInventory) {
  Inven(25);
  shop->Open();
  Buy(2);
  EXPECT_TRUE(toasts.empty());
  EXPECT_TRUE(profile->GetShape(3));
  EXPECT_EQ(inven->GetItemTotalCount(kBlock), 5);
  EXPECT_EQ(Quest(), 1);
  EXPECT_FALSE(Locked(*slot3));
  const std::vector<Json> shapes = Sent("./file/ShapeUpdate");
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0]["Number"], 2);

  // The shape button's own purchase reads the sheet's row of its number; it counts no quest.
  ShapeSlot& slot4 = Slot(palette->object(), 4);
  Inven(20);
  slot4._Buy();
  EXPECT_TRUE(profile->GetShape(4));
  EXPECT_FALSE(Locked(slot4));
  EXPECT_EQ(inven->GetItemTotalCount(kBlock), 0);
  EXPECT_EQ(Quest(), 1);
}

TEST_F(ShapeShop, WithTheEditorOpenBlocksArePaidFromThePaletteAndNoExitGivesThemBack) {
  Inven(30);
  edit->Open();
  h.step();
  ASSERT_TRUE(edit->IsShow());
  ASSERT_EQ(palette->GetItemCount(kBlock), 30);
  palette->AddUndo();
  for (int i = 0; i < 5; ++i) palette->DelItem(kBlock);  // five placed on the ship

  shop->Open();
  Buy(2);
  EXPECT_TRUE(toasts.empty());
  EXPECT_TRUE(profile->GetShape(3));
  EXPECT_EQ(Quest(), 1);
  EXPECT_EQ(palette->GetItemCount(kBlock), 5);
  // An exit that writes nothing back keeps the inventory paid too.
  EXPECT_EQ(inven->GetItemTotalCount(kBlock), 10);
  shop->Close();

  // The save writes the palette back.
  palette->MoveToInven();
  EXPECT_EQ(inven->GetItemTotalCount(kBlock), 5);
  // An undo to before the placements restores them, not the payment.
  palette->Undo();
  EXPECT_EQ(palette->GetItemCount(kBlock), 10);
  // The revert restores the inventory as it opened, less the payment.
  palette->ReInven();
  EXPECT_EQ(inven->GetItemTotalCount(kBlock), 10);
  edit->Close();
}

TEST_F(ShapeShop, TheCurrencyBarIsLeftAsItWasAndClosingClicksTheEditorsShapeButton) {
  for (bool bOpenBefore : {false, true}) {
    SCOPED_TRACE(bOpenBefore ? "bar open before" : "bar closed before");
    if (bOpenBefore) bar->Open();
    shapeBtn->m_bClicked = false;
    BaseUI::g_kOpenList.clear();
    shop->Open();
    EXPECT_TRUE(shop->IsShow());
    EXPECT_TRUE(bar->IsShow());
    EXPECT_EQ(shop->bFlag, bOpenBefore);
    EXPECT_EQ(BaseUI::g_kOpenList, (std::vector<int>{15}));
    shop->Open();  // once more: the bar it opened does not count as open before
    EXPECT_EQ(shop->bFlag, bOpenBefore);
    shop->Close();
    EXPECT_FALSE(shop->IsShow());
    EXPECT_EQ(bar->IsShow(), bOpenBefore);
    EXPECT_TRUE(shapeBtn->m_bClicked);
  }
}

TEST_F(ShapeShop, TheEditorsShapeShopButtonOpensTheShopAndARowsOwnPurchaseUnlocksItsShape) {
  // Nothing changed in the editor: it leaves at once for the shop.
  edit->OnShapeShop();
  EXPECT_TRUE(shop->IsShow());
  shop->OnBuy(1);
  EXPECT_TRUE(profile->GetShape(2));
  EXPECT_EQ(Quest(), 1);
  shop->OnBuy(ZRHeroManager::SHAPECOUNT);  // no such shape: nothing
  EXPECT_EQ(Quest(), 1);
}

}  // namespace
