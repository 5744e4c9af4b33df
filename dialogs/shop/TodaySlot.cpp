/*
 * Hands the buy step of a daily-shop row to the goods shop page, passing on the row's number.
 */
#include "dialogs/shop/TodaySlot.hpp"

#include <string>

#include "dialogs/NewShopDlg.hpp"
#include "engine/core/log.hpp"

void TodaySlot::OnBuy() {
  NewShopDlg* shop = NewShopDlg::Instance();
  if (shop == nullptr) {
    engine::log::warn("TodaySlot: no goods shop for offer " + std::to_string(m_nNumber));
    return;
  }
  shop->OnBuyToday(m_nNumber);
}
