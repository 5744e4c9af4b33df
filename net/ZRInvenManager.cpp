/*
 * Turns a user record's item array into slot records and keeps them merged and sorted. AddJObject
 * drives the whole path: it clears the list, adds the accepted entries, lets ReArrange merge and
 * sort them, and raises the event last, so a listener sees the finished order.
 */
#include "net/ZRInvenManager.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

// Weapons and boosters live in the profile's slots.
bool IsSlotItem(int nItem) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  // Without the item table no entry can be recognised as a slot item, so none is filtered out.
  if (data == nullptr) return false;
  const std::string type = data->GetItemData(nItem).type;
  return type == "weapon" || type == "Buster";
}

}  // namespace

void ZRInvenManager::AddJObject(const engine::Json* ja) {
  // The type is checked before Clear, so a wrong value cannot wipe the list.
  if (ja != nullptr && !ja->is_null() && !ja->is_array()) {
    engine::log::warn(std::string("ZRInvenManager::AddJObject: the inventory is ") + ja->type_name() +
                      ", not an array; the inventory is left as it was");
    return;
  }
  Clear();
  if (ja != nullptr && ja->is_array()) {
    if (ja->size() > static_cast<std::size_t>(kMaxSlots)) {
      engine::log::warn("ZRInvenManager::AddJObject: " + std::to_string(ja->size()) + " slots; only the first " +
                        std::to_string(kMaxSlots) + " are kept");
    }
    const std::size_t n = std::min<std::size_t>(ja->size(), kMaxSlots);
    for (std::size_t i = 0; i < n; ++i) {
      const engine::Json& e = (*ja)[i];
      const int item = ZRJSon::GetInt(&e, "Item");
      const int count = ZRJSon::GetInt(&e, "Count");
      if (IsSlotItem(item)) continue;
      auto slot = std::make_shared<ZRStruct::SLOTITEM>();
      // Index i counts skipped entries too: if entry 1 is a weapon, its neighbours carry 0 and 2.
      slot->SetItem(static_cast<int>(i), item, count);
      m_nInvenDB.push_back(std::move(slot));
    }
  }
  ReArrange();
  UpdateInven();
}

void ZRInvenManager::ReArrange() {
  const ZRHeroManager* hero = ZRHeroManager::Instance();
  // With a stack of 0, Merge returns at once for counts of 0 or more, so no units move.
  const int stack = hero != nullptr ? hero->m_nInvenCount : 0;
  for (std::size_t p = 0; p < m_nInvenDB.size(); ++p) {
    ZRStruct::SLOTITEM& slot = *m_nInvenDB[p];
    if (slot.NItem() == 0) slot.NCount(0);
    Merge(p, stack);
  }
  // Slots emptied by merging stay in the list and sink behind the filled ones; equal counts keep
  // their order.
  std::stable_sort(m_nInvenDB.begin(), m_nInvenDB.end(),
                   [](const auto& a, const auto& b) { return a->NCount() > b->NCount(); });
}

void ZRInvenManager::Merge(std::size_t p, int nStack) {
  ZRStruct::SLOTITEM& from = *m_nInvenDB[p];
  if (from.NItem() == 0 || from.NCount() >= nStack) return;
  // Units move towards the later slots of the same item.
  for (std::size_t q = p + 1; q < m_nInvenDB.size(); ++q) {
    ZRStruct::SLOTITEM& to = *m_nInvenDB[q];
    if (to.NItem() != from.NItem() || to.NCount() >= nStack) continue;
    const int sum = from.NCount() + to.NCount();
    if (sum < nStack) {
      to.NCount(sum);
      from.NCount(0);
    } else {
      // With a stack of 100, counts of 70 and 60 give 130: the later slot fills to 100 and 30 stay
      // here to try the next one.
      from.NCount(sum - nStack);
      to.NCount(nStack);
    }
    if (from.NCount() == 0) return;
  }
}

void ZRInvenManager::UpdateInven() {
  if (CBUpdateEvent) CBUpdateEvent();
}
