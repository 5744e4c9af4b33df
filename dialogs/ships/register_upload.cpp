/*
 * Registers the ship upload window, the starter ship offer and the offer's row type, binding their
 * fields and handlers to string names.
 */
#include "dialogs/register_parts.hpp"
#include "dialogs/ships/BeginerAirDlg.hpp"
#include "dialogs/ships/UpLoadAirDlg.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text_input.hpp"
#include "ui/framework/register_window.hpp"
#include "ui/list/SlotItemUI.hpp"

namespace dialogs {

// The ship upload and the starter ship offer with its rows; a row's button reaches the offer's
// OnButtonClick through its list.
void registerUpload(engine::TypeRegistry& r) {
  // OnRegAir and OnRegAirDontFree are separate messages, so each button chooses its own way of
  // registering the ship.
  registerWindow<UpLoadAirDlg>(r, "UpLoadAirDlg")
      .field("m_kIcon", &UpLoadAirDlg::m_kIcon)
      .field("m_szName", &UpLoadAirDlg::m_szName)
      .field("m_bCapture", &UpLoadAirDlg::m_bCapture)
      .message("Open", &UpLoadAirDlg::Open)
      .message("OnCapture", &UpLoadAirDlg::OnCapture)
      .message("OnRegAir", &UpLoadAirDlg::OnRegAir)
      .message("OnRegAirDontFree", &UpLoadAirDlg::OnRegAirDontFree)
      .message("OnAirShop", &UpLoadAirDlg::OnAirShop)
      .message("Close", &UpLoadAirDlg::Close);
  // OnButtonClick has to be registered here because the row buttons reach it through the list.
  registerWindow<BeginerAirDlg>(r, "BeginerAirDlg")
      .field("m_kUseData", &BeginerAirDlg::m_kUseData)
      .message("OnButtonClick", &BeginerAirDlg::OnButtonClick)
      .message("OnEdit", &BeginerAirDlg::OnEdit)
      .message("ClickClose", &BeginerAirDlg::ClickClose);
  // A row is a plain component, not a window. Naming SlotItemUI as its base leaves only the row's
  // own field to list.
  r.component<BeginerSlot>("BeginerSlot").base<SlotItemUI>().field("m_gUse", &BeginerSlot::m_gUse);
}

}  // namespace dialogs
