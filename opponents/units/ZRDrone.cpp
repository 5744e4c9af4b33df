/*
 * Sets a drone up by level and AI type and winds it down at death. Create fixes pilot kind, name
 * and level before the unit's create; SettingPower and AiAttach later read that level. SetDie
 * tells the registry, the script and the die event before the base class ends the object.
 */
#include "opponents/units/ZRDrone.hpp"

#include "engine/core/random.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "world/profile/ZRHeroManager.hpp"

std::string ZRDrone::GetName() {
  return engine::text::format(m_bBoss ? "Lv. {0} BOSS" : "Lv. {0}", {NLevel()});
}

void ZRDrone::SetObjectType() { m_ObjectType = ZREnum::ZROBJECTTYPE::DRONE; }

void ZRDrone::Create(int nID) {
  UserType(ZREnum::USERTYPE::DRONE);
  object().setName(m_szDroneName);
  NLevel(m_nDroneLevel == 0 ? 1 : m_nDroneLevel);
  ZRAIObject::Create(nID);
}

void ZRDrone::SetDie() {
  // A drone dies once: a second report (a hit and the server's removal) finds it dead.
  if (m_bDieFlag) return;
  if (ZRGlobal::g_kServices.ShowNotice) ZRGlobal::g_kServices.ShowNotice("적기를 파괴하였습니다!!");
  if (ZRTurretManager* units = ZRTurretManager::Instance()) units->AddDie(m_nID);
  if (ZRAIEntity* ai = object().getComponent<ZRAIEntity>()) ai->Stop();
  if (m_DieEvent) {
    // The event may replace itself; call a copy.
    const std::function<void()> event = m_DieEvent;
    event();
  }
  // Comes last because it destroys the object; the die event above still finds the drone in place.
  ZRAIObject::SetDie();
}

void ZRDrone::AiAttach(engine::SceneObject* gObject) {
  if (gObject == nullptr) return;
  ZRAIEntity* ai = gObject->getComponent<ZRAIEntity>();
  if (ai == nullptr) ai = &gObject->addComponent<ZRAIEntity>();
  const int level = NLevel();
  // Levels up to 3 wait 3 s, levels 4 and 5 wait 2 s, and from 6 on 1 s.
  ai->m_fCooltime = level <= 3 ? 3.0f : (level <= 5 ? 2.0f : 1.0f);
  ai->m_Range = 64;
  ai->m_fSightRange = 128;
  engine::Random& random = engine::globalRandom();
  ai->m_Speed = static_cast<float>(24 + random.range(4, 12));
  ai->m_bFirstAttack = true;
  ai->m_AITYPE = random.range(1, 5) == 1 ? ZREnum::AITYPE::ACTIVE : ZREnum::AITYPE::PASSIVE;
  SetTag("AI");

  ZRHeroManager* profile = ZRHeroManager::Instance();
  // Takes a pointer to the profile's member, so each case names just its document; without a
  // profile the script is null.
  const auto script = [profile](ZRJSon ZRHeroManager::*doc) {
    return profile != nullptr ? (profile->*doc).GetObject() : nullptr;
  };
  ZRPower* power = KPower();
  switch (m_AIType) {
    case ZREnum::AIOBJECTTYPE::DRONE:
      ai->Create(this, script(&ZRHeroManager::m_kDroneAIData));
      break;
    case ZREnum::AIOBJECTTYPE::MIDDLEBOSS:
      ai->Create(this, script(&ZRHeroManager::m_kDroneMiddleBossAI));
      ai->m_Speed = 60;
      // Builds on the HP SettingPower has just written: 100 becomes 150 here and 200 for a boss.
      // CalPower resets that base on each run, so the bonus does not pile up; calling AiAttach
      // alone again would add it twice.
      if (power != nullptr) power->m_nHp += power->m_nHp / 2;
      break;
    case ZREnum::AIOBJECTTYPE::BOSS:
      ai->Create(this, script(&ZRHeroManager::m_kDroneBossAI));
      ai->m_Speed = 90;
      if (power != nullptr) power->m_nHp *= 2;
      break;
    case ZREnum::AIOBJECTTYPE::DRONE4:
      ai->Create(this, script(&ZRHeroManager::m_kDroneAIData4));
      break;
    case ZREnum::AIOBJECTTYPE::GROUPAI:
      ai->Create(this, script(&ZRHeroManager::m_kGroupAIDrone));
      // Replaces the 64 set above, so group drones get a far shorter range.
      ai->m_Range = 4;
      ai->m_fSightRange = 128;
      break;
    default:
      // Set up, never started: this type has no script.
      break;
  }
}
