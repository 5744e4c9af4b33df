/*
 * Flies a launched projectile and settles what its contacts do. Begin resets the pooled object and
 * fixes muzzle, direction and damage; onUpdate then moves it with Fly and has Sweep cast a ray
 * over the distance just covered, passing hits to OnContact, which onTriggerEnter feeds as well.
 * OnContact chooses its rule from the projectile's own tag and the tag of what it met. Once Hide
 * has set m_bDetected, later contacts return at once, until the next Begin. SetYudotan has to come
 * after Begin, which restores the motion type and clears the homing target.
 */
#include "world/weapons/ZRMissile.hpp"

#include <cmath>
#include <string_view>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/line_drawer.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "world/effects/ZREffectManager.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/ship/ZRHero.hpp"

using engine::SceneObject;
using engine::Vec3;
using engine::physics::Collider;
using engine::physics::Physics;
using engine::physics::RayHit;
using engine::physics::Triggers;
using ZRVexalLib::ZRLib;

namespace {

// How far ahead of its position a projectile touches: a shot eased onto a surface point (the
// FOLLOW type never passes its aim point) still reaches the surface.
constexpr float kReach = 0.25f;
// Detect, BlockMap and Hero: the layers a flight meets.
constexpr std::uint32_t kFlightMask = ZRMissile::kDetectMask | ZRMissile::kBlockMapMask | ZRMissile::kHeroMask;
// The beginner's miss hint: toast height and seconds shown.
constexpr float kMissHintHeight = 193.0f;
constexpr float kMissHintTime = 3.0f;

void Particle(const Vec3& vPos, const std::string& szName, float fLifetime) {
  if (szName.empty()) return;
  if (ZRPoolManager* pools = ZRPoolManager::Instance()) pools->GetParticle(vPos, szName, fLifetime);
}

void Sound(std::string_view szName, SceneObject* gTarget) {
  if (szName.empty()) return;
  if (ZRResourceManager* res = ZRResourceManager::Instance()) res->PlaySound(szName, gTarget, 1.0f);
}

ZRObject* HeroObject() {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? profile->m_gHero.get() : nullptr;
}

bool IsTeamTag(const std::string& szTag) { return szTag == "Ateam" || szTag == "Bteam"; }

}  // namespace

void ZRMissile::onWake() {
  // This has to happen before the first Begin, which records m_mType as the launch type for all
  // later flights.
  if (!m_szlaser.empty()) m_mType = MTYPE::LINE;
}

// --- Launch -----------------------------------------------------------------------------------

void ZRMissile::Begin(bool /*bDetected*/, ZRObject* gShooter, SceneObject& tDummy, const Vec3& vTarget,
                      const std::string& sztag, float fspeed, int nblockcount, int ndamage) {
  if (ZRGlobal::g_GameStop) return;
  // A pooled object flies again: homing of its last flight neither lasts nor ends this one.
  if (!m_bStartTypeKept) {
    // Taken only once: on a later launch m_mType may be YUDO, or the NORMAL that _CancelYudo
    // leaves, instead of the template's own type.
    m_kStartType = m_mType;
    m_bStartTypeKept = true;
  }
  m_mType = m_kStartType;
  cancelCalls();
  // A watch still waiting from the last flight would otherwise report a miss in the middle of this
  // one.
  stopRoutine("IMissCheck");
  m_gTargetObject = nullptr;

  m_gLaser = nullptr;
  if (!Visible) Visible = &object();
  m_vTarget = vTarget;
  // The last flight may have left this part switched off, by Hide when it is the object itself or
  // by the distance test in onUpdate.
  Visible->setActive(true);
  m_bDetected = false;
  m_fSpeed = fspeed;
  m_gShooter = gShooter;
  m_fSpeedDelta = 0.0f;

  const Vec3 muzzle = tDummy.transform().position();
  transform().setPosition(muzzle);
  m_vDir = (vTarget - muzzle).normalized();
  ZRLib::SetSceneObjectTag(&object(), sztag);
  // With the aim point on the muzzle there is no direction to face, so the old rotation stays.
  if (m_vDir.sqrMagnitude() > 0.0f) transform().lookAt(vTarget);
  m_vStart = muzzle;
  m_nCount = nblockcount;
  m_nDamage = ndamage;

  ZRPoolManager* pools = ZRPoolManager::Instance();
  if (pools != nullptr && !m_szStartEffect.empty()) {
    // Uses the rotation just set by lookAt; the half turn about the local x axis points the
    // effect's forward axis back against the flight.
    pools->GetParticle(muzzle, transform().rotation() * engine::Quat::euler(180.0f, 0.0f, 0.0f), m_szStartEffect, 2.0f);
  }
  if (m_mType == MTYPE::LINE && pools != nullptr) {
    m_gLaser = pools->GetLajer(m_szlaser, 1.0f);
    if (SceneObject* laser = m_gLaser.get()) {
      if (auto* line = laser->getComponentInChildren<engine::render::LineDrawer>(true)) {
        if (line->positionCount() < 2) line->setPositionCount(2);
        // A pooled beam may still hold the points of an earlier shot, so both ends start at the
        // muzzle.
        line->setPosition(0, muzzle);
        line->setPosition(1, muzzle);
      }
    }
  }
  Sound(m_szStartSound, &object());
  // The null test comes first: without a player ship HeroObject is null too and would equal a
  // missing shooter.
  if (gShooter != nullptr && (gShooter == HeroObject() || gShooter->UserType() == ZREnum::USERTYPE::TURRET)) {
    startRoutine(IMissCheck(), "IMissCheck");
  }
}

