#pragma once
// Probes of the authors' test scenes for the touch controls: the gesture box's callbacks, a
// virtual joystick driving the hero ship, and a bare drag item. Each stands alone in a scene of
// its own. Components owned by their objects; main thread only.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
namespace ui::kit2 {
class Label;
}
}  // namespace engine
class ZRAction;
class ZRTouchEvent;

// First frame: its own gesture box reports drags on the label and pinches as a 10-unit move of
// the main camera along its forward direction (back for a pinch that narrows).
class ctrltest : public engine::Component {
 public:
  static constexpr float kCameraStep = 10.0f;

  engine::Ref<ZRTouchEvent> m_Event;
  engine::Ref<engine::ui::kit2::Label> m_kLabel;

  void onStart() override;

 private:
  void Say(const char* szText);
};

// No behaviour of its own.
class dragtest : public engine::Component {};

// A virtual joystick on the hero ship's mover. A press shows the stick under the pointer and
// starts a forward move; while held, a push sideways past the turn thresholds and beyond the
// pad's radius turns the ship, anything else moves it; a release within 0.3 s of the press is a
// shot; two touches stop it. Every label change is logged.
class joyticktest : public engine::Component {
 public:
  // The turn thresholds of a drag: |dir.x| at least kTurnX, dir.y above kTurnMinY, and the drag
  // longer than the pad's radius.
  static constexpr float kTurnX = 0.3f;
  static constexpr float kTurnMinY = -0.6f;
  static constexpr float kTapTime = 0.3f;

  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_gBall;  // the knob
  engine::Ref<engine::SceneObject> m_gPan;   // the pad sprite; half its width is the radius
  engine::Ref<engine::ui::kit2::Label> m_text;
  engine::Ref<engine::SceneObject> m_gJoyStick;
  float m_fRotSpeed = 10.0f;
  engine::Vec3 m_vPos;
  bool m_bDrag = false;
  float m_fStartTime = 0.0f;
  float TouchZoomSpeed = 0.1f;  // unread
  engine::Vec3 m_vmousepos;     // unread
  engine::Ref<ZRAction> m_kAction;
  engine::Vec2 m_vJoyStart;
  float m_fJoyRadius = 0.0f;

  // Whether a drag of direction dir and length fDist turns the ship rather than moving it.
  static bool IsTurn(const engine::Vec2& dir, float fDist, float fRadius);

  void onStart() override;
  void onUpdate() override;

  // The second toolkit's pointer events.
  void OnNGMouseDown();
  void OnNGMouseDrag();
  void OnNGMouseUp();

  void Joytick(const engine::Vec2& vPos);
  void JoyBegin(const engine::Vec2& vPos);
  void JoyRun(const engine::Vec2& vPos);
  void JoyStop();
  void Move(engine::Vec2 vDir);
  void RotateFuc(engine::Vec2 vDir);
  void Shoot();
  // Two touches stop the stick.
  void TouchZoom();
  void Zoom() {}

 private:
  void Say(const std::string& szText);
  static engine::Vec2 Mouse();
};
