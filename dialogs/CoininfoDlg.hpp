#pragma once
// CoininfoDlg: the currency top bar, a popup (MessageWindow) reached through Instance(). What
// stands so far is its opening and closing, which every page does by its coin-bar setting, and
// the pulse of an icon whose balance changed; the shop buttons come with the shop windows. Main
// thread only.

#include <array>
#include <cstdint>

#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/framework/MessageWindow.hpp"

class CoininfoDlg : public MessageWindow<CoininfoDlg> {
 public:
  std::array<engine::Ref<engine::SceneObject>, 3> m_gCoin;  // ticket, gold and gem icons
  std::array<std::int32_t, 4> m_nCoin{};                    // the balances last seen
  bool m_bOnce = false;                                     // the balances were recorded once

  // On every wallet update: the first records the balances; later ones pulse the icon of each
  // changed balance (scale 2 over 0.2 s, then every icon back to 1 over 0.3 s).
  void UpdateReAction();
  void ResetAction();
};
