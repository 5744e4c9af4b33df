#pragma once
// ChangeBlockDlg: the ship editor's block upgrade swap, a window (WindowUI) reached through
// Instance(). Opening plans which weakest hull blocks of the player's ship the strongest hull
// blocks of the inventory replace, and lists the plan in two lists (old block, new block) with
// the hit-point gain; the confirm button performs it on the ship, the inventory and the editor's
// palette. Hull items 15 and 21 never take part. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/ref.hpp"
#include "ui/framework/WindowUI.hpp"

namespace engine::ui {
class Text;
}  // namespace engine::ui
class ScrollListUI;

class ChangeBlockDlg : public WindowUI<ChangeBlockDlg> {
 public:
  // One hull block of the ship.
  struct TEMPDATA {
    int nKey = 0;  // cell key
    int nItem = 0;
    int nLevel = 0;  // the item's grade level
    int nHP = 0;     // the item's hit points
  };
  // One inventory unit.
  struct INVENDATA {
    int nItem = 0;
    int nLevel = 0;
    int nHP = 0;
  };
  // One swap.
  struct CHANGBLOC {
    int nKey = 0;     // cell key
    int nItem = 0;    // old item
    int nItem2 = 0;   // new item
    int nLevel = 0;   // old grade level
    int nLevel2 = 0;  // new grade level
  };

  // Hull items that are never swapped.
  static constexpr int kKeepItem1 = 15;
  static constexpr int kKeepItem2 = 21;
  // Progress the performed swap reports: its quest and its first-time event.
  static constexpr int kQuest = 3;
  static constexpr int kFirstData = 6;
  // The tutorial flag set once the result box is closed.
  static constexpr int kTutoFlag = 7;

  // Fields, in declared order.
  engine::Ref<engine::ui::Text> m_kIncText1;  // the swap count line
  engine::Ref<engine::ui::Text> m_kIncText2;  // the hit-point gain line
  engine::Ref<ScrollListUI> m_gScrollList2;   // the new blocks; the window's own list shows the old
  int m_nIncHP = 0;                           // hit-point gain of the plan
  std::vector<CHANGBLOC> m_kChangeList;       // the plan, in planning order
  std::vector<INVENDATA> m_kTempInven;        // inventory units still free for swapping

  // Usage-log code of the swap window.
  int GetUINumber() override { return 14; }
  // FindBlock, both lists' callbacks, the two lines, then the window's open.
  void _Open() override;
  // The window's list, then the second list.
  void UpdateData() override;

  // The confirm button: performs the plan and empties it (a second press books nothing), then
  // the result box, whose close closes the window; an empty plan only toasts and closes.
  void OnChange();

  // The plan: the palette written back to the inventory, then the ship's eligible cells from
  // the weakest up, each taking the strongest free unit that beats it.
  void FindBlock();
  // The first free unit of the greatest hit points above nHP leaves the pool; its item, or 0.
  int FindUpLevelItem(int nHP);
  // a.nHP - b.nHP (the planning order, lowest first) and b.nHP - a.nHP, clamped to int.
  static int ComparetoSmall(const TEMPDATA& a, const TEMPDATA& b);
  static int ComparetoBig(const TEMPDATA& a, const TEMPDATA& b);

  // The list callbacks: a row per swap, columns "Slot", "ItemID" and "Grade".
  int GetListCount() const { return static_cast<int>(m_kChangeList.size()); }
  static int GetListColumnCount();
  static std::string GetListColumn(int nColumn);
  // The cell key, the old item and the old grade's name.
  std::string GetListValue(int nRow, int nColumn) const;
  // The cell key, the new item and the new grade's name.
  std::string GetListValue2(int nRow, int nColumn) const;

  // A hull item that takes part in swaps.
  static bool IsSwapItem(int nItem);

 private:
  // Both lists' callbacks and type.
  void SetList(ScrollListUI& list, bool bNew);
  // Swap nRow's cell of the old (bNew false) or the new block's list.
  std::string SwapCell(int nRow, int nColumn, bool bNew) const;
};
