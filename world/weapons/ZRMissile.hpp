#pragma once
// ZRMissile: the component on every projectile template (shells, rockets, bombs, beams). A
// weapon part takes a projectile object from the pools and launches it toward an aim point with
// Begin; it then flies by its motion type, and the first contact decides from the tags of the
// two parties whether it damages a block object (its Hit), blasts terrain, vanishes or flies
// on. Contacts come from a ray cast along each frame's step (so a fast shot cannot pass through
// a thin wall or a single cell between two frames) and from the trigger contacts of a collider
// the template may carry.
//
// A component owned by its pooled object; the pool reuses the object, and everything a launch
// depends on is reset by Begin. The shooter and the homing target are Refs: either may be
// destroyed in flight. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRSlot.hpp"

namespace engine {
class SceneObject;
namespace physics {
class Collider;
}
}  // namespace engine
class ZRBuildObject;
class ZRObject;

class ZRMissile : public engine::Component {
 public:
  // Motion types: straight and speeding up; easing toward the aim point; a beam; homing.
  enum class MTYPE : std::int32_t { NORMAL = 0, FOLLOW = 1, LINE = 2, YUDO = 3 };

  // What projectiles ask of subsystems that are not built into the world. Each owner installs
  // its entry; an empty entry stands for an absent service.
  struct Services {
    // A stage clock or a duel runs (GamePlay::m_bGamePlay); empty counts as none. Installed by
    // GamePlay (shell).
    ZRSlot<bool(), "ZRMissile::IsGamePlay", "GamePlay"> IsGamePlay;
    // The developer switch DebugTest::g_bTest4: projectiles hit nothing while it is off; empty
    // counts as on. Installed by the tools' registration (tools/register_types.cpp), which only
    // the tools program (app/zrtools) runs; empty in the game.
    ZRSlot<bool(), "ZRMissile::IsHitOn", "DebugTest"> IsHitOn;
    // The toast at anchored height fHeight for fTime seconds. Installed by NoticeMessage (ui).
    ZRSlot<void(float fHeight, const std::string& szMessage, float fTime), "ZRMissile::ShowNotice", "NoticeMessage">
        ShowNotice;
  };
  static inline Services g_kServices;

  // Ray masks: Detect 10, BlockMap 11, Hero 12.
  static constexpr std::uint32_t kDetectMask = 1024;
  static constexpr std::uint32_t kBlockMapMask = 2048;
  static constexpr std::uint32_t kHeroMask = 4096;

  // Fields, in declared order (the template sets those without a note).
  MTYPE m_mType = MTYPE::NORMAL;
  engine::Ref<engine::SceneObject> Visible;  // the visible part; the own object when unset at launch
  std::string m_szlaser;  // beam template; non-empty makes the projectile a beam
  engine::Ref<ZRObject> m_gShooter;  // set at launch
  float m_fSpeed = 1.0f;  // base speed
  std::int32_t m_nCount = 1;   // terrain blocks per hit
  std::int32_t m_nDamage = 0;  // damage per hit
  float m_fPower = 1000.0f;    // blast power handed to the target's Hit
  float m_fRadius = 10.0f;     // blast radius handed to the target's Hit
  float m_fUpPower = 100.0f;   // upward blast power handed to the target's Hit
  std::string m_szHitEffect;    // particle at a hit
  std::string m_szStartEffect;  // particle at the muzzle
  std::string m_szStartSound;   // launch sound
  std::string m_szBombSound;    // impact sound of object hits and of team and computer terrain hits
  engine::Vec3 m_vTarget;  // aim point; set at launch
  engine::Ref<engine::SceneObject> m_gTargetObject;  // homing target
  engine::Ref<engine::SceneObject> m_gLaser;  // the beam object from the beam pool
  bool m_bDetected = false;  // has hit; later contacts are ignored
  engine::Vec3 m_vDir;    // unit flight direction; set at launch
  engine::Vec3 m_vStart;  // launch point (muzzle position); set at launch
  float m_fSpeedDelta = 0.0f;  // speed ramp parameter, 0 at launch
  // Misses counted during the beginner period (for the whole run).
  static inline std::int32_t m_misscount = 0;

  // A non-empty beam template makes the projectile a beam.
  void onWake() override;
  // The flight step, then the contacts along it.
  void onUpdate() override;
  void onTriggerEnter(engine::physics::Collider& other) override;

  // Launch from the muzzle tDummy toward vTarget, with the tag sztag on the object and its
  // descendants. The motion type is the template's again, and a homing end still pending from
  // an earlier flight is cancelled. Nothing while play is paused. bDetected is not used.
  void Begin(bool bDetected, ZRObject* gShooter, engine::SceneObject& tDummy, const engine::Vec3& vTarget,
             const std::string& sztag, float fspeed, int nblockcount, int ndamage);
  // Homes on gTarget for 3 s when it is given and homing is allowed (the profile's tutorial
  // flag or the player ship's homing switch); null keeps the motion type.
  void SetYudotan(engine::SceneObject* gTarget);
  // The end of homing: motion NORMAL, no homing target.
  void _CancelYudo();
  // Whether the ray from the launch point along the flight direction (unlimited, every hit)
  // meets a collider of gObject or of its descendants.
  bool IsDetect(const engine::SceneObject* gObject) const;
  // The hit rules for a contact with the collider other.
  void OnContact(engine::physics::Collider& other);

  // The miss watch of the player's and the turrets' shots: after ZRGlobal::g_fShootTime the
  // miss effect and sound, and during the beginner period the hint toast for the first three
  // misses.
  engine::Routine IMissCheck();

 private:
  struct RayPoint {
    engine::Vec3 point;
    engine::Vec3 normal;
  };
  // The ray from the launch point along the flight direction against mask; without a hit the
  // projectile's position and the reverse of its facing.
  RayPoint CastRayPoint(std::uint32_t mask) const;
  // The projectile's object and beam deactivated, the hit recorded.
  void Hide();
  void DeactivateAll();
  // The target's Hit with the shooter as killer.
  void ObjectHit(ZRBuildObject& kTarget, const RayPoint& kRay);
  // ZRFaceMap::Hit on the face map in play, myhit for the player's own blast; nothing without one.
  void MapBlast(bool myhit, const engine::Vec3& vPos);
  // The terrain blast at the aim point with its two particles and sound.
  void MapBlastAtTarget(bool myhit);
  // The moves of one frame by the motion type.
  void Fly(float dt);
  // The contacts along the segment from vFrom to the current position, nearest first, until one
  // ends the flight.
  void Sweep(const engine::Vec3& vFrom);

  // The motion type the template launches with; taken at the first launch.
  MTYPE m_kStartType = MTYPE::NORMAL;
  bool m_bStartTypeKept = false;
};
