/*
 * Keeps the mined items in a fixed slot array, with an index from item id to slot that spares a
 * search for a known kind. Units enter through AddUnits; AddItem and TakeInven also raise
 * m_nTotalCount, and UpdateData shows its distance from m_nPreTotalCount as the gain. ExportInven
 * hands the units to the inventory and empties the bag, while CheckInven tries the same move on a
 * scratch copy. The index holds raw pointers into the slot array, so code that frees or reuses a
 * slot has to expect stale entries.
 */
#include "dialogs/TempInvenDlg.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "dialogs/ParmingStartDlg.hpp"
#include "dialogs/ZRQuestManager.hpp"
#include "dialogs/inventory/InventoryDlg.hpp"
#include "dialogs/inventory/ItemInfoDlg.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

// Accepts slots 0 to 99; a number outside is logged under the caller's name and rejected.
bool InBag(int n, const char* szWhat) {
  if (n >= 0 && n < TempInvenDlg::kSlots) return true;
  engine::log::warn(std::string("TempInvenDlg::") + szWhat + ": slot " + std::to_string(n) + " is outside the bag");
  return false;
}

// The minerals the move into the inventory counts, with their quests.
struct MINERAL {
  int nItem;
  int nQuest;
};
// ExportInven keeps a count array parallel to this table, sized from it, so a new row needs no
// other change there.
constexpr MINERAL kMinerals[] = {{37, 4}, {16, 11}, {18, 12}, {24, 13}, {22, 14}};

constexpr float kOpenDelay = 1.0f;
// The title shake: seconds, strength, vibrato, randomness, plays.
constexpr float kShakeTime = 0.2f;
constexpr float kShakeStrength = 5.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
// Three plays of 0.2 s keep the title busy for about 0.6 s, during which UpdateData leaves it
// alone.
constexpr int kShakePlays = 3;

void Toast(const std::string& text) {
  if (ZRGlobal::g_kServices.ShowNotice) ZRGlobal::g_kServices.ShowNotice(text);
}

void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& sz) {
  if (engine::ui::Text* text = t.get()) text->setText(sz);
}

// Whole units of a pushed entry's field; 0 for anything else.
std::int64_t WholeOf(const engine::Json& e, const char* szKey) {
  // A missing key, a string or a floating-point value such as 3.0 reads as 0, which TakeInven then
  // rejects.
  const auto it = e.find(szKey);
  if (it == e.end() || !it->is_number_integer()) return 0;
  return it->get<std::int64_t>();
}

// The share of the face still unmined, in whole percent; a face without blocks (or none
// loaded) is whole.
int LeftPercent() {
  const ZRFaceMap* face = ZRMapManager::SelectMap();
  // The zero test also guards the division below.
  if (face == nullptr || face->m_nTotalCount == 0) return 100;
  const float removed = static_cast<float>(face->m_nAddCount);
  const float total = static_cast<float>(face->m_nTotalCount);
  // The cast drops the fraction: 25 of 200 blocks removed leaves 87.5, shown as 87.
  return static_cast<int>((1.0f - removed / total) * 100.0f);
}

}  // namespace

// Both arrays are reset together because the index points into the slots; clearing the slots alone
// would leave entries for items that are gone.
void TempInvenDlg::Fresh() {
  m_kSlotData.fill(SLOTDATA{});
  m_kSlotItem.fill(_TSLOTITEM{});
}

void TempInvenDlg::OnceFunction() { Fresh(); }

TempInvenDlg::_TSLOTITEM* TempInvenDlg::FindEmptySlot() {
  for (_TSLOTITEM& slot : m_kSlotItem) {
    // A count left on a slot without an item is wiped here; otherwise AddUnits would add the new
    // units on top of it.
    if (slot.NItem == 0) slot.NCount = 0;
    // The slot may still carry the id of an item whose count ran down to 0, so the caller has to
    // write NItem itself.
    if (slot.NCount == 0) return &slot;
  }
  return nullptr;
}

bool TempInvenDlg::AddUnits(int nItem, std::int64_t nCount) {
  if (nItem <= 0 || nItem >= kItems || nCount <= 0) return false;
  SLOTDATA& entry = m_kSlotData[static_cast<std::size_t>(nItem)];
  // The entry may be stale. Say item 5 in slot 0 is drained by DelItemSlot and item 9 takes that
  // slot: the entry of 5 still points there, the ids differ, and 5 gets another slot. If the slot
  // still holds 5, it is reused.
  if (entry.m_kSlot == nullptr || entry.m_kSlot->NItem != nItem) entry.m_kSlot = FindEmptySlot();
  _TSLOTITEM* slot = entry.m_kSlot;
  if (slot == nullptr) return false;  // every slot holds another kind
  slot->NItem = nItem;
  const std::int64_t sum = static_cast<std::int64_t>(slot->NCount) + nCount;
  // The count saturates: a slot at 2147483647 stays there when one more unit comes in.
  slot->NCount = static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
  return true;
}

