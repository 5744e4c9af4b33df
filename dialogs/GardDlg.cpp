/*
 * Runs the overlay of automatic mining and sells its two boosts step by step for tickets. A click
 * only sends a request; the accepted reply reaches BombBought or TimeBought, which change the
 * multiplier in ZRGlobal, light the step's mark, raise the step count and rewrite the texts. A
 * flag per boost holds back further clicks while a request is out. Show writes the texts of step
 * zero, which fits because Close has set both counts to zero.
 */
#include "dialogs/GardDlg.hpp"

#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/runtime/time.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

constexpr const char* kMaxToast = "최대 범위입니다!";
constexpr int kLogBomb = 305;
constexpr int kLogTime = 306;
// The speed factor of the first speed step; each later step adds one.
constexpr int kFirstSpeed = 4;

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& sz) {
  if (engine::ui::Text* t = text.get()) t->setText(sz);
}

void HideAll(const std::vector<engine::Ref<engine::SceneObject>>& marks) {
  for (const auto& mark : marks) {
    if (engine::SceneObject* o = mark.get()) o->setActive(false);
  }
}

// Shows mark n; a scene with fewer marks only logs.
void ShowMark(const std::vector<engine::Ref<engine::SceneObject>>& marks, int n, const char* szWhat) {
  if (n < 0 || n >= static_cast<int>(marks.size()) || marks[static_cast<std::size_t>(n)].get() == nullptr) {
    engine::log::info(std::string("GardDlg: no ") + szWhat + " mark " + std::to_string(n));
    return;
  }
  marks[static_cast<std::size_t>(n)]->setActive(true);
}

void Toast(const std::string& szMessage) {
  if (ZRGlobal::g_kServices.ShowNotice) ZRGlobal::g_kServices.ShowNotice(szMessage);
}

int TotalRange() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? profile->GetTotalRange() : 0;
}

}  // namespace

void GardDlg::Show(const std::string& szMessage, CBClose func) {
  if (engine::SceneObject* rig = m_gAutoCamera.get()) rig->setActive(true);
  m_szMessage = szMessage;
  CloseFuction = std::move(func);
  // A Show while the overlay is already up would otherwise leave two loops switching the views
  // against each other.
  stopRoutine("IRun");
  if (canRunRoutines()) {
    startRoutine(IRun(), "IRun");
  } else {
    engine::log::warn("GardDlg: the overlay cannot run routines; the camera views stay");
  }
  m_bBombflag = false;
  m_bTimerFlag = false;
  InitBomb();
  InitTime();
  Open();
}

// The price rises by one per step: 0 steps bought costs 1, 3 costs 4, 6 costs 7. OnBomb stops at
// seven steps, so the 8 is never charged, and numbers outside 0 to 7 give 1. The charge and the
// price text both come from here and so agree.
int GardDlg::GetTicketCount(int nBombcount) {
  if (nBombcount >= 1 && nBombcount <= 6) return nBombcount + 1;
  if (nBombcount == kMaxStep) return 8;
  return 1;
}

void GardDlg::InitBomb() {
  const int nRange = TotalRange();
  SetText(m_kTicketCount, "1");
  SetText(m_kNowBombText, std::to_string(nRange));
  SetText(m_kNexBombtext, std::to_string(nRange * 2));
  HideAll(m_gBombview);
}

void GardDlg::InitTime() {
  SetText(m_kNowTimeText, "1");
  SetText(m_kNexTimetext, "2");
  HideAll(m_gTimeview);
}

// Hides all views first, so a number without a view leaves none shown.
void GardDlg::SetCamera(int num) {
  HideAll(m_gCameras);
  if (num >= 0 && num < static_cast<int>(m_gCameras.size())) {
    if (engine::SceneObject* view = m_gCameras[static_cast<std::size_t>(num)].get()) view->setActive(true);
  }
}

// Walks the views 0, 1, 2, 3 and back to 0, a round of 32 s at kCameraTime each. The loop has no
// end of its own; Show stops it by its name before starting a new one.
engine::Routine GardDlg::IRun() {
  int n = 0;
  for (;;) {
    SetCamera(n);
    n = n >= 3 ? 0 : n + 1;
    co_await engine::seconds(kCameraTime);
  }
}

