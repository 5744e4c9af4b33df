#include "foundation/framework/ZRSlot.hpp"

#include <algorithm>

namespace {

// Made on first use, so entries of static tables in any library find it.
std::vector<const ZRSlotBase*>& Registry() {
  static std::vector<const ZRSlotBase*> kSlots;
  return kSlots;
}

}  // namespace

ZRSlotBase::ZRSlotBase(const char* szName, const char* szOwner) : m_szName(szName), m_szOwner(szOwner) {
  Registry().push_back(this);
}

ZRSlotBase::ZRSlotBase(const ZRSlotBase& other) : m_szName(other.m_szName), m_szOwner(other.m_szOwner) {
  Registry().push_back(this);
}

ZRSlotBase::~ZRSlotBase() {
  auto& slots = Registry();
  const auto it = std::find(slots.rbegin(), slots.rend(), this);
  if (it != slots.rend()) slots.erase(std::next(it).base());
}

std::vector<const ZRSlotBase*> ZRSlotBase::All() { return Registry(); }
