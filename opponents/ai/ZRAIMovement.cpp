// The movement nodes: idling near home and along idle paths, going home, chasing, giving up,
// dodging, vertical moves, turns and the movement state checks.
#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/random.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/path_tween.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/ai/ZRAIHelpers.hpp"
#include "world/object/ZRObject.hpp"

namespace {

using ZRVexalLib::ZRMath;

// The path object of one path idle: destroyed when the node ends or its routine is stopped, so
// no path is left running under the holder.
struct PathGuard {
  // Held as a Ref so that the destructor can ask whether the path still exists before destroying
  // it.
  engine::Ref<engine::SceneObject> m_gPath;
  PathGuard() = default;
  // Copying is deleted because two guards on one path would both try to destroy it.
  PathGuard(const PathGuard&) = delete;
  PathGuard& operator=(const PathGuard&) = delete;
  ~PathGuard() {
    if (engine::SceneObject* path = m_gPath.get()) engine::destroy(path);
  }
};

}  // namespace

engine::Routine ZRAIEntity::Func_Idle() {
  co_await engine::nextFrame();
  engine::Random& random = engine::globalRandom();
  const float n = static_cast<float>(random.range(10, 30));
  const engine::Vec3 home = m_gParent ? m_gParent->VStartPos() : engine::Vec3{};
  const engine::Vec3 p = GetPosition();
  // The distance includes height. A unit 70 units from home flies back to it, while one 60 units
  // away takes a random step from where it stands.
  if ((p - home).magnitude() > 64.0f) {
    m_vMove = home;
  } else {
    const engine::Vec3 r = random.insideUnitSphere();
    // The y of the drawn vector is dropped, so the goal keeps the present height and lies at most
    // n away. With n = 20 and r = (0.5, 0.7, -0.2) the offset is (10, 0, -4).
    m_vMove = p + engine::Vec3{r.x, 0, r.z} * n;
  }
  // MoveRunToEnd takes no argument, so m_vMove must hold the goal before this call.
  engine::Routine run = MoveRunToEnd();
  co_await run;
  m_bResult = true;
}

// A pass-through node: it never writes the result.
engine::Routine ZRAIEntity::Func_PathIdle() {
  co_await engine::nextFrame();
  PathGuard guard;
  // The count starts at zero and the names at one. With m_PathCount at 14 the node asks for
  // Idle_15, and the wrap below then stores 0, so the next idle asks for Idle_1.
  const std::string name = "Idle_" + std::to_string(m_PathCount + 1);
  ZRResourceManager* resources = ZRResourceManager::Instance();
  const float speed = engine::globalRandom().range(0.8f, 1.2f);
  if (resources != nullptr) guard.m_gPath = resources->GetPath(name, speed);
  // The count advances before the path is tested, so a path that could not be loaded is passed
  // over by the next idle instead of being asked for again.
  m_PathCount = (m_PathCount + 1) % 15;
  engine::SceneObject* path = guard.m_gPath.get();
  if (path == nullptr) co_return;
  // A tween with autoPlay set is left to start by itself; only the others are started by hand.
  if (auto* tween = path->getComponent<engine::tween::PathTween>(); tween != nullptr && !tween->autoPlay) tween->play();
  const float over = static_cast<float>(engine::globalRandom().range(20, 40));
  const engine::Vec3 start = path->transform().position();
  // This value is carried from pass to pass: PathIdle receives the last height and returns the
  // next, beginning with the ground under the start of the path.
  float height = zrai::GroundHeight(start.x, start.z);
  // The enemy is looked at once per pass, and each pass waits a second, so a new enemy can take
  // about that long to end the idle. Leaving the loop lets the guard destroy the path.
  while (m_gEnemy.get() == nullptr) {
    path = guard.m_gPath.get();
    // The path can go away during the wait, so it is fetched from the guard again before its
    // transform is read.
    if (path == nullptr) break;
    height = PathIdle(path->transform().position(), path->transform().euler().y, height, over);
    engine::Routine wait = WaitTimeFunc(1.0f);
    co_await wait;
  }
}

