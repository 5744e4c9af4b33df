#pragma once
// ZRPVPAI: the computer pilot of a duel opponent. A component on a scene object of its own (the
// root, made from the pilot template with its trigger collider). It picks a difficulty from the
// two ships' strength and a random level, takes cool-down, speed and range from the PvP table,
// plays a random duel path under the root and drags the opponent ship along it, keeps its
// distance to the player's ship, fires when in reach and sidesteps the player's missiles that
// are on course to hit the ship. It does not run a behaviour script. When either ship is gone or
// has no hit points it destroys its own object, and the path with it. Main thread only.

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace engine {
class SceneObject;
namespace physics {
class Collider;
}
}  // namespace engine

class ZRPVPAI : public engine::Component {
 public:
  // Fields, in declared order (Begin overwrites the defaults).
  engine::Ref<engine::SceneObject> m_gParent;  // the root that distance keeping and sidesteps move
  engine::Ref<engine::SceneObject> m_gChild;   // the path object played, a child of the root
  engine::Ref<ZRAirObject> m_gTarget;          // the player's ship
  engine::Ref<ZRAirObject> m_gActor;           // the opponent ship flown
  float m_fSpeed = 10.0f;      // speed of the distance keeping
  float m_fSpeedRate = 0.1f;   // the table row's values
  float m_fCooltime = 0.5f;
  float m_fRange = 32.0f;
  std::int32_t m_nDiff = 0;    // 0..4
  std::int32_t m_nLevel = 0;   // 1..9
  bool m_bMoveflag = false;    // a sidestep is under way
  float m_fPosX = 0.0f;        // the root's local x when the sidestep began
  bool m_bStop = false;        // the ship is held still

  // The root, the ships, difficulty, level, the table row, the path; then the routine IRun.
  void Begin(const engine::Vec3& vStartPos, ZRAirObject* gTarget, ZRAirObject* gActor);
  // Moves the root.
  void SetPos(const engine::Vec3& vPos);

  // Every 0.1 s: the end check, the shot behind the cool-down, the distance keeping.
  engine::Routine IRun();
  // The own ship fires at the target when no farther than twice the range.
  void Shoot();
  // Towards the target from the range on; away below 20 at difficulty 3 or 4.
  void DistMove();
  // The own ship moves from its position toward the path point by clamp01(frame time x 30)
  // and faces the target; nothing while held.
  void SetLinkPos();
  // Holds the ship for 1 s.
  void StopMove();
  void _DontStop();
  // Target strength over own strength (3 x damage + whole HP): 0 up to 0.5, 1 up to 0.9, 2 up
  // to 1.1, 3 up to 1.5, else 4; an own strength of 0 gives 4.
  std::int32_t GetDiff();
  // A random level 1..9.
  std::int32_t GetLevel();
  // A random duel path "PVP_0".."PVP_8" under the root at local zero, played; null when missing.
  engine::SceneObject* GetPath();

  void onUpdate() override;
  // The sidestep test for a "Hero" collider with a missile on it.
  void onTriggerEnter(engine::physics::Collider& other) override;
};
