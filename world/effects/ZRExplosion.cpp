/*
 * A launched piece is moved by onUpdate until Close clears m_bflag and reports through the
 * callback. Free flight computes the total distance for the elapsed time and applies just the part
 * not yet applied, whereas homing takes ready-made steps from ZRMove. Begin has to reset the start
 * time and both running totals together, or the first step would jump.
 */
#include "world/effects/ZRExplosion.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/random.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"

using engine::Vec3;

void ZRExplosion::onStart() {
  if (m_AutoStart) Begin(m_fPower, nullptr);
}

void ZRExplosion::Begin(float fPower, DgCloseEvent dgfuc) {
  CloseEventFuc = std::move(dgfuc);
  m_bflag = true;
  m_fStartTime = engine::Time::now();
  m_fGravityPrevdist = 0.0f;
  m_fPreDist = 0.0f;
  engine::Random& random = engine::globalRandom();
  // Power scales both ends of the range: fPower 2 with the default limits gives a speed between 20
  // and 100.
  m_fSpeed = random.range(m_fPowerMin * fPower, m_fPowerMax * fPower);
  const float pitch = random.range(m_fPitchMin, m_fPitchMax);
  const float yaw = static_cast<float>(random.range(0, 360));
  m_vEuler = {pitch, yaw, m_vEuler.z};
  transform().setLocalEuler(m_vEuler);
  // Dropping the old motion makes FollowStep build a new one from the current target and speeds.
  m_kMove.reset();
}

void ZRExplosion::Close() {
  m_bflag = false;
  if (CloseEventFuc) CloseEventFuc(object());
}

void ZRExplosion::onUpdate() {
  if (!m_bflag) return;
  const float t = engine::Time::now() - m_fStartTime;
  const float dt = engine::Time::delta();
  // Tested before the lifetime, so a homing piece is not cut off by m_fLifeTime. If m_fCheckFollow
  // exceeds m_fLifeTime, the piece closes before it ever homes.
  if (m_FollowTarget && t > m_fCheckFollow) {
    FollowStep(dt);
    return;
  }
  if (t > m_fLifeTime) {
    Close();
    return;
  }
  // At t = 0.5 with speed 30 and default fields, s = 15 + 12.5 = 27.5 and g = 18.75 + 0.5 = 19.25.
  const float s = m_fSpeed * t + m_fAcceleration * 0.5f * t * t;
  const float g = m_fGravitySpeed * 0.5f * t * t + t;
  // The arc runs in the parent's space: forward along the piece's own heading, down along -y.
  const Vec3 forward = transform().localRotation() * Vec3::forward();
  transform().setLocalPosition(transform().localPosition() + forward * (s - m_fPreDist) +
                               Vec3::down() * (g - m_fGravityPrevdist));
  m_fPreDist = s;
  m_fGravityPrevdist = g;
  m_vEuler.z += dt * m_fRotateSpeed;
  transform().setLocalEuler(m_vEuler);
}

void ZRExplosion::FollowStep(float dt) {
  if (!m_kMove) {
    m_kMove.emplace(&object(), m_FollowTarget.get(), Vec3::up(), m_fFollowSpeed, m_fFollowASpeed, 0.1f, 0.1f);
  }
  const Vec3 move = m_kMove->GetMove();
  // A zero step is the end signal, so it is handled before the speed and scale change.
  if (move == Vec3::zero()) {
    transform().setLocalPosition({0.0f, -100.0f, 0.0f});
    Close();
    return;
  }
  m_kMove->m_fSpeed = std::max(m_kMove->m_fSpeed - 5.0f * dt, 5.0f);
  transform().setLocalPosition(transform().localPosition() + move);
  // At dt = 0.02 this closes 6% of the remaining gap to 0.05.
  transform().setLocalScale(Vec3::lerp(transform().localScale(), Vec3{0.05f, 0.05f, 0.05f}, 3.0f * dt));
}
