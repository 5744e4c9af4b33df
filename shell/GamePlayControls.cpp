// GamePlay's in-stage controls: shooting and its cool-down, the bomb selection and throws, the
// camera slider, the paid helps bought through AskBuydlg, and free automatic mining.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/operations.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/media/ZRVibration.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/AskBuydlg.hpp"
#include "shell/GamePlay.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "ui/popups/TipMessageDlg.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/BombSlot.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/weapons/ShootCursor.hpp"

using ZRVexalLib::ZRLib;

namespace {

// Vibration on a shot at a locked target, milliseconds.
constexpr std::int64_t kLockVibration = 100;
// The shoot button's turn and the shoot mark's pulse: one leg, seconds.
constexpr float kButtonTurn = 0.2f;
// The camera target's move to a new slider value, seconds.
constexpr float kCameraMove = 0.01f;

constexpr const char* kDamageTip = "무기의 공격력을 늘려보세요~";
constexpr const char* kAutoExit = "자동 블록 캐기를 종료하시겠습니까?";

// The usage-log codes of the helps.
constexpr int kLogRepair = 301;
constexpr int kLogYudotan = 302;
constexpr int kLogTimeExtend = 303;
constexpr int kLogAuto = 304;
constexpr int kLogMusuk = 501;

// Opens the purchase box for one help; without one the help cannot be bought.
void AskBuy(const std::string& szTitle, const std::string& szMessage, GamePlay::CBFunction action) {
  // The box is looked up on each call; with none in the scene the action is dropped unrun, so
  // nothing is granted and nothing is charged.
  AskBuydlg* box = AskBuydlg::Instance();
  if (box == nullptr) {
    engine::log::warn("GamePlay: no purchase box; '" + szTitle + "' is not offered");
    return;
  }
  box->Show(szTitle, szMessage, std::move(action));
}

void Toast(const std::string& szMessage) {
  if (NoticeMessage* toast = NoticeMessage::Instance()) {
    toast->Show(szMessage);
  } else {
    engine::log::warn("GamePlay: no toast for \"" + szMessage + "\"");
  }
}

}  // namespace

// --- Shooting and bombs ---

bool GamePlay::IsCooltime() const { return engine::Time::now() - m_fStartCooltime < ZRGlobal::COOLTIME; }

// Both firing paths end here, and a call inside the cool-down leaves before touching anything,
// bomb selection included. An accepted shot turns the button, fires the ship, restarts the
// cool-down and returns the selection to shooting.
void GamePlay::_Shoot(const engine::Vec3& vPos) {
  if (IsCooltime()) return;
  if (engine::SceneObject* button = m_gShoot.get()) {
    engine::tween::killTweensOf(*button);
    // A turn killed midway leaves the button tilted, and the new yoyo would return to that tilt.
    // Zeroing first makes each press swing from 0 to 30 degrees and back, 0.4 s in all.
    button->transform().setLocalEuler(engine::Vec3::zero());
    engine::tween::rotateLocal(button->transform(), engine::Vec3{0.0f, 0.0f, 30.0f}, kButtonTurn)
        ->loops(2, engine::tween::LoopKind::Yoyo)
        ->target(*button);
  }
  // Stays null when the cursor has no lock; the ship then gets only the position to aim at.
  engine::SceneObject* gTarget = nullptr;
  if (ShootCursor* cursor = ShootCursor::Instance()) {
    if (ZRObject* locked = cursor->m_gTarget.get()) {
      ZRVibration::Vibrate(kLockVibration);
      gTarget = &locked->object();
    }
  }
  if (ZRHero* hero = ZRHero::Instance()) {
    hero->Shoot(true, vPos, gTarget);
  } else {
    engine::log::warn("GamePlay: no player ship to shoot");
  }
  if (engine::ui::Image* fill = m_CoolTime.get()) {
    engine::tween::killTweensOf(fill->object());
    // Refilled to 1 before the tween so that it drains over the whole cool-down, whatever an
    // earlier tween left.
    fill->fillAmount = 1.0f;
    engine::tween::fill(*fill, 0.0f, ZRGlobal::COOLTIME)->target(fill->object());
  }
  // Stamped after the ship's call and outside its null check, so the cool-down runs even when no
  // ship was there to fire.
  m_fStartCooltime = engine::Time::now();
  NSelectBomb(-1);
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  // Tested after each accepted shot, so the tip keeps returning in WAR stages until that damage
  // level leaves 1.
  if (profile != nullptr && profile->GetWeaponDamageLevel(1) == 1 && m_nWType == WTYPE::WAR) {
    if (TipMessageDlg* tip = TipMessageDlg::Instance()) {
      tip->Show(kDamageTip, nullptr);
    } else {
      engine::log::warn("GamePlay: no tip banner for the damage tip");
    }
  }
}

