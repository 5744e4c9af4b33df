#pragma once
// ZRCtrMobible: the older joystick of a second-toolkit layout. A press moves the whole stick under
// the finger and, while held, each frame steers the player ship from there with the forward-biased
// stick vector; a release within 0.2 s of the press is a tap that fires at the world point under
// the pointer. A pinch (or the wheel) zooms the main camera within [24, 80] and stops the ship; a
// pinch never counts as a tap.
//
// Component owned by its screen element; its touch area's press events reach OnPress. Main
// thread only.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class ZRCtrMobible : public engine::Component {
 public:
  static constexpr float kTapTime = 0.2f;

  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_gHeightStick;  // not driven
  engine::Ref<engine::SceneObject> m_gBall;         // the knob
  engine::Ref<engine::SceneObject> m_gPan;          // sprite; half its width is the knob's travel
  engine::Ref<engine::SceneObject> m_gJoyStick;     // the whole stick, moved to the press point
  float m_fRotSpeed = 10.0f;
  engine::Vec3 m_vPos;
  bool m_bDrag = false;
  float m_fStartTime = 0.0f;
  float TouchZoomSpeed = 0.1f;
  float MouseZoomSpeed = 5.0f;
  engine::Ref<engine::SceneObject> m_gShooter;  // not driven
  engine::Vec2 m_vJoyStart;
  float m_fJoyRadius = 0.0f;

  void onUpdate() override;
  // The touch area's press event: true on press, false on release.
  void OnPress(bool bPressed) { bPressed ? OnNGMouseDown() : OnNGMouseUp(); }
  void OnNGMouseDown();
  void OnNGMouseUp();
  void OnNGMouseDrag();

  void Move(const engine::Vec2& vDir);
  void MoveStop();
  void JoyBegin(const engine::Vec2& vPos);
  void JoyRun(const engine::Vec2& vTouchPos);
  void JoyStop() { MoveStop(); }
  // Moves the stick to the press point and takes its centre and radius.
  void Joytick(const engine::Vec3& vPos);
  void Shoot();
  void Zoom(float deltaMagnitudeDiff, float speed);
  void TouchZoom();
  void OnHeight() {}
};
