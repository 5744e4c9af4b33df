/*
 * Turns one press, its drag and its release into ship movement, a shot or a zoom. The press fixes
 * the stick's centre, onUpdate steers from that centre while m_bDrag is set, and the release stops
 * the ship. Ship commands go through the hero's action and do nothing without one.
 */
#include "world/controls/ZRCtrMobible.hpp"

#include "engine/input/input.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "world/controls/ZRJoystickCtrl.hpp"
#include "world/ship/ZRAction.hpp"

using engine::Vec2;
using engine::Vec3;
using engine::input::Input;

void ZRCtrMobible::onUpdate() {
  // The drag comes first so that the stop issued by a pinch is the last command of the frame.
  if (m_bDrag) OnNGMouseDrag();
  TouchZoom();
}

void ZRCtrMobible::OnNGMouseDown() {
  m_vPos = Input::mousePosition();
  m_bDrag = true;
  m_fStartTime = engine::Time::now();
  Joytick(m_vPos);
}

void ZRCtrMobible::OnNGMouseUp() {
  // The tap test needs the press time, so it must come before the reset below.
  if (ZRStick::IsTap(m_fStartTime, kTapTime)) Shoot();
  m_bDrag = false;
  MoveStop();
  m_fStartTime = 0.0f;
}

void ZRCtrMobible::OnNGMouseDrag() {
  const Vec3 p = Input::mousePosition();
  JoyRun({p.x, p.y});
}

void ZRCtrMobible::Joytick(const Vec3& vPos) {
  if (engine::SceneObject* stick = m_gJoyStick.get()) {
    stick->transform().setLocalPosition(ZRVexalLib::ZRMath::ConvertByMousePos());
  }
  JoyBegin({vPos.x, vPos.y});
}

void ZRCtrMobible::JoyBegin(const Vec2& vPos) {
  m_vJoyStart = vPos;
  m_fJoyRadius = ZRStick::SpriteRadius(m_gPan.get());
}

void ZRCtrMobible::JoyRun(const Vec2& vTouchPos) {
  const Vec2 d = ZRStick::Direction(m_vJoyStart, vTouchPos, false);
  Move(d);
  if (engine::SceneObject* ball = m_gBall.get()) {
    ball->transform().setLocalPosition(ZRStick::Knob(m_vJoyStart, vTouchPos, d, m_fJoyRadius));
  }
}

void ZRCtrMobible::Move(const Vec2& vDir) {
  if (ZRAction* action = ZRStick::HeroAction()) action->StartMove(ZRStick::MoveVector(vDir));
}

void ZRCtrMobible::MoveStop() {
  if (ZRAction* action = ZRStick::HeroAction()) action->Stop();
}

void ZRCtrMobible::Shoot() { ZRStick::Shoot(); }

void ZRCtrMobible::Zoom(float deltaMagnitudeDiff, float speed) { ZRStick::Zoom(deltaMagnitudeDiff, speed); }

void ZRCtrMobible::TouchZoom() {
  // The wheel is read when no finger is down; a single finger steers and leaves the zoom alone.
  if (!Input::touchSupported() || Input::touchCount() == 0) {
    Zoom(-Input::mouseScrollDelta().y, MouseZoomSpeed);
  } else if (Input::touchCount() == 2) {
    Zoom(ZRStick::PinchDiff(), TouchZoomSpeed);
    MoveStop();
    // Clearing the press time keeps the release after a pinch from firing.
    m_fStartTime = 0.0f;
  }
}
