/*
 * Begin prepares a fresh or reused effect for one play, and CloseFuc, queued as a named call, puts
 * it away again. Since the same object is played many times, everything a play changes is either
 * set anew or computed from remembered template values. The physics push runs as a named routine a
 * frame later, so a replay can stop the earlier one.
 */
#include "world/effects/ZREffect.hpp"

#include <algorithm>

#include "engine/audio/sound_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "world/effects/ZREffectManager.hpp"

using engine::SceneObject;
using engine::Vec3;

// m_kParticleBase is left empty because its entries refer to the source's emitters and would never
// match those of the copy.
ZREffect::ZREffect(const ZREffect& other)
    : engine::Component(other),
      m_fLifetime(other.m_fLifetime),
      m_bPhysics(other.m_bPhysics),
      m_Direction(other.m_Direction),
      multiplier(other.multiplier),
      explosionForce(other.explosionForce) {}

// The reference points into a vector that the next first-time emitter may reallocate, so it must
// not be kept across calls; Begin copies the entry.
const ZREffect::ParticleBase& ZREffect::BaseOf(engine::render::ParticleEmitter& emitter) {
  for (const ParticleBase& b : m_kParticleBase) {
    if (b.emitter.get() == &emitter) return b;
  }
  m_kParticleBase.push_back({engine::Ref<engine::render::ParticleEmitter>(&emitter), emitter.main.startSize.multiplier,
                             emitter.main.startSpeed.multiplier, emitter.main.startLifetime.multiplier});
  return m_kParticleBase.back();
}

void ZREffect::Begin(const Vec3& vPos, SceneObject* tParent, float fTime) {
  SceneObject& self = object();
  if (tParent != nullptr) {
    self.setParent(tParent, false);
    transform().setLocalPosition(Vec3::zero());
  } else {
    transform().setPosition(vPos);
  }
  self.setActive(true);

  float fLife = m_fLifetime;
  // With a lifetime of 2, fTime 0.5 gives 0.5, while 5 or 0 leaves 2. With a lifetime of 0 no
  // fTime passes the test, so such an effect stays until someone closes it.
  if (fTime > 0.0f && fTime < fLife) fLife = fTime;
  cancelCalls("CloseFuc");
  if (fLife > 0.0f) callLater([this] { CloseFuc(); }, fLife, "CloseFuc");

  if (m_Direction && tParent != nullptr) {
    transform().setRotation(engine::Quat::lookRotation(tParent->transform().forward()));
  }

  // Life follows the multiplier only halfway from 1: multiplier 2 gives 1.5, and 0.5 gives 0.75.
  const float lifeScale = multiplier + (1.0f - multiplier) * 0.5f;
  for (engine::render::ParticleEmitter* emitter : self.getComponentsInChildren<engine::render::ParticleEmitter>(true)) {
    const ParticleBase base = BaseOf(*emitter);
    emitter->main.startSize.multiplier = base.size * multiplier;
    emitter->main.startSpeed.multiplier = base.speed * multiplier;
    emitter->main.startLifetime.multiplier = base.life * lifeScale;
    emitter->clear();
    emitter->play();
  }

  if (auto* sound = self.getComponentInChildren<engine::audio::SoundSource>(true)) {
    if (const ZRPrefsManager* prefs = ZRPrefsManager::Instance()) sound->volume = prefs->GetFX();
  }

  if (m_bPhysics) {
    stopRoutine("PushRun");
    startRoutine(PushRun(), "PushRun");
  }
}

engine::Routine ZREffect::PushRun() {
  co_await engine::nextFrame();
  // Read after the wait, so the push starts from where the effect is by then.
  const Vec3 centre = transform().position();
  const float radius = multiplier * 10.0f;
  std::vector<engine::physics::RigidBody*> pushed;
  for (engine::physics::Collider* c : engine::physics::Physics::overlapSphere(centre, radius)) {
    engine::physics::RigidBody* body = c->attachedBody();
    // A body with several colliders turns up once per collider; the list keeps it from being
    // pushed more than once.
    if (body == nullptr || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
    pushed.push_back(body);
    body->addExplosionForce(explosionForce * multiplier, centre, radius, multiplier);
  }
}

void ZREffect::CloseFuc() {
  if (ZREffectManager* manager = ZREffectManager::Instance()) {
    // Leaving the parent keeps the pooled object from depending on the lifetime of whatever it was
    // attached to.
    object().setParent(&manager->object(), false);
    transform().setLocalPosition(Vec3::zero());
  }
  object().setActive(false);
}
