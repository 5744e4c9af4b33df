/*
 * Keeps the palette as a vector of shared slot records, beside a backup from the opening and a
 * deque of undo snapshots. _Open wires the list's callbacks, fills the palette through TakeInven
 * and copies the backup last. Edits change slot records in place, so the backup and the snapshots
 * have to be deep copies made by CopySlots. MoveToInven replaces the inventory with the palette,
 * and ReInven does the same after restoring the backup. A removed item leaves an empty record
 * behind, so the rows after it keep their numbers.
 */
#include "shell/edit/EditInvenDlg.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/GameEdit.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/popups/TipMessageDlg.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace {

// The list's columns, in order.
constexpr const char* kColumns[] = {"ItemType", "ItemID", "Count"};
constexpr const char* kBlockRows = "ItemType=1";
constexpr const char* kColorRows = "ItemType=2";

constexpr const char* kBlockTip = "원하는 곳에 탭하면 블록이 추가 됩니다.";
constexpr const char* kColorTip = "원하는 블록을 탭하면 색을 칠합니다";

// Without the data manager a default record comes back, so callers compare its default type or
// price and need no null check.
ZRStruct::GITEMDATA ItemData(int nID) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetItemData(nID) : ZRStruct::GITEMDATA{};
}

std::string ItemType(int nID) { return ItemData(nID).type; }

// Units per inventory slot; 0 without a profile.
int StackSize() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? profile->m_nInvenCount : 0;
}

// Callers add in 64 bits, where two 32-bit counts cannot overflow, and narrow here: 2147483647 + 1
// comes back as 2147483647 instead of wrapping.
std::int32_t Clamped(std::int64_t n) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// --- Slots -------------------------------------------------------------------------------------

EditInvenDlg::Slots EditInvenDlg::CopySlots(const Slots& kFrom) {
  Slots out;
  out.reserve(kFrom.size());
  for (const auto& slot : kFrom) {
    auto copy = std::make_shared<ZRStruct::SLOTITEM>();
    // A null slot becomes a default record instead of being dropped, so the copy has the same
    // length and row positions as its source.
    if (slot) copy->SetItem(slot->m_nSlot, slot->NItem(), slot->NCount());
    out.push_back(std::move(copy));
  }
  return out;
}

// The search goes by item number alone, so emptied slots are not reused: an item that ran out and
// comes back gets a new slot at the end. The returned reference survives growth of the vector,
// because the record lives on the heap and the vector holds only the pointer.
ZRStruct::SLOTITEM& EditInvenDlg::FindAddSlot(int nID, int /*nCount*/) {
  for (const auto& slot : m_nInvenDB) {
    if (slot && slot->NItem() == nID) return *slot;
  }
  auto slot = std::make_shared<ZRStruct::SLOTITEM>();
  slot->m_nSlot = static_cast<std::int32_t>(m_nInvenDB.size());
  m_nInvenDB.push_back(slot);
  return *slot;
}

void EditInvenDlg::_AddItem(int nID, int nCount) {
  // All units of one item gather in one slot, so the units go in at once.
  if (nID <= 0 || nCount <= 0) return;
  ZRStruct::SLOTITEM& slot = FindAddSlot(nID, nCount);
  // A slot just appended carries no item yet; without this write the next search for nID would
  // miss it and append another.
  slot.NItem(nID);
  slot.NCount(Clamped(static_cast<std::int64_t>(slot.NCount()) + nCount));
}

void EditInvenDlg::AddItem(int nID, int nCount) {
  _AddItem(nID, nCount);
  RefreshList();
}

// Touches only the first slot holding nID and answers for that slot, relying on _AddItem to gather
// an item in one place. With 2 units the first call leaves 1 and returns true; the second empties
// the slot and returns false.
bool EditInvenDlg::DelItem(int nID) {
  bool bLeft = false;
  if (nID > 0) {
    for (const auto& slot : m_nInvenDB) {
      if (!slot || slot->NItem() != nID) continue;
      if (slot->NCount() > 1) {
        slot->NCount(slot->NCount() - 1);
        bLeft = true;
      } else {
        // The emptied slot keeps its place in the palette.
        slot->NCount(0);
        slot->NItem(0);
        slot->m_bUpdated = true;
      }
      break;
    }
  }
  RefreshList();
  return bLeft;
}

