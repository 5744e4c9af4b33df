#pragma once
// ParmingStartDlg: the mining run's start popup (WindowUI), reached through Instance(). It holds
// the stage clock until the player presses start, then flies its panel away and runs the start
// action; the stage's close closes it.
//
// ParmingEndDlg: the mining-end window (WindowUI): it lists the first MAXTEMPCOUNT bag slots,
// takes the bag's tickets out when it opens, sells checked slots, moves the bag into the
// inventory (paying the tickets), or continues for gems. Tickets taken out go back into the bag
// when the window closes without the move. A sale is not sent twice: a second press before the
// replies sends nothing. Main thread only.

#include <string>
#include <vector>

#include "dialogs/inventory/SaleGrant.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/WindowUI.hpp"

class ParmingStartDlg : public WindowUI<ParmingStartDlg> {
 public:
  // The panel's flight on start.
  static constexpr float kFlyTime = 0.5f;
  static constexpr float kFlyScale = 0.5f;

  // Fields, in declared order.
  std::vector<engine::Ref<engine::SceneObject>> m_gHide;  // shown while the popup waits
  engine::Ref<engine::SceneObject> m_tTarget;             // the panel
  engine::Ref<engine::SceneObject> m_tPos;                // where the panel flies
  bool m_bParmingStart = false;                           // start was pressed

  // Start not pressed, cbfun the start action, opened.
  void Show(CBFunction cbfun);
  // The waiting objects shown, the popup opened afresh, the stage clock held, the panel home.
  void Open() override;
  void Close() override;
  // The start button: the waiting objects hidden, the panel flies off, the start action runs.
  void OnClick();

 private:
  ZRUITween m_kMove;
  ZRUITween m_kScale;
};

class ParmingEndDlg : public WindowUI<ParmingEndDlg> {
 public:
  // Skip the next end window once: empty the bag and show the space map instead.
  static inline bool g_bFlag = false;
  static constexpr int MAXTEMPCOUNT = 20;  // rows listed
  static constexpr const char* kColumns[] = {"Slot", "ItemID", "Count", "Check"};

  // Fields, in declared order.
  engine::Ref<engine::ui::Text> m_kCount;        // units gathered in the bag
  engine::Ref<engine::ui::Text> m_kTicketCount;  // tickets found
  int m_nTicketCount = 0;                        // tickets taken out of the bag
  // Index 0 shown while the check-all switch is on, index 1 while it is off.
  std::vector<engine::Ref<engine::SceneObject>> m_kCheck;

  bool m_bCheck() const { return _bCheck; }
  void m_bCheck(bool value);

  // g_bFlag set: cleared, the bag emptied, the space map shown, nothing opened. Otherwise the
  // tickets taken out of the bag, kClose the close action, the check-all off, opened.
  void Show(CBClose kClose);
  // A row: the item information beside the window.
  void OnSelect(int num) override;
  // A row's check button toggles its slot's check.
  void OnButtonClick(int num) override;
  // The list wired, the bag's total shown and counted for the day's missions, the bag closed.
  void _Open() override;
  // Tickets still held go back into the bag unless the move paid them.
  void _Close() override;
  // Inverts the check-all switch and sets it on every slot but ship blocks above level 10,
  // bombs, tickets, jewels and gems.
  void OnAllCheck();
  // Sells the checked slots: one grant per ticket slot and per gem slot, one for the gold of
  // the others; each grant's "ok" empties its own slots.
  void OnBuy();
  // The bag into the inventory, then the tickets paid.
  void OnMoveInven();
  // The continue question; its OK spends MULTI_CONTINUE gems and closes.
  void OnContinueGame();
  // A sale awaits its replies.
  bool IsSelling() const { return m_kSale.IsPending(); }

  // The owner callbacks of the list.
  static int GetListCount() { return MAXTEMPCOUNT; }
  static std::string GetListValue(int nRow, int nColumn);

 private:
  // One sold slot: its number and the item it held.
  struct SOLD {
    int m_nSlot = 0;
    int m_nItem = 0;
  };
  // Empties the sold slots that still hold their item, then refreshes.
  void DelCheckFile(const std::vector<SOLD>& kSold);

  bool _bCheck = false;
  bool m_bMoving = false;  // the move runs: its close keeps the tickets out
  SaleGuard m_kSale;
};
