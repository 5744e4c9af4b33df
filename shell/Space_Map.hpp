#pragma once
// Space_Map: the hub page from which every mode is entered, a page (PageUI) reached through
// Instance(). What stands so far is the page itself with its usage code 1, which a page with
// m_bCloseMainPage opens when it closes; the galaxy views, the selection and the entry come with
// the space map. Main thread only.

#include "ui/framework/PageUI.hpp"

class Space_Map : public PageUI<Space_Map> {
 public:
  int GetUINumber() override { return 1; }
};
