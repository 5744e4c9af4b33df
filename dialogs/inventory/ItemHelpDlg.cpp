/*
 * Fills the hint window for one item and opens it; each widget is optional and is skipped when its
 * Ref is empty.
 */
#include "dialogs/inventory/ItemHelpDlg.hpp"

#include <utility>

#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"

void ItemHelpDlg::Show(int nItem, const std::string& szMessage, const std::string& szMessage2, CBClose cbFuc) {
  CloseFuction = std::move(cbFuc);
  if (engine::ui::TextureImage* icon = m_kImage.get()) {
    ZRResourceManager* res = ZRResourceManager::Instance();
    // Without a resource manager the icon is cleared, so the picture of an earlier item does not
    // stay.
    icon->texture = res != nullptr ? res->GetItemIcon(nItem) : nullptr;
  }
  if (engine::ui::Text* t = m_kText1.get()) t->setText(szMessage);
  if (engine::ui::Text* t = m_kText2.get()) t->setText(szMessage2);
  if (engine::ui::Text* t = m_kItemname.get()) {
    const ZRArrayManager* data = ZRArrayManager::Instance();
    t->setText(data != nullptr ? data->GetItemData(nItem).m_szTitle : std::string());
  }
  Open();
}
