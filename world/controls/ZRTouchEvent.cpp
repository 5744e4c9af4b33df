/*
 * Two separate paths read the input here. The per-frame update changes the main camera's field of
 * view, while Run sorts the touches inside the box into callbacks, with m_bDown, m_bDrag,
 * m_fStartTimer and m_vPreVector carrying one press from call to call. A press has to begin inside
 * the box before anything else about it is reported, and Clear ends it.
 */
#include "world/controls/ZRTouchEvent.hpp"

#include <algorithm>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "world/controls/ZRJoystickCtrl.hpp"

using engine::Vec3;
using engine::input::Input;
using engine::input::Touch;
using engine::input::TouchPhase;

namespace {
Vec3 At(const Touch& t) { return {t.position.x, t.position.y, 0.0f}; }
}  // namespace

void ZRTouchEvent::onStart() { m_bCollider = object().getComponent<engine::physics::BoxShape>(); }

void ZRTouchEvent::onUpdate() {
  if (Input::touchSupported()) {
    // On a touch device the wheel is never read, even when the number of fingers is not two.
    if (Input::touchCount() == 2) Zoom(ZRStick::PinchDiff(), TouchZoomSpeed);
    return;
  }
  Zoom(Input::mouseScrollDelta().y, MouseZoomSpeed);
}

void ZRTouchEvent::Zoom(float deltaMagnitudeDiff, float speed) {
  engine::render::Camera* cam = engine::render::Camera::main();
  if (cam == nullptr) return;
  // A wheel step of 1 at speed 15 takes a view of 60 to 75; the clamp keeps repeated steps inside
  // the bounds.
  cam->fieldOfView = std::clamp(cam->fieldOfView + deltaMagnitudeDiff * speed, ZoomMinBound, ZoomMaxBound);
}

bool ZRTouchEvent::CheckBox(const Vec3& vPos) const {
  const engine::physics::BoxShape* box = m_bCollider.get();
  if (box == nullptr) return false;
  // Half the screen turns the centred position into pixels: on a 1920 wide screen a centre x of
  // -400 becomes 560, and a width of 300 then accepts 410 to 710.
  const float cx = box->center().x + static_cast<float>(engine::render::Screen::width() / 2);
  const float cy = box->center().y + static_cast<float>(engine::render::Screen::height() / 2);
  const float hx = box->size().x * 0.5f;
  const float hy = box->size().y * 0.5f;
  return vPos.x >= cx - hx && vPos.x <= cx + hx && vPos.y >= cy - hy && vPos.y <= cy + hy;
}

void ZRTouchEvent::Clear() {
  m_bDrag = false;
  m_bDown = false;
  m_fStartTimer = 0.0f;
}

void ZRTouchEvent::Run() {
  const int count = Input::touchCount();
  if (count == 0) return;
  std::vector<Touch> inside;
  // Touches outside the box are passed over, so a finger resting elsewhere does not turn a press
  // into a pinch.
  for (int i = 0; i < count && inside.size() < 2; ++i) {
    const Touch t = Input::touch(i);
    if (CheckBox(At(t))) inside.push_back(t);
  }

  if (inside.size() == 1) {
    const Touch& t = inside[0];
    if (t.phase == TouchPhase::Began) {
      m_bDrag = false;
      m_bDown = true;
      m_fStartTimer = engine::Time::now();
      m_vPreVector = At(t);
    }
    // After a long press or a pinch Clear has dropped m_bDown, so a finger still resting raises
    // nothing until a new touch begins.
    if (!m_bDown) return;
    Vec3 drag;
    // The distance is taken from the previous call's point, not from the landing point, because a
    // still press moves m_vPreVector along below.
    if (Vec3::distance(At(t), m_vPreVector) > m_fDistSencer) {
      m_bDrag = true;
      drag = At(t) - m_vPreVector;
      m_vPreVector = Input::mousePosition();
    }
    bool released = false;
    if (Input::mouseButtonUp(0)) {
      Clear();
      released = true;
    } else if (m_bDrag) {
      // Once dragging, this is called on every Run until release, with a zero vector when the step
      // was too small; the long-press test is not reached.
      if (TouchDraging) TouchDraging(drag);
      return;
    }
    m_vPreVector = At(t);
    if (m_fStartTimer > 0.0f && engine::Time::now() - m_fStartTimer > m_fLongDownTime) {
      if (TouchLongDowning) TouchLongDowning(m_vPreVector);
      // Clearing the press also means the later release raises no TouchUpFuc.
      Clear();
      return;
    }
    if (released && TouchUpFuc) TouchUpFuc(m_vPreVector);
    return;
  }

  if (inside.size() == 2) {
    const Touch& a = inside[0];
    const Touch& b = inside[1];
    const float d = (a.position - b.position).magnitude();
    if (a.phase == TouchPhase::Began || b.phase == TouchPhase::Began) {
      // A second finger cancels the single press; the gap stored here is what the first move is
      // compared with.
      Clear();
      m_fTouchDist = d;
      return;
    }
    if (a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved) {
      if (TouchScaleFuc) TouchScaleFuc(m_fTouchDist < d);
      m_fTouchDist = d;
    }
  }
}
