#pragma once
// PVPStartDlg: the duel's entry window (WindowUI), reached through Instance(). It starts a duel
// at once or after a rewarded advert, and leads to the rankings page, whose close reopens it.
// Main thread only.

#include "ui/framework/WindowUI.hpp"

class PVPStartDlg : public WindowUI<PVPStartDlg> {
 public:
  // The duel window opened, this window closed; nothing is spent here.
  void OnTicket();
  // A rewarded advert whose completion opens the duel window and closes this one.
  void OnAD();
  // This window closed, the rankings page opened with a close action reopening this window.
  void OnRanking();
};
