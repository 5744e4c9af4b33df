#pragma once
// PVPDlg: the duel window (WindowUI) with its usage code 7, reached through Instance(). What
// stands so far is the opponent's name the value widgets show and the count of duels won,
// which the duel opponent's strength reads; the duel's set-up, run and result come with the
// window. Main thread only.

#include <string>

#include "ui/framework/WindowUI.hpp"

class PVPDlg : public WindowUI<PVPDlg> {
 public:
  std::string m_szTargetname;  // the opponent's name
  static inline int m_nPVPCount = 0;  // duels won since the app started

  int GetUINumber() override { return 7; }
};
