/*
 * Opens a detail panel for the selected help row, filling it from the row's view and the list's
 * data.
 */
#include "ui/popups/HelpDlg.hpp"

#include "engine/scene/scene_object.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "ui/popups/MessageBoxDlg.hpp"

void HelpDlg::OnSelect(int num) {
  if (engine::SceneObject* panel = m_kWindow.get()) panel->setActive(true);
  ScrollListUI* list = m_gScrollList.get();
  if (list == nullptr || !list->IsData(num)) {
    engine::log::warn(engine::text::format("HelpDlg: no row {0}", {num}));
    return;
  }
  SlotItemUI* row = list->GetSlot(num);
  // Reuses the texture the row view already holds instead of loading it again. Without a view or a
  // picture in it, the panel keeps its previous image.
  engine::ui::TextureImage* picture = row != nullptr ? row->object().getComponentInChildren<engine::ui::TextureImage>(true) : nullptr;
  if (engine::ui::TextureImage* bk = m_kBkImage.get()) {
    if (picture != nullptr) bk->texture = picture->texture;
  }
  ZRSetText(m_kText, list->GetString(num, "Help"));
}

void HelpDlg::CloseWindow() {
  if (engine::SceneObject* panel = m_kWindow.get()) panel->setActive(false);
}
