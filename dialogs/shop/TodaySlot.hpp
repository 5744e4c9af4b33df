#pragma once
// TodaySlot: the row of the goods shop's daily-shop list. It binds like any list row (the list
// gives it the columns "Title", "Count", "Price", "ItemID", "Used", "CoinType"); its buy step
// buys the daily offer of its row number. Main thread only.

#include "ui/list/SlotItemUI.hpp"

class TodaySlot : public SlotItemUI {
 public:
  // Buys daily offer m_nNumber (NewShopDlg::OnBuyToday).
  void OnBuy() override;
};
