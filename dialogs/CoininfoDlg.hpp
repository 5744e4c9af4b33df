#pragma once
// CoininfoDlg: the currency top bar, a popup (MessageWindow) reached through Instance(). Every
// page opens or closes it by its coin-bar setting; it pulses the icon of a balance that changed,
// and its icons lead to the goods shop and the ticket advert, except during a stage and on the
// upgrade page. Main thread only.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/framework/MessageWindow.hpp"

class CoininfoDlg : public MessageWindow<CoininfoDlg> {
 public:
  std::array<engine::Ref<engine::SceneObject>, 3> m_gCoin;  // ticket, gold and gem icons
  std::array<std::int32_t, 4> m_nCoin{};                    // the balances last seen
  bool m_bOnce = false;                                     // the balances were recorded once

  // The icons as the scene lists them; entries past the third are ignored.
  std::vector<engine::Ref<engine::SceneObject>> GetCoinIcons() const { return {m_gCoin.begin(), m_gCoin.end()}; }
  void SetCoinIcons(std::vector<engine::Ref<engine::SceneObject>> kIcons) {
    for (std::size_t i = 0; i < m_gCoin.size(); ++i)
      m_gCoin[i] = i < kIcons.size() ? kIcons[i] : engine::Ref<engine::SceneObject>();
  }

  // On every wallet update: the first records the balances; later ones pulse the icon of each
  // changed balance (scale 2 over 0.2 s, then every icon back to 1 over 0.3 s).
  void UpdateReAction();
  void ResetAction();

  // The icon buttons: gold opens the goods shop on tab 4, gem on tab 3, ticket the ticket
  // advert; each does nothing while the play page or the upgrade page is shown.
  void OnGold();
  void OnGem();
  void OnTicket();

 private:
  static bool IsInert();
};
