#pragma once
// ZREffect: the component on every effect template. Begin places the effect (under a parent or
// at a point), shows it, plays its particle systems scaled by multiplier and its first sound at
// the effect volume, optionally pushes the physics bodies around it, and puts it away (CloseFuc)
// after its lifetime. Owned by its object, which the effect manager's pool keeps and reuses.
// Main thread only.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class ZREffect : public engine::Component {
 public:
  // Fields, in declared order.
  float m_fLifetime = 2.0f;  // seconds until CloseFuc; 0 or less: never
  bool m_bPhysics = false;   // push the bodies around the effect when it plays
  bool m_Direction = false;  // face the parent's forward direction
  float multiplier = 1.0f;   // particle size, speed and life; push radius and force
  float explosionForce = 4.0f;

  ZREffect() = default;
  // A copy starts without the particle values of its source's plays.
  ZREffect(const ZREffect& other);

  // Under tParent at local zero, else at the world point vPos; activated. A fTime between 0 and
  // the lifetime shortens this play only. A close still pending from an earlier play is
  // cancelled. Every particle system under the effect is cleared and played with its template
  // size, speed and life scaled for this play (they do not grow over reuses).
  void Begin(const engine::Vec3& vPos, engine::SceneObject* tParent, float fTime);
  // Back under the effect manager at local zero (when there is one), then deactivated.
  void CloseFuc();
  // One frame after Begin: every body attached to a collider within multiplier x 10 takes an
  // explosion push of explosionForce x multiplier, once each.
  engine::Routine PushRun();

 private:
  // The template values of one particle system, taken at its first play.
  struct ParticleBase {
    engine::Ref<engine::render::ParticleEmitter> emitter;
    float size = 1.0f;
    float speed = 1.0f;
    float life = 1.0f;
  };
  std::vector<ParticleBase> m_kParticleBase;
  const ParticleBase& BaseOf(engine::render::ParticleEmitter& emitter);
};
