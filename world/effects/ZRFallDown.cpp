/*
 * The physics engine does the falling, so the drop needs no per-frame code and outlasts this
 * component.
 */
#include "world/effects/ZRFallDown.hpp"

#include "engine/physics/rigid_body.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"

void ZRFallDown::onStart() {
  auto* body = object().getComponent<engine::physics::RigidBody>();
  if (body == nullptr) body = &object().addComponent<engine::physics::RigidBody>();
  body->useGravity = true;
  engine::destroy(this, m_fLifetime);
}
