#pragma once
// ZRExplosion: one debris piece of an explosion. Begin launches it along a ballistic arc (a
// random speed, pitch and yaw, forward acceleration, gravity and spin); with a follow target it
// flies freely for m_fCheckFollow seconds, then homes into the target while shrinking and ends
// when it arrives (or the target is gone); without one it ends after m_fLifeTime. A component on
// debris templates, owned by its object; Close hands the object to the callback, which decides
// what becomes of it. Main thread only.

#include <functional>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/scene/ZRMove.hpp"

namespace engine {
class SceneObject;
}

class ZRExplosion : public engine::Component {
 public:
  // Called with the piece's object when its flight ends.
  using DgCloseEvent = std::function<void(engine::SceneObject& gObject)>;

  // Fields, in declared order.
  float m_fLifeTime = 2.0f;  // flight time without a follow target, seconds
  DgCloseEvent CloseEventFuc;
  bool m_bflag = false;  // flying
  engine::Vec3 m_vEuler;  // (pitch, yaw, spin), degrees
  float m_fStartTime = 0.0f;
  float m_fGravityPrevdist = 0.0f;  // fall distance applied so far
  float m_fPreDist = 0.0f;  // forward distance applied so far
  float m_fSpeed = 0.0f;  // launch speed
  float m_fRotateSpeed = 100.0f;  // spin, degrees per second
  float m_fGravitySpeed = 150.0f;
  float m_fAcceleration = 100.0f;
  float m_fPowerMin = 10.0f;  // launch speed range per unit of power
  float m_fPowerMax = 50.0f;
  float m_fPitchMin = -85.0f;  // launch pitch range, degrees; negative is upward
  float m_fPitchMax = -40.0f;
  float m_fPower = 1.0f;  // power of the automatic launch
  bool m_AutoStart = false;  // launch when the component starts
  engine::Ref<engine::SceneObject> m_FollowTarget;  // none: no homing
  float m_fCheckFollow = 1.0f;  // seconds of free flight before homing
  float m_fFollowSpeed = 20.0f;
  float m_fFollowASpeed = 20.0f;
  std::optional<ZRMove> m_kMove;  // the homing motion, made on first use

  void onStart() override;
  void onUpdate() override;

  // Launches the piece: speed in [m_fPowerMin, m_fPowerMax] x fPower, pitch in [m_fPitchMin,
  // m_fPitchMax], yaw a whole number of degrees 0..359; the spin is kept and homing starts over.
  void Begin(float fPower, DgCloseEvent dgfuc);
  // Ends the flight; the callback, when set, gets the piece's object.
  void Close();

 private:
  // One frame of homing: the motion's displacement, the speed easing down to 5, the scale
  // shrinking toward 0.05. Arrival parks the piece at local (0, -100, 0) and closes it.
  void FollowStep(float dt);
};
