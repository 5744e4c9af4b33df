// The goods shop, the item shop, the count window and the currency shop on their shipped
// templates (content/ui) in the composed game scene, over the shipped shop sheets: each wakes as
// its class's instance with its content hidden and its references set, its captions and the
// sheets' shown texts are keys of the language sheet, the sheets name items and products that
// exist, and presses through the event router reach their handlers: the goods shop's arrows and
// tabs slide its strip, its daily shop shows six offers with their bought marks, its goods tabs
// show their sheet rows, the item shop opens on its colour shelf and previews its first row, the
// count window's buttons step the quantity, and the currency shop's tabs show their own rows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/AirShopDlg.hpp"
#include "dialogs/BuyMessageDlg.hpp"
#include "dialogs/NewShopDlg.hpp"
#include "dialogs/shop/CoinShopDlg.hpp"
#include "dialogs/shop/CountBuyDlg.hpp"
#include "dialogs/shop/ShopDlg.hpp"
#include "dialogs/shop/TodaySlot.hpp"
#include "dialogs/ships/ZRCaptureBox.hpp"
#include "engine/core/text.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocket.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/ZRGameScene.hpp"
#include "tests/dialogs/ShippedWindows.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tests/shell/ComposedGame.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/buttons/ZRText.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "ui/widgets/Coinfinfo.hpp"
#include "ui/widgets/ItemInfoSlot.hpp"

