#pragma once
// ADShowDlg and ADTicketDlg: the two advert windows, reached through Instance(); their buttons
// and content come with the scene. The currency bar's ticket icon opens ADTicketDlg. Main thread
// only.

#include "ui/framework/WindowUI.hpp"

class ADShowDlg : public WindowUI<ADShowDlg> {
 public:
  // cbClose becomes the close callback; opens.
  void Show(CBClose cbClose);
};

class ADTicketDlg : public WindowUI<ADTicketDlg> {};
