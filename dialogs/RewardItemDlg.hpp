#pragma once
// RewardItemDlg: a popup naming one item with its icon, reached through Instance(). The icon
// grows from 1 to 2.2 over 0.5 s and the popup closes itself 1.2 s after opening. Main thread
// only.

#include "engine/scene/ref.hpp"
#include "ui/framework/WindowUI.hpp"

namespace engine::ui {
class Text;
class TextureImage;
}  // namespace engine::ui

class RewardItemDlg : public WindowUI<RewardItemDlg> {
 public:
  static constexpr float kGrowScale = 2.2f;
  static constexpr float kGrowTime = 0.5f;
  static constexpr float kShowTime = 1.2f;  // seconds before the popup closes itself

  engine::Ref<engine::ui::TextureImage> m_kImage;
  engine::Ref<engine::ui::Text> m_kName;

  // The item's title and icon, the window opened, the icon's growth; Close 1.2 s later.
  void Show(int nItem);

 private:
  ZRUITween m_kGrow;
};
