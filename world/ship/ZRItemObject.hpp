#pragma once
// ZRItemObject: the part component on a ship's weapon, booster, core-engine or battery cell. The
// ship adds it to the part object it makes for the cell (ZRAirObject::ItemObjectAttach) with the
// cell's item and key; a weapon part fires missiles from its muzzle, the child "dummy", and turns:
// a timed turn toward a point and, for computer units, an idle sweep. Owned by its part object,
// which the ship destroys and remakes whenever its cells change; its turns and sweeps are
// routines of the part and end with it. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "foundation/framework/ZRStruct.hpp"

namespace engine {
class SceneObject;
}
class ZRObject;

class ZRItemObject : public engine::Component {
 public:
  using CallBackFunction = std::function<void()>;

  // What a part asks of the projectiles, which live above the parts. An empty entry stands for
  // absent projectiles: the shot is skipped.
  struct Services {
    // Launches the pooled missile object: ZRMissile::Begin(bDetected, shooter, muzzle, vTarget,
    // tag, speed, block count, damage), then its homing target gTarget (may be null). Installed
    // by ZRMissile.
    ZRSlot<void(engine::SceneObject& missile, bool bDetected, ZRObject* kShooter, engine::SceneObject& muzzle,
                const engine::Vec3& vTarget, const std::string& szTag, float fSpeed, int nBlockCount, int nDamage,
                engine::SceneObject* gTarget),
           "ZRItemObject::LaunchMissile", "ZRMissile">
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

  // Virtual operations, in slot order.
  // Starts TurnFucntion(vTarget, fuc); fuc (may be empty) runs when the turn ends. A running
  // turn is not cancelled: both then act on the part.
  virtual void TurntoEnmey(const engine::Vec3& vTarget, CallBackFunction fuc);

  // One missile from the pool m_szMissile, alive for ZRGlobal::g_fShootTime, toward the world
  // point vPos with gTarget (may be null) as its homing target, fired by the nearest world
  // object at or above the part. No shot without a muzzle, a pooled missile or a shooter.
  void Shoot(ZRObject* kObject, bool bDeteted, const engine::Vec3& vPos, engine::SceneObject* gTarget);
  // The bomb szMissile toward vPos with that tag and block count, damage 1, no homing target.
  // No shot without a muzzle or a pooled missile; the shooter may be missing.
  void BombShoot(const std::string& sztag, const engine::Vec3& vPos, int nBlockcount, const std::string& szMissile);
  // The build bomb "BuildBomb" toward vPos: tag "BuildBomb", 1 block, damage 1.
  void BuildShoot(const engine::Vec3& vPos);
  // The part's world Euler angles := vRot.
  void Rotate(const engine::Vec3& vRot);
  // Stops every turn and sweep of the part, then starts one idle sweep.
  void RotateWeaponIdle();

  // The idle sweep of this part (IdleSweep on the part's own object).
  engine::Routine RotateIdleRun();
  // Turns the part's yaw toward the bearing of vTarget (seen from the part, in the horizontal
  // plane) at 100 degrees per second the short way, stopping within one frame's step short of
  // it; then fuc (may be empty). Facing the bearing already, fuc runs in the first step.
  engine::Routine TurnFucntion(engine::Vec3 vTarget, CallBackFunction fuc);

  // The idle sweep, shared with the turrets, which sweep their whole object: a random choice
  // (engine generator) of a turn rate of 0.5 to 1.5 either way, or half of the time none; then
  // each frame the world yaw of gTarget grows by frame time x 50 x rate degrees and a progress
  // count by frame time x 50; the frame after the count first exceeds 180 it ends. A sweep thus
  // lasts about 3.6 s and turns 90 to 270 degrees, or not at all. Ends early when gTarget goes.
  static engine::Routine IdleSweep(engine::Ref<engine::SceneObject> gTarget);

 private:
  // The muzzle, looked up the first time it is needed; null when the part has none.
  engine::SceneObject* Muzzle();
  void Launch(engine::SceneObject& missile, bool bDetected, ZRObject* kShooter, const engine::Vec3& vPos,
              const std::string& szTag, int nBlockCount, int nDamage, engine::SceneObject* gTarget);
  // A missile of that pool alive for ZRGlobal::g_fShootTime; null without pools or template.
  static engine::SceneObject* TakeMissile(const std::string& szName);
};
