#pragma once
// EditInvenDlg: the ship editor's block palette, a working copy of the player's inventory for
// one editing visit (spare weapons and boosters as items 62 and 61). Placing takes a unit,
// removing gives it back; the save writes the palette back to the inventory, the revert the
// copy taken at the opening. Its undo snapshots go in step with the editor's. A message window
// with a list fed by its own callbacks. Main thread only.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "foundation/framework/ZRStruct.hpp"
#include "ui/framework/MessageWindow.hpp"

class EditInvenDlg : public MessageWindow<EditInvenDlg> {
 public:
  using Slots = std::vector<std::shared_ptr<ZRStruct::SLOTITEM>>;

  static constexpr int kSpareWeapon = 62;
  static constexpr int kSpareBuster = 61;
  // Undo snapshots kept, the oldest dropped first (in step with the editor's).
  static constexpr std::size_t kMaxUndo = 500;

  // Fields, in declared order.
  Slots m_nInvenDB;        // the palette
  Slots m_nBackupInvenDB;  // the palette as it opened
  std::deque<Slots> m_kUndo;

  // The list's callbacks and condition "ItemType=1", TakeInven, the undo list cleared, the
  // window's opening, then CopyBackup.
  void _Open() override;
  // The list shows blocks, weapons and boosters / paints.
  void OnBlock();
  void OnColor();
  // The editor's selection and its last choice become row num's item; a tip for a new choice.
  void OnSelect(int num) override;

  void AddItem(int nID, int nCount);
  // One unit of nID taken; true while units of it remain.
  bool DelItem(int nID);
  // The item to select once nPreItem ran out; 0 for none.
  int NextBlock(int nPreItem) const;
  // Units of nID in the palette.
  int GetItemCount(int nID) const;
  // nCount units of nID paid away during the visit: taken from the palette, and from its opening
  // copy and undo snapshots as far as they hold them, so that neither the revert nor an undo
  // gives them back. Emptied slots keep their places; the list is refreshed.
  void TakeItem(int nID, int nCount);

  void TakeInven();
  void CopyBackup();
  void ReInven();
  void MoveToInven();
  void AddUndo();
  void Undo();

  void ReArrange();
  void MergeItem(int num);

 private:
  // The first slot holding nID, else a new empty slot at the end (numbered with the palette's
  // size); nCount does not matter.
  ZRStruct::SLOTITEM& FindAddSlot(int nID, int nCount);
  // nCount units of nID, all into the slot FindAddSlot gives.
  void _AddItem(int nID, int nCount);
  // The list's cell of palette row nRow.
  std::string GetListValue(int nRow, int nColumn) const;
  // The list filled again while the palette is shown.
  void RefreshList();
  // Fresh records with each slot's number, item and count.
  static Slots CopySlots(const Slots& kFrom);
  // Up to nCount units of nID out of kSlots, first slot first.
  static void TakeFrom(Slots& kSlots, int nID, int nCount);
};
