#pragma once
// AskAutoParmingDlg: the question at the start of a mining run whether to mine automatically
// (WindowUI), reached through Instance().
//
// AutoParmingDlg: the automatic-mining purchase window (WindowUI); it stops the stage clock
// while open. Its purchase sells nothing yet. Main thread only.

#include "engine/codec/json.hpp"
#include "ui/framework/WindowUI.hpp"

class AskAutoParmingDlg : public WindowUI<AskAutoParmingDlg> {
 public:
  // The button: closes and starts automatic mining.
  void OnAuto();
};

class AutoParmingDlg : public WindowUI<AutoParmingDlg> {
 public:
  int GetUINumber() override { return 12; }
  // The stage clock stopped, then the framework's open.
  void Open() override;
  // The stage clock running again, then the framework's close.
  void Close() override;
  // The purchase question "구매" / "구입하시겠습니까?"; its OK runs _Buy.
  void OnButtonClick(int num) override;
  void _Buy() {}
  void AutoPlay() {}
  // On "ok" the wallet takes "Coins".
  void ReceiveData(const engine::Json& jData);
};
