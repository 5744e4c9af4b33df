/*
 * Turns pointer drags into rotations of a scene object. RollingBall scales the angle by the drag's
 * length, while ZRSpinWithMouse takes only the axis from the drag and the angle from speed and
 * frame time; its onStart must find the ship before OnDrag has an effect.
 */
#include "ui/animators/DragRotators.hpp"

#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/kit2/event_trigger.hpp"
#include "world/ship/ZRHero.hpp"

void RollingBall::onDrag(const engine::ui::PointerEvent& e) {
  engine::SceneObject* target = m_tTarget.get();
  if (target == nullptr) return;
  constexpr float kDeg = engine::math::kPi / 180.0f;
  engine::Transform& tr = target->transform();
  // A drag of 10 at speed 20 gives 10 * 20 * pi / 180, about 3.49. The second turn uses the own
  // axis as already moved by this one, so swapping them changes the result.
  tr.rotate(engine::Vec3::up() * -(e.delta.x * rotSpeed * kDeg), engine::Space::Self);
  tr.rotate(engine::Vec3::right() * (e.delta.y * rotSpeed * kDeg), engine::Space::Self);
}

void RollBall::onDrag(const engine::ui::PointerEvent& e) {
  // The movement is read; nothing is turned by it.
  [[maybe_unused]] const engine::Vec2 move = e.delta * rotSpeed;
}

void ZRSpinWithMouse::onStart() {
  if (auto* trigger = object().getComponent<engine::ui::kit2::EventTrigger>()) {
    // The listener holds a Ref rather than a raw pointer, so a drag arriving after this component
    // is gone does nothing.
    trigger->dragListeners.addListener([self = engine::Ref<ZRSpinWithMouse>(this)](engine::Vec2 d) {
      if (ZRSpinWithMouse* spin = self.get()) spin->OnDrag(d);
    });
  }
  ZRHero* hero = ZRHero::Instance();
  if (hero == nullptr) return;
  mTrans = engine::Ref<engine::SceneObject>(&hero->object());
  if (engine::SceneObject* cube = m_gCube.get()) {
    cube->setParent(&hero->object(), false);
    cube->transform().setLocalPosition(hero->GetCenter());
  }
  const engine::SceneObject* centre = hero->m_gCenterObject.get();
  // The pivot is a world position taken once; it does not follow the ship if that moves later.
  m_vPivot = (centre != nullptr ? centre->transform() : hero->transform()).position();
}

void ZRSpinWithMouse::OnDrag(const engine::Vec2& delta) {
  engine::SceneObject* ship = mTrans.get();
  if (ship == nullptr) return;
  // The x part carries over from the last axis and stays 0 from the default up vector. A drag of
  // (3, 4) then gives (0, -0.6, -0.8).
  const engine::Vec3 axis = engine::Vec3{m_vRotate.x, -delta.x, -delta.y}.normalized();
  if (axis.sqrMagnitude() == 0.0f) return;
  m_vRotate = axis;
  ship->transform().rotateAround(m_vPivot, m_vRotate, m_fSpeed * engine::Time::delta());
}