// Searches in palette order for a stocked item of the same type, nPreItem itself included if it
// still has units. A weapon with no stocked weapon left therefore gives way to the first ship
// block, while a colour gives 0, because a paint is never replaced by a block.
int EditInvenDlg::NextBlock(int nPreItem) const {
  const std::string type = ItemType(nPreItem);
  const auto firstOf = [this](const std::string& szType) {
    for (const auto& slot : m_nInvenDB) {
      if (slot && slot->NItem() > 0 && slot->NCount() > 0 && ItemType(slot->NItem()) == szType) return slot->NItem();
    }
    return 0;
  };
  if (const int same = firstOf(type); same != 0) return same;
  if (type == "color") return 0;
  return firstOf("shipblock");
}

int EditInvenDlg::GetItemCount(int nID) const {
  std::int64_t total = 0;
  for (const auto& slot : m_nInvenDB) {
    if (slot && slot->NItem() == nID) total += slot->NCount();
  }
  return Clamped(total);
}

void EditInvenDlg::TakeFrom(Slots& kSlots, int nID, int nCount) {
  if (nID <= 0) return;
  std::int64_t left = nCount;
  for (const auto& slot : kSlots) {
    if (left <= 0) break;
    if (!slot || slot->NItem() != nID || slot->NCount() <= 0) continue;
    // Taking 5 units from slots of 3 and 4 empties the first and leaves 2 in the second. If the
    // slots run out first, the shortfall is dropped without a report.
    const std::int64_t take = std::min<std::int64_t>(left, slot->NCount());
    left -= take;
    if (take < slot->NCount()) {
      slot->NCount(Clamped(slot->NCount() - take));
    } else {
      // The emptied slot keeps its place in the palette.
      slot->NCount(0);
      slot->NItem(0);
      slot->m_bUpdated = true;
    }
  }
}

void EditInvenDlg::TakeItem(int nID, int nCount) {
  if (nCount <= 0) return;
  // The palette, the backup and the snapshots share no records, so each has to pay separately.
  // Paying 3 with 2 in the palette and 5 in the backup leaves 0 and 2.
  TakeFrom(m_nInvenDB, nID, nCount);
  TakeFrom(m_nBackupInvenDB, nID, nCount);
  for (Slots& snapshot : m_kUndo) TakeFrom(snapshot, nID, nCount);
  RefreshList();
}

// --- The inventory -----------------------------------------------------------------------------

void EditInvenDlg::TakeInven() {
  m_nInvenDB.clear();
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile != nullptr) {
    int nWeapons = 0;
    int nBusters = 0;
    // The cast also gives null when the profile has no hero, and both mounted counts then stay 0.
    if (const auto* ship = dynamic_cast<const ZRAirObject*>(profile->m_gHero.get())) {
      nWeapons = ship->GetWeaponItemCount();
      nBusters = ship->GetBusterItemCount();
    } else {
      engine::log::warn("EditInvenDlg: the player has no ship; no weapon or booster counts as mounted");
    }
    // Owned 5 with 3 mounted adds 2 spares; a difference of zero or less adds nothing, since
    // _AddItem ignores it.
    _AddItem(kSpareWeapon, profile->m_nWeaponCount - nWeapons);
    _AddItem(kSpareBuster, profile->m_nBusterCount - nBusters);
  } else {
    engine::log::warn("EditInvenDlg: no profile; no spare weapons or boosters");
  }
  // The inventory slots keep their upload marks: what was pending before the visit still goes.
  if (const ZRInvenManager* inven = ZRInvenManager::Instance()) {
    for (const auto& slot : inven->m_nInvenDB) {
      // The spares were just counted from the profile, so taking these two items from the
      // inventory as well would count them twice. Empty slots need no test here, as _AddItem
      // rejects item 0.
      if (!slot || slot->NItem() == kSpareWeapon || slot->NItem() == kSpareBuster) continue;
      _AddItem(slot->NItem(), slot->NCount());
    }
  } else {
    engine::log::warn("EditInvenDlg: no inventory to take the palette from");
  }
  ReArrange();
}

