/*
 * Turns presses and drags into commands for the player ship, and fades the stick groups to match.
 * A press records its position and time, onUpdate replays the drag while m_bDrag is set, and the
 * release checks for a tap before it clears the press. The stick controls steer from the press
 * point through a direction vector, while the turning pads use just the sideways part of the drag.
 * Each class keeps its own press state, and all of them reach the ship through ZRStick, so several
 * controls can command the same ship.
 */
#include "world/controls/ZRGamePad.hpp"

#include <cmath>

#include "engine/input/input.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/kit2/tween.hpp"
#include "engine/ui/ui_system.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "world/controls/ZRJoystickCtrl.hpp"
#include "world/ship/ZRAction.hpp"

using engine::Vec2;
using engine::Vec3;
using engine::input::Input;

namespace {

constexpr float kJoyShowTime = 2.0f;
constexpr float kJoyHideTime = 0.6f;
constexpr float kHeightShowTime = 0.5f;
constexpr float kHeightHideTime = 3.0f;
constexpr float kSliderDimTime = 0.6f;
constexpr float kSliderDimAlpha = 0.5f;

Vec3 Pointer() { return Input::mousePosition(); }

// Restarts the group's first alpha tween from its beginning; without one the group is only
// shown (bShow) or hidden.
void Fade(engine::SceneObject* group, float from, float to, float duration, bool bShow) {
  if (group == nullptr) return;
  if (bShow) group->setActive(true);
  auto* tween = group->getComponent<engine::ui::kit2::AlphaTween>();
  if (tween == nullptr) {
    // With no tween to run the alpha down, the group is switched off at once. With a tween, a hide
    // leaves the group active and changes its alpha alone.
    if (!bShow) group->setActive(false);
    return;
  }
  // Showing and hiding share one tween, so every setting is written anew before it plays;
  // otherwise a hide would run with the values of the last show.
  tween->from = from;
  tween->to = to;
  tween->duration = duration;
  tween->delay = 0.0f;
  tween->style = engine::ui::kit2::TweenStyle::Once;
  tween->playForward();
  // Rewinds a tween that an earlier fade left part-way or finished.
  tween->resetToBeginning();
}

void StickMove(const Vec2& vDir) {
  if (ZRAction* action = ZRStick::HeroAction()) action->StartMove(ZRStick::MoveVector(vDir));
}

void StickStop() {
  if (ZRAction* action = ZRStick::HeroAction()) action->Stop();
}

void TurnYaw(const Vec3& vDir, float fSpeed) {
  // The vertical part of the drag is ignored.
  if (ZRAction* action = ZRStick::HeroAction()) action->RotateYaw(vDir.x * fSpeed);
}

// The stick group under the pointer on the main canvas.
void PlaceStick(engine::SceneObject* stick) {
  if (stick != nullptr) stick->transform().setLocalPosition(ZRVexalLib::ZRMath::ConvertByMousePos());
}

void PlaceKnob(engine::SceneObject* ball, const Vec2& vStart, const Vec2& vTouch, const Vec2& vDir, float fRadius) {
  if (ball != nullptr) ball->transform().setLocalPosition(ZRStick::Knob(vStart, vTouch, vDir, fRadius));
}

Vec2 Flat(const Vec3& v) { return {v.x, v.y}; }

}  // namespace

// --- ZRGameCtrl --------------------------------------------------------------------------------------

void ZRGameCtrl::onStart() { m_vPos = Pointer(); }

void ZRGameCtrl::onUpdate() {
  // The drag runs before the touch check, so that with two fingers down the stop comes after the
  // move and wins the frame.
  if (m_bDrag) OnNGMouseDrag();
  TouchZoom();
}

void ZRGameCtrl::OnNGMouseDown() {
  m_vPos = Pointer();
  m_bDrag = true;
  m_fStartTime = engine::Time::now();
  Joytick(m_vPos);
}

void ZRGameCtrl::OnNGMouseUp() {
  // Must come before JoyStop, which clears the press time the tap test reads.
  if (ZRStick::IsTap(m_fStartTime, kTapTime)) Shoot();
  m_bDrag = false;
  JoyStop();
}

void ZRGameCtrl::OnNGMouseDrag() { JoyRun(Flat(Pointer())); }

void ZRGameCtrl::Joytick(const Vec3& vPos) {
  HeightShow();
  JostickShow();
  PlaceStick(m_gJoyStick.get());
  JoyBegin(Flat(vPos));
  // A full forward push before the finger has moved; from the next update the drag replaces it
  // with the real stick direction.
  Move({0.0f, 1.0f});
}

void ZRGameCtrl::JoyBegin(const Vec2& vPos) {
  m_vJoyStart = vPos;
  // The radius is read from the sprite on each press, so a resized pan takes effect at the next
  // one.
  m_fJoyRadius = ZRStick::SpriteRadius(m_gPan.get());
}