void ZRMissile::SetYudotan(SceneObject* gTarget) {
  if (gTarget == nullptr) return;
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  const ZRHero* hero = ZRHero::Instance();
  if (!((profile != nullptr && profile->m_bTuto) || (hero != nullptr && hero->m_bYudotan))) return;
  m_gTargetObject = gTarget;
  m_mType = MTYPE::YUDO;
  // A second call during homing restarts the 3 seconds instead of letting the first call's end cut
  // them short.
  cancelCalls("_CancelYudo");
  callLater([this] { _CancelYudo(); }, 3.0f, "_CancelYudo");
}

void ZRMissile::_CancelYudo() {
  // m_vDir keeps its last value, so the shot flies straight on from where homing left it.
  m_mType = MTYPE::NORMAL;
  m_gTargetObject = nullptr;
}

engine::Routine ZRMissile::IMissCheck() {
  co_await engine::seconds(ZRGlobal::g_fShootTime);
  Particle(transform().position(), "Missffect", 2.0f);
  Sound("missmissle", nullptr);
  // Outside a begun game the effect and sound have already played, but the miss is not counted.
  if (!ZRGlobal::g_bGameBegin()) co_return;
  ZRObject* hero = HeroObject();
  const bool bPlay = g_kServices.IsGamePlay && g_kServices.IsGamePlay();
  // Counts 0, 1 and 2 pass. The count below rises even when the toast is withheld, for instance
  // because the ship has no hit points left, so such misses use up hints too.
  if (m_misscount <= 2 && bPlay && hero != nullptr && hero->GetHpRate() > 0.0f && g_kServices.ShowNotice) {
    g_kServices.ShowNotice(kMissHintHeight, "가까이 가서 공격하세요!", kMissHintTime);
  }
  ++m_misscount;
}

// --- Flight -----------------------------------------------------------------------------------

void ZRMissile::onUpdate() {
  if (ZRGlobal::g_GameStop) return;
  // Taken before Fly moves the object, because Sweep needs both ends of the step.
  const Vec3 from = transform().position();
  Fly(engine::Time::delta());
  Sweep(from);
  if (!object().activeInHierarchy()) return;
  // Far from the player in network play nothing of the flight is drawn.
  if (ZREffectManager::IsFarDist(transform().position())) {
    // Nothing later in the flight shows the part again; the next Begin does.
    if (SceneObject* visible = Visible.get()) visible->setActive(false);
  }
}