void GardDlg::OnBomb() {
  // A refused purchase keeps its mark: the button waits for the next Show.
  if (m_bBombflag) return;
  m_bBombflag = true;
  if (m_bBombCount >= kMaxStep) {
    Toast(kMaxToast);
    return;
  }
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    engine::log::warn("GardDlg: no server link; no blast step");
    return;
  }
  engine::Ref<GardDlg> self(this);
  // The amount is negative because tickets are spent: with two steps bought it is -3. The price is
  // taken at the click, while the boost waits for the reply.
  link->UseCoinEx(
      ZREnum::ToInt(ZREnum::COIN::TICKET), -GetTicketCount(m_bBombCount),
      [self] {
        if (GardDlg* dlg = self.get()) dlg->BombBought();
      },
      "bomb");
}

void GardDlg::BombBought() {
  ZRGlobal::g_nBombMul *= 2;
  m_bBombflag = false;
  if (m_bBombCount < kMaxStep) {
    // The count before the increment is the mark's index, so the first step lights mark 0 and the
    // seventh mark 6.
    ShowMark(m_gBombview, m_bBombCount, "blast");
    ++m_bBombCount;
  }
  const int nRange = TotalRange();
  SetText(m_kTicketCount, std::to_string(GetTicketCount(m_bBombCount)));
  // With a range of 3 and the multiplier just doubled from 1 to 2, the current value reads 6 and
  // the next one 12.
  SetText(m_kNowBombText, std::to_string(nRange * ZRGlobal::g_nBombMul));
  if (m_bBombCount >= kMaxStep) {
    SetText(m_kNexBombtext, "MAX");
    SetText(m_kTicketCount, "");
  } else {
    SetText(m_kNexBombtext, std::to_string(nRange * ZRGlobal::g_nBombMul * 2));
  }
  BaseUI::g_kOpenList.push_back(kLogBomb);
}

void GardDlg::OnTime() {
  if (m_bTimerFlag) return;
  m_bTimerFlag = true;
  if (m_bTimeCount >= kMaxStep) {
    Toast(kMaxToast);
    return;
  }
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    engine::log::warn("GardDlg: no server link; no speed step");
    return;
  }
  engine::Ref<GardDlg> self(this);
  link->UseCoinEx(
      ZREnum::ToInt(ZREnum::COIN::TICKET), -1,
      [self] {
        if (GardDlg* dlg = self.get()) dlg->TimeBought();
      },
      "bomb");
}

void GardDlg::TimeBought() {
  m_bTimerFlag = false;
  // A factor of 1 means no speed step yet, so the first purchase jumps to 4 and later ones add
  // one.
  ZRGlobal::g_nSpeedMul = ZRGlobal::g_nSpeedMul == 1 ? kFirstSpeed : ZRGlobal::g_nSpeedMul + 1;
  const float fScale = static_cast<float>(ZRGlobal::g_nSpeedMul);
  engine::Time::setTimeScale(fScale);
  // The fixed step grows with the clock, to 0.08 s at factor 4, so a faster game does not need
  // more fixed steps per real second.
  engine::Time::setFixedDelta(fScale * kFixedStep);
  const int nOld = m_bTimeCount;
  if (m_bTimeCount < kMaxStep) {
    ShowMark(m_gTimeview, m_bTimeCount, "speed");
    ++m_bTimeCount;
  }
  // The texts count steps (1, 2, ... 8); the factor runs 1, 4, 5, ... 10.
  SetText(m_kNowTimeText, std::to_string(nOld + 2));
  // After the first purchase nOld is 0 and the count 1, so the texts read 2 and 3; after the
  // seventh they read 8 and MAX.
  SetText(m_kNexTimetext, m_bTimeCount >= kMaxStep ? std::string("MAX") : std::to_string(m_bTimeCount + 2));
  BaseUI::g_kOpenList.push_back(kLogTime);
}

void GardDlg::OnClick() {
  MessageBoxDlg* box = MessageBoxDlg::Instance();
  if (box == nullptr) {
    engine::log::warn("GardDlg: no message box for the exit question");
    return;
  }
  // The answer comes after this method has returned, so the window is held by a Ref and tested
  // before it is closed.
  engine::Ref<GardDlg> self(this);
  box->Show(
      [self] {
        if (GardDlg* dlg = self.get()) dlg->_OnOK();
      },
      nullptr, "", m_szMessage);
}

void GardDlg::Close() {
  // Time scale and fixed step belong to the whole engine, not to this window. They are put back
  // before the framework's close, so the close action already runs at normal speed.
  engine::Time::setTimeScale(1.0f);
  engine::Time::setFixedDelta(kFixedStep);
  m_bBombCount = 0;
  m_bTimeCount = 0;
  WindowUI<GardDlg>::Close();
}

void GardDlg::_Close() {
  if (engine::SceneObject* rig = m_gAutoCamera.get()) rig->setActive(false);
  WindowUI<GardDlg>::_Close();
}
