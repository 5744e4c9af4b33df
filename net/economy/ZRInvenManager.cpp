/*
 * Keeps item changes in one list of shared slot records, which a routine hands to the socket
 * manager about once a second, so the editing methods send nothing themselves. AddJObject refills
 * that list from a user record, then merges, sorts and fires the event. Gains go through Add and
 * FindAddSlot, spending through UseItem and DelItem, and access by position through At. A position
 * is an index into the list and can shift when ReArrange sorts, while a slot's m_nSlot number
 * stays with its record.
 */
#include "net/economy/ZRInvenManager.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

// Gives an empty record while the item table's manager is absent, so callers need no null check.
ZRStruct::GITEMDATA ItemData(int nItem) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetItemData(nItem) : ZRStruct::GITEMDATA{};
}

// Items 15 and 21 are never swapped in or out by the block check.
bool IsSwapBlock(int nItem, const ZRStruct::GITEMDATA& gData) {
  return gData.type == "shipblock" && nItem != 15 && nItem != 21;
}

// Weapons and boosters live in the profile's slots.
bool IsSlotItem(int nItem) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  if (data == nullptr) return false;
  const std::string type = data->GetItemData(nItem).type;
  return type == "weapon" || type == "Buster";
}

}  // namespace

void ZRInvenManager::AddJObject(const engine::Json* ja) {
  // A null pointer or a JSON null passes this test and empties the list below; just a value of
  // some other type is refused, before Clear can lose the old slots.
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
      // The index still advances past a skipped entry, so slot numbers keep the record's
      // numbering: with a weapon at entry 1, the list holds slots 0, 2, 3 and so on.
      if (IsSlotItem(item)) continue;
      auto slot = std::make_shared<ZRStruct::SLOTITEM>();
      slot->SetItem(static_cast<int>(i), item, count);
      m_nInvenDB.push_back(std::move(slot));
    }
  }
  ReArrange();
  UpdateInven();
}

void ZRInvenManager::ReArrange() {
  const ZRHeroManager* hero = ZRHeroManager::Instance();
  // Without a hero manager the stack size is 0. Merge then returns at once for counts of 0 or
  // more, and the list is just sorted.
  const int stack = hero != nullptr ? hero->m_nInvenCount : 0;
  // Going front to back leaves at most one partly filled slot per item. With a stack of 10, counts
  // 4, 7, 5 become 1, 10, 5, then 0, 10, 6, and sort to 10, 6, 0.
  for (std::size_t p = 0; p < m_nInvenDB.size(); ++p) {
    ZRStruct::SLOTITEM& slot = *m_nInvenDB[p];
    if (slot.NItem() == 0) slot.NCount(0);
    Merge(p, stack);
  }
  // Slots with equal counts keep their order. Positions taken before this sort may name other
  // slots after it.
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
    // With a stack of 10, 4 + 5 fits and empties the source. 7 + 6 fills the target to 10 and
    // leaves 3, which the loop offers to the next slot of that item. A source emptied here keeps
    // its item id.
    if (sum < nStack) {
      to.NCount(sum);
      from.NCount(0);
    } else {
      from.NCount(sum - nStack);
      to.NCount(nStack);
    }
    if (from.NCount() == 0) return;
  }
}

void ZRInvenManager::UpdateInven() {
  if (CBUpdateEvent) CBUpdateEvent();
}

void ZRInvenManager::Create() {
  startRoutine(IUpdate(), "IUpdate");
  ZRBaseManager::Create();
}

engine::Routine ZRInvenManager::IUpdate() {
  for (;;) {
    // The wait comes first in the loop, so the continue below still pauses a second between looks
    // at the editor instead of spinning.
    co_await engine::seconds(1.0f);
    if (g_kServices.IsEditShow && g_kServices.IsEditShow()) continue;
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->UpdateInven(m_nInvenDB);
  }
}

