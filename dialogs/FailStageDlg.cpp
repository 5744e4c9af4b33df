/*
 * Leads the player on from a lost play: retry for a ticket or an advert, hangar, home or beginner
 * help, plus a separate window that sells going on. Routes that replace the close action clear
 * CloseFuction before Close, because closing would otherwise run it as well. The retry by ticket
 * and the one by advert meet in _RunMap. Callbacks that come later hold a Ref and test it before
 * they touch the window.
 */
#include "dialogs/FailStageDlg.hpp"

#include <string>

#include "dialogs/hangar/AircraftDlg.hpp"
#include "dialogs/ships/BeginerAirDlg.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/services/ZRADManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Space_Map.hpp"
#include "shell/production/ZRProductionRoot.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"

using ZRVexalLib::ZRLib;

namespace {

constexpr int kTicket = ZREnum::ToInt(ZREnum::COIN::TICKET);

void ResetHero() {
  if (ZRHero* hero = ZRHero::Instance()) hero->ResetHP();
}

}  // namespace

void FailStageDlg::Show(CBClose kClose) {
  ResetHero();
  CloseFuction = std::move(kClose);
  Open();
}

void FailStageDlg::UpdateData() {
  // UpdateData can run again while the picture still shakes; the old tween is ended first so that
  // two never move the same transform.
  m_kShake.Kill();
  if (engine::SceneObject* image = m_gImage.get()) {
    m_kShake.p = engine::tween::shakePosition(image->transform(), kShakeTime, kShakeStrength, kShakeVibrato,
                                              kShakeRandomness, false, true);
  }
  WindowUI<FailStageDlg>::UpdateData();
}

void FailStageDlg::OnEnter() {
  CloseFuction = nullptr;
  Close();
  const ZRCoinManager* wallet = ZRCoinManager::Instance();
  // The wallet decides the route: with a ticket the play restarts without waiting for the server's
  // reply, while zero tickets or no wallet leads to the advert question.
  if (wallet != nullptr && wallet->GetCoin(ZREnum::COIN::TICKET) != 0) {
    if (NoticeMessage* toast = NoticeMessage::Instance()) toast->Show(ZRLib::Localize("입장권 1개를 사용합니다."));
    ZRSocketManager* link = ZRSocketManager::Instance();
    if (link == nullptr || !link->UseCoin(kTicket, -1, &ZRSocketManager::UseCoin_ResultFuc, "UseCoin_ResultFuc")) {
      engine::log::warn("FailStageDlg: the retry's ticket was not sent");
    }
    _RunMap();
    return;
  }
  engine::Ref<FailStageDlg> self(this);
  MessageBoxDlg* box = MessageBoxDlg::Instance();
  // The window is already closed here, so without a question box the player is taken home instead
  // of being left with no page to go on from.
  if (box == nullptr) {
    engine::log::warn("FailStageDlg: no message box for the advert question; home");
    MainHome();
    return;
  }
  box->Show(
      [self] {
        if (FailStageDlg* dlg = self.get()) dlg->ShowAD();
      },
      [self] {
        if (FailStageDlg* dlg = self.get()) dlg->MainHome();
      },
      ZRLib::Localize("입장권이 없습니다!"), ZRLib::Localize(" 광고보고 입장하시겠습니까?"));
}

void FailStageDlg::ShowAD() {
  ZRADManager* ads = ZRADManager::Instance();
  if (ads == nullptr) {
    engine::log::warn("FailStageDlg: no advert service; no restart");
    return;
  }
  engine::Ref<FailStageDlg> self(this);
  // The restart hangs on the advert's completion callback; nothing restarts before it.
  ads->RewardShow([self] {
    if (FailStageDlg* dlg = self.get()) dlg->_RunMap();
  });
}

void FailStageDlg::_RunMap() {
  ResetHero();
  if (GamePlay* play = GamePlay::Instance()) {
    play->ReShow();
  } else {
    engine::log::warn("FailStageDlg: no play page to restart");
  }
}

void FailStageDlg::MainHome() {
  if (Space_Map* map = Space_Map::Instance()) {
    map->Open();
  } else {
    engine::log::warn("FailStageDlg: no space map page");
  }
  // Coming from OnEnter the close action is already cleared, so this close does not run it.
  Close();
}

void FailStageDlg::OnEnchant() {
  CloseFuction = nullptr;
  Close();
  if (AircraftDlg* hangar = AircraftDlg::Instance()) {
    hangar->Open();
  } else {
    engine::log::warn("FailStageDlg: no hangar page (AircraftDlg)");
  }
}

void FailStageDlg::BeginerFunc() {
  CloseFuction = nullptr;
  engine::Ref<FailStageDlg> self(this);
  // The window closes while the production plays; its end callback then opens the starter-ships
  // window through _CBClose.
  ZRProductionRoot::Play("GameBegner", [self] {
    if (FailStageDlg* dlg = self.get()) dlg->_CBClose();
  });
  Close();
}

void FailStageDlg::_CBClose() {
  CloseFuction = nullptr;
  if (BeginerAirDlg* offer = BeginerAirDlg::Instance()) {
    offer->Open();
  } else {
    engine::log::warn("FailStageDlg: no starter-ships window (BeginerAirDlg)");
  }
}

void ContinueDlg::Show(CBFunction fFunc, CBFunction cbClose) {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  // A missing profile counts as no tutorial, so the window opens. In the tutorial fFunc is dropped
  // and cbClose stands for the answer.
  if (profile != nullptr && profile->m_bTuto) {
    if (cbClose) cbClose();
    return;
  }
  m_CBFuction = std::move(fFunc);
  m_CBFuction2 = std::move(cbClose);
  Open();
}

void ContinueDlg::OnOK() {
  // Local copies, because the reply can arrive after Close; the lambda owns its own onGo and needs
  // nothing from the window.
  CBFunction onGo = m_CBFuction;
  CBFunction onGiveUp = m_CBFuction2;
  ZRSocketManager* link = ZRSocketManager::Instance();
  const bool bSent = link != nullptr && link->UseCoinEx(
                                            kTicket, -1,
                                            [onGo] {
                                              if (onGo) onGo();
                                            },
                                            "Multi_continue");
  // bSent is false both without a link and when UseCoinEx reports that it sent nothing.
  if (!bSent && onGiveUp) onGiveUp();
  Close();
}

void ContinueDlg::OnCancel() {
  CBFunction onGiveUp = m_CBFuction2;
  if (onGiveUp) onGiveUp();
  Close();
}