void EditInvenDlg::MoveToInven() {
  // A palette without records leaves the inventory untouched. One whose slots have all been
  // emptied still has records, so it passes and clears the inventory.
  if (m_nInvenDB.empty()) return;
  ZRInvenManager* inven = ZRInvenManager::Instance();
  if (inven == nullptr) {
    engine::log::warn("EditInvenDlg: no inventory to write the palette back to");
    return;
  }
  // The palette holds full counts, not changes, so the old contents must go first or the units
  // would be added on top of them.
  inven->Clear();
  for (const auto& slot : m_nInvenDB) {
    if (!slot || slot->NCount() == 0) continue;
    const std::string type = ItemType(slot->NItem());
    // Weapon and booster rows stay out of the inventory; TakeInven builds its spare rows from the
    // profile's counts instead.
    if (type == "weapon" || type == "Buster") continue;
    inven->AddItem(slot->NItem(), slot->NCount(), 0);
  }
  if (ZRSocketManager* link = ZRSocketManager::Instance()) {
    link->UpdateInvenAll();
  } else {
    engine::log::warn("EditInvenDlg: no connection to send the inventory");
  }
}

void EditInvenDlg::CopyBackup() { m_nBackupInvenDB = CopySlots(m_nInvenDB); }

void EditInvenDlg::ReInven() {
  // Copied and not moved, so the backup outlives the revert and later palette edits cannot reach
  // its records.
  m_nInvenDB = CopySlots(m_nBackupInvenDB);
  MoveToInven();
}

// Stores the palette as it stands, so it has to run before the edit that Undo is meant to take
// back.
void EditInvenDlg::AddUndo() {
  m_kUndo.push_back(CopySlots(m_nInvenDB));
  while (m_kUndo.size() > kMaxUndo) m_kUndo.pop_front();
}

void EditInvenDlg::Undo() {
  if (m_kUndo.empty()) return;
  // Moving is enough here: the snapshot is popped next, so no other list holds these records.
  m_nInvenDB = std::move(m_kUndo.back());
  m_kUndo.pop_back();
  RefreshList();
}

void EditInvenDlg::MergeItem(int num) {
  if (num < 0 || num >= static_cast<int>(m_nInvenDB.size())) {
    engine::log::warn("EditInvenDlg::MergeItem: slot " + std::to_string(num) + " is outside the palette");
    return;
  }
  const int nCap = StackSize();
  ZRStruct::SLOTITEM* from = m_nInvenDB[static_cast<std::size_t>(num)].get();
  // A full slot is left alone. Without a profile the cap is 0, so slots holding zero or more units
  // count as full and nothing merges.
  if (from == nullptr || from->NItem() == 0 || from->NCount() >= nCap) return;
  for (std::size_t i = 0; i < m_nInvenDB.size(); ++i) {
    ZRStruct::SLOTITEM* to = m_nInvenDB[i].get();
    if (to == nullptr || to == from || to->NCount() >= nCap || to->NItem() != from->NItem()) continue;
    const std::int64_t sum = static_cast<std::int64_t>(from->NCount()) + to->NCount();
    // With a cap of 100, pouring 70 into 60 fills the target to 100 and leaves 30 for later slots;
    // pouring 20 into 60 gives 80 and empties the source.
    if (sum >= nCap) {
      to->NCount(nCap);
      from->NCount(Clamped(sum - nCap));
    } else {
      to->NCount(Clamped(sum));
      from->NCount(0);
      from->NItem(0);
      return;  // nothing left to move
    }
  }
}

// Merges before sorting, because MergeItem addresses slots by index. The sort then changes row
// numbers but does not rewrite the records' own m_nSlot.
void EditInvenDlg::ReArrange() {
  for (int i = 0; i < static_cast<int>(m_nInvenDB.size()); ++i) MergeItem(i);
  // Highest price first; the prices are read once.
  std::map<int, int> prices;
  for (const auto& slot : m_nInvenDB) {
    const int nItem = slot ? slot->NItem() : 0;
    if (!prices.contains(nItem)) prices[nItem] = ItemData(nItem).price;
  }
  const auto priceOf = [&prices](const std::shared_ptr<ZRStruct::SLOTITEM>& slot) {
    return prices[slot ? slot->NItem() : 0];
  };
  // The sort is stable, so items of equal price keep their earlier order and rows do not shuffle
  // between calls.
  std::stable_sort(m_nInvenDB.begin(), m_nInvenDB.end(),
                   [&priceOf](const auto& a, const auto& b) { return priceOf(a) > priceOf(b); });
}

// --- The window --------------------------------------------------------------------------------

