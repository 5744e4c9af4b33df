/*
 * Two small windows around automatic mining: one hands the player's choice to the play page, the
 * other holds g_GameStop while it is open and asks before its purchase step runs.
 */
#include "dialogs/AskAutoParmingDlg.hpp"

#include "engine/core/log.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/GamePlay.hpp"
#include "ui/popups/MessageBoxDlg.hpp"

void AskAutoParmingDlg::OnAuto() {
  Close();
  if (GamePlay* page = GamePlay::Instance()) {
    page->OnAuto();
  } else {
    engine::log::warn("AskAutoParmingDlg: no play page for automatic mining");
  }
}

void AutoParmingDlg::Open() {
  ZRGlobal::g_GameStop = true;
  WindowUI<AutoParmingDlg>::Open();
}

void AutoParmingDlg::Close() {
  ZRGlobal::g_GameStop = false;
  WindowUI<AutoParmingDlg>::Close();
}

void AutoParmingDlg::OnButtonClick(int num) {
  (void)num;
  MessageBoxDlg* box = MessageBoxDlg::Instance();
  if (box == nullptr) {
    engine::log::warn("AutoParmingDlg: no message box for the purchase question");
    return;
  }
  // The question may be answered after this window is gone, so the callback holds a Ref and does
  // nothing once it yields null.
  engine::Ref<AutoParmingDlg> self(this);
  box->Show(
      [self] {
        if (AutoParmingDlg* dlg = self.get()) dlg->_Buy();
      },
      nullptr, "구매", "구입하시겠습니까?");
}

void AutoParmingDlg::ReceiveData(const engine::Json& jData) { ZRSocketManager::UseCoin_ResultFuc(jData); }
