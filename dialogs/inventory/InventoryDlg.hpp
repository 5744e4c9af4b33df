#pragma once
// InventoryDlg: the player's inventory as a list (one row per slot of ZRInvenManager), reached
// through Instance(). The player tidies it, checks slots one by one or every sellable one at
// once, and sells the checked slots: gems (item 40), tickets (item 106) and the gold of the
// others' sell prices, one grant each; a group of slots empties only on its own grant's "ok",
// so a refused grant leaves its slots checked, and a second press before the replies sends
// nothing. A selected row opens the item information beside it. Main thread only.
//
// InvenItemSlot: the inventory's row; its check box shows only on a row that holds an item.

#include <memory>
#include <string>
#include <vector>

#include "dialogs/inventory/SaleGrant.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRStruct.hpp"
#include "ui/framework/WindowUI.hpp"
#include "ui/list/SlotItemUI.hpp"

class InventoryDlg : public WindowUI<InventoryDlg> {
 public:
  // The list's columns, in order.
  static constexpr const char* kColumns[] = {"Slot", "ItemID", "Count", "New", "Check"};

  // Index 0 shown while the all-check flag is on, index 1 while it is off.
  std::vector<engine::Ref<engine::SceneObject>> m_kCheck;

  // The all-check flag; setting it also switches the two m_kCheck objects.
  bool m_bCheck() const { return _bCheck; }
  void m_bCheck(bool value);

  // cbfunc becomes the close callback; opens.
  void Show(CBClose cbfunc);
  // Wires the list, the all-check flag off, the inventory tidied, then the framework's open.
  void _Open() override;
  // Closes the item information first.
  void Close() override;
  // The tidy button: tidies the inventory and refreshes.
  void OnReArrange();
  // A row was selected: its new-item mark cleared and the item information shown beside it.
  void OnSelect(int num) override;
  // A row's check button toggles its slot's check.
  void OnButtonClick(int num) override;
  // Inverts the all-check flag and sets it on every slot but ship blocks above level 10, bombs,
  // tickets, jewels and gems.
  void OnAllCheck();
  // Sells the checked slots.
  void OnBuyCheckItem();
  // A sale awaits its replies.
  bool IsSelling() const { return m_kSale.IsPending(); }

  // One slot as it was sold: the units of its item that the sale took.
  struct SOLD {
    std::shared_ptr<ZRStruct::SLOTITEM> m_kSlot;
    int m_nItem = 0;
    int m_nCount = 0;
  };
  // Takes the sold units out of the inventory (from their slot, else wherever the item now
  // lies), unchecks the slots, then refreshes.
  void DelCheckFile(const std::vector<SOLD>& kSold);

  // The owner callbacks of the list.
  static int GetListCount();
  static std::string GetListValue(int nRow, int nColumn);

 private:
  bool _bCheck = false;
  SaleGuard m_kSale;
};

class InvenItemSlot : public SlotItemUI {
 public:
  engine::Ref<engine::SceneObject> m_gCheck;  // the row's check box

  bool UpdateData() override;
};
