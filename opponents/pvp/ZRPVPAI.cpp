/*
 * Pilots the ship m_gActor against m_gTarget. This component's object is a root that DistMove
 * shifts relative to the target; a path tween plays on a child of it, and every update draws the
 * ship toward that child. Begin rates the two ships, loads the tuning for that rating and starts
 * IRun, which shoots and moves the root every kTick until a ship is dead or gone. A missile
 * entering the trigger causes a sidestep or a short hold: m_bMoveflag stops DistMove during the
 * first, m_bStop stops the ship following during the second.
 */
#include "opponents/pvp/ZRPVPAI.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/collider.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/operations.hpp"
#include "engine/tween/path_tween.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "world/weapons/ZRMissile.hpp"

using engine::SceneObject;
using engine::Vec3;
using ZRVexalLib::ZRMath;

namespace {

constexpr float kTick = 0.1f;         // the routine's period
constexpr float kPathHeight = 60.0f;  // the path's local height under the root
constexpr float kFollowRate = 30.0f;  // path following: share of the way per second of frame time
constexpr float kBackOffDistance = 20.0f;
constexpr float kHoldTime = 1.0f;
constexpr float kSideStep = 10.0f;
constexpr float kSideStepTime = 0.7f;
constexpr float kRollAngle = 10.0f;
constexpr float kRollBackTime = 0.3f;
constexpr int kPathCount = 9;

// 3 x damage + whole hit points.
int Strength(ZRAirObject& ship) { return 3 * ship.GetDamage() + static_cast<int>(ship.GetHP()); }

bool Alive(ZRAirObject* ship) { return ship != nullptr && ship->GetHP() > 0.0f; }

}  // namespace

void ZRPVPAI::Begin(const Vec3& vStartPos, ZRAirObject* gTarget, ZRAirObject* gActor) {
  m_gParent = &object();
  m_gTarget = gTarget;
  m_gActor = gActor;
  // Needs both ships stored above, since it compares their strength.
  m_nDiff = GetDiff();
  m_nLevel = GetLevel();
  SetPos(vStartPos);
  engine::log::info(engine::text::format("diff {0} Lv {1}  ", {m_nDiff, m_nLevel}));
  // Without the data manager the speed, cooldown and range keep the values they had.
  if (const ZRArrayManager* data = ZRArrayManager::Instance()) {
    const ZRArrayManager::PVPData row = data->GetPVPData(m_nDiff, m_nLevel);
    m_fSpeedRate = row.m_fSpeedRate;
    m_fCooltime = row.m_fCooltime;
    m_fRange = row.m_fRange;
    engine::log::info(engine::text::format("diff {0} Lv {1}  cooltime {2} range {3} SpeedRate{4} ",
                                           {row.m_nDiff, row.m_nLevel, row.m_fCooltime, row.m_fRange, row.m_fSpeedRate}));
  }
  // Must come before IRun starts, which raises the path to its height once, at the beginning.
  m_gChild = GetPath();
  m_fSpeed = m_fSpeedRate;
  startRoutine(IRun(), "IRun");
}

void ZRPVPAI::SetPos(const Vec3& vPos) {
  SceneObject* root = m_gParent.get();
  (root != nullptr ? root : &object())->transform().setPosition(vPos);
}

std::int32_t ZRPVPAI::GetDiff() {
  ZRAirObject* target = m_gTarget.get();
  ZRAirObject* own = m_gActor.get();
  const int a = target != nullptr ? Strength(*target) : 0;
  const int b = own != nullptr ? Strength(*own) : 0;
  // No own strength: the player is infinitely stronger.
  if (b == 0) return 4;
  // The target's strength over the own one, as floats because whole division would cut the
  // fraction. A target with 100 damage and 200 hit points has 500, an own ship with 100 and 100
  // has 400: 1.25 gives 3.
  const float r = static_cast<float>(a) / static_cast<float>(b);
  if (r <= 0.5f) return 0;
  if (r <= 0.9f) return 1;
  if (r <= 1.1f) return 2;
  if (r <= 1.5f) return 3;
  return 4;
}

std::int32_t ZRPVPAI::GetLevel() { return engine::globalRandom().range(1, 10); }

SceneObject* ZRPVPAI::GetPath() {
  ZRResourceManager* resources = ZRResourceManager::Instance();
  if (resources == nullptr) return nullptr;
  const std::string name = "PVP_" + std::to_string(engine::globalRandom().range(0, kPathCount));
  SceneObject* path = resources->GetPVPPath(name).get();
  if (path == nullptr) return nullptr;
  // As a child the path moves along with the root, so shifting the root shifts the whole flight.
  path->setParent(&object(), false);
  path->transform().setLocalPosition(Vec3::zero());
  if (auto* tween = path->getComponent<engine::tween::PathTween>()) tween->play();
  return path;
}

