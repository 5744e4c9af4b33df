#pragma once
// Coinfinfo: button handlers that open the currency shop on its gold or gem tab. A scene
// component; main thread only.

#include <functional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/component.hpp"
#include "foundation/framework/ZRSlot.hpp"

class Coinfinfo : public engine::Component {
 public:
  struct Services {
    // Opens the currency shop on a tab (CoinShopDlg::Show). Installed by CoinShopDlg (dialogs).
    ZRSlot<void(int nTab), "Coinfinfo::ShowCoinShop", "CoinShopDlg"> ShowCoinShop;
  };
  static inline Services g_kServices;

  void OnGold() { Show(1); }
  void OnGem() { Show(2); }

 private:
  static void Show(int nTab) {
    if (g_kServices.ShowCoinShop) {
      g_kServices.ShowCoinShop(nTab);
    } else {
      engine::log::warn("Coinfinfo: no currency shop for tab " + std::to_string(nTab));
    }
  }
};