namespace {

namespace fs = std::filesystem;
using dialogtest::AllSet;
using dialogtest::Find;
using dialogtest::Of;
using dialogtest::RowOf;
using dialogtest::Window;
using engine::Json;
using engine::SceneObject;

// These names are used twice: the fixture loads the tables under them, and the window checks
// compare them with the value a list carries from its template. They must match the sheet names
// character for character, spaces and hyphens included.
constexpr const char* kGoodsSheet = "상점 - 상품";
constexpr const char* kCoinSheet = "상점 - 코인상점";
constexpr const char* kShelfSheet = "QRD_아이템 - 상점";
constexpr const char* kTodaySheet = "상점 - 일일상점";
constexpr const char* kItemSheet = "QRD_아이템 - 아이템";
constexpr const char* kPriceSheet = "가격표 - 시트1";
// The goods shop's tab panels on its strip, by tab.
constexpr const char* kPanels[] = {"Today", "Goods", "Items", "Gems", "Gold"};

// Parses the sheet's text into a fresh table that is independent of the one in ZRTableManager. A
// case can therefore compare what a window shows with the sheet itself instead of with the game's
// loaded copy.
ZRTableManager::ZRLoadCSV Sheet(const std::string& szName) {
  ZRTableManager::ZRLoadCSV sheet;
  sheet.Load(dialogtest::SheetText(szName));
  return sheet;
}

// The keys of a sheet's rows whose column holds value.
std::vector<int> RowsWith(const ZRTableManager::ZRLoadCSV& sheet, const char* column, int value) {
  // Keys come back in the iteration order of m_mkData. The cases pair keys[i] with the i-th row on
  // screen, so this order has to agree with the order in which a list lays out its rows. Keys of
  // zero or less are left out.
  std::vector<int> keys;
  for (const auto& [key, cells] : sheet.m_mkData) {
    if (key > 0 && sheet.GetInt(key, column) == value) keys.push_back(key);
  }
  return keys;
}

// An unset list gives false instead of being dereferenced. The default condition is a real
// requirement, not a wildcard: a call without one passes only when the list carries no condition.
bool ListOf(const ScrollListUI* list, ScrollListUI::TYPE type, const std::string& values,
            const std::string& condition = "") {
  return list != nullptr && list->m_Type == type && list->m_szValues == values && list->m_szCondition == condition;
}

// The table is built once and shared by the cases. It holds checks and not window pointers, so it
// stays usable when another case composes a new game; each lambda is handed the instance to look
// at.
const std::vector<Window>& Windows() {
  static const std::vector<Window> kWindows = {
      Of<NewShopDlg>("NewShopDlg",
                     [](NewShopDlg& w) {
                       // The order of the terms matters. ListOf rejects an unset m_gScrollList,
                       // and the short circuit then keeps the m_szDBParam term from reading
                       // through it. The five positions and five buttons correspond to the entries
                       // of kPanels.
                       return w.m_bCoinInfo && w.m_kShopList && w.m_fPos.size() == 5 && w.m_Buttons.size() == 5 &&
                              AllSet(w.m_Buttons) && RowOf<TodaySlot>(w.m_gTodayScrollList.get()) != nullptr &&
                              w.m_gTodayScrollList->m_Type == ScrollListUI::TYPE::LIST &&
                              ListOf(w.m_gScrollList.get(), ScrollListUI::TYPE::DB, "GoodsList") &&
                              w.m_gScrollList->m_szDBParam == "{}" &&
                              ListOf(w.m_gItemScrollList.get(), ScrollListUI::TYPE::TABLE, kGoodsSheet, "Tab=2") &&
                              ListOf(w.m_gGemScrollList.get(), ScrollListUI::TYPE::TABLE, kGoodsSheet, "Tab=3") &&
                              ListOf(w.m_gGoldScrollList.get(), ScrollListUI::TYPE::TABLE, kGoodsSheet, "Tab=4");
                     }),
      Of<ShopDlg>("ShopDlg",
                  [](ShopDlg& w) {
                    return w.m_bCoinInfo && RowOf<SlotItemUI>(w.m_gScrollList.get()) != nullptr &&
                           ListOf(w.m_gScrollList.get(), ScrollListUI::TYPE::TABLE, kShelfSheet, "Type=2");
                  }),
      Of<CountBuyDlg>("CountBuyDlg",
                      [](CountBuyDlg& w) {
                        return w.m_kCount1 && w.m_kCount2 && w.m_kCoin && w.m_kPrice &&
                               w.object().getComponentInChildren<ItemInfoSlot>(true) != nullptr;
                      }),
      Of<CoinShopDlg>("CoinShopDlg",
                      [](CoinShopDlg& w) {
                        // The list's condition is left out of this check because its rows depend
                        // on the chosen tab. The currency shop's own case covers that by reading
                        // the rows after a tab is opened.
                        return w.m_gBtns.size() == 3 && AllSet(w.m_gBtns) &&
                               RowOf<SlotItemUI>(w.m_gScrollList.get()) != nullptr &&
                               w.m_gScrollList->m_Type == ScrollListUI::TYPE::TABLE &&
                               w.m_gScrollList->m_szValues == kCoinSheet;
                      }),
  };
  return kWindows;
}

// Composes the game, connects it to the fake transport, loads the sheets and fills the wallet
// before a test body runs. The cases build on this state, so a change to the starting gold or to
// the loaded sheets changes their expected numbers.
struct ShippedGoodsShop : dialogtest::ShippedGame {
  ShippedGoodsShop() {
    LoadGame();
    ZRSocketManager* link = ZRSocketManager::Instance();
    ZRTableManager* tables = ZRTableManager::Instance();
    if (link == nullptr || tables == nullptr || ZRArrayManager::Instance() == nullptr ||
        ZRCoinManager::Instance() == nullptr) {
      // Fatal ASSERT macros return from the function they stand in and cannot be used in a
      // constructor, so the failure is recorded and the constructor left by hand before the
      // pointers are used.
      ADD_FAILURE() << "the composed game lacks its link, tables or wallet";
      return;
    }
    Connect(*link);
    // The address server's connection goes as its greeting would make it go; its time-out
    // would otherwise end the run while the windows are stepped for seconds.
    if (ZRSocket* greeting = ZRSocket::Instance()) engine::destroy(&greeting->object());
    // The sheets go in first and InitData follows, before any case looks up an item through
    // GetItemData. A sheet added for a new case belongs in this list, ahead of that call.
    dialogtest::LoadSheets(*tables, {kGoodsSheet, kCoinSheet, kShelfSheet, kTodaySheet, kItemSheet, kPriceSheet,
                                     "QRD_아이템 - 무기", "QRD_블록 - 시트1"});
    ZRArrayManager::Instance()->InitData();
    SetWallet(100, 50);
    ZRGlobal::g_bGameStart = true;  // the value widgets refresh only while play runs
  }