void GamePlay::OnShootClick() {
  engine::Vec3 vPos = engine::Vec3::zero();
  if (ShootCursor* cursor = ShootCursor::Instance()) {
    // Called before the position is read, so the aim used is the one the cursor holds after
    // AutoStart.
    cursor->AutoStart();
    vPos = cursor->GetTargetPos();
  } else {
    engine::log::warn("GamePlay: no aiming cursor; the shot goes to the origin");
  }
  _Shoot(vPos);
  // _Shoot deselects only when it fires. This repeat drops a selected bomb also when the cool-down
  // refused the shot; after a real shot the selection is already -1, so no second pulse starts.
  NSelectBomb(-1);
}

// A bomb ready in the slot takes the tap and returns early, so throws neither wait for the gun's
// cool-down nor restart it. Otherwise the tap is an ordinary shot at the same point.
void GamePlay::ShootClickTarget(const engine::Vec3& vTarget) {
  BombSlot* slot = m_gBomb.get();
  if (slot != nullptr && slot->IsBomb()) {
    slot->OnBomb(vTarget);
    UpdateBomb();
    return;
  }
  _Shoot(vTarget);
}

// -1 means shooting; any other value means a bomb. The slot's SelectBomb is not told which value,
// which is only kept in nSelectBomb.
void GamePlay::NSelectBomb(int value) {
  BombSlot* slot = m_gBomb.get();
  if (value == -1) {
    engine::SceneObject* mark = m_kShootImage.get();
    // nSelectBomb still holds the old value here, because it is written last. Going from 2 to -1
    // pulses the mark, while -1 to -1 leaves it still.
    if (nSelectBomb != -1 && mark != nullptr) {
      engine::tween::killTweensOf(*mark);
      engine::Ref<engine::SceneObject> ref(mark);
      engine::tween::scale(mark->transform(), engine::Vec3{2.0f, 2.0f, 2.0f}, kButtonTurn)
          ->loops(2, engine::tween::LoopKind::Yoyo)
          ->target(*mark)
          ->onComplete([ref] {
            // A pulse killed midway makes the next one start, and so end, at an in-between scale
            // such as 1.6. Setting the scale to one on completion stops the mark from staying
            // enlarged.
            if (engine::SceneObject* o = ref.get()) o->transform().setLocalScale(engine::Vec3::one());
          });
    }
    if (engine::SceneObject* select = m_gSelectShoot.get()) select->setActive(true);
    if (slot != nullptr) slot->UnSelect();
  } else {
    if (engine::SceneObject* select = m_gSelectShoot.get()) select->setActive(false);
    if (slot != nullptr) slot->SelectBomb();
  }
  nSelectBomb = value;
}

// Three-way comparison for descending order: with a at 3 and b at 5 the result is 2, positive, so
// b goes first. Equal values give 0.
int GamePlay::CompareItem(const ZRStruct::SLOTITEM& a, const ZRStruct::SLOTITEM& b) { return b.NItem() - a.NItem(); }

// --- Camera ---

void GamePlay::OnCtrlValue() {
  const engine::ui::Slider* slider = m_kSlier.get();
  if (slider == nullptr) return;
  const float fValue = slider->value;
  // Stored before the camera target is checked, so the setting is kept even in a scene without
  // one.
  if (engine::Runtime* rt = engine::Runtime::currentOrNull()) rt->preferences().setFloat("CameraCtrl", fValue);
  engine::SceneObject* target = m_gTarget.get();
  if (target == nullptr) return;
  engine::tween::killTweensOf(*target);
  // The slider scales m_fMax: a value of 0.5 puts the target at half of m_fMax on local z, and 0
  // puts it at the origin. The previous move is killed first so that two do not pull at once
  // during a drag.
  engine::tween::moveLocalZ(target->transform(), m_fMax * fValue, kCameraMove)->target(*target);
}

// --- Paid helps ---

int GamePlay::TimeExtendSeconds() const {
  // Multiplayer has one fixed length; elsewhere the first press gets its own length, judged by
  // m_nTimeExtend before OnTimeExtend raises it.
  if (m_nWType == WTYPE::MULTI) return ZRGlobal::g_TimeExtendbyMulti;
  return m_nTimeExtend == 0 ? kFirstTimeExtend : ZRGlobal::g_TimeExtend;
}

