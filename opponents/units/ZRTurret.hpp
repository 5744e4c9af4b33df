#pragma once
// ZRTurret: a map turret of the computer. It stays where the map puts it, settles on the
// terrain and sweeps its whole object while idle. A component owned by its scene object. Main
// thread only.

#include "engine/routine/routine.hpp"
#include "opponents/units/ZRAIObject.hpp"

class ZRTurret : public ZRAIObject {
 public:
  void SetObjectType() override { m_ObjectType = ZREnum::ZROBJECTTYPE::TURRET; }
  // The unit's create, the tag "AI" on the object and its children, pilot kind TURRET.
  void Create(int nID) override;
  // Starts one sweep of the turret (RotateIdleRun); the pause after a shot does not hold it.
  void RotateWeaponIdle() override;
  // No information bar.
  void MakeProgressBar() override {}

  // About 3.6 s: a random rate r of 0.5 to 1.5, turning +r, -r or, half of the time, not at all;
  // each frame the yaw grows by frame time x 50 x direction degrees.
  engine::Routine RotateIdleRun();
};
