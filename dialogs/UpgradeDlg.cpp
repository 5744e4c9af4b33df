#include "dialogs/UpgradeDlg.hpp"

#include "dialogs/DayMissionDlg.hpp"
#include "foundation/framework/ZREnum.hpp"

void UpgradeDlg::m_nGold(std::int32_t value) {
  if (value < _nGold) {
    if (DayMissionDlg* missions = DayMissionDlg::Instance()) {
      missions->CheckUpdate(static_cast<int>(ZREnum::DAYMTYPE::GOLD), _nGold - value);
    }
  }
  _nGold = value;
}