// The first search goes by item id alone, the second by count alone, so a free slot may still
// carry another item's id and the caller must set its own. The reference stays valid when the list
// grows, because the list stores pointers to the records.
ZRStruct::SLOTITEM& ZRInvenManager::FindAddSlot(int nItem) {
  for (const auto& slot : m_nInvenDB) {
    if (slot->NItem() == nItem) return *slot;
  }
  for (const auto& slot : m_nInvenDB) {
    if (slot->NCount() == 0) return *slot;
  }
  auto slot = std::make_shared<ZRStruct::SLOTITEM>();
  slot->m_nSlot = static_cast<int>(m_nInvenDB.size());
  m_nInvenDB.push_back(slot);
  return *slot;
}

bool ZRInvenManager::Add(int nItem, int nCount, int nNewItem, int nShop, bool bEvent) {
  bool added = false;
  if (nItem != 0 && nCount > 0) {
    // The lookup is repeated for each unit but lands on the same slot: the first pass writes the
    // item id, and the next search finds it. No stack size is applied here; ReArrange does not run
    // either.
    for (int i = 0; i < nCount; ++i) {
      ZRStruct::SLOTITEM& slot = FindAddSlot(nItem);
      slot.m_nNewItem = nNewItem;
      slot.NItem(nItem);
      slot.NShop = nShop;
      slot.NCount(slot.NCount() + 1);
    }
    added = true;
  }
  if (bEvent) UpdateInven();
  return added;
}

bool ZRInvenManager::AddItem(int nItem, int nCount, int nNewItem) { return Add(nItem, nCount, nNewItem, 0, true); }

bool ZRInvenManager::AddItem_ByShop(int nItem, int nCount, int nNewItem) {
  return Add(nItem, nCount, nNewItem, 1, true);
}

bool ZRInvenManager::AddItemOnce(int nItem) { return Add(nItem, 1, 1, 0, false); }

void ZRInvenManager::DelItem(int nItem, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    const auto it = std::find_if(m_nInvenDB.begin(), m_nInvenDB.end(),
                                 [nItem](const auto& slot) { return slot->NItem() == nItem; });
    if (it == m_nInvenDB.end()) break;
    ZRStruct::SLOTITEM& slot = **it;
    if (slot.NCount() - 1 <= 0) {
      slot.NCount(0);
      // Clearing the id lets the next pass move on to another slot. Removing 4 units from slots of
      // 2 and 5 empties the first and leaves 3 in the second.
      slot.NItem(0);
    } else {
      slot.NCount(slot.NCount() - 1);
    }
  }
  UpdateInven();
}

bool ZRInvenManager::UseItem(int nItem, int nCount) {
  // The total over all slots is checked before anything is removed, so a refused use changes no
  // slot and fires no event.
  if (GetItemTotalCount(nItem) < nCount) {
    if (ZRGlobal::g_kServices.ShowNotice) {
      ZRGlobal::g_kServices.ShowNotice("블록이 부족합니다!");
    } else {
      engine::log::info("블록이 부족합니다!");
    }
    return false;
  }
  DelItem(nItem, nCount);
  return true;
}

