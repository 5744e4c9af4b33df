/*
 * Ties the shape classes to the type registry under their quoted names and gives the editor's
 * ShowShapeShop slot its function, so registerShapes has to run before the editor uses that slot.
 */
#include "dialogs/edit/ShapeShopDlg.hpp"
#include "dialogs/edit/ShapeShopSlot.hpp"
#include "dialogs/edit/ShapeSlot.hpp"
#include "dialogs/register_parts.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/type_registry.hpp"
#include "shell/GameEdit.hpp"
#include "ui/framework/register_window.hpp"
#include "ui/list/SlotItemUI.hpp"

namespace dialogs {

// The shape shop with its rows, and the editor's shape buttons; the editor opens the shop
// through its slot.
void registerShapes(engine::TypeRegistry& r) {
  registerWindow<ShapeShopDlg>(r, "ShapeShopDlg")
      .field("bFlag", &ShapeShopDlg::bFlag)
      .message("Show", &ShapeShopDlg::Show)
      .message("OnButtonClick", &ShapeShopDlg::OnButtonClick)
      .message("OnBuy", &ShapeShopDlg::OnBuy)
      .message("_Buy", &ShapeShopDlg::_Buy);
  // Just the field this class adds is listed; SlotItemUI is named as its base.
  r.component<ShapeShopSlot>("ShapeShopSlot").base<SlotItemUI>().field("m_gObject", &ShapeShopSlot::m_gObject);
  r.component<ShapeSlot>("ShapeSlot")
      .field("number", &ShapeSlot::number)
      .field("m_kLock", &ShapeSlot::m_kLock)
      .message("UpdateData", &ShapeSlot::UpdateData)
      .message("OnShape", &ShapeSlot::OnShape)
      .message("_Buy", &ShapeSlot::_Buy)
      .message("_Cancel", &ShapeSlot::_Cancel);
  GameEdit::g_kServices.ShowShapeShop = [] {
    if (ShapeShopDlg* shop = ShapeShopDlg::Instance()) {
      // Goes through Open rather than Show, so the row variant stays as it was last set.
      shop->Open();
    } else {
      engine::log::warn("ShapeShopDlg: no shape shop to open");
    }
  };
}

}  // namespace dialogs