void ZRMissile::Fly(float dt) {
  engine::Transform& t = transform();
  switch (m_mType) {
    case MTYPE::YUDO:
      // When the target is gone the last direction stays and the shot goes on straight.
      if (const SceneObject* target = m_gTargetObject.get()) {
        const Vec3 aim = target->transform().position();
        const Vec3 dir = (aim - t.position()).normalized();
        if (dir.sqrMagnitude() > 0.0f) {
          m_vDir = dir;
          t.lookAt(aim);
        }
      }
      // Homing only steers; the movement itself is shared with NORMAL.
      [[fallthrough]];
    case MTYPE::NORMAL: {
      // The speed ramps from half to double the base over 2 seconds: with m_fSpeed 10 it starts at
      // 5, is 12.5 after 1 second (parameter 0.5) and 20 after 2 (parameter 1).
      const float speed = engine::math::lerp(0.5f * m_fSpeed, 2.0f * m_fSpeed, m_fSpeedDelta);
      t.setPosition(t.position() + m_vDir * (speed * dt));
      m_fSpeedDelta += 0.5f * dt;
      break;
    }
    case MTYPE::LINE:
      if (SceneObject* laser = m_gLaser.get()) {
        if (auto* line = laser->getComponentInChildren<engine::render::LineDrawer>(true)) {
          if (line->positionCount() >= 2) line->setPosition(1, t.position());
        }
      }
      break;
    case MTYPE::FOLLOW:
      // The exponential makes the easing independent of the frame rate: at speed 7 about 63% of
      // the remaining way is covered in one second, however many frames that takes.
      t.setPosition(Vec3::lerp(t.position(), m_vTarget, 1.0f - std::exp(-(m_fSpeed / 7.0f) * dt)));
      break;
  }
}

void ZRMissile::Sweep(const Vec3& vFrom) {
  const Vec3 to = transform().position();
  const Vec3 step = to - vFrom;
  const float length = step.magnitude();
  // A step without length gives the ray no direction, as when a FOLLOW shot has come to rest.
  if (length <= 1e-6f) return;
  // Trigger volumes (detection probes) are no surfaces a shot strikes. A contact may end the
  // flight or destroy what was hit: the hits are a snapshot, each checked before use.
  const std::vector<RayHit> hits =
      Physics::rayCastAll(engine::Ray(vFrom, step), length + kReach, kFlightMask, Triggers::Ignore);
  for (const RayHit& hit : hits) {
    // Both tests are needed: DeactivateAll alone, used for a target that is no enemy, ends the
    // flight without setting m_bDetected.
    if (m_bDetected || !object().activeInHierarchy()) return;
    if (hit.collider == nullptr || hit.collider->isDestroyed()) continue;
    // OnContact reads the position, so it is set first. With a step of 2, a hit at 1.5 puts the
    // shot on the hit point; one at 2.1, found only through kReach, leaves it at the step's end.
    transform().setPosition(hit.distance < length ? hit.point : to);
    OnContact(*hit.collider);
  }
  // A contact that let the shot fly on has left it at the hit point; this gives it back the full
  // step.
  if (!m_bDetected && object().activeInHierarchy()) transform().setPosition(to);
}

void ZRMissile::onTriggerEnter(Collider& other) { OnContact(other); }

bool ZRMissile::IsDetect(const SceneObject* gObject) const {
  if (gObject == nullptr || m_vDir.sqrMagnitude() <= 0.0f) return false;
  for (const RayHit& hit : Physics::rayCastAll(engine::Ray(m_vStart, m_vDir), engine::math::kInfinity,
                                               engine::kAllLayers, Triggers::Ignore)) {
    // The collider may sit on a child, so the search climbs from it through its parents.
    for (const SceneObject* o = &hit.collider->object(); o != nullptr; o = o->parent()) {
      if (o == gObject) return true;
    }
  }
  return false;
}

// --- Hits -------------------------------------------------------------------------------------

ZRMissile::RayPoint ZRMissile::CastRayPoint(std::uint32_t mask) const {
  // A trigger contact brings only a collider, so point and normal come from a fresh ray out of the
  // muzzle.
  RayHit hit;
  if (m_vDir.sqrMagnitude() > 0.0f &&
      Physics::rayCast(engine::Ray(m_vStart, m_vDir), hit, engine::math::kInfinity, mask, Triggers::Ignore)) {
    return {hit.point, hit.normal};
  }
  return {transform().position(), -transform().forward()};
}

void ZRMissile::DeactivateAll() {
  // The beam is a pool object of its own and has to be switched off separately.
  if (SceneObject* laser = m_gLaser.get()) laser->setActive(false);
  object().setActive(false);
}

void ZRMissile::Hide() {
  // Also ends Sweep's loop over the hits still left in this frame's list.
  m_bDetected = true;
  DeactivateAll();
}

