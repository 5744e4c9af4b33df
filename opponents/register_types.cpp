#include "opponents/register_types.hpp"

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/type_registry.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "engine/tween/path_tween.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "engine/resources/template.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/group/ZRGroupAI.hpp"
#include "opponents/units/ZRAIObject.hpp"
#include "opponents/units/ZRAIStage.hpp"
#include "opponents/units/ZRDrone.hpp"
#include "opponents/units/ZREnemyDetect.hpp"
#include "opponents/units/ZRTurret.hpp"
#include "opponents/waves/ZRMobManager.hpp"
#include "opponents/waves/ZRMobPath.hpp"
#include "opponents/pvp/ZRPVPAI.hpp"
#include "opponents/authoring/Make_AI.hpp"
#include "opponents/authoring/MobPathTool.hpp"
#include "opponents/authoring/PathTest.hpp"
#include "world/effects/MobFucusUI.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/object/ZRObject.hpp"

namespace opponents {

void registerTypes(engine::TypeRegistry& r) {
  r.component<ZRTurretManager>("ZRTurretManager").base<ZRBaseManager>().field("m_gDrone", &ZRTurretManager::m_gDrone);
  r.component<ZRAIOwnerManager>("ZRAIOwnerManager").base<ZRBaseManager>();
  r.component<ZRAIEntity>("ZRAIEntity");
  // Units.
  r.component<ZRAIObject>("ZRAIObject")
      .base<ZRAirObject>()
      .routine("ICheckHeight", &ZRAIObject::ICheckHeight);
  r.component<ZRDrone>("ZRDrone")
      .base<ZRAIObject>()
      .field("m_nDroneLevel", &ZRDrone::m_nDroneLevel)
      .field("m_szDroneName", &ZRDrone::m_szDroneName);
  r.component<ZRTurret>("ZRTurret").base<ZRAIObject>().routine("RotateIdleRun", &ZRTurret::RotateIdleRun);
  r.component<ZRAIStage>("ZRAIStage").base<ZRAIObject>();
  r.component<ZRManagerAI>("ZRManagerAI").base<ZRAirObject>();
  r.component<ZREnemyDetect>("ZREnemyDetect");
  r.component<AIParming>("AIParming");
  r.component<ZRGroupAI>("ZRGroupAI").base<ZRObject>();
  // Waves and path mobs.
  r.component<ZRMobManager>("ZRMobManager").routine("IMake", &ZRMobManager::IMake);
  r.component<ZRMobPath>("ZRMobPath")
      .base<ZRAirObject>()
      .field("MissileType", &ZRMobPath::MissileType)
      .field("m_fMaxDelaySec", &ZRMobPath::m_fMaxDelaySec)
      .field("m_fMinDelaySec", &ZRMobPath::m_fMinDelaySec)
      .field("m_nMob", &ZRMobPath::m_nMob)
      .field("m_bBoss", &ZRMobPath::m_bBoss)
      .routine("IAttack", &ZRMobPath::IAttack);
  r.component<ZREventMob>("ZREventMob").base<ZRMobPath>().field("m_nItem", &ZREventMob::m_nItem);
  // The duel opponent's pilot.
  r.component<ZRPVPAI>("ZRPVPAI")
      .field("m_fSpeed", &ZRPVPAI::m_fSpeed)
      .field("m_fSpeedRate", &ZRPVPAI::m_fSpeedRate)
      .field("m_fCooltime", &ZRPVPAI::m_fCooltime)
      .field("m_fRange", &ZRPVPAI::m_fRange)
      .routine("IRun", &ZRPVPAI::IRun);
  // Authoring aids of the tool scenes.
  r.component<Make_AI>("Make_AI");
  r.component<MobPathTool>("MobPathTool").field("fSpeed", &MobPathTool::fSpeed);
  r.component<PathTest>("PathTest");
  // A dying unit gives up this client's ownership through the table, whenever one exists.
  ZRObject::g_kServices.ReleaseAIOwner = &ZRAIOwnerManager::ReleaseOwner;
  // A unit that is hit turns on its shooter; a dying drone stops its walk.
  ZRObject::g_kServices.SetEnemy = [](ZRObject& kObject, ZRObject* kEnemy) {
    if (ZRAIEntity* ai = kObject.object().getComponent<ZRAIEntity>()) ai->SetEnemy(kEnemy);
  };
  ZRObject::g_kServices.AIStop = [](ZRObject& kObject) {
    if (ZRAIEntity* ai = kObject.object().getComponent<ZRAIEntity>()) ai->Stop();
  };
  // A face that ends loading clears the unit ownership; a closed stage map closes the turrets.
  ZRFaceMap::g_kServices.ClearAIOwner = [] {
    if (ZRAIOwnerManager* owners = ZRAIOwnerManager::Instance()) owners->Clear();
  };
  ZRFaceMap::g_kServices.CloseTurrets = [] {
    if (ZRTurretManager* units = ZRTurretManager::Instance()) units->Close();
  };
  // The side marker follows the first live path mob of the waves, by its path's waypoints.
  MobFucusUI::g_kServices.FirstPathEnemy = [](std::vector<engine::Vec3>& waypoints) -> engine::SceneObject* {
    const ZRMobManager* waves = ZRMobManager::Instance();
    if (waves == nullptr) return nullptr;
    for (const engine::Ref<ZRMobPath>& ref : waves->m_kMobList) {
      ZRMobPath* mob = ref.get();
      if (mob == nullptr) continue;
      const engine::tween::PathTween* path = mob->GetPathTween();
      waypoints = path != nullptr ? path->worldWaypoints() : std::vector<engine::Vec3>{};
      return &mob->object();
    }
    return nullptr;
  };
  // The resource manager's turret objects are computer turrets that load their ship by name.
  ZRResourceManager::g_kServices.MakeTurret = [](engine::SceneObject& turret, const std::string& szname, int level) {
    ZRTurret& unit = turret.addComponent<ZRTurret>();
    unit.NLevel(level);
    unit.Load(szname);
  };
  // The player's ship mines by itself under the profile's mining script.
  ZRHero::g_kServices.RemoveParming = [](ZRHero& kHero) {
    if (ZRAIEntity* ai = kHero.object().getComponent<ZRAIEntity>()) engine::destroyNow(ai);
  };
  ZRHero::g_kServices.SetParmingSpeed = [](ZRHero& kHero, float fCooltime, float fSpeed) {
    if (ZRAIEntity* ai = kHero.object().getComponent<ZRAIEntity>()) {
      ai->m_fCooltime = fCooltime;
      ai->m_Speed = fSpeed;
    }
  };
  ZRHero::g_kServices.BeginParming = [](ZRHero& kHero, float fCooltime, float fSpeed) {
    ZRAIEntity& ai = kHero.object().addComponent<ZRAIEntity>();
    ai.m_fCooltime = fCooltime;
    ai.m_Range = 24;
    ai.m_bFirstAttack = true;
    ai.m_fSightRange = 22;
    ai.m_AITYPE = ZREnum::AITYPE::PASSIVE;
    ai.m_Speed = fSpeed;
    ZRHeroManager* profile = ZRHeroManager::Instance();
    ai.Create(&kHero, profile != nullptr ? profile->m_kAIHeroParming.GetObject() : nullptr);
  };
  // The profile finds computer units through the registry of the face in play.
  ZRHeroManager::g_kServices.GetUnit = [](int nID) -> ZRObject* {
    ZRTurretManager* units = ZRTurretManager::Instance();
    return units != nullptr ? units->GetObject(nID) : nullptr;
  };
}

}  // namespace opponents
