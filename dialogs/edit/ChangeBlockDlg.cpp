/*
 * Plans and performs a bulk swap of the ship's blocks for inventory blocks with more HP. On
 * opening, FindBlock builds the plan in m_kChangeList and the total gain in m_nIncHP; the two
 * lists then show the old and new side of the same plan rows. OnChange applies the plan to ship
 * and inventory, empties it, refreshes the editor and reports the swap, and the window closes
 * through the message box's callback. The plan is a snapshot, so it holds only while ship and
 * inventory stay as FindBlock read them.
 */
#include "dialogs/edit/ChangeBlockDlg.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>

#include "dialogs/ZRQuestManager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/GameEdit.hpp"
#include "shell/edit/EditInvenDlg.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "ui/widgets/ZRShowUI.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAirObject.hpp"

using ZRVexalLib::ZRLib;

namespace {

constexpr const char* kColumns[] = {"Slot", "ItemID", "Grade"};

ZRStruct::GITEMDATA ItemData(int nItem) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetItemData(nItem) : ZRStruct::GITEMDATA{};
}

// Holds a value at the int limits instead of letting it wrap, which keeps its sign; the
// comparisons depend on that.
int Clamped(std::int64_t n) {
  return static_cast<int>(
      std::clamp<std::int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The player's ship: the ship the editor works on.
ZRAirObject* PlayerShip() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? dynamic_cast<ZRAirObject*>(profile->m_gHero.get()) : nullptr;
}

void Toast(const std::string& sz) {
  if (NoticeMessage* toast = NoticeMessage::Instance()) {
    toast->Show(sz);
  } else {
    engine::log::warn("ChangeBlockDlg: no toast for \"" + sz + "\"");
  }
}

void SetText(const engine::Ref<engine::ui::Text>& kText, const std::string& sz) {
  if (engine::ui::Text* text = kText.get()) text->setText(sz);
}

}  // namespace

// Applied to ship cells and inventory slots alike, so the two kept items are neither taken off the
// ship nor put on it by a swap.
bool ChangeBlockDlg::IsSwapItem(int nItem) {
  return nItem > 0 && nItem != kKeepItem1 && nItem != kKeepItem2 && ItemData(nItem).type == "shipblock";
}

// --- Planning ----------------------------------------------------------------------------------

int ChangeBlockDlg::ComparetoSmall(const TEMPDATA& a, const TEMPDATA& b) {
  // Subtracted in 64 bits: 2000000000 - (-2000000000) does not fit an int and could otherwise come
  // out negative, reversing the order.
  return Clamped(static_cast<std::int64_t>(a.nHP) - b.nHP);
}

int ChangeBlockDlg::ComparetoBig(const TEMPDATA& a, const TEMPDATA& b) {
  return Clamped(static_cast<std::int64_t>(b.nHP) - a.nHP);
}

void ChangeBlockDlg::FindBlock() {
  if (EditInvenDlg* palette = EditInvenDlg::Instance()) {
    // Has to come before the inventory is read below, so that the plan counts what the palette
    // writes back.
    palette->MoveToInven();
  } else {
    engine::log::warn("ChangeBlockDlg: no editor palette to write back; the plan takes the inventory as it is");
  }
  m_nIncHP = 0;
  // Cleared ahead of the ship check, so a missing ship leaves an empty plan and not the one from
  // an earlier opening.
  m_kChangeList.clear();
  m_kTempInven.clear();
  const ZRAirObject* ship = PlayerShip();
  if (ship == nullptr) {
    engine::log::warn("ChangeBlockDlg: the player has no ship; nothing to swap");
    return;
  }
  std::vector<TEMPDATA> blocks;
  for (const auto& [key, cell] : ship->GetData()) {
    if (!IsSwapItem(cell.nBlock)) continue;
    const ZRStruct::GITEMDATA g = ItemData(cell.nBlock);
    blocks.push_back({key, cell.nBlock, g.level, g.hp});
  }
  // Weakest blocks first, so they get the first pick of the strongest units. Being stable, the
  // sort leaves blocks of equal HP in the order the ship lists them.
  std::stable_sort(blocks.begin(), blocks.end(),
                   [](const TEMPDATA& a, const TEMPDATA& b) { return ComparetoSmall(a, b) < 0; });

  // A slot never gives more units than there are blocks to swap: the plan is the same, and a
  // huge count from the server stays a small pool.
  if (const ZRInvenManager* inven = ZRInvenManager::Instance()) {
    for (const auto& slot : inven->m_nInvenDB) {
      if (!slot || slot->NCount() <= 0 || !IsSwapItem(slot->NItem())) continue;
      const ZRStruct::GITEMDATA g = ItemData(slot->NItem());
      const std::size_t units = std::min(static_cast<std::size_t>(slot->NCount()), blocks.size());
      m_kTempInven.insert(m_kTempInven.end(), units, INVENDATA{slot->NItem(), g.level, g.hp});
    }
  } else {
    engine::log::warn("ChangeBlockDlg: no inventory; nothing to swap in");
  }

  std::int64_t nGain = 0;
  // Example: blocks of 10, 20 and 50 HP and units of 40 and 30 HP. The 10 takes the 40, the 20
  // takes the 30, and the 50 finds nothing and stays; the gain is 30 + 10 = 40.
  for (const TEMPDATA& block : blocks) {
    const int nNew = FindUpLevelItem(block.nHP);
    if (nNew <= 0) continue;
    const ZRStruct::GITEMDATA g = ItemData(nNew);
    m_kChangeList.push_back({block.nKey, block.nItem, nNew, block.nLevel, g.level});
    nGain += static_cast<std::int64_t>(g.hp) - block.nHP;
  }
  m_nIncHP = Clamped(nGain);
}

