#pragma once
// ShopDlg: the item shop page (PageUI), reached through Instance(). Its shelves are the rows of
// the sheet "QRD_아이템 - 상점" of one "Type" (2..6), one per tab; the selected row's item is
// previewed in the capture box, and a purchase picks its quantity in CountBuyDlg. Main thread
// only.

#include <string>

#include "engine/codec/json.hpp"
#include "ui/framework/PageUI.hpp"

class ShopDlg : public PageUI<ShopDlg> {
 public:
  static constexpr const char* kSheet = "QRD_아이템 - 상점";
  // The tab shown on opening and its shelf.
  static constexpr int kOpeningTab = 5;

  // Usage-log code of the item shop.
  int GetUINumber() override { return 9; }
  // Screen transition 3, then the framework's set-up.
  void OnceFunction() override;
  // Closes the space map page and shows the opening shelf.
  void OnOpen() override;

  // The shelves: tab 5 "Type=2", tabs 1..4 "Type=3".."Type=6".
  void OnTypeColor();
  void OnType1();
  void OnType2();
  void OnType3();
  void OnType4();

  // The list's row num: its "ItemID" previewed in the capture box.
  void OnSelect(int num) override;
  // Buys the selected row through the count window; refused below the row's "제한" grade.
  void OnBuy();
  // The count window's callback after the payment: nCount units of nItem added, then the toast.
  void BuyEvent(int nItem, int nCount);
  // The capture box's preview closes, then the page.
  void Close() override;
  // The page closes and the ship catalogue opens.
  void OnAirShop();
  // The page closes and the goods shop opens on its current tab.
  void OnNewShop();
  // A purchase reply that no request uses: on "ok" the wallet, one unit of the selected row's
  // item and the toast.
  void ReceiveBuy(const engine::Json& jData);

 private:
  // Tab nTab, the shelf of condition szCondition, the list refreshed.
  void ShowShelf(int nTab, const char* szCondition);
  // The purchase toast of nCount units of the selected row's item.
  void BuyToast(int nCount) const;
};