  // The position in the array is the currency: gold at index 1 and gems at index 2, with the outer
  // two left at zero. The starting 100 gold is what limits the count window's case to five pieces
  // at 20 each.
  static void SetWallet(int gold, int gems) {
    const Json coins = Json::array({0, gold, gems, 0});
    ZRCoinManager::Instance()->SetData(&coins);
  }
  // Opens the goods shop on tab num and answers its packages list with two packages.
  void ShowGoodsShop(int num) {
    // Plays both sides of opening the shop: Show makes the request, the steps let it out, and a
    // reply built here fills the list. The ASSERT below leaves only this helper and not the
    // calling test, which is why the callers go on to assert that the shop is showing.
    NewShopDlg::Instance()->Show(num);
    h.step(3);  // the link sends one request a frame
    // One request is expected whichever tab is opened; the cases call this with tabs 0, 1 and 2.
    // Clearing the sent messages afterwards keeps this request out of any later count.
    const std::vector<Json> asked = SentTo(*wire, "./file/GoodsList");
    ASSERT_EQ(asked.size(), 1u);
    wire->sent.clear();
    // Builds one server row. The values a case reads back are the title, the description made from
    // the title plus a suffix, and the price of 300; the ids and pictures merely tell the two
    // packages apart.
    const auto package = [](int id, const char* title, const char* image) {
      return Json{{"_id", id},
                  {"Type", 1},
                  {"Enddate", Json{{"$date", 4102444800000}}},
                  {"CoinType", 1},
                  {"Price", 300},
                  {"ProductId", ""},
                  {"ItemImage", image},
                  {"Title", title},
                  {"Description", std::string(title) + " 설명"},
                  {"Goods", Json{{"Value", 0}, {"Count", 1000}}}};
    };
    // The reply repeats the Func value taken from the recorded request instead of a fixed one, so
    // it answers exactly the request the shop made.
    ZRSocketManager::Instance()->OnReceive(Frame(
        Json{{"Func", asked[0]["Func"]},
             {"Result", "ok"},
             {"List", Json::array({package(101, "골드 꾸러미", "Gold_1"), package(102, "보석 꾸러미", "Dia_1")})}}));
    h.stepSeconds(1.2f);  // the strip reaches the tab
  }
  // A missing object or text component yields a marker string holding the path. The comparison
  // then fails with a message that says where the template differs, instead of crashing on a null
  // pointer.
  static std::string TextAt(SceneObject& from, const std::string& path) {
    SceneObject* o = Find(from, path);
    const engine::ui::Text* t = o != nullptr ? o->getComponent<engine::ui::Text>() : nullptr;
    return t != nullptr ? t->text() : "<no text at " + path + ">";
  }
  // This is the same coordinate that m_fPos stores for the tabs, so the two can be compared
  // directly.
  static float StripX(const NewShopDlg& shop) { return shop.m_kShopList->makeUi().anchoredPosition().x; }
  // The tab buttons that show as selected.
  static std::vector<int> SelectedTabs(const std::vector<engine::Ref<ZRButton>>& buttons) {
    // Collects all selected buttons in index order. Comparing the result with a one-element vector
    // therefore proves two things at once: the wanted tab is selected and no other one is.
    std::vector<int> on;
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i]->m_bShow()) on.push_back(static_cast<int>(i));
    return on;
  }
};

TEST_F(ShippedGoodsShop, EachWindowWakesAsItsInstanceWithItsReferencesAndItsContentHidden) {
  dialogtest::ExpectWindowsInPlace(Windows());
  for (const Window& w : Windows()) EXPECT_FALSE(w.instance()->IsShow()) << w.name;

  // The strip at a tab's position centres that tab's panel, and the panels lie more than a
  // screen apart, so only the current one shows.
  NewShopDlg& shop = *NewShopDlg::Instance();
  for (int tab = 0; tab < 5; ++tab) {
    SCOPED_TRACE(kPanels[tab]);
    SceneObject* panel = Find(*shop.m_kShopList, kPanels[tab]);
    ASSERT_NE(panel, nullptr);
    // A panel's place on the strip is the negative of the strip's position for its tab, so the two
    // cancel out. If the strip stood at -1500 for a tab, its panel would lie at 1500 on the strip
    // and end up at 0, the centre.
    EXPECT_EQ(panel->makeUi().anchoredPosition().x, -shop.m_fPos[static_cast<std::size_t>(tab)]);
    const auto at = static_cast<std::size_t>(tab);
    if (tab > 0) {
      // Positions fall as the tab number rises, because the strip moves left to bring a later
      // panel in. The difference is taken as previous minus current, and a reversed panel order
      // would fail here as well as a gap that is too narrow.
      EXPECT_GE(shop.m_fPos[at - 1] - shop.m_fPos[at], 1280.0f);
    }
  }
  EXPECT_EQ(StripX(shop), shop.m_fPos[static_cast<std::size_t>(shop.m_nSelect)]) << "the strip starts on its tab";

  // The daily row's bought cover follows its "Used" column.
  TodaySlot& today = *RowOf<TodaySlot>(shop.m_gTodayScrollList.get());
  SceneObject* cover = Find(today.object(), "UsedSwitch");
  ASSERT_NE(cover, nullptr);
  const auto* used = cover->getComponent<ShowHideSlot>();
  ASSERT_NE(used, nullptr);
  // The switch finds its value by column name and acts on the object in m_gvisible. Renaming the
  // column or the Sold child in the template breaks this link, and the daily shop would no longer
  // mark bought offers.
  EXPECT_EQ(used->m_szColumn, "Used");
  EXPECT_EQ(used->m_gvisible.get(), Find(*cover, "Sold"));

  // The item shop's preview shows the capture box's item camera.
  ZRCaptureBox* box = ZRCaptureBox::Instance();
  ASSERT_NE(box, nullptr);
  SceneObject* preview = Find(ShopDlg::Instance()->object(), "Group/Preview");
  ASSERT_NE(preview, nullptr);
  const auto* picture = preview->getComponent<engine::ui::TextureImage>();
  ASSERT_NE(picture, nullptr);
  // Compares the camera objects themselves. A preview tied to another camera with the same
  // settings would still fail, since it would not show what the capture box puts on its stand.
  EXPECT_EQ(picture->camera.get(), box->m_kItemCam.get());

  // The currency shop's buttons sit on both shop pages.
  for (BaseUI* page : {static_cast<BaseUI*>(&shop), static_cast<BaseUI*>(ShopDlg::Instance())}) {
    SceneObject* buttons = Find(page->object(), "Group/CoinShop");
    ASSERT_NE(buttons, nullptr) << page->object().name();
    EXPECT_NE(buttons->getComponent<Coinfinfo>(), nullptr) << page->object().name();
  }
}

