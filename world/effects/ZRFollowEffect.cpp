/*
 * m_bStart decides who moves the object: BombRun while it is false, onUpdate once it is true.
 * Enabling clears the state, so Begin has to come after the object is activated.
 */
#include "world/effects/ZRFollowEffect.hpp"

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"

using engine::Vec3;

void ZRFollowEffect::onEnable() {
  m_bStart = false;
  m_gTarget = nullptr;
}

void ZRFollowEffect::onUpdate() {
  if (!m_bStart) return;
  const engine::SceneObject* target = m_gTarget.get();
  if (target == nullptr) return;
  // The exponential makes the approach independent of frame rate: at speed 8, one 0.02 s step
  // covers about 15% of the gap, the same as two 0.01 s steps.
  const float k = 1.0f - std::exp(-m_fSpeed * engine::Time::delta());
  transform().setPosition(Vec3::lerp(transform().position(), target->transform().position(), k));
}

void ZRFollowEffect::Begin(engine::SceneObject* gTarget, bool bBommb) {
  m_gTarget = gTarget;
  // A burst left running would keep moving the object against the new one or the follow.
  stopRoutine("BombRun");
  if (bBommb) {
    m_bStart = false;
    startRoutine(BombRun(), "BombRun");
  } else {
    m_bStart = true;
  }
}

engine::Routine ZRFollowEffect::BombRun() {
  engine::Random& random = engine::globalRandom();
  const float dx = random.range(-0.4f, 0.4f);
  const float dy = random.range(0.2f, 0.6f);
  const float dz = random.range(-0.4f, 0.4f);
  // Not normalised, so its length also scales the speed.
  const Vec3 dir{dx, dy, dz};
  const Vec3 spin = random.insideUnitSphere();
  float speed = 20.0f;
  const float start = engine::Time::now();
  while (engine::Time::now() - start < m_fLifetime) {
    const float dt = engine::Time::delta();
    transform().setPosition(transform().position() + dir * (speed * dt));
    transform().setEuler(transform().euler() + spin * (dt * m_fSpeed));
    speed += 30.0f * dt;
    co_await engine::nextFrame();
  }
  m_bStart = true;
}
