/*
 * Builds enemy objects for a war stage, starts them on their paths and removes them with the
 * manager. Begin stores the stage row and the player's aim dummy, and in war mode starts IMake;
 * the boss and the event mob join on separate calls. These spawns share MakeMob, which creates the
 * object, its mob component and its ZRPower before the mob's own Begin runs. Kills travel back
 * through static service slots, and m_kMobList holds the refs that onDestroy walks.
 */
#include "opponents/waves/ZRMobManager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "opponents/waves/ZRMobPath.hpp"
#include "world/object/ZRPower.hpp"
#include "world/ship/ZRHero.hpp"

using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kFireHold = 2.0f;    // seconds no mob fires at the start of a wave
constexpr float kBossDelay = 1.2f;   // seconds from the order to the boss
constexpr int kBossLevelStep = 4;    // the boss's type comes from the row this far up
constexpr const char* kEventTip = "이벤트 몹이 나타났습니다!! 파괴하면 이벤트 아이템을 받을 수 있습니다!";

// A new object under the scene's mob holder (the scene's top without one) with T and its stats.
template <class T>
T* MakeMob(const char* name) {
  SceneObject* dir = ZRMobManager::g_kServices.GetMobDir ? ZRMobManager::g_kServices.GetMobDir() : nullptr;
  engine::Ref<SceneObject> o = SceneObject::create(name, dir);
  if (!o) return nullptr;
  T& mob = o->addComponent<T>();
  ZRPower& power = o->addComponent<ZRPower>();
  power.fhpRate = 1.0f;
  mob.KPower(&power);
  mob.CreatePower();
  return &mob;
}

}  // namespace

void ZRMobManager::Begin(const ZRArrayManager::StageData& kStage, bool bWarmode) {
  _instance = this;
  ZRHero* hero = ZRHero::Instance();
  // Without a hero the ref stays null and GetTarget answers zero, so mobs can still run.
  m_gTarget = hero != nullptr ? hero->GetHeroHitTarget() : nullptr;
  m_kStage = kStage;
  if (bWarmode) startRoutine(IMake(), "IMake");
}

engine::Routine ZRMobManager::IMake() {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const int nMob = data != nullptr ? data->GetMOBData(m_kStage.m_nLevel).nMob : 0;
  const bool targetView = g_kServices.IsTargetViewON && g_kServices.IsTargetViewON();
  if (!targetView) {
    ZRGlobal::g_bStopAIAttack = true;
    // The hold is a global flag, not a state of one mob: Shoot in each path mob tests it, and
    // StartAttack lifts it for all of them at once.
    callLater([this] { StartAttack(); }, kFireHold, "StartAttack");
  }
  const int count = m_kStage.m_nCount1;
  for (int i = 0; i < count; ++i) {
    ZRMobPath* mob = MakeDrone(nMob, false, GetPath(m_kStage.m_nStage, false), m_kStage.m_fSpeed);
    if (mob != nullptr) m_kMobList.emplace_back(mob);
    if (i == 0) {
      ZRObject::g_kSelectObject = mob;
      if (g_kServices.IsTargetViewON && g_kServices.IsTargetViewON()) {
        if (g_kServices.SetTargetViewON) g_kServices.SetTargetViewON(false);
        if (g_kServices.PlayProduction) {
          g_kServices.PlayProduction("TargetView", [] {
            if (g_kServices.StartWarMessage) g_kServices.StartWarMessage();
          });
        }
      }
    }
    engine::Random& random = engine::globalRandom();
    // A stage of 3 mobs has two gaps of 4 to 7 s, so the last arrives 8 to 14 s after the first; a
    // stage of 4 already uses the 1 to 3 s gaps.
    const float wait = count <= 3 ? random.range(4.0f, 7.0f) : random.range(1.0f, 3.0f);
    co_await engine::seconds(wait);
  }
}

void ZRMobManager::MakeBoss() {
  if (m_bBoss) return;
  // Set before the delay starts, so a second order within the 1.2 s does not queue a second boss.
  m_bBoss = true;
  callLater([this] { _MakeBoss(); }, kBossDelay, "_MakeBoss");
}

void ZRMobManager::_MakeBoss() {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  // Only the type comes from the higher row. At stage level 3 the type is read from row 7, while
  // MakeDrone still passes level 3, from which CalPower takes the stats.
  const int nMob = data != nullptr ? data->GetMOBData(m_kStage.m_nLevel + kBossLevelStep).nMob : 0;
  ZRMobPath* boss = MakeDrone(nMob, true, GetPath(m_kStage.m_nStage, true), m_kStage.m_fSpeed);
  if (boss != nullptr) m_kMobList.emplace_back(boss);
}

void ZRMobManager::MakeEvent() {
  if (ZREventMob* mob = MakeEventMob()) m_kMobList.emplace_back(mob);
  if (g_kServices.ShowTip) g_kServices.ShowTip(kEventTip);
}

void ZRMobManager::StartAttack() {
  ZRGlobal::g_bStopAIAttack = false;
  if (g_kServices.StartWarMessage) g_kServices.StartWarMessage();
}

Vec3 ZRMobManager::GetTarget() const {
  const SceneObject* target = m_gTarget.get();
  return target != nullptr ? target->transform().position() : Vec3::zero();
}

std::string ZRMobManager::GetPath(std::int32_t nStage, bool bBoss) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  if (data == nullptr) return {};
  return bBoss ? data->GetBossPath(nStage) : data->GetPath(nStage);
}

ZREventMob* ZRMobManager::MakeEventMob() {
  ZREventMob* mob = MakeMob<ZREventMob>("EventMob");
  if (mob != nullptr) mob->Begin();
  return mob;
}

ZRMobPath* ZRMobManager::MakeDrone(std::int32_t nMob, bool bBoss, const std::string& szPath, float fSpeed) {
  return MakeDrone(m_kStage.m_nLevel, nMob, bBoss, szPath, fSpeed);
}

ZRMobPath* ZRMobManager::MakeDrone(std::int32_t nLevel, std::int32_t nMob, bool bBoss, const std::string& szPath,
                                   float fSpeed) {
  ZRMobPath* mob = MakeMob<ZRMobPath>(bBoss ? "Boss" : "Mob");
  if (mob == nullptr) return nullptr;
  mob->Begin(nLevel, nMob, bBoss, szPath, fSpeed);
  // The callback captures the boss flag by value and neither the mob nor the manager, so it stays
  // valid if the manager goes first. Either the boss slot or the drone slot is told, not both.
  mob->m_DieEvent = [bBoss] {
    if (bBoss && g_kServices.SetBossDie) g_kServices.SetBossDie();
    if (!bBoss && g_kServices.SetDieDrone) g_kServices.SetDieDrone();
  };
  return mob;
}

void ZRMobManager::onDestroy() {
  for (const engine::Ref<ZRMobPath>& mob : m_kMobList) {
    // Mobs shot down earlier are still in the list, but their refs read null and are skipped. The
    // whole scene object is destroyed, not just the component.
    if (ZRMobPath* m = mob.get()) engine::destroy(&m->object());
  }
  m_kMobList.clear();
}
