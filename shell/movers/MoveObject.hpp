#pragma once
// MoveObject: a one-shot flight of an object (the target) from a start pose to an end object, by
// time (m_fLifetime) or by speed (m_fSpeed), on physics steps; once the target is within
// m_fRestDist of the end it takes the end pose, the callback runs and the component destroys
// itself. The galaxy view adds one to the main camera; productions and scenes carry it set up.
// Owned by its object; main thread only.

#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class MoveObject : public engine::Component {
 public:
  using CallBackFunction = std::function<void()>;

  float m_fLifetime = 0.0f;     // seconds of a time-based move; the time base of the rotation
  CallBackFunction CBCloseFuc;  // run on arrival
  engine::Ref<engine::SceneObject> m_gStartObject;
  engine::Ref<engine::SceneObject> m_gEndObject;
  engine::Ref<engine::SceneObject> m_gTargetObject;  // the moved object; none: the own object
  // Non-empty names replace the objects above on the first step.
  std::string m_szStartObject;
  std::string m_szEndObject;
  std::string m_szTargetObject;
  bool m_bLookTarget = true;  // face the end object each step; false: turn from start to end rotation
  float m_fSpeed = 0.0f;      // units per second; 0: a time-based move
  bool m_bRealtime = false;   // re-read the start and end positions every step
  float m_fRestDist = 1.0f;   // arrival distance
  bool m_bHeroStop = false;   // hold the ship camera while the mover exists

  // Captured on the first step.
  engine::Vec3 m_vStart;
  engine::Vec3 m_vEnd;
  engine::Quat m_qStart;
  engine::Quat m_qEnd;
  float m_fStartTime = 0.0f;
  bool m_bOnce = false;      // first step done; cleared on enable
  float m_ftime = 0.0f;      // progress of a real-time, time-based move
  bool m_bTempHero = false;  // the ship-camera hold seen at the start

  // m_szEndObject := szTarget; the look object and speed are not used.
  void SetMove(const std::string& szTarget, engine::SceneObject* gLook, float fSpeed);

  void onEnable() override;
  // Saves and sets the ship-camera hold when m_bHeroStop.
  void onStart() override;
  void onFixedUpdate() override;
  // Writes the saved ship-camera hold back.
  void onDestroy() override;

 private:
  // The first step: names resolved, poses captured, the target turned toward the end. False
  // (one log line, the mover destroyed) without an end object.
  bool Begin();
  void Arrive(engine::SceneObject& target);

  bool m_bHeld = false;  // onStart saved the hold
};
