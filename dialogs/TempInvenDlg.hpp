#pragma once
// TempInvenDlg: the mining bag of the running stage, a popup (MessageWindow) reached through
// Instance(). It holds up to kSlots kinds of items, one slot per kind with an unbounded count,
// and an index from item id to the slot that holds it; it counts the units gained since it was
// last emptied and shows the gain and the share of the face still unmined. The bag lives as long
// as the app: a ship's death empties it, the move into the inventory empties it, the mining end
// takes the tickets out and sells checked slots. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/MessageWindow.hpp"

class TempInvenDlg : public MessageWindow<TempInvenDlg> {
 public:
  static constexpr int kSlots = 100;   // kinds the bag holds
  static constexpr int kItems = 4096;  // item ids 1..kItems - 1 can enter it
  static constexpr int kTicketItem = 106;
  // Where Show(true) places the first content group.
  static constexpr engine::Vec2 kShowPos{69.0f, 24.0f};
  // The list's columns, in order.
  static constexpr const char* kColumns[] = {"Slot", "ItemID", "Count", "Check"};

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

  // Fields, in declared order.
  bool m_bAddBlock = false;  // a mined block entered the bag since it was last opened
  engine::Ref<engine::ui::Text> m_kTitle;       // units gained since the last title update
  engine::Ref<engine::ui::Text> m_kTotalTitle;  // share of the face still unmined
  int m_nTotalCount = 0;                        // units added since the last clear
  std::array<_TSLOTITEM, kSlots> m_kSlotItem{};
  std::array<SLOTDATA, kItems> m_kSlotData{};
  int m_nPreTotalCount = 0;               // m_nTotalCount at the last title update
  bool m_btitlemove = false;              // the title shake runs
  std::vector<_TSLOTITEM> m_nCheckInven;  // scratch copy of the inventory for CheckInven

  // One unit of nItem; ids 0 and kItems on are ignored, and a new kind when every slot holds
  // another kind is dropped.
  void AddItem(int nItem);
  // A mined block: its item, when below kItems, marks m_bAddBlock and goes through AddItem.
  void AddItemByBlock(int nBlock);
  // The anchored position of the row view of the first slot holding nItem that has one; zero
  // when none.
  engine::Vec2 GetNewBlock(int nItem) const;
  // Empties the bag: every slot and index entry fresh, the counts 0, both titles "".
  void ClearInven();
  // Adds the [{"Item", "Count"}] of a pushed bag, refreshes and toasts; an empty array does
  // nothing at all.
  void TakeInven(const engine::Json& jt);
  // The bag as [{"Item", "Count"}], one entry per held slot in slot order.
  engine::Json ExportData() const;
  // false: opens the bag a second from now; true: only places the first content group at
  // kShowPos.
  void Show(bool flag);
  // Moves the bag into the inventory (toasting when anything moved), then EndTask.
  void OnMoveInven();
  // Every unit into the inventory, the mineral quests counted, the inventory's event, the bag
  // emptied; true when at least one unit moved.
  bool ExportInven();
  // Closes the bag and the mining end window.
  void EndTask();
  // The units of the first slot holding tickets, that slot emptied; 0 when none.
  int WorkTicket();
  // Puts nCount units of nItem taken out earlier back into the bag; they are no new gain, so
  // m_nTotalCount stays.
  void PutBack(int nItem, int nCount);

  // Item and count of slot n; 0 for a slot outside the bag.
  std::int32_t GetItemSlot(int n) const;
  std::int32_t GetItemSlotCount(int n) const;
  // Empties slot n (item 0, count 0) and clears the index entry of the item it held.
  void DelSlot(int n);
  // One unit fewer in slot n.
  void DelItemSlot(int n);
  bool IsAddBlock() const { return m_bAddBlock; }

  // Whether every unit of the bag would fit into the inventory's slots, and whether one unit of
  // nID would fit into the scratch copy CheckInven made.
  bool CheckInven();
  bool AddChecInven(int nID);
  // Opens the inventory; its close moves the bag there.
  void EndtaskMoveInven();

  // Fresh slots and index entries.
  void OnceFunction() override;
  // The mined-block mark off, the list wired, then the framework's open.
  void _Open() override;
  // The list rebuilt while shown; a changed total updates and shakes the title unless a shake
  // runs.
  void UpdateData() override;
  // The item information closed and a pending opening dropped, then the framework's close.
  void Close() override;
  // A row was selected: the item information beside the bag.
  void OnSelect(int num) override;
  engine::Routine IIOPen();

  // The owner callbacks of the list.
  static int GetListCount() { return kSlots; }
  static std::string GetListValue(int nRow, int nColumn);

 private:
  // The first free slot (count 0, a slot with item 0 counting as free), or null.
  _TSLOTITEM* FindEmptySlot();
  // nCount units of nItem into its slot; false when none could be placed.
  bool AddUnits(int nItem, std::int64_t nCount);
  // The scratch record that takes nCount more of nItem, or null.
  _TSLOTITEM* FindAddCheckSlot(int nItem, int nCount);
  void Fresh();

  ZRUITween m_kTitleTween;
};
