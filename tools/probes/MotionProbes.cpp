/*
 * Moves objects by tween, by path, by routine and by pointer, one small component for each way.
 * The set-up happens at start: links are attached, the path is played, the chain is built or the
 * routine begins. After that the motion comes from the frame updates, the tween or the attached
 * followers. An unset target, path or actor makes the step that needs it do nothing.
 */
#include "tools/probes/MotionProbes.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "engine/tween/path_tween.hpp"
#include "engine/ui/gui.hpp"
#include "ui/animators/Movers.hpp"
#include "ui/widgets/PostionLink.hpp"

using engine::Vec3;

void TweenTest::onStart() {
  engine::SceneObject* target = m_gTarget.get();
  if (target == nullptr) return;
  engine::Ref<engine::SceneObject> path = engine::instantiate(m_gPath.get());
  if (path) path->transform().setPosition(Vec3::zero());
  target->addComponent<PostionLink>().m_LinkPostion = path;
}

void TweenTest::onToolGui() {
  if (!engine::gui::button({0.0f, 0.0f, 100.0f, 100.0f}, "click")) return;
  const engine::SceneObject* target = m_gTarget.get();
  if (target == nullptr) return;
  engine::Ref<engine::SceneObject> shot = engine::instantiate(m_gShoot.get());
  if (!shot) return;
  shot->transform().setPosition(target->transform().position());
  // The end point is a position, not an offset: a forward of (0, 0, 1) gives (0, 0, 200) wherever
  // the target stands.
  engine::tween::move(shot->transform(), target->transform().forward() * kShotReach, kShotTime);
}

void TestVect::onStart() {
  if (engine::tween::PathTween* path = m_gPath.get()) path->play();
}

void TestVect::onUpdate() {
  (void)IsDetected();
  SetLinkMove();
}

bool TestVect::IsDetected() const {
  const engine::SceneObject* from = m_tTarget.get();
  if (from == nullptr) return false;
  engine::physics::RayHit hit;
  if (!engine::physics::Physics::rayCast({from->transform().position(), from->transform().forward()}, hit))
    return false;
  return hit.collider != nullptr && hit.collider->object().name() == "Me";
}

void TestVect::SetLinkMove() {
  engine::SceneObject* actor = m_gActor.get();
  const engine::tween::PathTween* path = m_gPath.get();
  if (actor != nullptr && path != nullptr) actor->transform().setLocalPosition(path->position());
}

void tailtest::onStart() {
  engine::Ref<engine::SceneObject> previous(&object());
  for (std::int32_t i = 0; i < Count; ++i) {
    engine::Ref<engine::SceneObject> piece = engine::instantiate(m_gObject.get());
    if (!piece) return;
    // A piece without a Tailmove gets no link but still becomes the one the next piece follows.
    // With Count 2 the first piece follows the probe and the second follows the first.
    if (Tailmove* tail = piece->getComponent<Tailmove>()) tail->m_gParent = previous;
    previous = piece;
  }
}

void test2::onStart() { startRoutine("IRun"); }

engine::Routine test2::IRun() {
  float t = 0.0f;
  for (;;) {
    co_await engine::seconds(0.01f);
    t += engine::Time::delta();
    // The position is read afresh on each pass and only x is replaced, so changes made elsewhere
    // to y and z are kept. With Length 10, a t of 12 puts x at 8 on the way back.
    Vec3 p = transform().position();
    p.x = engine::math::pingPong(t, Length);
    transform().setPosition(p);
  }
}

void rolltest::onPointerDown(const engine::ui::PointerEvent&) { m_bDrag = true; }

void rolltest::onPointerUp(const engine::ui::PointerEvent&) { m_bDrag = false; }

void rolltest::onUpdate() {
  if (!m_bDrag) return;
  // The speed is in degrees per unit of axis movement: 20 at an axis value of 1 turns by about
  // 0.35 radians.
  constexpr float kDegToRad = 0.017453292f;
  transform().rotate({0.0f, -(engine::input::Input::axis("Mouse X") * rotSpeed * kDegToRad), 0.0f});
  transform().rotate({engine::input::Input::axis("Mouse Y") * rotSpeed * kDegToRad, 0.0f, 0.0f});
}