TEST_F(ShippedGoodsShop, EveryFixedCaptionAndShownSheetTextIsAKeyOfTheLanguageSheet) {
  const std::set<std::string> keys = dialogtest::LanguageKeys();
  ASSERT_GT(keys.size(), 100u);
  // The call returns how many captions it looked at. The lower bound guards against a pass in
  // which the walk found few or no captions and so had nothing to reject; the size check on the
  // keys above does the same for the language sheet.
  EXPECT_GT(dialogtest::ExpectCaptionsAreKeys(Windows(), keys), 40);
  struct Column {
    const char* sheet;
    const char* column;
  };
  for (const Column c : {Column{kShelfSheet, "title"}, Column{kGoodsSheet, "title"}, Column{kGoodsSheet, "Help"},
                         Column{kCoinSheet, "title"}}) {
    const ZRTableManager::ZRLoadCSV sheet = Sheet(c.sheet);
    ASSERT_GE(sheet.GetCount(), 9) << c.sheet;
    for (const auto& [key, cells] : sheet.m_mkData) {
      EXPECT_TRUE(keys.count(sheet.GetString(key, c.column))) << c.sheet << " row " << key << " " << c.column;
    }
  }
}

TEST_F(ShippedGoodsShop, TheSheetsNameItemsAndProductsThatExistAndFitTheirLists) {
  const ZRArrayManager& data = *ZRArrayManager::Instance();
  const ZRTableManager::ZRLoadCSV prices = Sheet(kPriceSheet);
  // A product counts as existing when Find returns a row key above zero for its PID.
  const auto product = [&prices](const std::string& pid) { return prices.Find("PID", pid) > 0; };

  // Item shop shelves 2..6, at most six rows each (the list's height), items of the item table.
  const ZRTableManager::ZRLoadCSV shelves = Sheet(kShelfSheet);
  // Shelf numbers start at 2 and match the item shop's tabs: the colour tab is 2 and Type1 to
  // Type4 are 3 to 6. A seventh row on a shelf would not fit the list's height.
  for (int type = 2; type <= 6; ++type) {
    const std::vector<int> rows = RowsWith(shelves, "Type", type);
    EXPECT_GE(rows.size(), 3u) << "shelf " << type;
    EXPECT_LE(rows.size(), 6u) << "shelf " << type;
    for (int key : rows) {
      const ZRStruct::GITEMDATA item = data.GetItemData(shelves.GetInt(key, "ItemID"));
      EXPECT_GT(item.nID, 0) << "shelf row " << key;
      // The shelf sheet repeats the title that the item table already holds, so a rename in one
      // sheet has to be made in the other too.
      EXPECT_EQ(shelves.GetString(key, "title"), item.m_szTitle) << "shelf row " << key;
      EXPECT_GT(shelves.GetInt(key, "Price"), 0) << "shelf row " << key;
    }
  }
  // The loop above reaches rows through their shelf number, so a row with a Type outside 2 to 6
  // would go unchecked there. It still counts in this total, which must be updated whenever a row
  // is added or removed.
  EXPECT_EQ(shelves.GetCount(), 23);

  // Goods tabs 2..4, four rows each (one line of the list): what they grant exists.
  const ZRTableManager::ZRLoadCSV goods = Sheet(kGoodsSheet);
  for (int tab = 2; tab <= 4; ++tab) EXPECT_EQ(RowsWith(goods, "Tab", tab).size(), 4u) << "tab " << tab;
  for (const auto& [key, cells] : goods.m_mkData) {
    SCOPED_TRACE("goods row " + std::to_string(key));
    // Result decides which columns matter. With 3 the row grants an item, so Item must exist,
    // equal the shown ItemID, and come with a positive Count; with 1 or 2 the amount is in Value
    // instead.
    const int result = goods.GetInt(key, "Result");
    EXPECT_TRUE(result >= 1 && result <= 3);
    if (result == 3) {
      EXPECT_GT(data.GetItemData(goods.GetInt(key, "Item")).nID, 0);
    }
    if (result == 3) {
      EXPECT_EQ(goods.GetInt(key, "Item"), goods.GetInt(key, "ItemID")) << "the row shows its item";
    }
    EXPECT_GT(result == 3 ? goods.GetInt(key, "Count") : goods.GetInt(key, "Value"), 0);
    // Rows with coin type 4 are bought as a product, so their PID must be found in the price
    // sheet. Rows with another coin type need no PID here.
    if (goods.GetInt(key, "CoinType") == 4) {
      EXPECT_TRUE(product(goods.GetString(key, "PID")));
    }
  }

  // The currency shop's tabs 1..3; store rows name products of the price sheet.
  const ZRTableManager::ZRLoadCSV coins = Sheet(kCoinSheet);
  for (int type = 1; type <= 3; ++type) {
    const std::vector<int> rows = RowsWith(coins, "Type", type);
    EXPECT_GE(rows.size(), 2u) << "tab " << type;
    EXPECT_LE(rows.size(), 4u) << "tab " << type;
    for (int key : rows) {
      SCOPED_TRACE("currency row " + std::to_string(key));
      EXPECT_GT(coins.GetInt(key, "Value"), 0);
      // How a row is paid depends on its tab. Rows of tab 2 are store rows with pay type 3 or 4,
      // and 4 needs a known product; rows of tabs 1 and 3 are exchanges and need a positive price.
      const int pay = coins.GetInt(key, "코인유형");
      if (type == 2) {
        EXPECT_TRUE(pay == 3 || pay == 4);
        if (pay == 4) {
          EXPECT_TRUE(product(coins.GetString(key, "PID")));
        }
      } else {
        EXPECT_GT(coins.GetInt(key, "Price"), 0) << "an exchange costs gems";
      }
      // The price text shows what the row is paid with.
      EXPECT_EQ(coins.GetInt(key, "CoinType"), type == 2 ? pay : 2);
    }
  }
}

