/*
 * Sets a turret's radius and type, and restarts the idle sweep by routine name so that repeated
 * calls do not pile up sweeps.
 */
#include "world/structures/ZRTurretBuild.hpp"

#include "engine/scene/scene_object.hpp"
#include "world/ship/ZRItemObject.hpp"

void ZRTurretBuild::Create(int nID) {
  MAXRIDIUS = 32;
  m_UnitType = ZREnum::UNITTYPE::TURRET;
  ZRUserBuild::Create(nID);
}

void ZRTurretBuild::RotateWeaponIdle() {
  stopRoutine("RotateIdleRun");
  startRoutine(ZRItemObject::IdleSweep(engine::Ref<engine::SceneObject>(&object())), "RotateIdleRun");
}
