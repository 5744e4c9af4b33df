#pragma once
// UpgradeDlg: the weapon and booster upgrade page (PageUI), reached through Instance(). What
// stands so far is the page's working gold balance; the tabs, levels and purchases come with the
// page. Main thread only.

#include <cstdint>

#include "ui/framework/PageUI.hpp"

class UpgradeDlg : public PageUI<UpgradeDlg> {
 public:
  // The page's gold balance while levels are bought. Setting it lower than before reports the
  // difference as the day's gold mission progress.
  std::int32_t m_nGold() const { return _nGold; }
  void m_nGold(std::int32_t value);

 private:
  std::int32_t _nGold = 0;
};