TEST_F(ShippedGoodsShop, TheArrowsAndTabsOfTheGoodsShopSlideItsStripToTheTab) {
  NewShopDlg& shop = *NewShopDlg::Instance();
  ShowGoodsShop(1);
  ASSERT_TRUE(shop.IsShow());
  EXPECT_EQ(StripX(shop), shop.m_fPos[1]);
  // The packages tab shows the server's packages.
  const std::vector<SlotItemUI*> packages = Rows(*shop.m_gScrollList);
  ASSERT_EQ(packages.size(), 2u);
  EXPECT_EQ(TextAt(packages[1]->object(), "Title"), "보석 꾸러미");
  EXPECT_EQ(TextAt(packages[1]->object(), "Description"), "보석 꾸러미 설명");
  EXPECT_EQ(TextAt(packages[1]->object(), "Price"), "300");
  EXPECT_EQ(SelectedTabs(shop.m_Buttons), std::vector<int>{1});

  struct Case {
    const char* press;
    int tab;
  };
  // The presses form one walk from tab 1, so their order matters. Next leads to 2, 3 and 4 and
  // then stays on 4; Prev goes back to 3; after the jump to Today, Prev stays on 0. The last two
  // presses jump across several tabs in both directions.
  for (const Case c : {Case{"Group/Next", 2}, Case{"Group/Next", 3}, Case{"Group/Next", 4}, Case{"Group/Next", 4},
                       Case{"Group/Prev", 3}, Case{"Group/Tabs/Today", 0}, Case{"Group/Prev", 0},
                       Case{"Group/Tabs/Gold", 4}, Case{"Group/Tabs/Goods", 1}}) {
    SCOPED_TRACE(std::string(c.press) + " to tab " + std::to_string(c.tab));
    const float before = StripX(shop);
    EXPECT_TRUE(Press(shop, c.press));
    // Two frames are enough for the strip to start moving but not to arrive, which the checks on
    // its halfway position need. The selected tab, in contrast, must already have changed.
    h.step(2);
    EXPECT_EQ(shop.m_nSelect, c.tab);
    const float target = shop.m_fPos[static_cast<std::size_t>(c.tab)];
    // The repeated Next on the last tab and Prev on the first leave the strip where it is, so
    // there is no movement to measure in those two cases.
    if (before != target) {
      const float now = StripX(shop);
      EXPECT_LT(std::fabs(now - target), std::fabs(before - target)) << "the strip moves toward the tab";
      EXPECT_NE(now, target) << "the strip slides, it does not jump";
    }
    h.stepSeconds(1.2f);
    // Exact equality is intended: the slide has to finish on the stored position itself and not
    // merely close to it.
    EXPECT_EQ(StripX(shop), target);
    EXPECT_EQ(SelectedTabs(shop.m_Buttons), std::vector<int>{c.tab});
  }
  EXPECT_TRUE(Press(shop, "Group/Close"));
  EXPECT_FALSE(shop.IsShow());
}

