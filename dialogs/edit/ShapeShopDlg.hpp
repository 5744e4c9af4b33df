#pragma once
// ShapeShopDlg: the shape shop, a window reached through Instance(), opened by the ship editor's
// shape-shop button and its shape buttons. Row r of its list sells shape r + 1 for gems
// ("코인유형" 2) or for blocks ("코인유형" 6, "Price" units of "ItemID"). The currency bar shows
// while it is open and is left as it was before; closing it clicks the editor's shape button.
// Main thread only.

#include "ui/framework/WindowUI.hpp"

class ShapeShopDlg : public WindowUI<ShapeShopDlg> {
 public:
  static constexpr int kGems = 2;    // "코인유형" of a gem price
  static constexpr int kBlocks = 6;  // "코인유형" of a block price
  static constexpr int kShapeQuest = 22;
  static constexpr const char* kSpendName = "ShapeShop";

  // Fields, in declared order.
  bool bFlag = false;  // the currency bar was open when the shop opened

  // Usage-log code of the shop.
  int GetUINumber() override { return 15; }
  // Row variant nType, then Open.
  void Show(int nType);
  // Notes whether the currency bar shows, opens it, then the window's open.
  void Open() override;
  // Closes the currency bar unless it was open before, clicks the editor's shape button, then
  // the window's close.
  void Close() override;
  // A row's button: row num selected, then the question "구입하시겠습니까?"; yes buys it.
  void OnButtonClick(int num) override;
  // The row's own purchase was paid: shape num + 1 unlocked.
  void OnBuy(int num) override;
  // Buys the selected row's shape: blocks are paid at once, gems through the wallet request;
  // the shape is unlocked, and the quest counted, only once paid.
  void _Buy();

 private:
  // The shape owned, the quest counted, the shape buttons and the shop's rows refreshed.
  static void Unlock(int nShape);
};