void GamePlay::OnTimeExtend() {
  // Read once, before the counter changes, so the question, the added time and the toast all state
  // the same number.
  const int nSeconds = TimeExtendSeconds();
  // The action may run after the page is gone; the Ref then yields null and no time is added or
  // logged.
  engine::Ref<GamePlay> self(this);
  CBFunction action = [self, nSeconds] {
    GamePlay* page = self.get();
    if (page == nullptr) return;
    page->m_nMaxTime += nSeconds;
    Toast(engine::text::format(ZRLib::Localize("{0}초가 늘어났습니다!"), {nSeconds}));
    BaseUI::g_kOpenList.push_back(kLogTimeExtend);
  };
  // Only the first press asks. Later ones send the ticket charge straight to the server link, with
  // the price negated because it is a spend, and hand it the same action.
  if (m_nTimeExtend == 0) {
    AskBuy("시간연장", engine::text::format(ZRLib::Localize("{0}초가 늘어납니다"), {nSeconds}), std::move(action));
  } else if (ZRSocketManager* link = ZRSocketManager::Instance()) {
    link->UseCoinEx(ZREnum::ToInt(ZREnum::COIN::TICKET), -AskBuydlg::kTicketPrice, std::move(action), "AskBuydlg");
  } else {
    engine::log::warn("GamePlay: no server link; no time extension");
  }
  // A press whose box is dismissed counts too: the next press charges at once.
  ++m_nTimeExtend;
}

void GamePlay::OnRepair() {
  AskBuy("수리", "수리하시겠습니까?", [] {
    BaseUI::g_kOpenList.push_back(kLogRepair);
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendResetHP();
  });
}

void GamePlay::OnMusuk() {
  const ZRDebugManager* debug = ZRDebugManager::Instance();
  // Checked on the press, before the box opens, so no second purchase is offered while the effect
  // is on.
  if (debug != nullptr && debug->m_bMusuk) return;
  engine::Ref<GamePlay> self(this);
  AskBuy("무적", "30초 동안 무적 상태가 됩니다.", [self] {
    GamePlay* page = self.get();
    if (page == nullptr) return;
    BaseUI::g_kOpenList.push_back(kLogMusuk);
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendMusuk(true);
    // This flag blocks further presses until EndMusuk clears it.
    if (ZRDebugManager* d = ZRDebugManager::Instance()) d->m_bMusuk = true;
    if (engine::SceneObject* bar = page->m_gMusukbar.get()) bar->setActive(true);
    if (engine::ui::Image* fill = page->m_MusukTime.get()) {
      engine::tween::killTweensOf(fill->object());
      fill->fillAmount = 1.0f;
      engine::tween::fill(*fill, 0.0f, kBuyMusukTime)->target(fill->object());
    }
    // Timed apart from the fill, which a scene may leave out.
    page->cancelCalls("EndMusuk");
    page->callLater(
        [self] {
          if (GamePlay* p = self.get()) p->EndMusuk();
        },
        kBuyMusukTime, "EndMusuk");
  });
}

// Undoes what the purchase switched on: the local flag, the server's state and the bar. The fill's
// tween is killed before zeroing, or it could overwrite the 0.
void GamePlay::EndMusuk() {
  if (ZRDebugManager* debug = ZRDebugManager::Instance()) debug->m_bMusuk = false;
  if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendMusuk(false);
  if (engine::ui::Image* fill = m_MusukTime.get()) {
    engine::tween::killTweensOf(fill->object());
    fill->fillAmount = 0.0f;
  }
  if (engine::SceneObject* bar = m_gMusukbar.get()) bar->setActive(false);
}

void GamePlay::OnYudotan() {
  AskBuy("유도탄", "슈팅 버튼을 누르면 유도탄이 발사가 됩니다", [] {
    // Buying fires nothing by itself; it only raises a flag on the ship present at that moment.
    if (ZRHero* hero = ZRHero::Instance()) hero->m_bYudotan = true;
    BaseUI::g_kOpenList.push_back(kLogYudotan);
  });
}

void GamePlay::OnAuto() {
  // m_bAutoPlay is set below and not cleared here, so further presses do nothing.
  if (m_bAutoPlay) return;
  if (engine::SceneObject* button = m_gAutoObject.get()) button->setActive(false);
  m_bAutoPlay = true;
  if (g_kServices.CheckUpdateData) {
    g_kServices.CheckUpdateData(21, 1);
  } else {
    engine::log::warn("GamePlay: no quest progress for automatic mining");
  }
  if (ZRHero* hero = ZRHero::Instance()) {
    hero->BeginAIParming();
  } else {
    engine::log::warn("GamePlay: no player ship to mine automatically");
  }
  engine::Ref<GamePlay> self(this);
  if (g_kServices.ShowGard) {
    g_kServices.ShowGard(kAutoExit, [self] {
      // Confirming the exit question leaves through GoStage, provided the page still exists.
      if (GamePlay* page = self.get()) page->GoStage();
    });
  } else {
    // No overlay, no exit button: the stage ends by its clock.
    engine::log::warn("GamePlay: no boost dialog for automatic mining");
  }
  BaseUI::g_kOpenList.push_back(kLogAuto);
}