TEST_F(ShippedGoodsShop, TheDailyShopShowsItsSixOffersAndMarksTheBoughtOnes) {
  NewShopDlg& shop = *NewShopDlg::Instance();
  shop.ResetToday();
  // The offer is marked as bought after ResetToday has set up the offers and before the shop is
  // shown, so the rows are already built from the changed value. Index 2 is the one the cover
  // check below expects.
  shop.m_kTodayShop[2]->m_nUsed = 1;
  ShowGoodsShop(0);
  ASSERT_TRUE(shop.IsShow());
  const std::vector<SlotItemUI*> rows = Rows(*shop.m_gTodayScrollList);
  ASSERT_EQ(rows.size(), 6u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("offer " + std::to_string(i));
    // The expected values come from the shop's own offers and not from the daily sheet, so the
    // case tests how the rows present the offers and not how these were picked.
    const NewShopDlg::TODAYSHOP& offer = *shop.m_kTodayShop[i];
    SceneObject& row = rows[i]->object();
    EXPECT_NE(dynamic_cast<TodaySlot*>(rows[i]), nullptr);
    // The title is compared through the key the text widget holds, which keeps the check
    // independent of the language the text is shown in.
    EXPECT_EQ(Find(row, "Title")->getComponent<ZRText>()->m_szLocalText, offer.m_szTitle);
    EXPECT_EQ(TextAt(row, "Count"), std::to_string(offer.m_nCount));
    EXPECT_EQ(TextAt(row, "Price"), std::to_string(offer.m_nPrice));
    EXPECT_EQ(Find(row, "UsedSwitch/Sold")->activeSelf(), i == 2) << "only the bought offer is covered";
  }
  // The currency offers show the gold and ticket pictures, the others their items.
  EXPECT_EQ(shop.m_gTodayScrollList->GetInt(0, "ItemID"), 1001);
  EXPECT_EQ(shop.m_gTodayScrollList->GetInt(1, "ItemID"), 1003);
  EXPECT_EQ(shop.m_gTodayScrollList->GetInt(4, "ItemID"), 81);

  // An unbought offer's buy button asks for the purchase.
  BuyMessageDlg& ask = *BuyMessageDlg::Instance();
  // Row 3 is used because row 2 was marked as bought above. The press goes to the row's own
  // object, since the button sits inside the row and not at a fixed path of the window.
  EXPECT_TRUE(dialogtest::Press(h, rows[3]->object(), "Buy"));
  EXPECT_TRUE(ask.IsShow());
  ask.Close();
  shop.Close();
}

