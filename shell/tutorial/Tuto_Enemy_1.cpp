/*
 * Runs one scripted fight as a routine: IStart sets the scene, makes the units at intervals and
 * then polls once a frame until they are gone. IStart and MakeEvent fill m_kMobList, and LiveCount
 * reads it to decide when the fight is over. The normal end and onDestroy both go through
 * EndFight, which empties its references and flag, so a later call finds nothing to undo.
 */
#include "shell/tutorial/Tuto_Enemy_1.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "opponents/waves/ZRMobManager.hpp"
#include "opponents/waves/ZRMobPath.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Game_App.hpp"
#include "shell/production/ZRProductionRoot.hpp"
#include "world/object/ZRObject.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

void SetMusuk(bool bOn) {
  if (ZRDebugManager* debug = ZRDebugManager::Instance()) debug->m_bMusuk = bOn;
}

}  // namespace

void Tuto_Enemy_1::onStart() {
  const ZRHero* hero = ZRHero::Instance();
  m_gTarget = hero != nullptr ? hero->GetHeroHitTarget() : nullptr;
  startRoutine(IStart(), "IStart");
}

engine::Routine Tuto_Enemy_1::IStart() {
  _bFighting = true;
  SetMusuk(true);
  if (ZRHero* hero = ZRHero::Instance()) hero->SetPos(GamePlay::kStartPos);

  const Game_App* app = Game_App::instance();
  _gGroup = engine::SceneObject::create("GroupAI", app != nullptr ? app->m_gMobDir.get() : nullptr);
  _gGroup->transform().setLocalPosition(engine::Vec3::zero());
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const ZRArrayManager::StageData kStage = data != nullptr ? data->GetStageData(1) : ZRArrayManager::StageData{};
  _gGroup->addComponent<ZRMobManager>().Begin(kStage, false);

  const std::int32_t nMob = data != nullptr ? data->GetMOBData(m_nLevel).nMob : 0;
  for (int i = 0; i < m_nCount; ++i) {
    // The first unit comes without a wait, so four units at a kMakeWait of 2 appear at about 0, 2,
    // 4 and 6 seconds.
    if (i > 0) co_await engine::seconds(kMakeWait);
    ZRMobPath* mob = MakeDrone(nMob, false, GetPath(m_nLevel, false), kSpeed);
    // A unit that could not be made is not listed; if none was made, the wait below ends at once.
    if (mob != nullptr) m_kMobList.emplace_back(mob);
    if (i == 0) ZRObject::g_kSelectObject = mob;
  }
  if (m_bProduction) m_pt = ZRProductionRoot::Play("TutoEnemyView", nullptr);

  while (LiveCount() > 0) co_await engine::nextFrame();
  // Reached only after the last unit was made, so quick early kills do not end the fight, while a
  // listed event unit prolongs it.
  EndFight();
  object().setActive(false);
}

void Tuto_Enemy_1::EndFight() {
  if (ZRProductionRoot* pt = m_pt.get()) pt->Close();
  m_pt = {};
  if (engine::SceneObject* group = _gGroup.get()) engine::destroy(group);
  _gGroup = {};
  // Only a fight still running clears the flag, so destroying the object later leaves alone an
  // invincibility set elsewhere.
  if (_bFighting) SetMusuk(false);
  _bFighting = false;
}

void Tuto_Enemy_1::onDestroy() {
  for (const engine::Ref<ZRMobPath>& mob : m_kMobList) {
    if (ZRMobPath* m = mob.get()) engine::destroy(&m->object());
  }
  m_kMobList.clear();
  EndFight();
}

engine::Vec3 Tuto_Enemy_1::GetTarget() const {
  const engine::SceneObject* target = m_gTarget.get();
  return target != nullptr ? target->transform().position() : engine::Vec3::zero();
}

std::string Tuto_Enemy_1::GetPath(std::int32_t nStage, bool bBoss) { return ZRMobManager::GetPath(nStage, bBoss); }

ZRMobPath* Tuto_Enemy_1::MakeDrone(std::int32_t nID, bool bBoss, const std::string& szPath, float fSpeed) {
  return ZRMobManager::MakeDrone(m_nLevel, nID, bBoss, szPath, fSpeed);
}

void Tuto_Enemy_1::MakeEvent() {
  if (ZREventMob* mob = ZRMobManager::MakeEventMob()) m_kMobList.emplace_back(mob);
}

int Tuto_Enemy_1::LiveCount() const {
  int n = 0;
  // Destroyed units keep their entry but read as null: four made and one destroyed gives 3.
  for (const engine::Ref<ZRMobPath>& mob : m_kMobList) {
    if (mob.get() != nullptr) ++n;
  }
  return n;
}
