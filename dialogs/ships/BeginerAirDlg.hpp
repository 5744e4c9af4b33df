#pragma once
// BeginerAirDlg: the offer a beginner sees after losing a stage, reached through Instance(): a
// list of ways to get stronger, each row a ready ship bought for gems (the war stage restarts
// with it) or the way of improving the ship by blocks (the editor's beginner path). Rows that no
// longer apply carry a used mark. BeginerSlot: one row of its list. Main thread only.

#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/scene/ref.hpp"
#include "ui/framework/WindowUI.hpp"
#include "ui/list/SlotItemUI.hpp"

class BeginerAirDlg : public WindowUI<BeginerAirDlg> {
 public:
  // Rows with a mark; the list holds at most this many.
  static constexpr int kRows = 10;
  static constexpr int kBlockRow = 1;  // "Type" of the block-improvement row
  static constexpr const char* kSpendName = "BegingerAir";
  static constexpr const char* kUsePref = "Use";  // + row number: the stored marks

  // Fields, in declared order.
  std::vector<int> m_kUseData;  // one mark per row, non-zero: the row is used

  // The marks read from the "Use0".."Use9" preferences when there are none yet, then the
  // framework's open step.
  void _Open() override;
  // Row num's mark; a block-improvement row is marked once no stronger block is held. Rows
  // beyond the tenth have none (0).
  int GetUseData(int num);
  // A row's button: the ship repaired, the row's price spent in gems; on "ok" the row's ship is
  // loaded, the war stage starts with it and the ship is sent.
  void OnButtonClick(int num) override;
  // The editor's beginner path, then the window closes.
  void OnEdit();
  // The stage is left for the space map (GamePlay::GoStage) and the window closes.
  void ClickClose();

  // The spend's reply for the ship file szFile.
  static void ReceiveBuy(const engine::Json& jData, const std::string& szFile);
};

class BeginerSlot : public SlotItemUI {
 public:
  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_gUse;  // the used mark

  // The mark shown exactly when the row's mark is not 0, then the standard binding.
  bool UpdateData() override;
};
