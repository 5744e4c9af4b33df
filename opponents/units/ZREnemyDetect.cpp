/*
 * Turns a collider entering the trigger into a pulse of the aim cursor; it keeps no state and does
 * not react to colliders leaving.
 */
#include "opponents/units/ZREnemyDetect.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "world/object/ZRObject.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/weapons/ShootCursor.hpp"

void ZREnemyDetect::onTriggerEnter(engine::physics::Collider& other) {
  ShootCursor* cursor = ShootCursor::Instance();
  if (cursor == nullptr || ZRHero::Instance() == nullptr) return;
  if (other.object().tag() == "Hero") return;
  // Searches upwards too, since a collider may sit on a child part.
  if (other.object().getComponentInParent<ZRObject>(true) == nullptr) return;
  cursor->DetectEnemy();
}