std::int32_t ZRInvenManager::GetItemTotalCount(int nItem) const {
  // Summed in 64 bits and clamped at the end, so large counts cannot overflow the 32-bit result.
  std::int64_t total = 0;
  for (const auto& slot : m_nInvenDB) {
    if (slot->NItem() == nItem) total += slot->NCount();
  }
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

bool ZRInvenManager::IsHaveItem(const std::string& szType) const {
  return std::any_of(m_nInvenDB.begin(), m_nInvenDB.end(), [&](const auto& slot) {
      return slot->NItem() != 0 && ItemData(slot->NItem()).type == szType;
    });
}

// The answer is the record's own slot number, not a list position, so it does not fit the calls
// that take nPos once the two differ.
std::int32_t ZRInvenManager::FindHaveItem(const std::string& szType) const {
  for (const auto& slot : m_nInvenDB) {
    if (slot->NItem() != 0 && ItemData(slot->NItem()).type == szType) return slot->m_nSlot;
  }
  return 0;
}

std::int32_t ZRInvenManager::FindUplevelItem(int nItem) const {
  const ZRStruct::GITEMDATA given = ItemData(nItem);
  std::int32_t found = 0;
  for (const auto& slot : m_nInvenDB) {
    if (slot->NItem() == 0) continue;
    const ZRStruct::GITEMDATA g = ItemData(slot->NItem());
    // Each match overwrites the one before, so the last in list order wins, not the strongest: for
    // a given HP of 100, slots with 100, 150 and 120 give the item with 120. The given item itself
    // qualifies when held.
    if (g.type == given.type && g.hp >= given.hp) found = slot->NItem();
  }
  return found;
}

ZRStruct::SLOTITEM* ZRInvenManager::At(int nPos, const char* szWhat) const {
  // The negative test must come before the cast, which would turn -1 into a huge index.
  if (nPos < 0 || static_cast<std::size_t>(nPos) >= m_nInvenDB.size()) {
    engine::log::warn(std::string("ZRInvenManager::") + szWhat + ": position " + std::to_string(nPos) +
                      " is outside the " + std::to_string(m_nInvenDB.size()) + " slots");
    return nullptr;
  }
  return m_nInvenDB[static_cast<std::size_t>(nPos)].get();
}

std::int32_t ZRInvenManager::GetItemSlot(int nPos) const {
  const ZRStruct::SLOTITEM* slot = At(nPos, "GetItemSlot");
  return slot != nullptr ? slot->NItem() : 0;
}

std::int32_t ZRInvenManager::GetItemSlotCount(int nPos) const {
  const ZRStruct::SLOTITEM* slot = At(nPos, "GetItemSlotCount");
  return slot != nullptr ? slot->NCount() : 0;
}

// Neither clears the item id nor fires the event; a caller that wants listeners told must call
// UpdateInven. DelSlot is silent too, while ChangeSlot fires even for a refused position.
void ZRInvenManager::DelItemSlot(int nPos) {
  if (ZRStruct::SLOTITEM* slot = At(nPos, "DelItemSlot")) slot->NCount(slot->NCount() - 1);
}

void ZRInvenManager::DelSlot(int nPos) {
  if (ZRStruct::SLOTITEM* slot = At(nPos, "DelSlot")) {
    slot->NCount(0);
    slot->NItem(0);
  }
}

void ZRInvenManager::ChangeSlot(int nPos, int nItem, int nCount) {
  if (ZRStruct::SLOTITEM* slot = At(nPos, "ChangeSlot")) {
    slot->NItem(nItem);
    slot->NCount(nCount);
  }
  UpdateInven();
}

bool ZRInvenManager::IsChangeBlock() const {
  const ZRHeroManager* hero = ZRHeroManager::Instance();
  // A missing hero object, or one that is not a ZRBuildObject, gives null here and the answer
  // false.
  const auto* ship = hero != nullptr ? dynamic_cast<const ZRBuildObject*>(hero->m_gHero.get()) : nullptr;
  if (ship == nullptr) return false;
  for (const auto& [cell, block] : ship->GetData()) {
    const int nBlock = block.nBlock;
    const ZRStruct::GITEMDATA g = ItemData(nBlock);
    if (!IsSwapBlock(nBlock, g)) continue;
    for (const auto& slot : m_nInvenDB) {
      const int nItem = slot->NItem();
      if (nItem <= 0) continue;
      const ZRStruct::GITEMDATA s = ItemData(nItem);
      // Strictly greater: for a ship block of 50 HP a held block of 50 does not count, one of 51
      // does. The first such pair ends the search.
      if (IsSwapBlock(nItem, s) && s.hp > g.hp) return true;
    }
  }
  return false;
}

ZRStruct::GITEMDATA ZRInvenManager::GetNowBomb() {
  // Position 0 means no selection, so a bomb in the first slot is reached just through the search
  // below. A selection past the end or without units is reset, which is why this method is not
  // const.
  if (m_nSelectBomb > 0) {
    if (static_cast<std::size_t>(m_nSelectBomb) < m_nInvenDB.size() &&
        m_nInvenDB[static_cast<std::size_t>(m_nSelectBomb)]->NCount() > 0) {
      return ItemData(m_nInvenDB[static_cast<std::size_t>(m_nSelectBomb)]->NItem());
    }
    m_nSelectBomb = 0;
  }
  for (const auto& slot : m_nInvenDB) {
    if (slot->NItem() == 0) continue;
    ZRStruct::GITEMDATA g = ItemData(slot->NItem());
    if (g.type == "폭탄") return g;
  }
  return {};
}
