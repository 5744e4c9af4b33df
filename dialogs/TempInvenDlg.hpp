#pragma once
// TempInvenDlg: the mining bag of the running stage, a popup (MessageWindow) reached through
// Instance(). It holds up to kSlots kinds of items, one slot per kind with an unbounded count,
// and an index from item id to the slot that holds it. What stands so far: its closing, which
// every page's close does, the flag a tutorial switch reads, and the slot reads and the emptying
// of a slot that the item information uses; filling the bag, its totals and its hand-over come
// with the mining bag itself. Main thread only.

#include <array>
#include <cstdint>

#include "ui/framework/MessageWindow.hpp"

class TempInvenDlg : public MessageWindow<TempInvenDlg> {
 public:
  static constexpr int kSlots = 100;   // kinds the bag holds
  static constexpr int kItems = 4096;  // item ids 1..kItems - 1 can enter it

  // One slot. A slot is free when its count is 0 or its item is 0.
  class _TSLOTITEM {
   public:
    std::int32_t m_nSlot = 0;
    std::int32_t NItem = 0;  // 0: empty
    std::int32_t NCount = 0;
    bool m_bCheck = false;  // checked for selling at the mining end

    void SetItem(int nSlot, int nItem, int nCount) {
      m_nSlot = nSlot;
      NItem = nItem;
      NCount = nCount;
    }
  };
  // One index entry: the slot that holds this item id, or null. Valid only while that slot
  // still holds the id.
  struct SLOTDATA {
    _TSLOTITEM* m_kSlot = nullptr;
  };

  bool m_bAddBlock = false;  // a mined block entered the bag since it was last opened
  std::array<_TSLOTITEM, kSlots> m_kSlotItem{};
  std::array<SLOTDATA, kItems> m_kSlotData{};

  // Item and count of slot n; 0 for a slot outside the bag.
  std::int32_t GetItemSlot(int n) const;
  std::int32_t GetItemSlotCount(int n) const;
  // Empties slot n (item 0, count 0) and clears the index entry of the item it held.
  void DelSlot(int n);
};
