/*
 * Holds the steps that windows share: logging an open, running the close callback, asking before
 * exit and reaching other windows. Some of those are reached through the slots of g_kServices,
 * where an empty slot and a false answer both end in a warning. WindowUI runs Close here last,
 * after hiding its content, so the callback finds the window already closed.
 */
#include "ui/framework/BaseUI.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "ui/popups/ClickHelpDlg.hpp"
#include "ui/popups/MessageBoxDlg.hpp"

void BaseUI::Open() {
  const int nNumber = GetUINumber();
  if (nNumber > 0) g_kOpenList.push_back(nNumber);
}

void BaseUI::Close() {
  // Taken out before it runs: a callback that opens the window again may leave a new one.
  CBClose fn = std::move(CloseFuction);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  CloseFuction = nullptr;
  if (fn) fn();
}

void BaseUI::OnEscKey() {
  MessageBoxDlg* box = MessageBoxDlg::Instance();
  if (box == nullptr) {
    engine::log::warn("BaseUI: no MessageBoxDlg for the exit question of '" + object().name() + "'");
    return;
  }
  // The answer comes later, when this window may be gone, so the callback holds a Ref and tests
  // it.
  engine::Ref<BaseUI> self(this);
  box->Show(
      [self] {
        if (BaseUI* w = self.get()) w->OnExit();
      },
      nullptr, "메세지", "종료하시겠습니까");
}

engine::Vec3 BaseUI::GetLocalPos(const engine::SceneObject& child) const {
  // Parent scale and rotation are not undone: child (5, 3, 0) and window (2, 1, 0) give (3, 2, 0).
  return child.transform().position() - object().transform().position();
}

void BaseUI::CloseClickHelp() {
  if (ClickHelpDlg* help = ClickHelpDlg::Instance()) help->Close();
}

void BaseUI::ShowCoinInfo(bool bOpen) {
  if (!g_kServices.ShowCoinInfo || !g_kServices.ShowCoinInfo(bOpen)) {
    engine::log::warn("BaseUI: no CoininfoDlg to " + std::string(bOpen ? "open" : "close"));
  }
}

void BaseUI::CloseTempInven() {
  if (!g_kServices.CloseTempInven || !g_kServices.CloseTempInven()) {
    engine::log::warn("BaseUI: no TempInvenDlg to close");
  }
}

void BaseUI::OpenSpaceMap() {
  if (!g_kServices.OpenSpaceMap || !g_kServices.OpenSpaceMap()) {
    engine::log::warn("BaseUI: no Space_Map to open");
  }
}

void BaseUI::DevLog(const std::string& sz) { ZRDebugManager::DevLog(sz); }
