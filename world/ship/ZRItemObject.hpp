#pragma once
// ZRItemObject: the part component on a ship's weapon, booster, core-engine or battery cell. The
// ship adds it to the part object it makes for the cell (ZRAirObject::ItemObjectAttach) with the
// cell's item and key; a weapon part fires missiles from its muzzle, the child "dummy". Owned by
// its part object, which the ship destroys and remakes whenever its cells change. Main thread
// only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRStruct.hpp"

namespace engine {
class SceneObject;
}
class ZRObject;

class ZRItemObject : public engine::Component {
 public:
  // What a part asks of the projectiles, which live above the parts. An empty entry stands for
  // absent projectiles: the shot is skipped.
  struct Services {
    // Launches the pooled missile object: ZRMissile::Begin(bDetected, shooter, muzzle, vTarget,
    // tag, speed, block count, damage), then its homing target gTarget (may be null). Installed
    // by ZRMissile.
    std::function<void(engine::SceneObject& missile, bool bDetected, ZRObject* kShooter, engine::SceneObject& muzzle,
                       const engine::Vec3& vTarget, const std::string& szTag, float fSpeed, int nBlockCount,
                       int nDamage, engine::SceneObject* gTarget)>
        LaunchMissile;
  };
  static inline Services g_kServices;

  // Fields, in declared order.
  std::int32_t m_nSlot = 0;  // 1-based weapon slot on the player's ship
  std::int32_t m_ID = 0;     // the cell's item id
  std::int32_t m_nPosNumber = 0;  // the cell's key in the ship's block map
  ZRStruct::GITEMDATA m_kItem;  // the item's record; "weapon" parts fire
  engine::Ref<engine::SceneObject> m_gDummy;  // the muzzle, found once
  float m_fSpeed = 0.0f;
  std::int32_t m_nBlockCount = 0;  // terrain blocks one hit removes
  std::int32_t m_nDamage = 0;
  std::string m_szMissile;  // missile pool; "weapon_3" when empty at the first shot
  bool m_bAIflag = false;   // a part of a computer unit
  std::int32_t m_nWeaponType = 0;  // fires only while the ship's selected type equals it

  // A weapon part finds its muzzle.
  void onStart() override;

  // One missile from the pool m_szMissile, alive for ZRGlobal::g_fShootTime, toward the world
  // point vPos with gTarget (may be null) as its homing target, fired by the nearest world
  // object at or above the part. No shot without a muzzle, a pooled missile or a shooter.
  void Shoot(ZRObject* kObject, bool bDeteted, const engine::Vec3& vPos, engine::SceneObject* gTarget);
  // The build bomb "BuildBomb" toward vPos: tag "BuildBomb", 1 block, damage 1.
  void BuildShoot(const engine::Vec3& vPos);

 private:
  // The muzzle, looked up the first time it is needed; null when the part has none.
  engine::SceneObject* Muzzle();
  void Launch(engine::SceneObject& missile, bool bDetected, ZRObject* kShooter, const engine::Vec3& vPos,
              const std::string& szTag, int nBlockCount, int nDamage, engine::SceneObject* gTarget);
};