void ZRGameCtrl::JoyRun(const Vec2& vTouchPos) {
  const Vec2 d = ZRStick::Direction(m_vJoyStart, vTouchPos, false);
  const float dist = (vTouchPos - m_vJoyStart).magnitude();
  // With a radius of 60, d = (0.5, 0.2) at distance 80 turns the ship. The same d at distance 40
  // moves it, and so does d = (0.5, -0.7) at 80, which is pulled back too far.
  if (std::fabs(d.x) >= kTurnX && d.y > kTurnBackY && dist > m_fJoyRadius) {
    RotateFuc(d);
  } else {
    Move(d);
  }
  PlaceKnob(m_gBall.get(), m_vJoyStart, vTouchPos, d, m_fJoyRadius);
}

void ZRGameCtrl::JoyStop() {
  MoveStop();
  m_fStartTime = 0.0f;
  JostickHide();
  HeightHide();
}

void ZRGameCtrl::RotateFuc(const Vec2& vDir) {
  // Normalizing first makes the turn depend on direction alone: (3, 4) gives 0.6, so a speed of 10
  // turns by 6.
  if (ZRAction* action = ZRStick::HeroAction()) action->Rotate(m_fRotSpeed * vDir.normalized().x);
}

void ZRGameCtrl::Move(const Vec2& vDir) { StickMove(vDir); }
void ZRGameCtrl::MoveStop() { StickStop(); }
void ZRGameCtrl::Shoot() { ZRStick::Shoot(); }

void ZRGameCtrl::TouchZoom() {
  if (Input::touchCount() == 2) JoyStop();
}

void ZRGameCtrl::JostickShow() { Fade(m_gJoyStick.get(), 0.0f, 1.0f, kJoyShowTime, true); }
void ZRGameCtrl::JostickHide() { Fade(m_gJoyStick.get(), 1.0f, 0.0f, kJoyHideTime, false); }
void ZRGameCtrl::HeightShow() { Fade(m_HeightStick.get(), 0.0f, 1.0f, kHeightShowTime, true); }
void ZRGameCtrl::HeightHide() { Fade(m_HeightStick.get(), 1.0f, 0.0f, kHeightHideTime, false); }

void ZRGameCtrl::HeightObjectHide() {
  // Switches the group off at once, without the fade of HeightHide.
  if (engine::SceneObject* group = m_HeightStick.get()) group->setActive(false);
}

// --- ZRGamePadLeft -----------------------------------------------------------------------------------

void ZRGamePadLeft::onStart() { m_vPos = Pointer(); }

void ZRGamePadLeft::onUpdate() {
  if (m_bDrag) OnNGMouseDrag();
  TouchZoom();
}

void ZRGamePadLeft::OnNGMouseDown() {
  m_vPos = Pointer();
  m_bDrag = true;
  m_fStartTime = engine::Time::now();
  Joytick(m_vPos);
}

void ZRGamePadLeft::OnNGMouseUp() {
  // The tap is judged while the press time still stands; it is cleared below.
  if (ZRStick::IsTap(m_fStartTime, kTapTime)) Shoot();
  m_bDrag = false;
  MoveStop();
  m_fStartTime = 0.0f;
  JostickHide();
}

void ZRGamePadLeft::OnNGMouseDrag() { JoyRun(Flat(Pointer())); }

void ZRGamePadLeft::Joytick(const Vec3& vPos) {
  JostickShow();
  PlaceStick(m_gJoyStick.get());
  JoyBegin(Flat(vPos));
}

void ZRGamePadLeft::JoyBegin(const Vec2& vPos) {
  m_vJoyStart = vPos;
  m_fJoyRadius = ZRStick::SpriteRadius(m_gPan.get());
}

void ZRGamePadLeft::JoyRun(const Vec2& vTouchPos) {
  const Vec2 d = ZRStick::Direction(m_vJoyStart, vTouchPos, false);
  Move(d);
  PlaceKnob(m_gBall.get(), m_vJoyStart, vTouchPos, d, m_fJoyRadius);
}

void ZRGamePadLeft::JoyStop() {
  MoveStop();
  m_fStartTime = 0.0f;
  JostickHide();
}

void ZRGamePadLeft::Move(const Vec2& vDir) { StickMove(vDir); }
void ZRGamePadLeft::MoveStop() { StickStop(); }
void ZRGamePadLeft::Shoot() { ZRStick::Shoot(); }
void ZRGamePadLeft::Zoom(float deltaMagnitudeDiff, float speed) { ZRStick::Zoom(deltaMagnitudeDiff, speed); }

void ZRGamePadLeft::TouchZoom() {
  // The wheel is read only on devices without touch. With touch, one finger steers and exactly two
  // zoom.
  if (!Input::touchSupported()) {
    Zoom(-Input::mouseScrollDelta().y, MouseZoomSpeed);
  } else if (Input::touchCount() == 2) {
    Zoom(ZRStick::PinchDiff(), TouchZoomSpeed);
    MoveStop();
    // A pinch cancels the pending tap, so lifting the fingers does not fire.
    m_fStartTime = 0.0f;
    JostickHide();
  }
}

