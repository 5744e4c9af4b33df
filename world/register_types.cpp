#include "world/register_types.hpp"

#include <limits>

#include "engine/scene/type_registry.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRBehaviour.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "world/ZRAirObject.hpp"
#include "world/ZRBuildObject.hpp"
#include "world/ZREffect.hpp"
#include "world/ZREffectManager.hpp"
#include "world/ZRHeroManager.hpp"
#include "world/ZRItemObject.hpp"
#include "world/ZRObject.hpp"
#include "world/ZRPower.hpp"
#include "world/ZRShoot.hpp"

namespace world {

void registerTypes(engine::TypeRegistry& r) {
  r.component<ZRPower>("ZRPower")
      .field("m_nDamage", &ZRPower::m_nDamage)
      .field("m_nHp", &ZRPower::m_nHp)
      .field("m_fEnergy", &ZRPower::m_fEnergy)
      .field("m_nRange", &ZRPower::m_nRange)
      .field("fSpeed", &ZRPower::fSpeed)
      .field("fSpeedR", &ZRPower::fSpeedR)
      .field("fSpeedL", &ZRPower::fSpeedL)
      .field("fhpRate", &ZRPower::fhpRate)
      .field("m_fTubo", &ZRPower::m_fTubo);
  // The child references are fields so that a copied object points at its own children.
  r.component<ZRObject>("ZRObject")
      .base<ZRVexalLib::ZRBehaviour>()
      .field("SELLWIDTH", &ZRObject::SELLWIDTH)
      .field("m_gCenterObject", &ZRObject::m_gCenterObject)
      .field("m_gBody", &ZRObject::m_gBody)
      .field("m_gItemBody", &ZRObject::m_gItemBody)
      .field("m_gMeshDir", &ZRObject::m_gMeshDir)
      .field("m_gTempdir", &ZRObject::m_gTempdir)
      .field("m_gInfoView", &ZRObject::m_gInfoView)
      .field("m_nGrade", &ZRObject::m_nGrade)
      .field("_nLevel", &ZRObject::_nLevel)
      .routine("Loadfuc", &ZRObject::Loadfuc);
  r.component<ZRBuildObject>("ZRBuildObject").base<ZRObject>().field("m_szName", &ZRBuildObject::m_szName);
  r.component<ZRAirObject>("ZRAirObject")
      .base<ZRBuildObject>()
      .field("m_gHitDummy", &ZRAirObject::m_gHitDummy)
      .field("m_gStageBox", &ZRAirObject::m_gStageBox)
      .field("m_bDontProgresbar", &ZRAirObject::m_bDontProgresbar)
      .field("m_gTail", &ZRAirObject::m_gTail)
      .field("m_gEditDir", &ZRAirObject::m_gEditDir)
      .field("DEFAULT_HY", &ZRAirObject::DEFAULT_HY)
      .field("DEFAULT_scale", &ZRAirObject::DEFAULT_scale);
  r.component<ZRItemObject>("ZRItemObject")
      .field("m_nSlot", &ZRItemObject::m_nSlot)
      .field("m_gDummy", &ZRItemObject::m_gDummy)
      .field("m_fSpeed", &ZRItemObject::m_fSpeed)
      .field("m_nBlockCount", &ZRItemObject::m_nBlockCount)
      .field("m_nDamage", &ZRItemObject::m_nDamage)
      .field("m_szMissile", &ZRItemObject::m_szMissile)
      .field("m_bAIflag", &ZRItemObject::m_bAIflag)
      .field("m_nWeaponType", &ZRItemObject::m_nWeaponType);
  r.component<ZRShoot>("ZRShoot")
      .field("m_gRotateBody", &ZRShoot::m_gRotateBody)
      .field("m_gShootDummy", &ZRShoot::m_gShootDummy);
  r.component<ZREffectManager>("ZREffectManager").base<ZRBaseManager>();
  r.component<ZREffect>("ZREffect")
      .field("m_fLifetime", &ZREffect::m_fLifetime)
      .field("m_bPhysics", &ZREffect::m_bPhysics)
      .field("m_Direction", &ZREffect::m_Direction)
      .field("multiplier", &ZREffect::multiplier)
      .field("explosionForce", &ZREffect::explosionForce)
      .routine("PushRun", &ZREffect::PushRun)
      .message("CloseFuc", &ZREffect::CloseFuc);
  r.component<ZRHeroManager>("ZRHeroManager")
      .base<ZRBaseManager>()
      .field("m_nInvenCount", &ZRHeroManager::m_nInvenCount)
      .field("m_gHero", &ZRHeroManager::m_gHero)
      .field("m_nClanID", &ZRHeroManager::m_nClanID)
      .field("m_nClanLeaderID", &ZRHeroManager::m_nClanLeaderID)
      .field("m_szCountryURL", &ZRHeroManager::m_szCountryURL)
      .routine("IRun", &ZRHeroManager::IRun)
      .routine("GetCountyrCode", &ZRHeroManager::GetCountyrCode);
  // The beginner period is counted from the profile's stage list; without a profile no period
  // runs.
  ZRGlobal::g_kServices.GetMyStageCount = [] {
    const ZRHeroManager* hero = ZRHeroManager::Instance();
    return hero != nullptr ? hero->GetMyStageCount() : std::numeric_limits<int>::max();
  };
}

}  // namespace world
