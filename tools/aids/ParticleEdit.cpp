/*
 * Applies the component's three factors to the particle systems found below it. Each method
 * gathers the list anew, so systems added since the last call are included.
 */
#include "tools/aids/ParticleEdit.hpp"

#include <vector>

#include "engine/render/particle_emitter.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

namespace {

using engine::render::MinMax;
using engine::render::ParticleEmitter;

std::vector<ParticleEmitter*> Systems(const engine::Component& c) {
  return c.object().getComponentsInChildren<ParticleEmitter>(true);
}

// Scales all three stored numbers together, so the constant and the range keep their proportions.
void Scale(MinMax& m, float f) {
  m.constant *= f;
  m.min *= f;
  m.max *= f;
}

}  // namespace

void ParticleEdit::ModeChange() {
  for (ParticleEmitter* ps : Systems(*this)) ps->main.scaling = engine::render::ScalingMode::Hierarchy;
}

void ParticleEdit::ParticleScaleChange() {
  for (ParticleEmitter* ps : Systems(*this)) {
    // Sets the scale instead of multiplying it, so repeated calls do not add up. Nested objects
    // still combine: 2 on parent and child makes 4 in the world.
    ps->object().transform().setLocalScale(engine::Vec3::one() * scaleFactor);
  }
}

void ParticleEdit::ParticleSpeedChange() {
  const std::vector<ParticleEmitter*> systems = Systems(*this);
  for (ParticleEmitter* ps : systems) Scale(ps->main.startSpeed, scaleFactor);
  for (ParticleEmitter* ps : systems) Scale(ps->velocityOverLifetime.speedModifier, scaleFactor);
  for (ParticleEmitter* ps : systems) ps->main.simulationSpeed *= scaleFactor;
}

void ParticleEdit::ParticleRotateSpeed() {
  // Replaces the whole value, including whatever ParticleSpeedChange multiplied into it before.
  for (ParticleEmitter* ps : Systems(*this)) ps->velocityOverLifetime.speedModifier = MinMax(RotateFactor);
}

void ParticleEdit::ParticleSimulSpeed() {
  for (ParticleEmitter* ps : Systems(*this)) ps->main.simulationSpeed = SimulFactor;
}
