/*
 * Gives a station its radius, its energy bar and its building cut-scene on top of the shared
 * structure behaviour. MakeBuild sets level, age and owner before Create; OnLoadEnd later turns
 * them into the bar and, for the player's own station under construction, into a cut-scene held in
 * m_kProduction until CloseProduction. IsArea is where the area questions that other structures
 * forward to their station end.
 */
#include "world/structures/ZRStageBuild.hpp"

#include <algorithm>

#include "blockworld/map/BuildStage.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "world/object/ZRPower.hpp"

void ZRStageBuild::Create(int nID) {
  MAXRIDIUS = 96;
  ZRUserBuild::Create(nID);
  m_UnitType = ZREnum::UNITTYPE::STAGE;
}

float ZRStageBuild::EnergyRate(float fMaxEnergy, int nPastSec) {
  // A level missing from the sheet gives no maximum: an empty bar rather than 0 / 0.
  if (!(fMaxEnergy > 0.0f)) return 0.0f;
  // One unit goes per second: a maximum of 600 at age 150 gives 450 / 600 = 0.75. Age 700 stops at
  // 0 instead of going negative, and a negative age stops at 1.
  return std::min(std::max(fMaxEnergy - static_cast<float>(nPastSec), 0.0f) / fMaxEnergy, 1.0f);
}

void ZRStageBuild::OnLoadEnd() {
  // Read first: the build animation clears the flag in its first step.
  const bool making = m_bMakingFlag;
  ZRUserBuild::OnLoadEnd();
  if (ZRPower* power = KPower()) {
    const ZRTableManager* tables = ZRTableManager::Instance();
    power->m_fEnergy = tables != nullptr ? tables->GetTableFloat("유저건물 - 정거장", "에너지", NLevel()) : 0.0f;
    power->FEnRate(EnergyRate(power->m_fEnergy, m_nPastSec));
  }
  int me = 0;
  // PlayerID leaves me at 0 without a player ship, so its result is tested first; otherwise an
  // owner id of 0 would match.
  if (making && PlayerID(me) && m_nUserID == me) {
    g_kSelectObject = this;
    if (ZRResourceManager* resources = ZRResourceManager::Instance()) {
      engine::Ref<engine::SceneObject> production = resources->GetProduction("MakingStage");
      if (engine::SceneObject* p = production.get()) {
        if (ZRResourceManager::g_kServices.BeginProduction) ZRResourceManager::g_kServices.BeginProduction(*p);
        m_kProduction = p;
      }
    }
  }
}

void ZRStageBuild::HitReAction() {
  if (ZRGlobal::g_kServices.ShowNotice) ZRGlobal::g_kServices.ShowNotice("정거장이 공격 당하고 있습니다!");
  ZRUserBuild::HitReAction();
}

bool ZRStageBuild::IsArea(int x, int z) {
  const engine::Vec3 own = GetPosition();
  const float dx = static_cast<float>(x) - own.x;
  const float dz = static_cast<float>(z) - own.z;
  const float r = static_cast<float>(MAXRIDIUS);
  // Squared lengths spare the root. With radius 96 the limit is 9216: an offset of (60, 70) gives
  // 8500 and lies inside, (70, 70) gives 9800 and lies outside.
  return dx * dx + dz * dz <= r * r;
}

engine::Vec3 ZRStageBuild::GetStationPos() {
  if (const RestStage* rest = object().getComponentInChildren<RestStage>()) return rest->GetPostion();
  return GetPosition();
}

bool ZRStageBuild::IsAboveStage(const engine::Vec3& vPos) { return engine::Vec3::distance(vPos, GetStationPos()) < 10.0f; }

void ZRStageBuild::CloseProduction() {
  if (engine::SceneObject* p = m_kProduction.get()) {
    // Through its root, so the productions below resume and the flags it set clear.
    if (ZRResourceManager::g_kServices.CloseProduction) {
      ZRResourceManager::g_kServices.CloseProduction(*p);
    } else {
      engine::destroy(p);
    }
  }
  // Forgotten on both paths, so a second call finds nothing to close.
  m_kProduction = {};
}

void ZRStageBuild::SetEnergyMessage(bool on) {
  engine::SceneObject* panel = ZRObject::g_kServices.UnitPanel ? ZRObject::g_kServices.UnitPanel(*this) : nullptr;
  auto* particles = object().getComponentInChildren<engine::render::ParticleEmitter>();
  if (panel == nullptr || particles == nullptr) return;
  if (on) {
    particles->play();
  } else {
    particles->stop();
    Message("에너지없음!", 10.0f);
  }
}
