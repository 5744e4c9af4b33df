#include "opponents/register_types.hpp"

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/scene/type_registry.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/group/ZRGroupAI.hpp"
#include "opponents/units/ZRAIObject.hpp"
#include "opponents/units/ZRAIStage.hpp"
#include "opponents/units/ZRDrone.hpp"
#include "opponents/units/ZREnemyDetect.hpp"
#include "opponents/units/ZRTurret.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/object/ZRObject.hpp"

namespace opponents {

void registerTypes(engine::TypeRegistry& r) {
  r.component<ZRTurretManager>("ZRTurretManager").base<ZRBaseManager>();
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
  // The profile finds computer units through the registry of the face in play.
  ZRHeroManager::g_kServices.GetUnit = [](int nID) -> ZRObject* {
    ZRTurretManager* units = ZRTurretManager::Instance();
    return units != nullptr ? units->GetObject(nID) : nullptr;
  };
}

}  // namespace opponents
