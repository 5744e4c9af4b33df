#pragma once
// AirShopDlg: the ship catalogue page (PageUI) with its usage code 5, reached through
// Instance(). What stands so far is the trade-in price the value widgets show; the catalogue's
// list, preview and purchase come with the page. Main thread only.

#include <cstdint>

#include "ui/framework/PageUI.hpp"

class AirShopDlg : public PageUI<AirShopDlg> {
 public:
  // Gems needed to trade the player's ship in for the previewed one.
  std::int32_t m_nChangePrice = 0;

  int GetUINumber() override { return 5; }
};