// Takes the strongest unit above nHP out of the pool and returns its item, or 0 when none is
// stronger. The bar rises with each better unit, so one pass finds the maximum; equal HP is no
// improvement, and among equals the first one wins. The 0 is unambiguous because IsSwapItem admits
// only ids above 0.
int ChangeBlockDlg::FindUpLevelItem(int nHP) {
  int nBar = nHP;
  auto found = m_kTempInven.end();
  for (auto it = m_kTempInven.begin(); it != m_kTempInven.end(); ++it) {
    if (it->nHP > nBar) {
      found = it;
      nBar = it->nHP;
    }
  }
  if (found == m_kTempInven.end()) return 0;
  const int nItem = found->nItem;
  // Removing the unit keeps it from being planned for a second block. The item is copied
  // beforehand because erase invalidates the iterator.
  m_kTempInven.erase(found);
  return nItem;
}

// --- The window --------------------------------------------------------------------------------

int ChangeBlockDlg::GetListColumnCount() { return static_cast<int>(std::size(kColumns)); }

std::string ChangeBlockDlg::GetListColumn(int nColumn) {
  return nColumn >= 0 && nColumn < GetListColumnCount() ? kColumns[nColumn] : "";
}

std::string ChangeBlockDlg::GetListValue(int nRow, int nColumn) const { return SwapCell(nRow, nColumn, false); }

std::string ChangeBlockDlg::GetListValue2(int nRow, int nColumn) const { return SwapCell(nRow, nColumn, true); }

// Serves both lists from one plan row, so row n on either side is the same swap: the slot column
// is equal, item and grade differ by bNew.
std::string ChangeBlockDlg::SwapCell(int nRow, int nColumn, bool bNew) const {
  if (nRow < 0 || nRow >= GetListCount()) return "";
  const CHANGBLOC& swap = m_kChangeList[static_cast<std::size_t>(nRow)];
  switch (nColumn) {
    case 0:
      return std::to_string(swap.nKey);
    case 1:
      return std::to_string(bNew ? swap.nItem2 : swap.nItem);
    case 2:
      return ZRGlobal::GetGradeItemName(bNew ? swap.nLevel2 : swap.nLevel);
    default:
      return "";
  }
}

void ChangeBlockDlg::SetList(ScrollListUI& list, bool bNew) {
  // The list keeps these callbacks, so they hold a Ref: once the dialog is gone they report no
  // rows and empty text.
  engine::Ref<ChangeBlockDlg> self(this);
  list.GetListCount = [self] {
    const ChangeBlockDlg* dlg = self.get();
    return dlg != nullptr ? dlg->GetListCount() : 0;
  };
  list.GetListColumnCount = [] { return GetListColumnCount(); };
  list.GetListColumn = [](int nColumn) { return GetListColumn(nColumn); };
  list.GetListValue = [self, bNew](int nRow, int nColumn) -> std::string {
    const ChangeBlockDlg* dlg = self.get();
    if (dlg == nullptr) return "";
    return bNew ? dlg->GetListValue2(nRow, nColumn) : dlg->GetListValue(nRow, nColumn);
  };
  list.m_Type = ScrollListUI::TYPE::LIST;
}

