#pragma once
// HelpDlg: the help list; the selected row opens a detail panel with the row's picture and its
// "Help" text. A window reached through Instance(); main thread only.

#include "engine/scene/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/WindowUI.hpp"

class HelpDlg : public WindowUI<HelpDlg> {
 public:
  engine::Ref<engine::SceneObject> m_kWindow;         // the detail panel
  engine::Ref<engine::ui::TextureImage> m_kBkImage;  // the panel's picture
  engine::Ref<engine::ui::Text> m_kText;              // the panel's text

  void OnSelect(int num) override;
  void CloseWindow();
};
