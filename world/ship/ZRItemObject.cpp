/*
 * Fires pooled missiles from a ship part and turns the part in yaw. Shoot, BombShoot and
 * BuildShoot share one path: check the muzzle and the launch hook, take a missile from the pool,
 * then let Launch add the muzzle and the part's speed and call the hook. The turn and the idle
 * sweep are routines that advance once a frame and write the same world angles, so they can
 * overlap unless RotateWeaponIdle stops them first.
 */
#include "world/ship/ZRItemObject.hpp"

#include <cmath>
#include <utility>

#include "engine/core/random.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "world/object/ZRObject.hpp"

using engine::SceneObject;
using engine::Vec3;
using ZRVexalLib::ZRLib;
using ZRVexalLib::ZRMath;

void ZRItemObject::onStart() {
  if (m_kItem.type == "weapon") Muzzle();
}

SceneObject* ZRItemObject::Muzzle() {
  // The cached child is used while its reference still resolves; otherwise the search runs again,
  // so a part without the child searches on each call.
  if (SceneObject* dummy = m_gDummy.get()) return dummy;
  m_gDummy = ZRLib::FindChild(&object(), "dummy");
  return m_gDummy.get();
}

SceneObject* ZRItemObject::TakeMissile(const std::string& szName) {
  ZRPoolManager* pools = ZRPoolManager::Instance();
  return pools != nullptr ? pools->GetMissile(szName, ZRGlobal::g_fShootTime) : nullptr;
}

void ZRItemObject::Launch(SceneObject& missile, bool bDetected, ZRObject* kShooter, const Vec3& vPos,
                          const std::string& szTag, int nBlockCount, int nDamage, SceneObject* gTarget) {
  SceneObject* muzzle = Muzzle();
  if (muzzle == nullptr || !g_kServices.LaunchMissile) return;
  g_kServices.LaunchMissile(missile, bDetected, kShooter, *muzzle, vPos, szTag, m_fSpeed, nBlockCount, nDamage, gTarget);
}

void ZRItemObject::Shoot(ZRObject* /*kObject*/, bool bDeteted, const Vec3& vPos, SceneObject* gTarget) {
  // The default is stored in the field, so later shots use it too.
  if (m_szMissile.empty()) m_szMissile = "weapon_3";
  // Tested before the pool is asked, so a part that cannot launch takes no missile out of it.
  if (Muzzle() == nullptr || !g_kServices.LaunchMissile) return;
  SceneObject* missile = TakeMissile(m_szMissile);
  if (missile == nullptr) return;
  ZRObject* shooter = object().getComponentInParent<ZRObject>(true);
  if (shooter == nullptr) return;
  Launch(*missile, bDeteted, shooter, vPos, object().tag(), m_nBlockCount, m_nDamage, gTarget);
}

void ZRItemObject::BombShoot(const std::string& sztag, const Vec3& vPos, int nBlockcount, const std::string& szMissile) {
  if (Muzzle() == nullptr || !g_kServices.LaunchMissile) return;
  SceneObject* missile = TakeMissile(szMissile);
  if (missile == nullptr) return;
  Launch(*missile, true, object().getComponentInParent<ZRObject>(true), vPos, sztag, nBlockcount, 1, nullptr);
}

void ZRItemObject::BuildShoot(const Vec3& vPos) {
  if (Muzzle() == nullptr || !g_kServices.LaunchMissile) return;
  SceneObject* missile = TakeMissile("BuildBomb");
  if (missile == nullptr) return;
  Launch(*missile, true, object().getComponentInParent<ZRObject>(true), vPos, "BuildBomb", 1, 1, nullptr);
}

void ZRItemObject::Rotate(const Vec3& vRot) { transform().setEuler(vRot); }

void ZRItemObject::RotateWeaponIdle() {
  // Without the stop, a second sweep would add its rate to the first. A turn cut off here never
  // reaches its end, so its fuc does not run.
  stopAllRoutines();
  startRoutine(RotateIdleRun(), "RotateIdleRun");
}

void ZRItemObject::TurntoEnmey(const Vec3& vTarget, CallBackFunction fuc) {
  startRoutine(TurnFucntion(vTarget, std::move(fuc)), "TurnFucntion");
}

engine::Routine ZRItemObject::RotateIdleRun() { return IdleSweep(engine::Ref<SceneObject>(&object())); }

// Both parameters are held by value because the routine outlives the call that started it. The
// bearing is worked out once at the start, so a target that moves later is not followed.
engine::Routine ZRItemObject::TurnFucntion(Vec3 vTarget, CallBackFunction fuc) {
  const Vec3 euler = transform().euler();
  const Vec3 off = vTarget - transform().position();
  // With x first and z second the angle is measured from +z toward +x: an offset of (1, 0, 1)
  // gives 45 degrees and (1, 0, 0) gives 90. The height difference plays no part.
  const float bearing = std::atan2(off.x, off.z) * engine::math::kRad2Deg;
  const float dist = ZRMath::GetAngleDist(euler.y, bearing);
  const float dir = static_cast<float>(ZRMath::GetAngleDir(euler.y, bearing));
  float done = 0.0f;
  float yaw = euler.y;
  for (;;) {
    // For example, frames of 0.02 s give steps of 2 degrees. With 5 degrees to go the part turns
    // 2, then 4; the third step makes done 6, so fuc runs with 1 degree left.
    const float step = engine::Time::delta() * 100.0f;
    done += step;
    yaw += step * dir;
    // The last step would overshoot: it is not applied.
    if (done > std::fabs(dist)) {
      if (fuc) fuc();
      co_return;
    }
    // Pitch and roll come from the start of the turn and yaw from the local sum, so changes others
    // make to these angles meanwhile are overwritten.
    Rotate({euler.x, yaw, euler.z});
    co_await engine::nextFrame();
  }
}

engine::Routine ZRItemObject::IdleSweep(engine::Ref<SceneObject> gTarget) {
  engine::Random& random = engine::globalRandom();
  const int r = random.range(0, 4);
  const float u = random.range(0.5f, 1.5f);
  // Of the four values of r, 0 turns one way, 1 the other, and 2 and 3 stand still.
  const float rate = r == 0 ? u : (r == 1 ? -u : 0.0f);
  float progress = 0.0f;
  for (;;) {
    SceneObject* target = gTarget.get();
    // Tested again after each wait, since the object may be destroyed between frames.
    if (target == nullptr) co_return;
    const float dt = engine::Time::delta();
    // Read back each frame: a turn running beside the sweep acts on the same yaw.
    Vec3 euler = target->transform().euler();
    euler.y += dt * 50.0f * rate;
    target->transform().setEuler(euler);
    // The count leaves out rate, so a sweep that stands still lasts as long as one that turns: 180
    // / 50 = 3.6 s.
    progress += dt * 50.0f;
    co_await engine::nextFrame();
    if (progress > 180.0f) co_return;
  }
}