std::string EditInvenDlg::GetListValue(int nRow, int nColumn) const {
  if (nRow < 0 || nRow >= static_cast<int>(m_nInvenDB.size())) return "";
  const ZRStruct::SLOTITEM* slot = m_nInvenDB[static_cast<std::size_t>(nRow)].get();
  const int nItem = slot != nullptr ? slot->NItem() : 0;
  const int nCount = slot != nullptr ? slot->NCount() : 0;
  switch (nColumn) {
    // These codes are what kBlockRows and kColorRows select by, so the numbers must change
    // together. Code 0, for empty slots and other types, matches neither condition.
    case 0: {
      if (nItem == 0) return "0";
      const std::string type = ItemType(nItem);
      if (type == "shipblock" || type == "weapon" || type == "Buster") return "1";
      if (type == "color") return "2";
      return "0";
    }
    case 1:
      // The count is tested as well, since a merge that exactly fills its target leaves the source
      // with its item number and count 0.
      return nItem == 0 || nCount == 0 ? "" : std::to_string(nItem);
    case 2:
      return nItem == 0 || nCount == 0 ? "" : std::to_string(nCount);
    default:
      return "";
  }
}

void EditInvenDlg::RefreshList() {
  // A closed palette's list fills when it opens; filling it now would take the list focus.
  if (IsShow()) MessageWindow<EditInvenDlg>::UpdateData();
}

void EditInvenDlg::_Open() {
  if (ScrollListUI* list = m_gScrollList.get()) {
    // The callbacks stay with the list, so they hold a Ref and test it on every call, answering 0
    // rows or an empty cell when it gives null.
    engine::Ref<EditInvenDlg> self(this);
    list->GetListCount = [self] {
      const EditInvenDlg* dlg = self.get();
      return dlg != nullptr ? static_cast<int>(dlg->m_nInvenDB.size()) : 0;
    };
    list->GetListColumnCount = [] { return static_cast<int>(std::size(kColumns)); };
    list->GetListColumn = [](int nColumn) -> std::string {
      return nColumn >= 0 && nColumn < static_cast<int>(std::size(kColumns)) ? kColumns[nColumn] : "";
    };
    list->GetListValue = [self](int nRow, int nColumn) -> std::string {
      const EditInvenDlg* dlg = self.get();
      return dlg != nullptr ? dlg->GetListValue(nRow, nColumn) : std::string();
    };
    list->m_Type = ScrollListUI::TYPE::LIST;
    list->m_szCondition = kBlockRows;
  } else {
    engine::log::warn("EditInvenDlg: no list to show the palette in");
  }
  // Filling comes before the base opening, so a list read during it finds this visit's rows.
  // Snapshots of an earlier visit are dropped, or Undo could bring back its palette.
  TakeInven();
  m_kUndo.clear();
  MessageWindow<EditInvenDlg>::_Open();
  CopyBackup();
}

void EditInvenDlg::OnBlock() {
  if (ScrollListUI* list = m_gScrollList.get()) list->m_szCondition = kBlockRows;
  RefreshList();
}

void EditInvenDlg::OnColor() {
  if (ScrollListUI* list = m_gScrollList.get()) list->m_szCondition = kColorRows;
  RefreshList();
}

void EditInvenDlg::OnSelect(int num) {
  const ScrollListUI* list = m_gScrollList.get();
  // The item is read through the list by column name and not from m_nInvenDB[num], because the
  // list's condition can leave palette rows out and shift the numbering.
  const int nID = list != nullptr ? list->GetInt(num, "ItemID") : 0;
  if (GameEdit* edit = GameEdit::Instance()) {
    // Compared before the editor's selection is overwritten; afterwards the two would match and no
    // tip would appear. Selecting the same item again stays silent.
    const bool bChanged = edit->NSelectID() != nID;
    edit->NSelectID(nID);
    edit->m_nPreSelect = nID;
    if (bChanged) {
      const std::string type = ItemType(nID);
      const char* szTip = type == "shipblock" ? kBlockTip : type == "color" ? kColorTip : nullptr;
      if (szTip != nullptr) {
        if (TipMessageDlg* tip = TipMessageDlg::Instance()) {
          tip->Show(szTip, nullptr);
        } else {
          engine::log::warn(std::string("TipMessageDlg: no tip window for \"") + szTip + "\"");
        }
      }
    }
  } else {
    engine::log::warn("EditInvenDlg: no ship editor to take the selection");
  }
  MessageWindow<EditInvenDlg>::OnSelect(num);
}
