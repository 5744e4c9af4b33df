/*
 * Keeps an actor on a sphere around a target, described by yaw, pitch and distance. Pointer drags
 * alter the two angles, and a pinch or the wheel alters the distance; UpdateData then reads all
 * three each frame and places the actor. Create runs from onStart, ahead of the updates, to take
 * the starting distance from the scene.
 */
#include "world/controls/ZRRotateARound.hpp"

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/ui/screen_conversion.hpp"

using engine::Vec2;
using engine::Vec3;
using engine::input::Input;

void ZRRotateARound::Create() {
  const engine::SceneObject* actor = m_gActor.get();
  const engine::SceneObject* target = m_gTarget.get();
  if (actor != nullptr && target != nullptr) {
    // Only the distance is taken; the bearing comes from m_fYaw and m_fPitch. The next TouchZoom
    // clamps the result, so 40 becomes 23 with the default limits.
    m_fDist = Vec3::distance(actor->transform().position(), target->transform().position());
  }
}

Vec2 ZRRotateARound::ConvertPos(const engine::ui::PointerEvent& e) const {
  Vec2 local;
  if (!engine::ui::screenToLocal(object(), e.position, e.pressCamera, &local)) return {0.0f, 0.0f};
  const engine::UiRect* rect = object().rect();
  return rect != nullptr ? local + rect->anchoredPosition() : local;
}

void ZRRotateARound::onPointerDown(const engine::ui::PointerEvent& e) {
  m_fStartTime = engine::Time::now();
  m_vPos = ConvertPos(e);
}

void ZRRotateARound::onPointerUp(const engine::ui::PointerEvent&) {
  // ClickFunction is tested because calling an empty std::function throws.
  if (engine::Time::now() - m_fStartTime < kTapTime && ClickFunction) ClickFunction();
}

void ZRRotateARound::onDrag(const engine::ui::PointerEvent& e) { Drag(ConvertPos(e)); }

void ZRRotateARound::Drag(const Vec2& c) {
  const Vec2 d = (m_vPos - c).normalized();
  DragFunction(d, (c - m_vPos).magnitude());
  // Stored even when DragFunction ignores the move during a pinch, so turning resumes from the
  // current point without a jump.
  m_vPos = c;
}

void ZRRotateARound::DragFunction(const Vec2& vDelta, float fdist) {
  if (Input::touchSupported() && Input::touchCount() == 2) return;
  const float dt = engine::Time::delta();
  // A drag of 50 to the right gives g = 1 and vDelta.x = -1, so at dt = 0.02 the yaw grows by 0.02
  // x 1 x 10 = 0.2.
  const float g = fdist / m_fDistMax * 2.0f;
  m_fYaw -= dt * g * vDelta.x * m_fSpeed;
  // Stopping short of 90 keeps the line of sight off the vertical, where lookAt has no clear
  // heading.
  m_fPitch = std::min(m_fPitch - dt * g * vDelta.y * m_fSpeed, kPitchLimit);
  if (m_fPitch <= -kPitchLimit) m_fPitch = -kPitchLimit;
}

void ZRRotateARound::TouchZoom() {
  if (Input::touchSupported() && Input::touchCount() == 2) {
    const auto a = Input::touch(0);
    const auto b = Input::touch(1);
    const float prev = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    const float now = (a.position - b.position).magnitude();
    // A finger gap closing from 100 to 80 moves the actor 20 x 0.07 = 1.4 further out.
    m_fDist += (prev - now) * TouchZoomSpeed;
  } else if (!Input::touchSupported() || Input::touchCount() == 0) {
    m_fDist -= Input::mouseScrollDelta().y * MouseZoomSpeed;
  }
  // std::clamp needs m_fMinDist to be no greater than m_fMaxDist.
  m_fDist = std::clamp(m_fDist, m_fMinDist, m_fMaxDist);
}

void ZRRotateARound::UpdateData() {
  TouchZoom();
  m_vDir = engine::Quat::euler(m_fPitch, m_fYaw, 0.0f) * Vec3::forward();
  engine::SceneObject* actor = m_gActor.get();
  const engine::SceneObject* target = m_gTarget.get();
  if (actor == nullptr || target == nullptr) return;
  const Vec3 centre = target->transform().position();
  actor->transform().setPosition(centre + m_vDir * m_fDist);
  actor->transform().lookAt(centre);
}

void ZRRotateARound::Zoom(float deltaMagnitudeDiff, float speed) {
  m_fDist = std::clamp(m_fDist + deltaMagnitudeDiff * speed, m_fMinDist, m_fMaxDist);
}
