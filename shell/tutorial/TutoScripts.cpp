/*
 * Small scene scripts that steer the tutorial by writing state other code reads: shared UI flags,
 * the page's time limit, the ship's place, the profile's tutorial mark and a play counter. Most
 * act once when started or enabled. The timed ones run as routines that are restarted on enabling,
 * so their clock or sequence begins anew. Absent singletons are tolerated, in several cases with a
 * log line.
 */
#include "shell/tutorial/TutoScripts.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/tutorial/TutoWarPlayCount.hpp"
#include "ui/popups/TalkMessageDlg.hpp"
#include "ui/widgets/ZRShowUI.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/weapons/ShootCursor.hpp"

namespace {

// UI flag n := bValue; an index outside the list is skipped, with one warning per script.
void SetValue(const engine::Component& who, int n, bool bValue, bool& bLogged) {
  // The bounds check comes first because n can be a scene value used directly as an array index.
  // The warning mark belongs to the calling script, so a routine that writes each frame does not
  // flood the log.
  if (n >= 0 && n < ZRShowUI::VALUECOUNT) {
    ZRShowUI::g_bValueList[static_cast<std::size_t>(n)] = bValue;
    return;
  }
  if (bLogged) return;
  bLogged = true;
  engine::log::warn(who.typeName() + " on '" + who.object().name() + "': UI flag " + std::to_string(n) +
                    " is outside 0.." + std::to_string(ZRShowUI::VALUECOUNT - 1) + "; not written");
}

}  // namespace

// --- TutoValue ---

void TutoValue::onEnable() {
  if (ZRSocketManager::Instance() == nullptr) {
    engine::log::info("TutoValue on '" + object().name() + "': no server link; nothing runs");
    return;
  }
  // Stopping the old run first keeps two routines from writing the same flags, and the new one
  // measures its lifetime from zero.
  stopRoutine("IRun");
  startRoutine(IRun(), "IRun");
  if (m_nNumber != 1) return;
  if (GamePlay::g_kServices.SkipParmingEnd) {
    GamePlay::g_kServices.SkipParmingEnd();
  } else {
    engine::log::warn("TutoValue: no mining-end window to skip");
  }
}

engine::Routine TutoValue::IRun() {
  const double fStart = engine::Time::nowPrecise();
  for (;;) {
    const double fElapsed = engine::Time::nowPrecise() - fStart;
    // The end is tested before the per-frame writes, so the flags lowered here are not raised
    // again by the same pass.
    if (fElapsed > m_fLifetime) {
      SetValue(*this, 3, false, _bRangeLogged);
      SetValue(*this, 2, false, _bRangeLogged);
      SetValue(*this, 8, false, _bRangeLogged);
      SetValue(*this, 11, true, _bRangeLogged);
      // The script's own flag is cleared last and therefore wins: with m_nNumber 11, flag 11 ends
      // false despite the line above.
      SetValue(*this, m_nNumber, false, _bRangeLogged);
      co_return;
    }
    // Other numbers do nothing until the lifetime is over; they only take part in the clean-up.
    if (m_nNumber == 1) {
      if (GamePlay* page = GamePlay::Instance()) page->m_nMaxTime = kMaxTime;
      const ShootCursor* cursor = ShootCursor::Instance();
      // Flag 1 follows the cursor frame by frame and drops to false when there is no cursor,
      // unlike the timed flags below, which are only raised until the end.
      SetValue(*this, 1, cursor != nullptr && cursor->m_bDetectEnemy, _bRangeLogged);
      if (fElapsed > kFlag2Time) SetValue(*this, 2, true, _bRangeLogged);
      if (fElapsed > kFlag8Time) SetValue(*this, 8, true, _bRangeLogged);
      if (fElapsed > kFlag3Time) SetValue(*this, 3, true, _bRangeLogged);
    }
    co_await engine::nextFrame();
  }
}

// --- The small ones ---

void TutoSetValue::onStart() { SetValue(*this, m_nNumber, m_bFlag, _bRangeLogged); }

void TutoGamePlayTime::onUpdate() {
  // Written again each frame, so a limit set elsewhere lasts no longer than the next update.
  if (GamePlay* page = GamePlay::Instance()) page->m_nMaxTime = m_PlayTime;
}

void TutoHeroPos::onStart() {
  ZRHero* hero = ZRHero::Instance();
  if (hero == nullptr) {
    engine::log::warn("TutoHeroPos on '" + object().name() + "': no player ship to place");
    return;
  }
  hero->SetPos(m_vPos);
  hero->SetYaw(fYaw);
}

void TutoEndTask::onStart() {
  if (ZRSocketManager* link = ZRSocketManager::Instance()) {
    link->UpdateUser("IsTuto", "1");
  } else {
    engine::log::warn("TutoEndTask: no server link; the tutorial's end is not sent");
  }
  // The local mark is cleared even when there was no link to send the end through.
  if (ZRHeroManager* profile = ZRHeroManager::Instance()) profile->m_bTuto = false;
}

// Declared with the count the UI switches read (TutoWarPlayCount.hpp).
void TutoWarPlayCount::onEnable() {
  // Enabling the object before the game has started does not count as a play.
  if (!ZRGlobal::g_bGameStart) return;
  ++g_Count;
  ZRDebugManager::DevLog("tutocount =" + std::to_string(g_Count));
}

void Tuto_EnemyTalk::onStart() {
  TalkMessageDlg* talk = TalkMessageDlg::Instance();
  if (talk == nullptr) {
    engine::log::warn("Tuto_EnemyTalk: no talk window; '" + m_szText + "' is not spoken");
    return;
  }
  talk->Show(1, ZREnum::TALKTYPE::ENEMY, m_szText, m_vPos, m_vUI, m_fDist, 0.0f);
}

// --- Tuto_HitMap ---

void Tuto_HitMap::onEnable() {
  stopRoutine("IRun");
  startRoutine(IRun(), "IRun");
}

engine::Routine Tuto_HitMap::IRun() {
  co_await engine::nextFrame();
  constexpr std::size_t kSteps = 3;
  if (m_vPos.size() < kSteps) {
    engine::log::warn("Tuto_HitMap on '" + object().name() + "': " + std::to_string(m_vPos.size()) +
                      " of 3 positions; the missing ones leave it where it is");
  }
  for (std::size_t i = 0; i < kSteps; ++i) {
    // A missing position still uses up its kStepTime, so the object stays up for three steps
    // however many positions the scene gives.
    if (i < m_vPos.size()) object().makeUi().setAnchoredPosition(m_vPos[i]);
    co_await engine::seconds(kStepTime);
  }
  // The object hides itself at the end; enabling it again replays the sequence from the first
  // position.
  object().setActive(false);
}