void ZRMissile::ObjectHit(ZRBuildObject& kTarget, const RayPoint& kRay) {
  kTarget.Hit(m_gShooter.get(), kRay.point, kRay.normal, transform().position(), m_nCount, m_fPower, m_fRadius,
              m_fUpPower, m_nDamage, object().tag());
}

void ZRMissile::MapBlast(bool myhit, const Vec3& vPos) {
  if (ZRFaceMap* map = ZRMapManager::SelectMap()) map->Hit(myhit, vPos, static_cast<float>(m_nCount), true);
}

void ZRMissile::MapBlastAtTarget(bool myhit) {
  MapBlast(myhit, m_vTarget);
  Particle(m_vTarget, m_szHitEffect, 2.0f);
  Particle(m_vTarget, "pf_interstellar", 1.0f);
  Sound("hammer_01", nullptr);
}

void ZRMissile::OnContact(Collider& other) {
  if (m_bDetected || ZRGlobal::g_GameStop) return;
  if (g_kServices.IsHitOn && !g_kServices.IsHitOn()) return;
  const std::string own = object().tag();
  const std::string tag = other.object().tag();
  // A shot passes through whatever carries its own tag; returning without Hide keeps it flying.
  if (tag == own) return;

  // Another player's shot: damage arrives from the server; terrain goes at the aim point.
  if (own == "User") {
    Hide();
    if (tag == "map") MapBlastAtTarget(false);
    return;
  }

  if (own == "Hero") {
    if (tag == "User" || tag == "AI" || tag == "Build") {
      ZRBuildObject* target = other.object().getComponentInParent<ZRBuildObject>();
      // The player's shots pass through their own team and go on, unlike the computer's below,
      // which vanish on a target that is no enemy.
      if (target == nullptr || target->IsHeroTeam()) return;
      const RayPoint ray = CastRayPoint(kDetectMask);
      ObjectHit(*target, ray);
      Particle(ray.point, target->GetHitEffect(), 1.0f);
      Particle(ray.point, m_szHitEffect, 2.0f);
      Hide();
    } else if (tag == "map") {
      MapBlastAtTarget(true);
      Hide();
    }
    return;
  }

  if (own == "AI" || own == "Build") {
    if (tag == "Hero" || tag == "User" || tag == "Build") {
      // Narrower than the player's rule: something tagged Build without a ZRAirObject on it or
      // above it does not stop the shot.
      ZRAirObject* target = other.object().getComponentInParent<ZRAirObject>();
      if (target == nullptr) return;
      // A shooter destroyed in flight is nobody's enemy.
      ZRObject* shooter = m_gShooter.get();
      if (shooter == nullptr || !shooter->IsEnemy(target)) {
        // The shot vanishes without damage, particle or sound.
        DeactivateAll();
        return;
      }
      const RayPoint ray = CastRayPoint(kHeroMask);
      ObjectHit(*target, ray);
      Particle(ray.point, m_szHitEffect, 2.0f);
      Sound(m_szBombSound, &object());
      Hide();
    } else if (tag == "map") {
      const RayPoint ray = CastRayPoint(kBlockMapMask);
      MapBlast(false, ray.point);
      Particle(m_vTarget, m_szHitEffect, 2.0f);
      Sound("hammer_01", nullptr);
      Hide();
    }
    return;
  }

  if (IsTeamTag(own)) {
    // Equal tags have already returned above, so this is the other side: an Ateam shot gets here
    // only on Bteam.
    if (IsTeamTag(tag)) {
      ZRBuildObject* target = other.object().getComponentInParent<ZRBuildObject>();
      if (target == nullptr) return;
      const RayPoint ray = CastRayPoint(kDetectMask);
      ObjectHit(*target, ray);
      Particle(ray.point, m_szHitEffect, 2.0f);
      Sound(m_szBombSound, &object());
      Hide();
    } else if (tag == "map") {
      const RayPoint ray = CastRayPoint(kBlockMapMask);
      // A destroyed shooter and a missing player ship are both null; without the first test the
      // blast would count as the player's own.
      MapBlast(m_gShooter.get() != nullptr && m_gShooter.get() == HeroObject(), ray.point);
      Particle(ray.point, m_szHitEffect, 2.0f);
      Sound(m_szBombSound, &object());
      Hide();
    }
  }
  // Any other own tag (the build shot's "BuildBomb" among them) hits nothing.
}
