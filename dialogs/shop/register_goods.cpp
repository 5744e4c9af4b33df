/*
 * Registers the goods shop page and its daily-offer row with the type registry, tying names to C++
 * members. Fields give access to stored values, messages to callable steps, and the routine entry
 * to the page's coroutine.
 */
#include "dialogs/NewShopDlg.hpp"
#include "dialogs/register_parts.hpp"
#include "dialogs/shop/TodaySlot.hpp"
#include "engine/scene/type_registry.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/framework/register_window.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"

namespace dialogs {

// The goods shop page with its tab strip and lists, and the daily shop's rows.
void registerGoodsShop(engine::TypeRegistry& r) {
  // Each string is the name a member is registered under, kept apart from the C++ name: renaming
  // the member leaves the string unchanged, so whatever looks it up by name still finds it.
  registerPage<NewShopDlg>(r, "NewShopDlg")
      .field("m_fPos", &NewShopDlg::m_fPos)
      .field("m_kShopList", &NewShopDlg::m_kShopList)
      .field("m_Buttons", &NewShopDlg::m_Buttons)
      .field("m_nCheckCount", &NewShopDlg::m_nCheckCount)
      .field("m_bItem", &NewShopDlg::m_bItem)
      .field("m_nITem", &NewShopDlg::m_nITem)
      .field("m_nSelect", &NewShopDlg::m_nSelect)
      .field("m_fSpeed", &NewShopDlg::m_fSpeed)
      .field("m_gTodayScrollList", &NewShopDlg::m_gTodayScrollList)
      .field("m_gGemScrollList", &NewShopDlg::m_gGemScrollList)
      .field("m_gGoldScrollList", &NewShopDlg::m_gGoldScrollList)
      .field("m_gItemScrollList", &NewShopDlg::m_gItemScrollList)
      .message("Show", &NewShopDlg::Show)
      .message("UpdateToday", &NewShopDlg::UpdateToday)
      .message("OnPrev", &NewShopDlg::OnPrev)
      .message("OnNext", &NewShopDlg::OnNext)
      .message("OnShop", &NewShopDlg::OnShop)
      .message("MoveSelectBar", &NewShopDlg::MoveSelectBar)
      .message("OnButtonClick", &NewShopDlg::OnButtonClick)
      .message("OnBuyToday", &NewShopDlg::OnBuyToday)
      .message("OnResetToday", &NewShopDlg::OnResetToday)
      .routine("IMoveRun", &NewShopDlg::IMoveRun);
  // The row names SlotItemUI as its base and registers its own OnBuy, the step that leads to
  // NewShopDlg::OnBuyToday.
  r.component<TodaySlot>("TodaySlot").base<SlotItemUI>().message("OnBuy", &TodaySlot::OnBuy);
}

}  // namespace dialogs
