/*
 * Shows the player's inventory as a list and sells the checked slots. The list's static callbacks
 * read the slots of ZRInvenManager, so changes are made there and UpdateData refreshes the view.
 * Selling has two halves: OnBuyCheckItem records the checked slots and sends up to three grants,
 * and DelCheckFile removes a grant's units when its "ok" arrives. In between the player may tidy
 * the inventory or close the dialog, so each reply carries its own record and holds the dialog by
 * Ref.
 */
#include "dialogs/inventory/InventoryDlg.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "dialogs/inventory/ItemInfoDlg.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "ui/list/ScrollListUI.hpp"

namespace {

constexpr int kTicketItem = 106;
constexpr int kGemItem = 40;
constexpr int kCheckLevel = 10;  // ship blocks above this level are never checked all at once

// The pointer is borrowed from the inventory's shared_ptr, so callers use it at once and do not
// keep it. It is null for a number out of range and also for an entry that holds no slot.
ZRStruct::SLOTITEM* SlotAt(int num) {
  ZRInvenManager* inven = ZRInvenManager::Instance();
  if (inven == nullptr || num < 0 || static_cast<std::size_t>(num) >= inven->m_nInvenDB.size()) return nullptr;
  return inven->m_nInvenDB[static_cast<std::size_t>(num)].get();
}

void CloseItemInfo() {
  ItemInfoDlg* info = ItemInfoDlg::Instance();
  if (info != nullptr && info->IsShow()) info->Close();
}

}  // namespace

// Changes only the flag and its two objects. The slots' own checks are left alone, so _Open can
// reset the flag without unchecking anything.
void InventoryDlg::m_bCheck(bool value) {
  _bCheck = value;
  if (m_kCheck.size() > 0) {
    if (engine::SceneObject* on = m_kCheck[0].get()) on->setActive(value);
  }
  if (m_kCheck.size() > 1) {
    if (engine::SceneObject* off = m_kCheck[1].get()) off->setActive(!value);
  }
}

int InventoryDlg::GetListCount() {
  const ZRInvenManager* inven = ZRInvenManager::Instance();
  return inven != nullptr ? static_cast<int>(inven->m_nInvenDB.size()) : 0;
}

std::string InventoryDlg::GetListValue(int nRow, int nColumn) {
  const ZRStruct::SLOTITEM* slot = SlotAt(nRow);
  if (slot == nullptr) return "";
  if (nColumn == 0) return std::to_string(slot->m_nSlot);
  if (slot->NItem() == 0 || slot->NCount() == 0) return "";
  switch (nColumn) {
    case 1:
      return std::to_string(slot->NItem());
    case 2:
      return std::to_string(slot->NCount());
    case 3:
      return std::to_string(slot->m_nNewItem);
    case 4:
      return slot->m_bCheck ? "true" : "false";
    default:
      return "";
  }
}

void InventoryDlg::Show(CBClose cbfunc) {
  CloseFuction = std::move(cbfunc);
  Open();
}

void InventoryDlg::_Open() {
  if (ScrollListUI* list = m_gScrollList.get()) {
    list->GetListCount = &InventoryDlg::GetListCount;
    list->GetListColumnCount = [] { return static_cast<int>(std::size(kColumns)); };
    list->GetListColumn = [](int nColumn) -> std::string {
      return nColumn >= 0 && nColumn < static_cast<int>(std::size(kColumns)) ? kColumns[nColumn] : "";
    };
    list->GetListValue = &InventoryDlg::GetListValue;
    list->m_Type = ScrollListUI::TYPE::LIST;
    list->m_bStartClick = false;
  }
  m_bCheck(false);
  if (ZRInvenManager* inven = ZRInvenManager::Instance()) inven->ReArrange();
  WindowUI<InventoryDlg>::_Open();
}

void InventoryDlg::Close() {
  CloseItemInfo();
  WindowUI<InventoryDlg>::Close();
}

void InventoryDlg::OnReArrange() {
  if (ZRInvenManager* inven = ZRInvenManager::Instance()) inven->ReArrange();
  UpdateData();
}

void InventoryDlg::OnSelect(int num) {
  if (ZRStruct::SLOTITEM* slot = SlotAt(num)) slot->m_nNewItem = 0;
  if (ItemInfoDlg* info = ItemInfoDlg::Instance()) {
    // The information window may close when this dialog is gone or hidden, so its callback tests
    // for both before refreshing.
    engine::Ref<InventoryDlg> self(this);
    info->Show(
        ItemInfoDlg::kInven, num,
        [self] {
          InventoryDlg* dlg = self.get();
          if (dlg != nullptr && dlg->IsShow()) dlg->UpdateData();
        },
        ItemInfoDlg::kInvenPos);
  }
  WindowUI<InventoryDlg>::OnSelect(num);
}

void InventoryDlg::OnButtonClick(int num) {
  if (ZRStruct::SLOTITEM* slot = SlotAt(num)) slot->m_bCheck = !slot->m_bCheck;
  UpdateData();
  WindowUI<InventoryDlg>::OnButtonClick(num);
}

