#include "dialogs/TempInvenDlg.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace {

bool InBag(int n, const char* szWhat) {
  if (n >= 0 && n < TempInvenDlg::kSlots) return true;
  engine::log::warn(std::string("TempInvenDlg::") + szWhat + ": slot " + std::to_string(n) + " is outside the bag");
  return false;
}

}  // namespace

std::int32_t TempInvenDlg::GetItemSlot(int n) const {
  return InBag(n, "GetItemSlot") ? m_kSlotItem[static_cast<std::size_t>(n)].NItem : 0;
}

std::int32_t TempInvenDlg::GetItemSlotCount(int n) const {
  return InBag(n, "GetItemSlotCount") ? m_kSlotItem[static_cast<std::size_t>(n)].NCount : 0;
}

void TempInvenDlg::DelSlot(int n) {
  if (!InBag(n, "DelSlot")) return;
  _TSLOTITEM& slot = m_kSlotItem[static_cast<std::size_t>(n)];
  if (slot.NItem > 0 && slot.NItem < kItems) {
    SLOTDATA& entry = m_kSlotData[static_cast<std::size_t>(slot.NItem)];
    if (entry.m_kSlot == &slot) entry.m_kSlot = nullptr;
  }
  slot.NItem = 0;
  slot.NCount = 0;
}
