/*
 * Runs the item shop page: it fills one list with the chosen shelf, previews the row that is
 * tapped and sells the selected one. A tab sets the list's sheet and condition and refreshes it;
 * the buy and preview steps then read their columns back from that same list. A purchase is
 * checked here, handed to the count window, and comes back through a callback that adds the goods
 * and shows the toast. Partner pages and managers are looked up at each use, and a missing one is
 * logged.
 */
#include "dialogs/shop/ShopDlg.hpp"

#include <string>

#include "dialogs/AirShopDlg.hpp"
#include "dialogs/NewShopDlg.hpp"
#include "dialogs/ships/ZRCaptureBox.hpp"
#include "dialogs/shop/CountBuyDlg.hpp"
#include "dialogs/shop/ShopSteps.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/Space_Map.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "world/profile/ZRHeroManager.hpp"

using ZRVexalLib::ZRLib;

namespace {

// These texts go through ZRLib::Localize before use; in the purchase texts {0} takes the item's
// name and {1} the count.
constexpr const char* kGradeLow = "등급이 낮아 구입이 불가합니다!";
constexpr const char* kBoughtOne = "{0}을 구입하였습니다!";
constexpr const char* kBoughtMany = "{0}을 {1}개 구입하였습니다!";
constexpr int kGemKind = 2;  // "코인유형" of a gem price

}  // namespace

void ShopDlg::OnceFunction() {
  // The type is set before the base set-up runs, so that set-up already finds it.
  m_kUIType = ZREnum::UITYPE::STORE;
  PageUI<ShopDlg>::OnceFunction();
}

void ShopDlg::OnOpen() {
  // A missing map page is only logged; the shop opens all the same.
  if (Space_Map* map = Space_Map::Instance()) {
    map->Close();
  } else {
    engine::log::warn("ShopDlg: no space map page to close");
  }
  // The shelf is chosen before the base opening step, so the list is already set to the opening
  // tab when that step runs.
  OnTypeColor();
  PageUI<ShopDlg>::OnOpen();
}

// --- Shelves ---

void ShopDlg::OnTypeColor() { ShowShelf(kOpeningTab, "Type=2"); }
void ShopDlg::OnType1() { ShowShelf(1, "Type=3"); }
void ShopDlg::OnType2() { ShowShelf(2, "Type=4"); }
void ShopDlg::OnType3() { ShowShelf(3, "Type=5"); }
void ShopDlg::OnType4() { ShowShelf(4, "Type=6"); }

void ShopDlg::ShowShelf(int nTab, const char* szCondition) {
  // The tab is recorded even when there is no list to fill.
  m_nGroupType = nTab;
  ScrollListUI* list = m_gScrollList.get();
  if (list == nullptr) {
    engine::log::warn(std::string("ShopDlg: no list for the shelf \"") + szCondition + "\"");
    return;
  }
  // The list's source is set completely before UpdateData, so the refresh works with the new
  // condition and not the previous shelf's.
  list->m_Type = ScrollListUI::TYPE::TABLE;
  list->m_szValues = kSheet;
  list->m_szCondition = szCondition;
  list->UpdateData(nullptr);
}

// --- Rows ---

void ShopDlg::OnSelect(int num) {
  // The row is checked before its column is read; the base step at the end runs in every case,
  // with or without a preview.
  const ScrollListUI* list = m_gScrollList.get();
  if (list == nullptr || !list->IsData(num)) {
    engine::log::warn("ShopDlg: no row " + std::to_string(num) + " to preview");
  } else if (ZRCaptureBox* box = ZRCaptureBox::Instance()) {
    box->ShowItem(list->GetInt(num, "ItemID"));
  } else {
    engine::log::warn("ShopDlg: no capture box to preview the item");
  }
  PageUI<ShopDlg>::OnSelect(num);
}

