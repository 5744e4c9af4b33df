#pragma once
// UserGoodsBuyDlg: the purchase window of a ship uploaded by another player, reached through
// Instance(). It acts on the ship the capture box shows (ZRObject::g_kSelectObject): its first
// button buys the design for gold, its second the ship for gems; the ship catalogue's reply
// steps change the player's ship. Main thread only.

#include "engine/scene/ref.hpp"
#include "ui/framework/WindowUI.hpp"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UserGoodsBuyDlg : public WindowUI<UserGoodsBuyDlg> {
 public:
  static constexpr const char* kSpendName = "UseUsergood";
  static constexpr const char* kGemUse = "비행기구입";

  // Fields, in declared order; the scene sets the text.
  engine::Ref<engine::ui::Text> m_kCost;  // the price of the shown ship

  // The shown ship's price, then the window's refresh.
  void UpdateData() override;
  // Buys the design for ZRGlobal::OnlyBuyDesign gold, then closes.
  void OnBuy();
  // Buys the ship for its price in gems, then closes; the gem use is reported once the spend is
  // "ok".
  void OnBuy2();
};