engine::Routine ZRPVPAI::IRun() {
  // Starting from now makes the first shot wait a full cooldown too.
  float lastShot = engine::Time::now();
  if (SceneObject* path = m_gChild.get()) {
    Vec3 p = path->transform().localPosition();
    p.y = kPathHeight;
    path->transform().setLocalPosition(p);
  }
  for (;;) {
    if (!Alive(m_gTarget.get()) || !Alive(m_gActor.get())) {
      // Ends the duel by destroying the root object, and the path child goes with it.
      engine::destroy(&object());
      co_return;
    }
    // Tested once per tick, so the gap between shots rounds up: a cooldown of 0.25 s fires about
    // every 0.3 s.
    if (engine::Time::now() - lastShot > m_fCooltime) {
      Shoot();
      // Restarts the cooldown even when Shoot held fire because of the distance.
      lastShot = engine::Time::now();
    }
    DistMove();
    co_await engine::seconds(kTick);
  }
}

void ZRPVPAI::Shoot() {
  ZRAirObject* target = m_gTarget.get();
  ZRAirObject* own = m_gActor.get();
  if (target == nullptr || own == nullptr) return;
  // Fire opens at twice m_fRange, while DistMove goes on closing in until m_fRange.
  if ((own->GetPosition() - target->GetPosition()).magnitude() > 2.0f * m_fRange) return;
  own->AIShoot(true, target);
}

void ZRPVPAI::DistMove() {
  ZRAirObject* target = m_gTarget.get();
  SceneObject* root = m_gParent.get();
  // During a sidestep the root belongs to its tween; setting the position here as well would
  // disturb it.
  if (target == nullptr || root == nullptr || m_bMoveflag) return;
  const Vec3 p = root->transform().position();
  const Vec3 to = target->GetPosition() - p;
  const float d = to.magnitude();
  const Vec3 step = to.normalized() * (m_fSpeed * engine::Time::delta());
  // With a range of 60 the root closes in from 60 on and holds its place below that. Under 20 it
  // backs away, but only against a target rated 3 or 4, the stronger ones.
  if (d >= m_fRange) {
    root->transform().setPosition(p + step);
  } else if ((m_nDiff == 3 || m_nDiff == 4) && d < kBackOffDistance) {
    root->transform().setPosition(p - step);
  }
}

void ZRPVPAI::onUpdate() { SetLinkPos(); }

void ZRPVPAI::SetLinkPos() {
  SceneObject* path = m_gChild.get();
  ZRAirObject* own = m_gActor.get();
  if (path == nullptr || own == nullptr || m_bStop) return;
  engine::Transform& t = own->transform();
  // At 60 frames a second the share is 0.5, so half of the remaining gap closes each frame. The
  // path's world position is used as the ship's local one, which fits as long as the ship's parent
  // adds no offset.
  t.setLocalPosition(Vec3::lerp(t.localPosition(), path->transform().position(), engine::Time::delta() * kFollowRate));
  if (ZRAirObject* target = m_gTarget.get()) own->SetYaw(ZRMath::GetLookYaw(own->GetPosition(), target->GetPosition()));
}

// Holds only the ship: IRun keeps shooting and shifting the root, and the ship catches up after
// kHoldTime.
void ZRPVPAI::StopMove() {
  m_bStop = true;
  callLater([this] { _DontStop(); }, kHoldTime, "_DontStop");
  engine::log::info("StopMove();");
}

void ZRPVPAI::_DontStop() { m_bStop = false; }

void ZRPVPAI::onTriggerEnter(engine::physics::Collider& other) {
  ZRAirObject* own = m_gActor.get();
  SceneObject* root = m_gParent.get();
  if (m_gTarget.get() == nullptr || own == nullptr || root == nullptr) return;
  // Contacts during a sidestep or hold are ignored, so neither tweens nor hold timers started here
  // overlap.
  if (other.object().tag() != "Hero" || m_bMoveflag || m_bStop) return;
  const ZRMissile* missile = other.object().getComponentInChildren<ZRMissile>(true);
  if (missile == nullptr) return;
  // The flight line is tested against the ship the pilot flies (rays do not see the trigger).
  if (!missile->IsDetect(&own->object())) {
    // The missile's line misses the ship, so it stays where it is instead of following the path.
    StopMove();
    return;
  }
  engine::log::info("충돌회피");
  // Set before the tween starts and cleared only when it completes, which gives DistMove the root
  // back.
  m_bMoveflag = true;
  m_fPosX = root->transform().localPosition().x;
  const float side = engine::globalRandom().range(0, 2) == 1 ? 1.0f : -1.0f;
  engine::Ref<ZRPVPAI> self(this);
  // Slides the root 10 to one side in its local x; the ship comes along through the path.
  engine::tween::moveLocalX(root->transform(), m_fPosX + side * kSideStep, kSideStepTime)->onComplete([self] {
    if (ZRPVPAI* pilot = self.get()) pilot->m_bMoveflag = false;
    engine::log::info("Detect Move End");
  });
  if (SceneObject* center = own->m_gCenterObject.get()) {
    // The lean lasts as long as the sidestep, 0.7 s, and levelling takes another 0.3 s, so
    // DistMove resumes while the ship is still rolling back.
    auto roll = engine::tween::sequence();
    roll->append(engine::tween::rotateLocal(center->transform(), {0.0f, 0.0f, side * kRollAngle}, kSideStepTime));
    roll->append(engine::tween::rotateLocal(center->transform(), Vec3::zero(), kRollBackTime));
    roll->target(*center);
  }
  engine::log::info("Detect Move Start");
}