// Every check comes before the count window opens, so a refused row never reaches payment. Nothing
// is added to the inventory here: that waits for the window's callback.
void ShopDlg::OnBuy() {
  const ScrollListUI* list = m_gScrollList.get();
  // Without a list the cursor counts as -1, and the test below stops the purchase.
  const int r = list != nullptr ? list->NCursor() : -1;
  if (list == nullptr || !list->IsData(r)) {
    engine::log::warn("ShopDlg::OnBuy: no selected row");
    return;
  }
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr) {
    engine::log::warn("ShopDlg: no profile to check the grade; nothing bought");
    return;
  }
  // The grade must reach the row's limit: a limit of 3 refuses grade 2 and lets grade 3 through.
  if (list->GetInt(r, "제한") > profile->m_nGrade) {
    shopsteps::Toast(ZRLib::Localize(kGradeLow));
    return;
  }
  const int nItem = list->GetInt(r, "ItemID");
  const int nPrice = list->GetInt(r, "Price");
  // An item number of 0 or less is refused, while a price of 0 is accepted; only negative prices
  // stop here.
  if (nItem <= 0 || nPrice < 0) {
    engine::log::warn("ShopDlg: row " + std::to_string(r) + " (item " + std::to_string(nItem) + ", price " +
                      std::to_string(nPrice) + ") is refused");
    return;
  }
  CountBuyDlg* count = CountBuyDlg::Instance();
  if (count == nullptr) {
    engine::log::warn("ShopDlg: no count window; nothing bought");
    return;
  }
  // Only kind 2 is charged in gems; any other value in the column means gold.
  const ZREnum::COIN coin = list->GetInt(r, "코인유형") == kGemKind ? ZREnum::COIN::GEM : ZREnum::COIN::GOLD;
  // The callback runs later, when the page may no longer exist, so it holds a Ref and tests it
  // instead of keeping a bare this.
  engine::Ref<ShopDlg> self(this);
  count->Show(nItem, nPrice, coin, [self](int nBought, int nCount) {
    if (ShopDlg* shop = self.get()) {
      shop->BuyEvent(nBought, nCount);
    } else {
      engine::log::warn("ShopDlg: the shop is gone; item " + std::to_string(nBought) + " paid but not added");
    }
  });
}

void ShopDlg::BuyEvent(int nItem, int nCount) {
  if (ZRInvenManager* inven = ZRInvenManager::Instance()) {
    inven->AddItem_ByShop(nItem, nCount, 0);
  } else {
    engine::log::warn("ShopDlg: no inventory for item " + std::to_string(nItem));
  }
  BuyToast(nCount);
}

void ShopDlg::BuyToast(int nCount) const {
  const ScrollListUI* list = m_gScrollList.get();
  // The name is read from the list's selected row when the toast is built; without a list it
  // starts from an empty string.
  const std::string szName = ZRLib::Localize(list != nullptr ? list->GetSelectValue("title") : std::string());
  // A count of 1 uses the text without a number; any other count, such as 3, is written into the
  // second text.
  if (nCount == 1) {
    shopsteps::Toast(engine::text::format(ZRLib::Localize(kBoughtOne), {szName}));
  } else {
    shopsteps::Toast(engine::text::format(ZRLib::Localize(kBoughtMany), {szName, nCount}));
  }
}

void ShopDlg::ReceiveBuy(const engine::Json& jData) {
  if (!ZRSocketManager::IsResultOk(jData)) {
    DevLog(" fail!!");
    return;
  }
  // The wallet is updated before the item is added and before the toast, and only for an accepted
  // reply.
  shopsteps::SetWallet(jData);
  const ScrollListUI* list = m_gScrollList.get();
  const int nItem = list != nullptr ? list->GetSelectValueInt("ItemID") : 0;
  if (ZRInvenManager* inven = ZRInvenManager::Instance()) {
    inven->AddItem_ByShop(nItem, 1, 0);
  } else {
    engine::log::warn("ShopDlg: no inventory for item " + std::to_string(nItem));
  }
  BuyToast(1);
}

// --- Leaving ---

void ShopDlg::Close() {
  if (ZRCaptureBox* box = ZRCaptureBox::Instance()) {
    box->Close();
  } else {
    engine::log::warn("ShopDlg: no capture box to close");
  }
  PageUI<ShopDlg>::Close();
}

void ShopDlg::OnAirShop() {
  // This is the page's own Close, so the preview box closes too. It runs before the lookup, so the
  // shop closes even if the next page is missing.
  Close();
  if (AirShopDlg* air = AirShopDlg::Instance()) {
    air->Open();
  } else {
    engine::log::warn("ShopDlg: no ship catalogue page");
  }
}

void ShopDlg::OnNewShop() {
  Close();
  if (NewShopDlg* goods = NewShopDlg::Instance()) {
    goods->Open();
  } else {
    engine::log::warn("ShopDlg: no goods shop page");
  }
}
