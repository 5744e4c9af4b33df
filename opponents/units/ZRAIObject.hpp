#pragma once
// ZRAIObject: the base of the computer's block-built units (drones, map turrets, stations). It
// puts the unit on the computer's team, gives its weapons and hit points the mob stats of its
// level, attaches its behaviour script, turns the unit before it shoots, sweeps its weapons
// while idle, settles ground units on the terrain and shakes the body when hit.
//
// A component owned by its scene object; its routines, delayed calls and tweens end with it.
// Main thread only.

#include <string>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace engine {
class SceneObject;
}

class ZRAIObject : public ZRAirObject {
 public:
  // Fields, in declared order.
  bool m_bIdleStop = false;  // the idle weapon sweep is paused
  engine::Ref<ZRObject> m_gTarget;  // the object of the pending turn-and-shoot
  engine::Vec3 m_vTarget;  // the point of the pending turn-and-shoot
  bool m_bDetected = false;  // handed on with the pending shot

  // The block object's create, then the computer's team 1.
  void Create(int nID) override;
  // The ship's own values, then SettingPower and AiAttach on the unit's own object.
  void CalPower() override;
  // Nothing for no target, a resting target or a dying unit. Otherwise stores the shot, pauses
  // the idle sweep (StartIdle 5 s later) and turns towards the target over 2 s; the turn's end
  // fires the weapons at the stored target.
  void AIShoot(bool bDetected, ZRObject* kTarget) override;
  // The same at a point; nothing while dying.
  void AIShootPos(bool bDetected, const engine::Vec3& vPos) override;
  // Each weapon part's idle sweep, unless the sweep is paused.
  void RotateWeaponIdle() override;
  // A random child of a non-empty item body; with a childless one the "HitDummy" child, else
  // the unit; without an item body the ship's aim point.
  engine::Vec3 GetHitPos() override;
  // A 0.3-s shake of the body's rotation; none while one runs. A unit without a body stays
  // marked and never shakes.
  void HitReAction() override;

  // Virtual operations of the unit, after the ship's.
  // Mob damage, missile and speed on every weapon part and the mob HP as maximum, by level.
  virtual void SettingPower();
  // The interpreter (added when missing) with the turret script: cool-down 1, range 80, first
  // attack, PASSIVE. Turret and fighting pilots then settle on the terrain.
  virtual void AiAttach(engine::SceneObject* gObject);

  void StartIdle() { m_bIdleStop = false; }
  // The terrain height a footprint of that size at that position rests on (whole cells): the
  // mean of the columns that reach at least the mean height of the non-empty ones; 0 without a
  // loaded face or without a non-empty column.
  static int GetAreaHeight(const engine::Vec3& vSize, const engine::Vec3& vPos);
  // Every second while active: the unit's height := GetAreaHeight of its size and position.
  engine::Routine ICheckHeight();

 protected:
  void _Shoot();
  void _ShootPos();
  // Starts ICheckHeight under its name (a running one is replaced).
  void StartCheckHeight();
};
