/*
 * Passes a trigger contact on to cbDetect only if the other object is tagged "Hero" and the
 * profile holds a live player ship.
 */
#include "world/weapons/HeroMissileDetect.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "world/profile/ZRHeroManager.hpp"

void HeroMissileDetect::onTriggerEnter(engine::physics::Collider& other) {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr || profile->m_gHero.get() == nullptr) return;
  if (other.object().tag() == "Hero" && cbDetect) cbDetect();
}