TEST_F(ShippedGoodsShop, TheGoodsTabsShowTheirSheetRowsAndTheCurrencyButtonsOpenTheCurrencyShop) {
  NewShopDlg& shop = *NewShopDlg::Instance();
  // The shop is opened on tab 2 alone, yet the lists of tabs 3 and 4 are checked too. Their rows
  // must therefore be filled without their panels having been brought to the centre.
  ShowGoodsShop(2);
  ASSERT_TRUE(shop.IsShow());
  const ZRTableManager::ZRLoadCSV goods = Sheet(kGoodsSheet);
  struct Case {
    ScrollListUI* list;
    int tab;
  };
  for (const Case c : {Case{shop.m_gItemScrollList.get(), 2}, Case{shop.m_gGemScrollList.get(), 3},
                       Case{shop.m_gGoldScrollList.get(), 4}}) {
    SCOPED_TRACE("tab " + std::to_string(c.tab));
    const std::vector<int> keys = RowsWith(goods, "Tab", c.tab);
    const std::vector<SlotItemUI*> rows = Rows(*c.list);
    ASSERT_EQ(rows.size(), keys.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(Find(rows[i]->object(), "title")->getComponent<ZRText>()->m_szLocalText,
                goods.GetString(keys[i], "title"));
      EXPECT_EQ(TextAt(rows[i]->object(), "Value"), goods.GetString(keys[i], "Value"));
    }
  }
  // A row's buy button runs its own purchase: the confirmation opens.
  BuyMessageDlg& ask = *BuyMessageDlg::Instance();
  EXPECT_TRUE(dialogtest::Press(h, Rows(*shop.m_gItemScrollList)[0]->object(), "Buy"));
  EXPECT_TRUE(ask.IsShow());
  ask.Close();

  // The currency shop's buttons: gold opens its first tab, gems its second.
  CoinShopDlg& coins = *CoinShopDlg::Instance();
  // A std::map iterates in key order, so the gem button is pressed before the gold one. Closing
  // the window between the two proves that the second press opens it again on its own tab.
  for (const auto& [button, tab] : std::map<std::string, int>{{"Group/CoinShop/Gold", 1}, {"Group/CoinShop/Gem", 2}}) {
    SCOPED_TRACE(button);
    EXPECT_TRUE(Press(shop, button));
    h.step(2);
    ASSERT_TRUE(coins.IsShow());
    EXPECT_EQ(coins.m_nShopType, tab);
    coins.Close();
    h.step();
  }
  shop.Close();
}

TEST_F(ShippedGoodsShop, TheItemShopOpensOnItsColourShelfAndItsTabsShowTheirShelves) {
  // The catalogue's shop button opens the item shop.
  AirShopDlg& catalogue = *AirShopDlg::Instance();
  catalogue.Open();
  h.step(2);
  EXPECT_TRUE(Press(catalogue, "Group/Bottom/Shop"));
  h.step(3);
  ShopDlg& page = *ShopDlg::Instance();
  ASSERT_TRUE(page.IsShow());
  EXPECT_FALSE(catalogue.IsShow());
  ScrollListUI& list = *page.m_gScrollList;
  EXPECT_EQ(list.m_szCondition, "Type=2");
  const ZRTableManager::ZRLoadCSV shelves = Sheet(kShelfSheet);

  // Compares the list with the sheet row by row: the i-th row shown must be the i-th sheet row of
  // that shelf. A failed ASSERT inside leaves only this lambda, so the case continues with the
  // next shelf.
  const auto expectShelf = [&](int type) {
    const std::vector<int> keys = RowsWith(shelves, "Type", type);
    const std::vector<SlotItemUI*> rows = Rows(list);
    ASSERT_EQ(rows.size(), keys.size()) << "shelf " << type;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(list.GetInt(static_cast<int>(i), "ItemID"), shelves.GetInt(keys[i], "ItemID")) << i;
      EXPECT_EQ(TextAt(rows[i]->object(), "Price"), shelves.GetString(keys[i], "Price")) << i;
    }
  };
  expectShelf(2);
  // The first row is previewed in the capture box's item stand.
  ZRCaptureBox& box = *ZRCaptureBox::Instance();
  // The capture box has one stand for items and one for ships. Coming from the ship catalogue, the
  // item stand must be on and the ship stand off.
  EXPECT_TRUE(box.m_gObjectBox->activeSelf());
  EXPECT_FALSE(box.m_gAirDir->activeSelf());

  struct Case {
    const char* tab;
    int type;
  };
  // The number in a tab's name is two less than its shelf, so Type1 shows shelf 3. The walk ends
  // on the colour tab to prove that the shelf shown at opening can be reached again.
  for (const Case c : {Case{"Group/Tabs/Type1", 3}, Case{"Group/Tabs/Type2", 4}, Case{"Group/Tabs/Type3", 5},
                       Case{"Group/Tabs/Type4", 6}, Case{"Group/Tabs/Color", 2}}) {
    SCOPED_TRACE(c.tab);
    EXPECT_TRUE(Press(page, c.tab));
    h.step(2);
    expectShelf(c.type);
  }
  EXPECT_TRUE(Press(page, "Group/Close"));
  EXPECT_FALSE(page.IsShow());
  EXPECT_FALSE(box.m_gObjectBox->activeSelf()) << "the preview closes with the page";
}

