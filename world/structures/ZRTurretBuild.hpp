#pragma once
// ZRTurretBuild: a player's turret. Its behaviour script turns it with the weapon parts' idle
// sweep while it has nothing to shoot. A component owned by its scene object; main thread only.

#include "foundation/storage/ZRJSon.hpp"
#include "world/structures/ZRUserBuild.hpp"

class ZRTurretBuild : public ZRUserBuild {
 public:
  void SetObjectType() override { m_ObjectType = ZREnum::ZROBJECTTYPE::TURRETBUILD; }
  // Radius 32, type TURRET, the structure's create step.
  void Create(int nID) override;
  void FixCenter() override { ZRObject::FixCenter(); }
  // Starts the idle sweep on the turret's own object (a running one starts over).
  void RotateWeaponIdle() override;
  void MakeProgressBar() override {}
  void SendRes() override {}
  void ReceiveCoin(const engine::Json& /*jData*/) {}
};