void InventoryDlg::OnAllCheck() {
  // The flag flips first because the loop copies its new value. Kept slots are skipped in both
  // directions, so one checked by hand stays checked when the flag goes off. A ship block of level
  // 10 follows the flag, one of level 11 does not.
  m_bCheck(!_bCheck);
  ZRInvenManager* inven = ZRInvenManager::Instance();
  const ZRArrayManager* data = ZRArrayManager::Instance();
  if (inven != nullptr) {
    for (const auto& slot : inven->m_nInvenDB) {
      if (!slot) continue;
      const ZRStruct::GITEMDATA item = data != nullptr ? data->GetItemData(slot->NItem()) : ZRStruct::GITEMDATA{};
      const bool kept = (item.type == "shipblock" && item.level > kCheckLevel) || item.type == "폭탄" ||
                        item.type == "Ticket" || item.type == "보석" || slot->NItem() == kGemItem;
      if (!kept) slot->m_bCheck = _bCheck;
    }
  }
  UpdateData();
}

// Splits the checked slots into gems, tickets and gold and asks for one grant per group that earns
// something. For example, 4 units of item 40 ask for 4 gems, while 3 units of an item with a sell
// price of 50 add 150 to the gold grant.
void InventoryDlg::OnBuyCheckItem() {
  if (m_kSale.IsPending()) return;
  ZRInvenManager* inven = ZRInvenManager::Instance();
  if (inven == nullptr) return;
  const ZRArrayManager* data = ZRArrayManager::Instance();

  // One grant per currency: the slots it pays for and what it earns.
  struct GROUP {
    ZREnum::COIN kCoin;
    const char* szName;
    std::int64_t nAmount = 0;
    std::vector<SOLD> kSold;
  };
  GROUP gems{ZREnum::COIN::GEM, "ParmingEnd", 0, {}};
  GROUP tickets{ZREnum::COIN::TICKET, "ParmingEnd", 0, {}};
  GROUP gold{ZREnum::COIN::GOLD, "UseCoin_ResultFuc", 0, {}};
  for (const auto& slot : inven->m_nInvenDB) {
    if (!slot || !slot->m_bCheck || slot->NItem() == 0 || slot->NCount() <= 0) continue;
    // Item and count are recorded now, since the slot may hold something else when the reply
    // comes. The shared_ptr keeps the slot object alive until then.
    const SOLD sold{slot, slot->NItem(), slot->NCount()};
    GROUP& group = sold.m_nItem == kGemItem ? gems : (sold.m_nItem == kTicketItem ? tickets : gold);
    if (&group == &gold) {
      const int price = data != nullptr ? data->GetItemData(sold.m_nItem).pricesell : 0;
      // Widened before multiplying: 1,000 units at 3,000,000 make 3,000,000,000, more than an int
      // holds. The request takes an int, so the total is capped at 2,147,483,647 below.
      group.nAmount += static_cast<std::int64_t>(price) * sold.m_nCount;
    } else {
      group.nAmount += sold.m_nCount;
    }
    group.kSold.push_back(sold);
  }

  // The number ties replies to this sale. One that arrives after a newer sale began no longer
  // lowers the waiting count, though its "ok" still removes the units it paid for.
  const int sale = m_kSale.Begin();
  engine::Ref<InventoryDlg> self(this);
  for (GROUP* group : {&gems, &tickets, &gold}) {
    if (group->kSold.empty()) continue;
    if (group->nAmount <= 0) {
      DelCheckFile(group->kSold);  // nothing to earn, nothing to wait for
      continue;
    }
    const int amount =
        static_cast<int>(std::min<std::int64_t>(group->nAmount, std::numeric_limits<std::int32_t>::max()));
    std::vector<SOLD> sold = std::move(group->kSold);
    const bool sent = SaleGrant(
        ZREnum::ToInt(group->kCoin), amount,
        [self, sold] {
          if (InventoryDlg* dlg = self.get()) dlg->DelCheckFile(sold);
        },
        [self, sale] {
          if (InventoryDlg* dlg = self.get()) dlg->m_kSale.Reply(sale);
        },
        group->szName);
    // Only grants that went out are waited for. If none did, the guard does not block the next
    // press.
    if (sent) m_kSale.Sent();
  }
  CloseItemInfo();
}

// Say 5 units were sold and after a tidy the slot holds 3 of the same item: 3 are taken here and
// DelItem is asked for the other 2. If the slot now holds a different item, its units are left
// alone and DelItem is asked for all 5.
void InventoryDlg::DelCheckFile(const std::vector<SOLD>& kSold) {
  ZRInvenManager* inven = ZRInvenManager::Instance();
  for (const SOLD& sold : kSold) {
    ZRStruct::SLOTITEM& slot = *sold.m_kSlot;
    int left = sold.m_nCount;
    if (slot.NItem() == sold.m_nItem) {
      const int taken = std::min(left, slot.NCount());
      slot.NCount(slot.NCount() - taken);
      left -= taken;
    }
    slot.m_bCheck = false;
    // Tidied since the sale: the rest lies in another slot.
    if (left > 0 && inven != nullptr) inven->DelItem(sold.m_nItem, left);
  }
  if (IsShow()) UpdateData();
}

bool InvenItemSlot::UpdateData() {
  if (engine::SceneObject* check = m_gCheck.get()) {
    const ScrollListUI* list = m_gList.get();
    check->setActive(list != nullptr && list->GetInt(m_nNumber, "ItemID") != 0);
  }
  return SlotItemUI::UpdateData();
}
