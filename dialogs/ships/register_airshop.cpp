/*
 * Registers the ship catalogue page and the uploaded ship's purchase window with the type
 * registry, binding their fields and handlers to string names, and fills the editor's slot for
 * opening the catalogue. The names are plain strings the compiler does not check against the
 * members, so a renamed member needs its string considered separately.
 */
#include "dialogs/AirShopDlg.hpp"
#include "dialogs/register_parts.hpp"
#include "dialogs/ships/UserGoodsBuyDlg.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "shell/GameEdit.hpp"
#include "ui/framework/register_window.hpp"

namespace dialogs {

// The ship catalogue page and the uploaded ship's purchase window; the editor opens the
// catalogue through its slot.
void registerAirShop(engine::TypeRegistry& r) {
  // Show is overloaded, so the cast picks the version taking an int; without it the member pointer
  // would be ambiguous. IDBRun is registered as a routine, not as a message like the other
  // handlers.
  registerPage<AirShopDlg>(r, "AirShopDlg")
      .field("m_gHelpTip1", &AirShopDlg::m_gHelpTip1)
      .field("m_gHelpTip2", &AirShopDlg::m_gHelpTip2)
      .field("m_kBlockLvColor", &AirShopDlg::m_kBlockLvColor)
      .field("m_kBlockLvInfo", &AirShopDlg::m_kBlockLvInfo)
      .field("m_kBlockLvInfo2", &AirShopDlg::m_kBlockLvInfo2)
      .field("m_gInfoType", &AirShopDlg::m_gInfoType)
      .field("m_nCost", &AirShopDlg::m_nCost)
      .field("m_nChangePrice", &AirShopDlg::m_nChangePrice)
      .message("Show", static_cast<void (AirShopDlg::*)(int)>(&AirShopDlg::Show))
      .message("OnAir", &AirShopDlg::OnAir)
      .message("OnPackage", &AirShopDlg::OnPackage)
      .message("OnUser", &AirShopDlg::OnUser)
      .message("OnMyAir", &AirShopDlg::OnMyAir)
      .message("OnWatchUser", &AirShopDlg::OnWatchUser)
      .message("OnSelect", &AirShopDlg::OnSelect)
      .message("OnBuy", &AirShopDlg::OnBuy)
      .message("OnChange", &AirShopDlg::OnChange)
      .message("OnSelectMyAir", &AirShopDlg::OnSelectMyAir)
      .message("OnUpLoadMyAirDlg", &AirShopDlg::OnUpLoadMyAirDlg)
      .message("OnUpLoadMyAir", &AirShopDlg::OnUpLoadMyAir)
      .message("OnLike", &AirShopDlg::OnLike)
      .message("OnDelete", &AirShopDlg::OnDelete)
      .message("OnShop", &AirShopDlg::OnShop)
      .message("OnAirLevel", &AirShopDlg::OnAirLevel)
      .message("CheckBlockCount", &AirShopDlg::CheckBlockCount)
      .routine("IDBRun", &AirShopDlg::IDBRun);
  // The two buttons have separate handlers: OnBuy pays gold for the design, OnBuy2 pays gems for
  // the ship.
  registerWindow<UserGoodsBuyDlg>(r, "UserGoodsBuyDlg")
      .field("m_kCost", &UserGoodsBuyDlg::m_kCost)
      .message("OnBuy", &UserGoodsBuyDlg::OnBuy)
      .message("OnBuy2", &UserGoodsBuyDlg::OnBuy2);
  // The instance is looked up on each call rather than captured, so the slot can be filled before
  // the page exists and never holds a stale pointer.
  GameEdit::g_kServices.ShowAirShop = [](int nType) {
    if (AirShopDlg* shop = AirShopDlg::Instance()) {
      shop->Show(nType);
    } else {
      engine::log::warn("AirShopDlg: no ship catalogue to open");
    }
  };
}

}  // namespace dialogs
