#pragma once
// RotateAround: circles its object around a centre at a fixed yaw speed, and stops at a
// requested yaw (within 10 degrees, whole degrees, no wrap at 0/360), placing the object exactly
// there and calling back once. The space map's stars use it to bring a planet to the front.
// Enabling clears the halt and measures the radius again from where the object stands. A
// component owned by its scene object; main thread only.

#include <functional>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class RotateAround : public engine::Component {
 public:
  using CallBackFunction = std::function<void()>;
  static constexpr float kStopRange = 10.0f;  // degrees

  // Fields, in declared order.
  CallBackFunction m_CBFunction;              // called when an armed stop is reached
  engine::Ref<engine::SceneObject> Target;    // the centre of the orbit
  float m_fSpeed = 10.0f;                     // degrees of yaw per second
  float m_fOvalMin = 0.5f;
  float m_fOvalMax = 1.2f;
  float m_fAngle = 0.0f;                      // current yaw around the centre
  engine::Vec3 m_vStart;                      // where the object stood when measured
  float m_fDist = 0.0f;                       // orbit radius
  bool m_bEndFlag = false;                    // a stop at m_fEndYaw is armed
  float m_fEndYaw = 0.0f;
  bool m_bStop = false;                       // orbit halted
  bool m_bOnce = false;                       // measured since the last enable

  // Arms a stop at fYaw and enables the orbit.
  void SetAngle(float fYaw, CallBackFunction cbfunc);
  // Places the object at fYaw at once, disarms, halts, disables and calls cbfunc (if any).
  void ResetAngle(float fYaw, CallBackFunction cbfunc);
  // Resumes orbiting.
  void ResetPlay();
  void _SetAngle(float fAngle);
  void OnceRun();
  void RotateRound();

  void onEnable() override;
  void onUpdate() override;
};