engine::Routine ZRAIEntity::Func_RotateIdle() {
  co_await engine::nextFrame();
  if (m_gParent) m_gParent->RotateWeaponIdle();
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_FarHome_YES() {
  co_await engine::nextFrame();
  // Without a unit, home falls back to the origin.
  const engine::Vec3 home = m_gParent ? m_gParent->VStartPos() : engine::Vec3{};
  m_bResult = (GetPosition() - home).magnitude() > 255.0f;
}

engine::Routine ZRAIEntity::Func_GoHome() {
  co_await engine::nextFrame();
  // Without a unit m_vMove keeps its earlier value, and the run is started all the same.
  if (m_gParent) m_vMove = m_gParent->VStartPos();
  engine::Routine run = MoveRunToEnd();
  co_await run;
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_Overlap() {
  co_await engine::nextFrame();
  bool overlap = false;
  if (ZRObject* unit = m_gParent.get()) {
    const engine::Vec3 p = GetPosition();
    for (engine::SceneObject* o : engine::Scene::findAllWithTag(unit->object().tag())) {
      const ZRObject* other = o->getComponent<ZRObject>();
      // The unit carries the tag being searched for, so it must be skipped, or it would find
      // itself at distance 0 and report an overlap.
      if (other == nullptr || other == unit) continue;
      if ((other->GetPosition() - p).magnitude() < 3.0f) {
        overlap = true;
        break;
      }
    }
  }
  m_bResult = overlap;
}

engine::Routine ZRAIEntity::Func_Move_Random() {
  co_await engine::nextFrame();
  engine::Routine dodge = AvoidMoveRun();
  co_await dodge;
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_Move_YES() {
  co_await engine::nextFrame();
  m_bResult = m_bMoved;
}

engine::Routine ZRAIEntity::Func_Move_NO() {
  co_await engine::nextFrame();
  m_bResult = !m_bMoved;
}

engine::Routine ZRAIEntity::Func_Stop_Move() {
  co_await engine::nextFrame();
  // Cleared by hand because a stopped routine runs no further code that could do it. The name in
  // the next call must match the one MoveRunToEnd passes to startRoutine.
  m_bMoved = false;
  stopRoutine("MoveRun");
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_DONTMOVE_YES() {
  co_await engine::nextFrame();
  // Without a unit this is false and Func_DONTMOVE_NO is true, so the two nodes stay exact
  // opposites.
  m_bResult = m_gParent && m_gParent->IsDrone();
}

engine::Routine ZRAIEntity::Func_DONTMOVE_NO() {
  co_await engine::nextFrame();
  m_bResult = !(m_gParent && m_gParent->IsDrone());
}

engine::Routine ZRAIEntity::Func_Move_Enemy() {
  co_await engine::nextFrame();
  const engine::Vec3 p = GetPosition();
  const float l = (m_vTarget - p).magnitude();
  // Ends the whole part of 0.7 x range away from the target. With range 32 that is 22: from 50
  // units away the unit advances 28. From 10 units away the factor is -12, so it backs off until
  // it is 22 away.
  m_vMove = p + (m_vTarget - p).normalized() * (l - zrai::WholePart(m_Range * 0.7f));
  engine::Routine run = MoveRunToEnd();
  co_await run;
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_Enemy_HeightRun() {
  co_await engine::nextFrame();
  // A unit with no speed fails here, before HeightRun is started.
  if (m_Speed == 0) {
    m_bResult = false;
    co_return;
  }
  engine::Routine run = HeightRun();
  co_await run;
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_Move_Center() {
  co_await engine::nextFrame();
  const engine::Vec3 p = GetPosition();
  // A fixed step of 5 units toward m_vCenter, whatever the distance to it.
  m_vMove = p + (m_vCenter - p).normalized() * 5.0f;
  engine::Routine run = MoveRunToEnd();
  co_await run;
  m_bResult = true;
}

// While an enemy is set the flight still heads for the enemy's stand-off point.
engine::Routine ZRAIEntity::Func_Giveup() {
  co_await engine::nextFrame();
  const engine::Vec3 p = GetPosition();
  // The direction is the reverse of the chase: away from m_vTarget, 255 units from where the unit
  // stands now. A unit at x = 10 with its target at x = 0 gets x = 265.
  m_vMove = p + (p - m_vTarget).normalized() * 255.0f;
  engine::Routine run = MoveRunToEnd();
  co_await run;
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_LOOK_TARGET() {
  m_bResult = true;
  if (ZRObject* enemy = m_gEnemy.get(); enemy != nullptr && m_gParent) {
    // The half-second turn is started but not awaited, so the node ends after one frame while the
    // tween is still running.
    engine::tween::lookAt(m_gParent->transform(), enemy->GetPosition(), 0.5f);
  }
  co_await engine::nextFrame();
}

engine::Routine ZRAIEntity::Func_LOOKAT_TARGET() {
  m_bResult = true;
  if (ZRObject* unit = m_gParent.get()) {
    const ZRObject* enemy = m_gEnemy.get();
    // Without an enemy the unit faces its movement goal. The yaw is set at once, unlike the
    // gradual turn of Func_LOOK_TARGET.
    const engine::Vec3 to = enemy != nullptr ? enemy->GetPosition() : m_vMove;
    unit->SetYaw(ZRMath::GetLookYaw(unit->GetPosition(), to));
  }
  co_await engine::nextFrame();
}

// Placed directly: no datagram, m_vPos unchanged.
engine::Routine ZRAIEntity::Func_UP_MOVE() {
  co_await engine::nextFrame();
  const engine::Vec3 start = m_gParent ? m_gParent->GetPosition() : engine::Vec3{};
  double climbed = 0;
  while (true) {
    climbed += 10.0 * static_cast<double>(engine::Time::delta());
    // The test comes before the placing, so the climb ends just under 4 units. With frames of 0.1
    // s the unit is placed 1, 2 and 3 units up, and the fourth pass leaves the loop.
    if (climbed >= 4.0) break;
    // Each position is worked out from the start point, so x and z stay pinned and any other
    // change to the position during the climb is overwritten.
    if (m_gParent) m_gParent->SetPos({start.x, start.y + static_cast<float>(climbed), start.z});
    co_await engine::nextFrame();
  }
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_TARGET_ROTATE() {
  co_await engine::nextFrame();
  if (m_gParent) m_gParent->TurntoEnmey(m_vTarget, nullptr);
  // The result is already set during the half second that gives the turn time to play.
  m_bResult = true;
  engine::Routine wait = WaitTimeFunc(0.5f);
  co_await wait;
}

// The test reads the height set in the previous frame, so the unit may end up to one step below
// the target height.
engine::Routine ZRAIEntity::Func_DOWN_MOVE() {
  co_await engine::nextFrame();
  const engine::Vec3 start = m_gParent ? m_gParent->GetPosition() : engine::Vec3{};
  float current = start.y;
  double descended = 0;
  while (true) {
    descended += 10.0 * static_cast<double>(engine::Time::delta());
    // A unit already at or below the target height leaves on the first pass without being placed.
    // Starting at 20 with a target of 17.5 and steps of 1, it is set to 19, 18 and 17, then stops.
    if (m_vTarget.y >= current) break;
    current = start.y - static_cast<float>(descended);
    if (m_gParent) m_gParent->SetPos({start.x, current, start.z});
    co_await engine::nextFrame();
  }
  m_bResult = true;
}

// The drawn point is clamped into [-100, 100] on x and z, and the flight ignores the enemy.
engine::Routine ZRAIEntity::Func_RandomMove() {
  m_bResult = true;
  engine::Random& random = engine::globalRandom();
  const engine::Vec3 r = random.insideUnitSphere();
  const float n = static_cast<float>(random.range(8, 24));
  const engine::Vec3 start = GetPosition();
  engine::Vec3 to = start + engine::Vec3{r.x, 0, r.z} * n;
  to.y = zrai::GroundHeight(to.x, to.z) + 20.0f;
  to.x = std::clamp(to.x, -100.0f, 100.0f);
  to.z = std::clamp(to.z, -100.0f, 100.0f);
  m_vMove = to;
  // Distance and direction are measured to the clamped point, so the flight ends at the point
  // stored in m_vMove.
  const float dist = (to - start).magnitude();
  const engine::Vec3 d = (to - start).normalized();
  if (m_gParent) m_gParent->TurntoEnmey(to, nullptr);
  // Raised for the length of the flight, which is what Func_Move_YES and Func_Move_NO read. Both
  // ways out below have to lower it again.
  m_bMoved = true;
  if (dist <= 0) {
    m_bMoved = false;
    co_return;
  }
  float flown = 0;
  while (d != engine::Vec3{} && m_gParent) {
    flown += engine::Time::delta() * m_Speed;
    // Leaving before the send keeps the unit from passing the goal; the last point sent lies up to
    // one frame's travel short of it.
    if (flown >= dist) break;
    SendMove(start + d * flown, ZRMath::GetLookYaw(GetPosition(), m_vMove));
    co_await engine::nextFrame();
  }
  m_bMoved = false;
}

// MoveObject runs at least once, and each true answer costs one frame before the next call. The
// result is set at the start, so it is true however the movement ends.
engine::Routine ZRAIEntity::Func_Move() {
  m_bResult = true;
  while (MoveObject()) co_await engine::nextFrame();
}