void TempInvenDlg::AddItem(int nItem) {
  // A unit that found no slot is not counted, so the title does not announce it as a gain.
  if (AddUnits(nItem, 1) && m_nTotalCount < std::numeric_limits<int>::max()) ++m_nTotalCount;
}

void TempInvenDlg::AddItemByBlock(int nBlock) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  if (data == nullptr) return;
  const int nItem = data->GetItemFromBlock(nBlock);
  if (nItem >= kItems) return;
  m_bAddBlock = true;
  AddItem(nItem);
}

void TempInvenDlg::PutBack(int nItem, int nCount) {
  if (!AddUnits(nItem, nCount)) {
    // A count of 0 or less means there was nothing to return, so it fails without a log line.
    if (nCount > 0) engine::log::warn("TempInvenDlg: no slot to put item " + std::to_string(nItem) + " back");
  }
}

engine::Vec2 TempInvenDlg::GetNewBlock(int nItem) const {
  const ScrollListUI* list = m_gScrollList.get();
  // Item 0 is refused because free slots hold 0 and would match the search.
  if (list == nullptr || nItem == 0) return engine::Vec2::zero();
  for (int i = 0; i < kSlots; ++i) {
    if (m_kSlotItem[static_cast<std::size_t>(i)].NItem != nItem) continue;
    const SlotItemUI* view = list->GetSlot(i);
    // A row may have no view at the moment; the search then goes on with the later slots.
    if (view == nullptr) continue;
    if (const engine::UiRect* rect = view->object().rect()) return rect->anchoredPosition();
  }
  return engine::Vec2::zero();
}

// The two counters go to 0 together, so the next UpdateData sees no change and leaves the titles
// alone; that is why they are blanked here.
void TempInvenDlg::ClearInven() {
  Fresh();
  m_nTotalCount = 0;
  m_nPreTotalCount = 0;
  SetText(m_kTitle, "");
  SetText(m_kTotalTitle, "");
  // An open bag shows its empty rows at once.
  if (IsShow()) WindowUI<TempInvenDlg>::UpdateData();
}

void TempInvenDlg::TakeInven(const engine::Json& jt) {
  if (!jt.is_array() || jt.empty()) return;
  for (const engine::Json& e : jt) {
    if (!e.is_object()) continue;
    const std::int64_t nItem = WholeOf(e, "Item");
    const std::int64_t nCount = WholeOf(e, "Count");
    // A bad entry is skipped by itself and the rest of the list still enters the bag.
    if (nItem <= 0 || nItem >= kItems || nCount <= 0) continue;
    // As many single additions: the first finds the slot, the rest only count.
    if (!AddUnits(static_cast<int>(nItem), nCount)) continue;
    const std::int64_t total = static_cast<std::int64_t>(m_nTotalCount) + nCount;
    m_nTotalCount = static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
  }
  UpdateData();
  Toast("상대 아이템을 획득했습니다!");
}

// The keys are the ones TakeInven reads, so an exported bag can be passed to it. The check marks
// are not exported.
engine::Json TempInvenDlg::ExportData() const {
  engine::Json list = engine::Json::array();
  for (const _TSLOTITEM& slot : m_kSlotItem) {
    if (slot.NItem != 0 && slot.NCount != 0) list.push_back(engine::Json{{"Item", slot.NItem}, {"Count", slot.NCount}});
  }
  return list;
}

void TempInvenDlg::Show(bool flag) {
  if (flag) {
    // The first group is read with front(), which needs a non-empty list.
    if (!m_visible.empty()) {
      if (engine::SceneObject* group = m_visible.front().get()) group->makeUi().setAnchoredPosition(kShowPos);
    }
    return;
  }
  // A repeated call restarts the wait instead of leaving two openings pending.
  stopRoutine("IIOPen");
  if (canRunRoutines()) {
    startRoutine(IIOPen(), "IIOPen");
  } else {
    // Where routines cannot run, the bag opens at once without the delay.
    Open();
  }
}

engine::Routine TempInvenDlg::IIOPen() {
  co_await engine::seconds(kOpenDelay);
  Open();
}

