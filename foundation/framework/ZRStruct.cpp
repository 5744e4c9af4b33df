/*
 * Implements the accessors behind flag bytes and inventory slots; the slot setters raise
 * m_bUpdated only on a real change.
 */
#include "foundation/framework/ZRStruct.hpp"

#include "foundation/framework/ZRGlobal.hpp"

namespace ZRStruct {

std::uint8_t Bit::Get(int pos) const {
  if (pos < 0 || pos > 7) return 0;
  return static_cast<std::uint8_t>((m_bValues & ZRGlobal::BITArray[pos]) >> pos);
}

void Bit::Set(int pos, int values) {
  if (pos < 0 || pos > 7) return;
  m_bValues = static_cast<std::uint8_t>(m_bValues | (static_cast<unsigned>(values) << pos));
}

void SLOTITEM::SetItem(int nSlot, int nItem, int nCount) {
  m_nSlot = nSlot;
  NItem(nItem);
  NCount(nCount);
  // Cleared last, because NItem and NCount above raise it when the server's values differ from the
  // old ones.
  m_bUpdated = false;
}

void SLOTITEM::NItem(std::int32_t value) {
  if (value != m_nItem) m_bUpdated = true;
  m_nItem = value;
}

void SLOTITEM::NCount(std::int32_t value) {
  if (value == 0) NItem(0);
  if (value != m_nCount) m_bUpdated = true;
  m_nCount = value;
}

}  // namespace ZRStruct
