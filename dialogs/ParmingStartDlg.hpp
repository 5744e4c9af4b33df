#pragma once
// ParmingStartDlg: the mining run's start popup (WindowUI), reached through Instance(); and
// ParmingEndDlg: the mining-end window (WindowUI). What stands so far is what the UI visibility
// switches read: whether start was pressed and whether the end window is open. The popups'
// buttons, movement and the bag's move to the inventory come with them. Main thread only.

#include "ui/framework/WindowUI.hpp"

class ParmingStartDlg : public WindowUI<ParmingStartDlg> {
 public:
  bool m_bParmingStart = false;  // start was pressed
};

class ParmingEndDlg : public WindowUI<ParmingEndDlg> {};