void ZRGamePadLeft::JostickShow() { Fade(m_gJoyStick.get(), 0.0f, 1.0f, kJoyShowTime, true); }
void ZRGamePadLeft::JostickHide() { Fade(m_gJoyStick.get(), 1.0f, 0.0f, kJoyHideTime, false); }

// --- ZRGamePadRight ----------------------------------------------------------------------------------

void ZRGamePadRight::onStart() { m_vPos = Pointer(); }

void ZRGamePadRight::onUpdate() {
  if (m_bDrag) OnNGMouseDrag();
  TouchZoom();
}

void ZRGamePadRight::OnNGMouseDown() {
  m_vPos = Pointer();
  // From here m_vPos is the fixed origin of the drag; it does not follow the pointer.
  m_bDrag = true;
  m_fStartTime = engine::Time::now();
}

void ZRGamePadRight::OnNGMouseUp() {
  if (ZRStick::IsTap(m_fStartTime, kTapTime)) Shoot();
  m_bDrag = false;
}

// The length of the drag drops out: 30 right and 40 up gives x = 0.6, as does 3 and 4. A pointer
// held still away from the press point keeps turning the ship every frame.
void ZRGamePadRight::OnNGMouseDrag() { RotateFuc((Pointer() - m_vPos).normalized()); }

void ZRGamePadRight::RotateFuc(const Vec3& vDir) {
  // m_bRotate switches off the turning alone; a tap still fires.
  if (m_bRotate) TurnYaw(vDir, m_fRotSpeed);
}

void ZRGamePadRight::Shoot() { ZRStick::Shoot(); }

// --- ZRGamePadSlider ---------------------------------------------------------------------------------

void ZRGamePadSlider::onStart() {
  m_vPos = Pointer();
  // The height stick starts out dimmed instead of waiting for a first release.
  HeightHide();
}

void ZRGamePadSlider::onUpdate() {
  // Zoom comes before the hover test, so it works even with the pointer over another element.
  TouchZoom();
  const engine::SceneObject* hovered = engine::Runtime::current().ui().router().hovered();
  // Over any element but the root the drag is dropped and the rest of the frame skipped. A press
  // there neither turns nor fires, and a pending dimming waits until the pointer has left.
  if (hovered != nullptr && hovered->name() != kRootName) {
    m_bDrag = false;
    return;
  }
  if (Input::mouseButtonDown(0)) {
    m_vPos = Pointer();
    m_bDrag = true;
    m_fStartTime = engine::Time::now();
  }
  // Press, release and drag are polled in this order, so a press and release within one frame
  // still count as a tap and leave no drag behind.
  if (Input::mouseButtonUp(0)) OnNGMouseUp();
  if (m_bDrag) OnNGMouseDrag();
  // A release at 12.0 s dims the stick on the first frame after 13.0 s that gets this far. Setting
  // the time back to 0 makes it happen once per release.
  if (m_fdeltime != 0.0f && engine::Time::now() - m_fdeltime > kDimDelay) {
    HeightHide();
    m_fdeltime = 0.0f;
  }
}

void ZRGamePadSlider::OnNGMouseDown() {
  m_vPos = Pointer();
  m_bDrag = true;
  m_fStartTime = engine::Time::now();
}

void ZRGamePadSlider::OnNGMouseUp() {
  if (ZRStick::IsTap(m_fStartTime, kTapTime)) Shoot();
  m_bDrag = false;
  // A further release restarts the wait.
  m_fdeltime = engine::Time::now();
}

void ZRGamePadSlider::OnNGMouseDrag() { RotateFuc((Pointer() - m_vPos).normalized()); }

void ZRGamePadSlider::RotateFuc(const Vec3& vDir) { TurnYaw(vDir, m_fRotSpeed); }

void ZRGamePadSlider::Shoot() { ZRStick::Shoot(); }
void ZRGamePadSlider::Zoom(float deltaMagnitudeDiff, float speed) { ZRStick::Zoom(deltaMagnitudeDiff, speed); }

void ZRGamePadSlider::TouchZoom() {
  // The wheel is read on touch devices too, so wheel and pinch may both zoom in one frame.
  Zoom(-Input::mouseScrollDelta().y, MouseZoomSpeed);
  if (Input::touchSupported() && Input::touchCount() == 2) Zoom(ZRStick::PinchDiff(), TouchZoomSpeed);
}

// Fades to part strength and not to nothing. Since it counts as a hide, a stick without an alpha
// tween is switched off instead.
void ZRGamePadSlider::HeightHide() { Fade(m_gHeightStick.get(), 1.0f, kSliderDimAlpha, kSliderDimTime, false); }
