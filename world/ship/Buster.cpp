/*
 * Shows one of two burners by the sign of the movement and restarts the particle emitters below
 * the component. m_bParticlePlay links Begin and Stop: a reversal without a Stop swaps burners at
 * once, but the running particles are not cleared again.
 */
#include "world/ship/Buster.hpp"

#include "engine/render/particle_emitter.hpp"
#include "engine/scene/scene_object.hpp"

void Buster::onEnable() { Stop(); }

void Buster::SetActive(bool bflag) {
  if (engine::SceneObject* f = m_kfowardBurner.get()) f->setActive(bflag);
  if (engine::SceneObject* b = m_kBackBurner.get()) b->setActive(!bflag);
}

void Buster::Begin(float fy) {
  SetActive(fy >= 0.0f);
  if (m_bParticlePlay) return;
  for (engine::render::ParticleEmitter* p : object().getComponentsInChildren<engine::render::ParticleEmitter>()) {
    p->clear();
    p->play();
  }
  m_bParticlePlay = true;
}

void Buster::Stop() {
  m_bParticlePlay = false;
  if (engine::SceneObject* f = m_kfowardBurner.get()) f->setActive(false);
  if (engine::SceneObject* b = m_kBackBurner.get()) b->setActive(false);
}
