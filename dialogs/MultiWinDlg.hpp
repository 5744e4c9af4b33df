#pragma once
// MultiWinDlg: the reward popup of a destroyed player ship, reached through Instance(). It opens
// with the ticket's icon and closes itself 2 s later, running its close action; its close sends
// the first-use report 5 once. The bag's share comes with the mining bag. Main thread only.

#include "engine/scene/ref.hpp"
#include "engine/ui/image.hpp"
#include "ui/framework/WindowUI.hpp"

class MultiWinDlg : public WindowUI<MultiWinDlg> {
 public:
  static constexpr int kTicketItem = 106;  // the reward

  engine::Ref<engine::ui::TextureImage> m_kItem;  // the reward's image

  // The close action := Function (may be empty); the window opens with the ticket's icon;
  // Close 2 s later.
  void Show(CBClose Function);
  // The first-use report 5 unless the profile has it, then the framework's close.
  void Close() override;
};