// Without an inventory nothing is touched and the bag keeps its units. Otherwise the order
// matters: units over, quests counted, inventory updated, and the bag cleared last because the
// loop reads its slots.
bool TempInvenDlg::ExportInven() {
  ZRInvenManager* inven = ZRInvenManager::Instance();
  if (inven == nullptr) {
    engine::log::warn("TempInvenDlg: no inventory to move the bag into; the bag stays");
    return false;
  }
  const ZRArrayManager* data = ZRArrayManager::Instance();
  // Sums are 64-bit because more than one slot may add to the same mineral; they are cut to the
  // int range before the quests see them.
  std::int64_t counts[std::size(kMinerals)] = {};
  bool moved = false;
  for (const _TSLOTITEM& slot : m_kSlotItem) {
    if (slot.NItem == 0 || slot.NCount <= 0) continue;
    for (int n = 0; n < slot.NCount; ++n) inven->AddItemOnce(slot.NItem);
    moved = true;
    // Minerals are matched by the nID of the item's data record; without the data manager the
    // slot's own id is used.
    const int nID = data != nullptr ? data->GetItemData(slot.NItem).nID : slot.NItem;
    for (std::size_t m = 0; m < std::size(kMinerals); ++m) {
      if (kMinerals[m].nItem == nID) counts[m] += slot.NCount;
    }
  }
  if (ZRQuestManager* quests = ZRQuestManager::Instance()) {
    for (std::size_t m = 0; m < std::size(kMinerals); ++m) {
      const int amount = static_cast<int>(std::min<std::int64_t>(counts[m], std::numeric_limits<int>::max()));
      // The call is made for minerals with an amount of 0 too.
      quests->CheckUpdateData(kMinerals[m].nQuest, amount);
    }
  }
  inven->UpdateInven();
  ClearInven();
  return moved;
}

// EndTask runs even when nothing moved, so the windows close in either case.
void TempInvenDlg::OnMoveInven() {
  if (ExportInven()) Toast("모두 인벤으로 옮겼습니다");
  EndTask();
}

void TempInvenDlg::EndTask() {
  Close();
  ParmingEndDlg* end = ParmingEndDlg::Instance();
  if (end != nullptr && end->IsShow()) end->Close();
}

int TempInvenDlg::WorkTicket() {
  for (int i = 0; i < kSlots; ++i) {
    if (m_kSlotItem[static_cast<std::size_t>(i)].NItem != kTicketItem) continue;
    // Read before DelSlot, which sets the count to 0.
    const int count = m_kSlotItem[static_cast<std::size_t>(i)].NCount;
    DelSlot(i);
    return count;
  }
  return 0;
}

// At 0 the item id and its index entry stay: the slot counts as free, yet the same item finds it
// again if no other kind took it. m_nTotalCount does not change.
void TempInvenDlg::DelItemSlot(int n) {
  if (!InBag(n, "DelItemSlot")) return;
  _TSLOTITEM& slot = m_kSlotItem[static_cast<std::size_t>(n)];
  if (slot.NCount > 0) --slot.NCount;
}

// Looks first for a record of the same item with room, then for an empty one. With a stack limit
// of 99, a record of 98 takes one more and a record of 99 sends the unit to an empty record.
// Without a profile the limit is 0, so a single unit needs an empty record of its own.
TempInvenDlg::_TSLOTITEM* TempInvenDlg::FindAddCheckSlot(int nItem, int nCount) {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  const int stack = profile != nullptr ? profile->m_nInvenCount : 0;
  for (_TSLOTITEM& record : m_nCheckInven) {
    if (record.NItem == nItem && record.NCount + nCount <= stack) return &record;
  }
  for (_TSLOTITEM& record : m_nCheckInven) {
    if (record.NCount == 0) return &record;
  }
  return nullptr;
}

// Besides testing, it books the unit into the scratch copy, so repeated calls use up the room.
bool TempInvenDlg::AddChecInven(int nID) {
  _TSLOTITEM* record = FindAddCheckSlot(nID, 1);
  if (record == nullptr) return false;
  record->NItem = nID;
  ++record->NCount;
  return true;
}

// Plays the move through unit by unit without touching the inventory, and stops at the first unit
// that does not fit. Without an inventory manager there are no records, so a bag holding units
// does not fit.
bool TempInvenDlg::CheckInven() {
  m_nCheckInven.clear();
  if (const ZRInvenManager* inven = ZRInvenManager::Instance()) {
    for (const auto& slot : inven->m_nInvenDB) {
      _TSLOTITEM record;
      if (slot) {
        record.NItem = slot->NItem();
        record.NCount = slot->NCount();
      }
      // An empty inventory slot is copied as a record with count 0, since those records are the
      // free room.
      m_nCheckInven.push_back(record);
    }
  }
  for (const _TSLOTITEM& slot : m_kSlotItem) {
    if (slot.NItem == 0) continue;
    for (int n = 0; n < slot.NCount; ++n) {
      if (!AddChecInven(slot.NItem)) return false;
    }
  }
  return true;
}