TEST_F(ShippedGoodsShop, TheCountWindowsButtonsStepTheQuantityWithinWhatTheWalletPays) {
  CountBuyDlg& count = *CountBuyDlg::Instance();
  // The callback is left empty because this case ends with Cancel and tests only the stepping.
  count.Show(41, 20, ZREnum::COIN::GOLD, [](int, int) {});  // 100 gold pay five
  h.step(2);
  ASSERT_TRUE(count.IsShow());
  EXPECT_FALSE(Find(count.object(), "Group/Item/Title")->getComponent<engine::ui::Text>()->text().empty())
      << "the item panel shows the item";
  struct Case {
    const char* press;
    int times;
    const char* count;
    const char* total;
  };
  // The count starts at 1 and carries over from line to line. It goes to 2, then 4; three more
  // would make 7 but it stops at 5, costing the full 100 gold. One step back gives 4, and six more
  // stop at 1 instead of going below it.
  for (const Case c :
       {Case{"Group/Right", 1, "2", "40"}, Case{"Group/Right", 2, "4", "80"}, Case{"Group/Right", 3, "5", "100"},
        Case{"Group/Left", 1, "4", "80"}, Case{"Group/Left", 6, "1", "20"}}) {
    SCOPED_TRACE(std::string(c.press) + " x" + std::to_string(c.times));
    // The press itself must succeed even at a limit: the button stays pressable there and the
    // count simply does not move.
    for (int i = 0; i < c.times; ++i) EXPECT_TRUE(Press(count, c.press));
    h.step();
    // The window shows the quantity in two places, and both must follow the buttons together with
    // the total.
    EXPECT_EQ(count.m_kCount1->text(), c.count);
    EXPECT_EQ(count.m_kCount2->text(), c.count);
    EXPECT_EQ(count.m_kPrice->text(), c.total);
  }
  EXPECT_TRUE(Press(count, "Group/Cancel"));
  EXPECT_FALSE(count.IsShow());
}

TEST_F(ShippedGoodsShop, EachTabOfTheCurrencyShopShowsOnlyItsOwnRows) {
  CoinShopDlg& shop = *CoinShopDlg::Instance();
  shop.Show(1);
  h.step(2);
  ASSERT_TRUE(shop.IsShow());
  const ZRTableManager::ZRLoadCSV coins = Sheet(kCoinSheet);
  ScrollListUI& list = *shop.m_gScrollList;
  const auto expectTab = [&](int type) {
    const std::vector<SlotItemUI*> rows = Rows(list);
    // The row count is checked against the sheet first, so a tab that dropped some of its rows
    // fails even though the rows it does show have the right type.
    ASSERT_EQ(rows.size(), RowsWith(coins, "Type", type).size()) << "tab " << type;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(list.GetInt(static_cast<int>(i), "Type"), type) << i;
      EXPECT_EQ(TextAt(rows[i]->object(), "Value"), list.GetString(static_cast<int>(i), "Value")) << i;
    }
    // Tabs are numbered from 1 and buttons from 0, so tab 3 must light button 2 and no other.
    EXPECT_EQ(SelectedTabs(shop.m_gBtns), std::vector<int>{type - 1});
  };
  expectTab(1);
  for (const auto& [tab, type] : std::map<std::string, int>{{"Group/Tabs/Ticket", 3}, {"Group/Tabs/Gem", 2}}) {
    SCOPED_TRACE(tab);
    EXPECT_TRUE(Press(shop, tab));
    h.step(2);
    EXPECT_EQ(shop.m_nShopType, type);
    expectTab(type);
  }
  // A store row's price is the product's price text.
  const std::vector<SlotItemUI*> rows = Rows(list);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string pid = list.GetString(static_cast<int>(i), "PID");
    if (!pid.empty()) {
      EXPECT_EQ(TextAt(rows[i]->object(), "Price"), ZRArrayManager::Instance()->GetPrice(pid));
    }
  }
  EXPECT_TRUE(Press(shop, "Group/Close"));
  EXPECT_FALSE(shop.IsShow());
}

}  // namespace
