#include "world/ship/ZRItemObject.hpp"

#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "world/object/ZRObject.hpp"

using engine::SceneObject;
using ZRVexalLib::ZRLib;

void ZRItemObject::onStart() {
  if (m_kItem.type == "weapon") Muzzle();
}

SceneObject* ZRItemObject::Muzzle() {
  if (SceneObject* dummy = m_gDummy.get()) return dummy;
  m_gDummy = ZRLib::FindChild(&object(), "dummy");
  return m_gDummy.get();
}

void ZRItemObject::Launch(SceneObject& missile, bool bDetected, ZRObject* kShooter, const engine::Vec3& vPos,
                          const std::string& szTag, int nBlockCount, int nDamage, SceneObject* gTarget) {
  SceneObject* muzzle = Muzzle();
  if (muzzle == nullptr || !g_kServices.LaunchMissile) return;
  g_kServices.LaunchMissile(missile, bDetected, kShooter, *muzzle, vPos, szTag, m_fSpeed, nBlockCount, nDamage, gTarget);
}

void ZRItemObject::Shoot(ZRObject* /*kObject*/, bool bDeteted, const engine::Vec3& vPos, SceneObject* gTarget) {
  if (m_szMissile.empty()) m_szMissile = "weapon_3";
  if (Muzzle() == nullptr || !g_kServices.LaunchMissile) return;
  ZRPoolManager* pools = ZRPoolManager::Instance();
  SceneObject* missile = pools != nullptr ? pools->GetMissile(m_szMissile, ZRGlobal::g_fShootTime) : nullptr;
  if (missile == nullptr) return;
  ZRObject* shooter = object().getComponentInParent<ZRObject>(true);
  if (shooter == nullptr) return;
  Launch(*missile, bDeteted, shooter, vPos, object().tag(), m_nBlockCount, m_nDamage, gTarget);
}

void ZRItemObject::BuildShoot(const engine::Vec3& vPos) {
  if (Muzzle() == nullptr || !g_kServices.LaunchMissile) return;
  ZRPoolManager* pools = ZRPoolManager::Instance();
  SceneObject* missile = pools != nullptr ? pools->GetMissile("BuildBomb", ZRGlobal::g_fShootTime) : nullptr;
  if (missile == nullptr) return;
  Launch(*missile, true, object().getComponentInParent<ZRObject>(true), vPos, "BuildBomb", 1, 1, nullptr);
}
