/*
 * Registers the item shop page, the count window, the currency shop and the shelf row under their
 * names, then connects the currency widget to the currency shop. That connection is a function
 * stored in the widget's shared services, so the widget needs no direct knowledge of the shop
 * window.
 */
#include "dialogs/register_parts.hpp"
#include "dialogs/shop/CoinShopDlg.hpp"
#include "dialogs/shop/CountBuyDlg.hpp"
#include "dialogs/shop/ShopDlg.hpp"
#include "dialogs/shop/ShopItemSlot.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/framework/register_window.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "ui/widgets/Coinfinfo.hpp"

namespace dialogs {

// The item shop page, its count window, the currency shop and the shelf rows; the currency
// widget opens the currency shop through its slot.
void registerItemShop(engine::TypeRegistry& r) {
  // The tab, row, buying and leaving steps are registered by name; BuyEvent and ReceiveBuy are
  // not, since they are called from C++ with data.
  registerPage<ShopDlg>(r, "ShopDlg")
      .message("OnTypeColor", &ShopDlg::OnTypeColor)
      .message("OnType1", &ShopDlg::OnType1)
      .message("OnType2", &ShopDlg::OnType2)
      .message("OnType3", &ShopDlg::OnType3)
      .message("OnType4", &ShopDlg::OnType4)
      .message("OnSelect", &ShopDlg::OnSelect)
      .message("OnBuy", &ShopDlg::OnBuy)
      .message("OnAirShop", &ShopDlg::OnAirShop)
      .message("OnNewShop", &ShopDlg::OnNewShop)
      .message("Close", &ShopDlg::Close);
  registerWindow<CountBuyDlg>(r, "CountBuyDlg")
      .field("m_kCount1", &CountBuyDlg::m_kCount1)
      .field("m_kCount2", &CountBuyDlg::m_kCount2)
      .field("m_kCoin", &CountBuyDlg::m_kCoin)
      .field("m_kPrice", &CountBuyDlg::m_kPrice)
      .field("m_nDelta", &CountBuyDlg::m_nDelta)
      .message("OnRight", &CountBuyDlg::OnRight)
      .message("OnLeft", &CountBuyDlg::OnLeft)
      .message("OnBuy", &CountBuyDlg::OnBuy);
  registerWindow<CoinShopDlg>(r, "CoinShopDlg")
      .field("m_gBtns", &CoinShopDlg::m_gBtns)
      .field("m_nShopType", &CoinShopDlg::m_nShopType)
      .message("Show", &CoinShopDlg::Show)
      .message("OnShow", &CoinShopDlg::OnShow)
      .message("OnButtonClick", &CoinShopDlg::OnButtonClick)
      .message("_Buy", &CoinShopDlg::_Buy);
  r.component<ShopItemSlot>("ShopItemSlot").base<SlotItemUI>().field("m_nShopID", &ShopItemSlot::m_nShopID);
  // The window is looked up when the function is called, not when it is stored, so registration
  // can run before any currency shop exists. Storing it again replaces the earlier function.
  Coinfinfo::g_kServices.ShowCoinShop = [](int nTab) {
    if (CoinShopDlg* shop = CoinShopDlg::Instance()) {
      shop->Show(nTab);
    } else {
      engine::log::warn("CoinShopDlg: no currency shop to open on tab " + std::to_string(nTab));
    }
  };
}

}  // namespace dialogs
