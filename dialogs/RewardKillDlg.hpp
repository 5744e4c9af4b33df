#pragma once
// RewardKillDlg: the popup of a destroyed event mob, reached through Instance(). It opens with
// the reward and closes itself 1.5 s later, running its close action. The item slot and the
// bag's share come with the item slot widget and the mining bag. Main thread only.

#include <cstdint>

#include "ui/framework/WindowUI.hpp"

class RewardKillDlg : public WindowUI<RewardKillDlg> {
 public:
  std::int32_t m_nItem = 0;   // the item shown
  std::int32_t m_nCount = 0;  // its count

  // The close action := Function; the item and count; the window opens; Close 1.5 s later.
  void Show(std::int32_t nItem, std::int32_t nCount, CBClose Function);
};