void ChangeBlockDlg::_Open() {
  // Comes first because the count and gain texts below are read from the finished plan.
  FindBlock();
  if (ScrollListUI* list = m_gScrollList.get()) {
    SetList(*list, false);
  } else {
    engine::log::warn("ChangeBlockDlg: no list for the old blocks");
  }
  if (ScrollListUI* list = m_gScrollList2.get()) {
    SetList(*list, true);
  } else {
    engine::log::warn("ChangeBlockDlg: no list for the new blocks");
  }
  SetText(m_kIncText1, engine::text::format(ZRLib::Localize("총 {0}개 변환"), {GetListCount()}));
  SetText(m_kIncText2, engine::text::format("+{0}", {m_nIncHP}));
  WindowUI<ChangeBlockDlg>::_Open();
}

void ChangeBlockDlg::UpdateData() {
  WindowUI<ChangeBlockDlg>::UpdateData();
  if (ScrollListUI* list = m_gScrollList2.get()) list->UpdateData(nullptr);
}

// --- Performing --------------------------------------------------------------------------------

void ChangeBlockDlg::OnChange() {
  if (m_kChangeList.empty()) {
    Toast(ZRLib::Localize("교체할 블록이 없습니다!"));
    Close();
    return;
  }
  ZRAirObject* ship = PlayerShip();
  if (ship == nullptr) {
    engine::log::warn("ChangeBlockDlg: the player has no ship; nothing swapped");
    Close();
    return;
  }
  ZRInvenManager* inven = ZRInvenManager::Instance();
  if (inven == nullptr) engine::log::warn("ChangeBlockDlg: no inventory; the swapped units are not booked");
  for (const CHANGBLOC& swap : m_kChangeList) {
    // Each swap moves one unit both ways: the new block leaves the inventory and the old one
    // returns to it, so ship and inventory together hold as many blocks as before.
    ship->UpdateBlock(swap.nKey, swap.nItem2);
    if (inven != nullptr) {
      inven->DelItem(swap.nItem2, 1);
      inven->AddItem(swap.nItem, 1, 0);
    }
  }
  // Performed once: a second press before the box closes must not book the units again.
  m_kChangeList.clear();
  m_kTempInven.clear();
  // After the loop, so the power is worked out once from the final set of blocks.
  ship->CalPower();
  if (EditInvenDlg* palette = EditInvenDlg::Instance()) {
    // The counterpart of MoveToInven in FindBlock; it follows the booking so that the palette
    // takes the changed inventory.
    palette->TakeInven();
    if (palette->IsShow()) palette->UpdateData();
  } else {
    engine::log::warn("ChangeBlockDlg: no editor palette to rebuild");
  }
  if (GameEdit* edit = GameEdit::Instance()) {
    edit->m_bUpdated(true);
  } else {
    engine::log::warn("ChangeBlockDlg: no ship editor to mark the ship changed");
  }
  if (ZRQuestManager* quests = ZRQuestManager::Instance()) {
    // One step per performed change, however many blocks it swapped; CheckUpdateData ignores it
    // once the quest is complete.
    quests->CheckUpdateData(kQuest, 1);
  } else {
    engine::log::warn("ChangeBlockDlg: no quests to count the swap");
  }
  if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendFirstData(kFirstData);

  engine::Ref<ChangeBlockDlg> self(this);
  const auto done = [self] {
    if (ChangeBlockDlg* dlg = self.get()) dlg->Close();
    // Set outside the check, so the flag is raised even if the dialog no longer exists.
    ZRShowUI::g_bValueList[kTutoFlag] = true;
  };
  // m_nIncHP still holds the planned gain here, since emptying the lists leaves it alone.
  const std::string szMessage =
      engine::text::format(ZRLib::Localize("블록을 교체하였습니다! HP가 +{0} 증가 하였습니다"), {m_nIncHP});
  if (MessageOneBoxDlg* box = MessageOneBoxDlg::Instance()) {
    box->Show(done, "블록교환", szMessage);
  } else {
    engine::log::warn("ChangeBlockDlg: no message box for \"" + szMessage + "\"");
    // With no box to call it, done runs directly, so the window still closes and the flag is still
    // set.
    done();
  }
}
