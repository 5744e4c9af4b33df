#pragma once
// ShopItemSlot: a shelf row behaviour that does nothing: enabling, refreshing and selecting it
// have no effect, and a tap runs its empty select step. Main thread only.

#include <cstdint>

#include "ui/list/SlotItemUI.hpp"

class ShopItemSlot : public SlotItemUI {
 public:
  std::int32_t m_nShopID = 0;  // read by nothing

  void onEnable() override {}
  bool UpdateData() override { return true; }
  void OnSelect() override {}
  void OnPointerClick(const engine::ui::PointerEvent& data) override {
    (void)data;
    OnSelect();
  }
};
