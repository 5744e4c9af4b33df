#include "dialogs/RewardKillDlg.hpp"

namespace {

constexpr float kShowTime = 1.5f;  // seconds before the popup closes itself

}  // namespace

void RewardKillDlg::Show(std::int32_t nItem, std::int32_t nCount, CBClose Function) {
  CloseFuction = std::move(Function);
  m_nItem = nItem;
  m_nCount = nCount;
  Open();
  callLater([this] { Close(); }, kShowTime, "Close");
}
