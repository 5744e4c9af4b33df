// The station and resource nodes: station presence and ownership, building a station at a free
// build spot, flying to a resource cell, minerals and the player's ship's state. Six of them are
// pass-through nodes that only take a frame.
#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/ai/ZRAIHelpers.hpp"
#include "world/object/ZRObject.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/stage/ZRMineral.hpp"
#include "world/structures/ZRUserBuildManager.hpp"

namespace {

// Answers questions about stations, minerals and the player's ship, and carries out two actions:
// launching a station at a free spot and flying to a resource cell. The mineral and station
// questions take a frame and then look at the world, while the ship questions read it at once and
// pass the answer to Instant. A missing map, manager or ship counts as "not there", so the negated
// nodes answer true in that case.
bool HasMineral() {
  const ZRFaceMap* map = ZRMapManager::SelectMap();
  return map != nullptr && map->object().getComponentInChildren<ZRMineral>() != nullptr;
}

bool HasStage() {
  const ZRUserBuildManager* builds = ZRUserBuildManager::Instance();
  return builds != nullptr && builds->IsHaveStage();
}

}  // namespace

// The six nodes here leave m_bResult untouched, so the answer of the node before them carries
// through.
engine::Routine ZRAIEntity::Func_FULL_INVEN() { return PassFrame(); }
engine::Routine ZRAIEntity::Func_STAGE_OVER() { return PassFrame(); }
engine::Routine ZRAIEntity::Func_TARGET_RES() { return PassFrame(); }
engine::Routine ZRAIEntity::Func_WORK_RES() { return PassFrame(); }
engine::Routine ZRAIEntity::Func_BUILD_Turret() { return PassFrame(); }
engine::Routine ZRAIEntity::Func_HERO_REPAIR() { return PassFrame(); }

engine::Routine ZRAIEntity::Func_GoStage() {
  co_await engine::nextFrame();
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_STAGE_DONT_OVER() {
  co_await engine::nextFrame();
  // A fixed answer that depends on no station; the two battery nodes below give the same false.
  m_bResult = false;
}

engine::Routine ZRAIEntity::Func_TARGET_BATTERY() {
  co_await engine::nextFrame();
  m_bResult = false;
}

engine::Routine ZRAIEntity::Func_BATTERY_MOVE() {
  co_await engine::nextFrame();
  m_bResult = false;
}

engine::Routine ZRAIEntity::Func_SAVE_RES() {
  co_await engine::nextFrame();
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_HAVE_RES() {
  co_await engine::nextFrame();
  m_bResult = HasMineral();
}

engine::Routine ZRAIEntity::Func_DONTHAVE_RES() {
  co_await engine::nextFrame();
  m_bResult = !HasMineral();
}

engine::Routine ZRAIEntity::Func_DONT_STAGE() {
  co_await engine::nextFrame();
  m_bResult = !HasStage();
}

engine::Routine ZRAIEntity::Func_HAVE_STAGE() {
  co_await engine::nextFrame();
  m_bResult = HasStage();
}

engine::Routine ZRAIEntity::Func_MY_HAVE_STAGE() {
  co_await engine::nextFrame();
  const ZRUserBuildManager* builds = ZRUserBuildManager::Instance();
  // Asks about a station under this unit's own id, where Func_HAVE_STAGE accepts one of any owner.
  m_bResult = builds != nullptr && builds->IsHaveStage(GetID());
}

// The nearest free build spot; of two at the same distance the first listed stays.
engine::Routine ZRAIEntity::Func_BUILD_STAGE() {
  co_await engine::nextFrame();
  // Doubles as the found flag of the search, so it must be false before the loop starts.
  m_bResult = false;
  const ZRUserBuildManager* builds = ZRUserBuildManager::Instance();
  const engine::Vec3 p = GetPosition();
  float best = 1000000.0f;
  engine::Vec3 spot;
  for (engine::SceneObject* o : engine::Scene::findAllWithTag("NPCDUMMY")) {
    const engine::Vec3 at = o->transform().position();
    // Without a build manager nothing can be ruled out, and each tagged spot counts as free.
    if (builds != nullptr && builds->IsNearBuild(at)) continue;
    const float d = (at - p).magnitude();
    if (d < best) {
      best = d;
      spot = at;
      m_bResult = true;
    }
  }
  // Until a spot has been found, the variable holds no usable position, so the launch must not be
  // reached.
  if (!m_bResult) co_return;
  // Only a ZRAirObject can launch the build. For another kind of unit the cast gives null and
  // nothing is launched, while m_bResult stays true for the spot that was found.
  if (auto* air = dynamic_cast<ZRAirObject*>(m_gParent.get())) air->ShootUserBuild(spot, ZREnum::UNITTYPE::STAGE);
}

// This node and the next give fixed answers, true and false, without looking at a station.
engine::Routine ZRAIEntity::Func_STAGE_DIE() { return Instant(true); }
engine::Routine ZRAIEntity::Func_STAGE_NOT_DIE() { return Instant(false); }

engine::Routine ZRAIEntity::Func_HERO_REST() {
  const ZRHero* hero = ZRHero::Instance();
  // The hero is read before the routine starts, so no raw pointer is kept across the frame. Only
  // an m_nRest of exactly 1 counts as resting.
  return Instant(hero != nullptr && hero->m_nRest == 1);
}

engine::Routine ZRAIEntity::Func_HERO_DIE() {
  const ZRHero* hero = ZRHero::Instance();
  return Instant(hero != nullptr && hero->m_bDieFlag);
}

engine::Routine ZRAIEntity::Func_HERO_NOT_DIE() {
  const ZRHero* hero = ZRHero::Instance();
  // Without a hero the answer is true, the opposite of Func_HERO_DIE in the same state.
  return Instant(!(hero != nullptr && hero->m_bDieFlag));
}

// Flies straight at the jittered cell and stops the whole part of 0.35 x range short of it,
// less 0.4; placed directly (no datagram, m_vPos unchanged).
engine::Routine ZRAIEntity::Func_RES_MOVE() {
  engine::Random& random = engine::globalRandom();
  // Two separate draws are used, one for each axis, so the offsets are independent and each stays
  // within 2 units. Draws of 0.5 and -0.25 move the target by 1 on x and -0.5 on z.
  const float jx = random.insideUnitCircle().x;
  const float jz = random.insideUnitCircle().y;
  m_vTarget = m_vTargetBlockPos + engine::Vec3{2.0f * jx, 0, 2.0f * jz};
  const engine::Vec3 start = GetPosition();
  const engine::Vec3 d = (m_vTarget - start).normalized();
  // With range 32 the share is 11.2, cut to 11. From 50 units away dist is 39, and the flight ends
  // once 38.6 units are flown.
  const float dist = (m_vTarget - start).magnitude() - zrai::WholePart(m_Range * 0.35f);
  // A unit already that close stays where it is and leaves m_bResult unwritten, though m_vTarget
  // has been moved to the jittered point.
  if (dist <= 0) co_return;
  engine::Routine turn = TurnFucntion(m_vTarget, nullptr);
  // The turn is finished before the flight begins; start and direction were fixed before it.
  co_await turn;
  float flown = 0;
  while (true) {
    // A unit that is gone ends the loop, and the node still reports true.
    if (d == engine::Vec3{} || !m_gParent) break;
    flown += engine::Time::delta() * m_Speed;
    m_gParent->SetPos(start + d * flown);
    // Tested after the placing, so the last step can carry the unit a little past the limit.
    if (flown >= dist - 0.4f) break;
    co_await engine::nextFrame();
  }
  m_bResult = true;
}
