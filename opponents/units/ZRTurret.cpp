/*
 * Fits the common unit out as a turret and swings its whole object through the weapon part's
 * IdleSweep.
 */
#include "opponents/units/ZRTurret.hpp"

#include "engine/scene/scene_object.hpp"

void ZRTurret::Create(int nID) {
  ZRAIObject::Create(nID);
  SetTag("AI");
  UserType(ZREnum::USERTYPE::TURRET);
}

void ZRTurret::RotateWeaponIdle() { startRoutine(RotateIdleRun(), "RotateIdleRun"); }

engine::Routine ZRTurret::RotateIdleRun() { return ZRItemObject::IdleSweep(engine::Ref<engine::SceneObject>(&object())); }
