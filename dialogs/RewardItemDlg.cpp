/*
 * Fills the popup's title and icon, then opens it and starts the icon's growth and the timed
 * close.
 */
#include "dialogs/RewardItemDlg.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"

void RewardItemDlg::Show(int nItem) {
  if (engine::ui::Text* name = m_kName.get()) {
    const ZRArrayManager* data = ZRArrayManager::Instance();
    name->setText(data != nullptr ? data->GetItemData(nItem).m_szTitle : std::string());
  }
  engine::ui::TextureImage* image = m_kImage.get();
  if (image != nullptr) {
    if (ZRResourceManager* resources = ZRResourceManager::Instance()) image->texture = resources->GetItemIcon(nItem);
  }
  Open();
  if (image != nullptr) {
    // A repeated Show stops the running growth and restarts from scale 1.
    m_kGrow.Kill();
    image->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    m_kGrow.p = engine::tween::scale(image->transform(), kGrowScale, kGrowTime);
  }
  // Drops the close left pending by an earlier Show, which would cut this one short.
  cancelCalls("Close");
  callLater([this] { Close(); }, kShowTime, "Close");
}
