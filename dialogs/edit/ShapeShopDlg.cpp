/*
 * Sells shapes from a list window: a tap on a row selects it and asks, a yes leads to _Buy, and
 * both forms of payment end in Unlock, which records the shape as owned. Open and Close are a
 * pair: Open stores in bFlag whether the currency bar was already showing, and Close uses it to
 * decide whether the bar goes too. A gem payment finishes in the wallet request's callback, so
 * Unlock has to work without the window.
 */
#include "dialogs/edit/ShapeShopDlg.hpp"

#include <string>

#include "dialogs/CoininfoDlg.hpp"
#include "dialogs/ZRQuestManager.hpp"
#include "dialogs/edit/ShapeSlot.hpp"
#include "engine/core/log.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/GameEdit.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "world/profile/ZRHeroManager.hpp"

void ShapeShopDlg::Show(int nType) {
  m_nGroupType = nType;
  Open();
}

void ShapeShopDlg::Open() {
  // Opening an open shop would take the bar it opened for one that was open before.
  if (bShow) return;
  CoininfoDlg* bar = CoininfoDlg::Instance();
  // Read before the bar is opened, else bFlag would be true every time and Close would leave the
  // bar on screen.
  bFlag = bar != nullptr && bar->IsShow();
  if (bar != nullptr) {
    bar->Open();
  } else {
    engine::log::warn("ShapeShopDlg: no currency bar to open");
  }
  WindowUI<ShapeShopDlg>::Open();
}

void ShapeShopDlg::Close() {
  // A second Close would click the editor's button once more.
  if (!bShow) return;
  if (!bFlag) {
    if (CoininfoDlg* bar = CoininfoDlg::Instance()) bar->Close();
  }
  const GameEdit* edit = GameEdit::Instance();
  if (ZRButton* button = edit != nullptr ? edit->m_kShapeBtn.get() : nullptr) {
    button->OnClickEvent();
  } else {
    engine::log::warn("ShapeShopDlg: no shape button of the editor to click");
  }
  WindowUI<ShapeShopDlg>::Close();
}

void ShapeShopDlg::OnButtonClick(int num) {
  // _Buy reads the cursor when the answer comes, not num, so the row must be selected before the
  // question.
  if (ScrollListUI* list = m_gScrollList.get()) list->SetCusor(num);
  WindowUI<ShapeShopDlg>::OnSelect(num);
  if (MessageBoxDlg* box = MessageBoxDlg::Instance()) {
    engine::Ref<ShapeShopDlg> self(this);
    box->Show(
        [self] {
          if (ShapeShopDlg* shop = self.get()) shop->_Buy();
        },
        nullptr, "구매", "구입하시겠습니까?");
  } else {
    engine::log::warn("ShapeShopDlg: no message box for the purchase question");
  }
  WindowUI<ShapeShopDlg>::OnButtonClick(num);
}

void ShapeShopDlg::OnBuy(int num) {
  const int nShape = num + 1;
  if (nShape < 1 || nShape > ZRHeroManager::SHAPECOUNT) {
    engine::log::warn("ShapeShopDlg: row " + std::to_string(num) + " sells no shape");
    return;
  }
  Unlock(nShape);
}

void ShapeShopDlg::_Buy() {
  const ScrollListUI* list = m_gScrollList.get();
  const int r = list != nullptr ? list->NCursor() : -1;
  if (list == nullptr || !list->IsData(r)) {
    engine::log::warn("ShapeShopDlg: no selected row to buy");
    return;
  }
  const int nShape = r + 1;
  // Ownership is checked before payment, so a shape already owned is not charged.
  if (ShapeSlot::IsBuyable(nShape)) {
    const int kind = list->GetInt(r, "코인유형");
    const int price = list->GetInt(r, "Price");
    if (kind == kBlocks) {
      if (ShapeSlot::PayBlocks(list->GetInt(r, "ItemID"), price)) Unlock(nShape);
    } else if (kind == kGems) {
      ZRSocketManager* link = ZRSocketManager::Instance();
      // The price is sent negated: 30 goes out as -30, while a price of -30 would go out as a gain
      // of 30.
      if (price < 0) {
        engine::log::warn("ShapeShopDlg: a gem price of " + std::to_string(price) + " is refused");
      } else if (link == nullptr) {
        engine::log::warn("ShapeShopDlg: no server link to pay shape " + std::to_string(nShape));
      } else {
        // The wallet request's own handler sets the wallet from "Coins" and runs this on "ok" only.
        link->UseCoinEx(
            ZREnum::ToInt(ZREnum::COIN::GEM), -price, [nShape] { Unlock(nShape); }, kSpendName);
      }
    } else {
      engine::log::warn("ShapeShopDlg: row " + std::to_string(r) + " has no known payment kind (" +
                        std::to_string(kind) + ")");
    }
  }
  // Runs after a refused purchase too; a paid gem purchase refreshes again from Unlock.
  ShapeSlot::RefreshAll();
}

// The gem callback holds just the shape number, so a shop gone by the time of the reply still
// leaves the shape unlocked.
void ShapeShopDlg::Unlock(int nShape) {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr) {
    engine::log::warn("ShapeShopDlg: no profile to hold shape " + std::to_string(nShape));
    return;
  }
  profile->UpdateShape(nShape);
  if (ZRQuestManager* quests = ZRQuestManager::Instance()) quests->CheckUpdateData(kShapeQuest, 1);
  ShapeSlot::RefreshAll();
  if (ShapeShopDlg* shop = Instance()) {
    if (ScrollListUI* list = shop->m_gScrollList.get()) list->UpdateSlot();
  }
}
