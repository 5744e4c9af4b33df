#pragma once
// Small animations that objects carry: a sinking, smoking wreck (ZRDieAction), the pop-up and
// vanish of a screen element (ZRHideAction) and blinking (BlinkObject). Components owned by
// their objects; ZRDieAction and ZRHideAction remove themselves when done. Main thread only.

#include <functional>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"

// Sinks by m_fSpeed and turns by m_fRotSpeed degrees per second about the vertical axis, with
// the pooled "ShipSmoke" under it, for m_fLiftime seconds; cbclose runs when it is removed.
class ZRDieAction : public engine::Component {
 public:
  float m_fSpeed = 10.0f;
  float m_fRotSpeed = 10.0f;
  float m_fLiftime = 2.0f;
  std::function<void()> cbclose;

  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;
};

// From its start: 350 units up over 0.7 s, scale to 2 over 0.3 s and then to 0.2 over 0.6 s;
// 1.2 s after the start Close.
class ZRHideAction : public engine::Component {
 public:
  using CallBackFunction = std::function<void()>;

  static constexpr float kLifetime = 1.2f;

  engine::Vec3 m_vStart;  // anchored (or local) start position
  engine::Quat m_qStart;  // local start rotation
  CallBackFunction m_CBFunc;

  void onStart() override;
  // Restores rotation, scale 1 and the start position, hides the element, removes this
  // component and runs m_CBFunc.
  void Close();

 private:
  engine::tween::TweenPtr m_kMove;
  engine::tween::SequencePtr m_kScale;
};

// Toggles its renderer every m_fSec seconds for as long as it lives.
class BlinkObject : public engine::Component {
 public:
  float m_fSec = 0.5f;

  void onStart() override;
  engine::Routine IBlink();
};
