/*
 * Three components that animate their own object by different means: per-frame motion in onUpdate,
 * engine tweens, and an endless routine. The wreck's smoke and its own removal are given the same
 * m_fLiftime, so they are timed to end together. The screen element saves its pose in onStart,
 * before any tween starts, because Close needs that pose to leave the element reusable.
 */
#include "world/effects/ZRDieAction.hpp"

#include "engine/render/renderer.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/tween/operations.hpp"
#include "engine/tween/sequence.hpp"
#include "world/effects/ZREffectManager.hpp"

using engine::Vec3;

// --- ZRDieAction ----------------------------------------------------------------------------------

void ZRDieAction::onStart() {
  if (ZREffectManager* effects = ZREffectManager::Instance()) effects->GetEffect(&object(), "ShipSmoke", m_fLiftime);
  engine::destroy(this, m_fLiftime);
}

void ZRDieAction::onUpdate() {
  const float dt = engine::Time::delta();
  engine::Transform& t = transform();
  t.setPosition(t.position() + Vec3::down() * (m_fSpeed * dt));
  t.rotate({0.0f, m_fRotSpeed * dt, 0.0f}, engine::Space::World);
}

void ZRDieAction::onDestroy() {
  // Hooked to destruction rather than to the timer, so an early removal reports as well.
  if (cbclose) cbclose();
}

// --- ZRHideAction ---------------------------------------------------------------------------------

void ZRHideAction::onStart() {
  engine::SceneObject& element = object();
  m_qStart = transform().localRotation();
  if (const engine::UiRect* rect = element.rect()) {
    const engine::Vec2 at = rect->anchoredPosition();
    m_vStart = {at.x, at.y, 0.0f};
    m_kMove = engine::tween::anchorPosY(element, at.y + 350.0f, 0.7f);
  } else {
    m_vStart = transform().localPosition();
    m_kMove = engine::tween::moveLocalY(transform(), m_vStart.y + 350.0f, 0.7f);
  }
  // The two scales take 0.3 + 0.6 = 0.9 s and the move 0.7 s, so the element rests, small and
  // raised, for about 0.3 s before Close.
  m_kScale = engine::tween::sequence();
  m_kScale->append(engine::tween::scale(transform(), 2.0f, 0.3f));
  m_kScale->append(engine::tween::scale(transform(), 0.2f, 0.6f));
  callLater([this] { Close(); }, kLifetime, "Close");
}

void ZRHideAction::Close() {
  // Close is public and may come early; without this the delayed call could still follow.
  cancelCalls("Close");
  // Both tweens must stop before the pose is restored, or one still running would overwrite it.
  if (m_kMove) m_kMove->kill();
  if (m_kScale) m_kScale->kill();
  engine::SceneObject& element = object();
  transform().setLocalRotation(m_qStart);
  transform().setLocalScale(Vec3::one());
  if (engine::UiRect* rect = element.rect()) {
    rect->setAnchoredPosition({m_vStart.x, m_vStart.y});
  } else {
    transform().setLocalPosition(m_vStart);
  }
  element.setActive(false);
  engine::destroy(this);
  // The callback may reuse the element; this component is already on its way out.
  if (CallBackFunction fn = std::move(m_CBFunc)) fn();
}

// --- BlinkObject ----------------------------------------------------------------------------------

void BlinkObject::onStart() { startRoutine(IBlink(), "IBlink"); }

engine::Routine BlinkObject::IBlink() {
  for (;;) {
    if (auto* renderer = object().getComponent<engine::render::Renderer>()) renderer->setEnabled(!renderer->enabled());
    co_await engine::seconds(m_fSec);
  }
}
