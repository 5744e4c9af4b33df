#pragma once
// TempInvenDlg: the mining bag of the running stage, a popup (MessageWindow) reached through
// Instance(). What stands so far is its closing, which every page's close does, and the flag a
// tutorial switch reads; the bag's slots, totals and sale come with the mining bag itself. Main
// thread only.

#include "ui/framework/MessageWindow.hpp"

class TempInvenDlg : public MessageWindow<TempInvenDlg> {
 public:
  bool m_bAddBlock = false;  // a mined block entered the bag since it was last opened
};