// The move waits for the inventory window's callback. The weak handle is checked there, so a bag
// destroyed meanwhile is skipped.
void TempInvenDlg::EndtaskMoveInven() {
  InventoryDlg* dlg = InventoryDlg::Instance();
  if (dlg == nullptr) {
    engine::log::warn("TempInvenDlg: no inventory window to open");
    return;
  }
  engine::Ref<TempInvenDlg> self(this);
  dlg->Show([self] {
    if (TempInvenDlg* bag = self.get()) bag->OnMoveInven();
  });
}

// The list calls this as a plain function, hence the lookup through Instance(). Free slots give
// blanks in columns 1 to 3; an unknown row or column gives an empty text.
std::string TempInvenDlg::GetListValue(int nRow, int nColumn) {
  const TempInvenDlg* bag = Instance();
  if (bag == nullptr || nRow < 0 || nRow >= kSlots) return "";
  const _TSLOTITEM& slot = bag->m_kSlotItem[static_cast<std::size_t>(nRow)];
  switch (nColumn) {
    case 0:
      return std::to_string(slot.m_nSlot);
    case 1:
    case 2:
    case 3:
      if (slot.NItem == 0 || slot.NCount == 0) return "";
      if (nColumn == 1) return std::to_string(slot.NItem);
      if (nColumn == 2) return std::to_string(slot.NCount);
      return slot.m_bCheck ? "true" : "false";
    default:
      return "";
  }
}

void TempInvenDlg::_Open() {
  m_bAddBlock = false;
  if (ScrollListUI* list = m_gScrollList.get()) {
    // The callbacks are set before the framework's open, so the list already has its data source
    // when that runs.
    list->GetListCount = &TempInvenDlg::GetListCount;
    list->GetListColumnCount = [] { return static_cast<int>(std::size(kColumns)); };
    list->GetListColumn = [](int nColumn) -> std::string {
      return nColumn >= 0 && nColumn < static_cast<int>(std::size(kColumns)) ? kColumns[nColumn] : "";
    };
    list->GetListValue = &TempInvenDlg::GetListValue;
    list->m_Type = ScrollListUI::TYPE::LIST;
    list->m_bStartClick = false;
  }
  MessageWindow<TempInvenDlg>::_Open();
}

void TempInvenDlg::UpdateData() {
  // A hidden bag's list is rebuilt when it opens; refreshing it now would take the list focus.
  if (IsShow()) WindowUI<TempInvenDlg>::UpdateData();
  // While a shake runs m_nPreTotalCount is not advanced, so later gains add up. With 5 shown
  // before and 7 now, the title reads 2; if 3 more come during the shake, the next call after it
  // reads 3.
  if (m_nTotalCount == m_nPreTotalCount || m_btitlemove) return;
  SetText(m_kTotalTitle, engine::text::format(ZRVexalLib::ZRLib::Localize("남은블록 {0}%"), {LeftPercent()}));
  SetText(m_kTitle, engine::text::format("{0}", {m_nTotalCount - m_nPreTotalCount}));
  if (engine::ui::Text* title = m_kTitle.get()) {
    // Set only when there is a title to shake, because the tween's completion is what clears it
    // again.
    m_btitlemove = true;
    m_kTitleTween.Kill();
    engine::Ref<TempInvenDlg> self(this);
    m_kTitleTween.p = engine::tween::shakePosition(title->object().transform(), kShakeTime, kShakeStrength,
                                                   kShakeVibrato, kShakeRandomness, false, true)
                          ->loops(kShakePlays)
                          ->onComplete([self] {
                            if (TempInvenDlg* bag = self.get()) bag->m_btitlemove = false;
                          });
  }
  // Advanced last, since the title text above is the difference between the two counters.
  m_nPreTotalCount = m_nTotalCount;
}

void TempInvenDlg::Close() {
  // Without this, a bag closed during the delay would open again when the wait ends.
  stopRoutine("IIOPen");
  ItemInfoDlg* info = ItemInfoDlg::Instance();
  if (info != nullptr && info->IsShow()) info->Close();
  MessageWindow<TempInvenDlg>::Close();
}

// The callback refreshes the bag only if it still exists and is shown when it runs.
void TempInvenDlg::OnSelect(int num) {
  if (ItemInfoDlg* info = ItemInfoDlg::Instance()) {
    engine::Ref<TempInvenDlg> self(this);
    info->Show(
        ItemInfoDlg::kBag, num,
        [self] {
          TempInvenDlg* bag = self.get();
          if (bag != nullptr && bag->IsShow()) bag->UpdateData();
        },
        ItemInfoDlg::kBagPos);
  }
  MessageWindow<TempInvenDlg>::OnSelect(num);
}

// A slot outside the bag logs a warning and reads 0, the same value as an empty slot.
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
    // The entry is cleared only when it points here, so an entry that leads to another slot keeps
    // working.
    if (entry.m_kSlot == &slot) entry.m_kSlot = nullptr;
  }
  slot.NItem = 0;
  slot.NCount = 0;
}
