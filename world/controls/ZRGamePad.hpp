#pragma once
// The game-pad flight controls of the second-toolkit layouts. Their touch areas bind the press,
// release and drag handlers (OnNGMouseDown, OnNGMouseUp, OnNGMouseDrag; OnPress for a press event
// that carries its flag); each frame a held press drags on. Every one fires at the world point
// under the pointer on a short tap (ZRGameCtrl under 0.3 s, the pads under 0.2 s).
// - ZRGameCtrl: one stick that appears under the finger, starts the ship forward at once, moves it
//   with the forward-biased stick vector, and turns it in place while the finger is sideways
//   outside the stick's radius. A second finger ends the stick.
// - ZRGamePadLeft: a move-only stick; a pinch or the wheel zooms the main camera within [24, 80].
// - ZRGamePadRight: a pad whose drag turns the ship.
// - ZRGamePadSlider: a turning pad that polls the pointer itself, off the toolkit's touch areas,
//   and dims its height stick a second after each release.
// The groups fade through the first alpha tween on them; a group without one is only shown or
// hidden.
//
// Components owned by their screen elements. Main thread only.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class ZRGameCtrl : public engine::Component {
 public:
  static constexpr float kTapTime = 0.3f;
  // Outside the radius a push this far sideways, not pulled back beyond -0.6, turns in place.
  static constexpr float kTurnX = 0.3f;
  static constexpr float kTurnBackY = -0.6f;

  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_gBall;
  engine::Ref<engine::SceneObject> m_gPan;
  engine::Ref<engine::SceneObject> m_gJoyStick;
  float m_fRotSpeed = 10.0f;
  engine::Ref<engine::SceneObject> m_HeightStick;
  engine::Vec3 m_vPos;
  bool m_bDrag = false;
  float m_fStartTime = 0.0f;
  float TouchZoomSpeed = 0.1f;
  float MouseZoomSpeed = 5.0f;
  engine::Vec2 m_vJoyStart;
  float m_fJoyRadius = 0.0f;

  void onStart() override;
  void onUpdate() override;
  void OnPress(bool bPressed) { bPressed ? OnNGMouseDown() : OnNGMouseUp(); }
  void OnNGMouseDown();
  void OnNGMouseUp();
  void OnNGMouseDrag();

  void Joytick(const engine::Vec3& vPos);
  void JoyBegin(const engine::Vec2& vPos);
  void JoyRun(const engine::Vec2& vTouchPos);
  void JoyStop();
  void RotateFuc(const engine::Vec2& vDir);
  void Move(const engine::Vec2& vDir);
  void MoveStop();
  void Shoot();
  void Zoom(float, float) {}
  void TouchZoom();
  void JostickShow();
  void JostickHide();
  void HeightShow();
  void HeightHide();
  void HeightObjectHide();
};

class ZRGamePadLeft : public engine::Component {
 public:
  static constexpr float kTapTime = 0.2f;

  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_gBall;
  engine::Ref<engine::SceneObject> m_gPan;
  engine::Ref<engine::SceneObject> m_gJoyStick;
  engine::Vec3 m_vPos;
  bool m_bDrag = false;
  float m_fStartTime = 0.0f;
  float TouchZoomSpeed = 0.1f;
  float MouseZoomSpeed = 5.0f;
  engine::Vec2 m_vJoyStart;
  float m_fJoyRadius = 0.0f;

  void onStart() override;
  void onUpdate() override;
  void OnPress(bool bPressed) { bPressed ? OnNGMouseDown() : OnNGMouseUp(); }
  void OnNGMouseDown();
  void OnNGMouseUp();
  void OnNGMouseDrag();

  void Joytick(const engine::Vec3& vPos);
  void JoyBegin(const engine::Vec2& vPos);
  void JoyRun(const engine::Vec2& vTouchPos);
  void JoyStop();
  void Move(const engine::Vec2& vDir);
  void MoveStop();
  void Shoot();
  void Zoom(float deltaMagnitudeDiff, float speed);
  void TouchZoom();
  void JostickShow();
  void JostickHide();
};

class ZRGamePadRight : public engine::Component {
 public:
  static constexpr float kTapTime = 0.2f;

  // Fields, in declared order.
  bool m_bRotate = true;
  float m_fRotSpeed = 10.0f;
  engine::Vec3 m_vPos;
  bool m_bDrag = false;
  float m_fStartTime = 0.0f;
  float TouchZoomSpeed = 0.1f;
  float MouseZoomSpeed = 5.0f;

  void onStart() override;
  void onUpdate() override;
  void OnPress(bool bPressed) { bPressed ? OnNGMouseDown() : OnNGMouseUp(); }
  void OnNGMouseDown();
  void OnNGMouseUp();
  void OnNGMouseDrag();

  void RotateFuc(const engine::Vec3& vDir);
  void Shoot();
  void Zoom(float, float) {}
  void TouchZoom() {}
};

class ZRGamePadSlider : public engine::Component {
 public:
  static constexpr float kTapTime = 0.2f;
  static constexpr float kDimDelay = 1.0f;  // seconds from a release to the height stick's dimming
  static constexpr const char* kRootName = "UI Root_System";

  // Fields, in declared order.
  float m_fRotSpeed = 10.0f;
  engine::Ref<engine::SceneObject> m_gHeightStick;
  engine::Vec3 m_vPos;
  bool m_bDrag = false;
  float m_fStartTime = 0.0f;
  float TouchZoomSpeed = 0.1f;
  float MouseZoomSpeed = 5.0f;
  float m_fdeltime = 0.0f;  // time of the last release; 0 = no dimming pending

  void onStart() override;
  void onUpdate() override;
  void OnNGMouseDown();
  void OnNGMouseUp();
  void OnNGMouseDrag();

  void RotateFuc(const engine::Vec3& vDir);
  void Shoot();
  void Zoom(float deltaMagnitudeDiff, float speed);
  void TouchZoom();
  void HeightShow() {}
  void HeightHide();
  void OnHeight() {}
};
