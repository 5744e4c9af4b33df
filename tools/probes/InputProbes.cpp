/*
 * Shows on a label and in the log how touch and mouse gestures are understood. One probe hooks its
 * handlers into a touch component; the other acts as an on-screen stick. There a press sets the
 * start point, each update while held turns the offset from it into a move or a turn for the
 * hero's action, and the release stops it.
 */
#include "tools/probes/InputProbes.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/kit2/label.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "world/controls/ZRJoystickCtrl.hpp"
#include "world/controls/ZRTouchEvent.hpp"
#include "world/ship/ZRAction.hpp"

using engine::Vec2;
using engine::Vec3;
using engine::input::Input;

namespace {

std::string VecText(const Vec2& v) { return engine::text::format("({0:F1}, {1:F1})", {v.x, v.y}); }

}  // namespace

void ctrltest::onStart() {
  m_Event = object().getComponent<ZRTouchEvent>();
  ZRTouchEvent* touch = m_Event.get();
  if (touch == nullptr) return;
  // Release and long press get handlers that do nothing.
  touch->TouchUpFuc = [](const Vec3&) {};
  touch->TouchLongDowning = [](const Vec3&) {};
  touch->TouchDraging = [this](const Vec3&) { Say("draging"); };
  touch->TouchScaleFuc = [this](bool bFlag) {
    if (engine::render::Camera* camera = engine::render::Camera::main()) {
      engine::Transform& t = camera->transform();
      // Steps the camera along its own view direction, forward for true and back for false.
      t.setPosition(t.position() + t.forward() * (bFlag ? kCameraStep : -kCameraStep));
    }
    Say("scale!!");
  };
}

void ctrltest::Say(const char* szText) {
  if (engine::ui::kit2::Label* label = m_kLabel.get()) label->setText(szText);
  engine::log::info(szText);
}

bool joyticktest::IsTurn(const Vec2& dir, float fDist, float fRadius) {
  // A turn needs a strong sideways part, a y above the lower limit and a drag beyond the stick's
  // radius; everything else is a move.
  return std::fabs(dir.x) >= kTurnX && dir.y > kTurnMinY && fDist > fRadius;
}

Vec2 joyticktest::Mouse() {
  const Vec3 p = Input::mousePosition();
  return {p.x, p.y};
}

void joyticktest::Say(const std::string& szText) {
  if (engine::ui::kit2::Label* label = m_text.get()) label->setText(szText);
  engine::log::info(szText);
}

void joyticktest::onStart() {
  m_vPos = Input::mousePosition();
  m_kAction = ZRStick::HeroAction();
}

void joyticktest::onUpdate() {
  // Repeated each frame while held, so a still pointer keeps commanding the action.
  if (m_bDrag) JoyRun(Mouse());
  TouchZoom();
}

void joyticktest::OnNGMouseDown() {
  m_vPos = Input::mousePosition();
  m_bDrag = true;
  Joytick(Mouse());
  m_fStartTime = engine::Time::now();
}

void joyticktest::OnNGMouseDrag() {
  if (m_bDrag) JoyRun(Mouse());
}

void joyticktest::OnNGMouseUp() {
  // Has to come before JoyStop, which zeroes m_fStartTime and would spoil the tap test.
  if (engine::Time::now() - m_fStartTime < kTapTime) Shoot();
  m_bDrag = false;
  JoyStop();
}

void joyticktest::Joytick(const Vec2& vPos) {
  Say("Joystic");
  if (engine::SceneObject* stick = m_gJoyStick.get()) {
    stick->setActive(true);
    stick->transform().setLocalPosition(ZRVexalLib::ZRMath::ConvertByMousePos({vPos.x, vPos.y, 0.0f}));
  }
  JoyBegin(vPos);
}

void joyticktest::JoyBegin(const Vec2& vPos) {
  m_vJoyStart = vPos;
  m_fJoyRadius = ZRStick::SpriteRadius(m_gPan.get());
  // Starts forward at once, before any drag.
  Move({0.0f, 1.0f});
}

void joyticktest::JoyRun(const Vec2& vPos) {
  const Vec2 delta{vPos.x - m_vJoyStart.x, vPos.y - m_vJoyStart.y};
  const Vec2 dir = delta.normalized();
  const float dist = delta.magnitude();
  if (IsTurn(dir, dist, m_fJoyRadius)) {
    RotateFuc(dir);
  } else {
    Move(dir);
  }
  if (engine::SceneObject* ball = m_gBall.get()) {
    // The ball stops at the rim: a drag of 80 with radius 50 places it at 50.
    const float reach = std::min(dist, m_fJoyRadius);
    ball->transform().setLocalPosition({dir.x * reach, dir.y * reach, 0.0f});
  }
}

void joyticktest::Move(Vec2 vDir) {
  // Forward input is boosted and backward is not: (0.6, 0.8) becomes (0.6, 1.8), while (0.6, -0.8)
  // stays. Pure sideways (1, 0) becomes (1, 1).
  if (vDir.y >= 0.0f) vDir.y += 1.0f;
  if (ZRAction* action = m_kAction.get()) action->StartMove({vDir.x, 0.0f, vDir.y});
  Say("Move " + VecText(vDir));
}

void joyticktest::RotateFuc(Vec2 vDir) {
  vDir = vDir.normalized();
  Say("Rotate " + VecText(vDir));
  // Only the sideways part turns the hero, and its sign gives the direction.
  if (ZRAction* action = m_kAction.get()) action->Rotate(m_fRotSpeed * vDir.x);
}

void joyticktest::Shoot() { Say("Shoot"); }

void joyticktest::JoyStop() {
  if (ZRAction* action = m_kAction.get()) action->Stop();
  // With a zero start time, a release after a two-finger stop measures as a long press and does
  // not shoot, once the clock is past kTapTime.
  m_fStartTime = 0.0f;
  if (engine::SceneObject* stick = m_gJoyStick.get()) stick->setActive(false);
}

void joyticktest::TouchZoom() {
  // Runs after JoyRun in onUpdate, so with two touches the stop is that update's last command.
  if (Input::touchCount() == 2) JoyStop();
}
