#include "engine/physics/physics_types.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine::physics {

void registerPhysicsTypes(TypeRegistry& r) {
  r.enumeration<ForceMode>("engine.physics.ForceMode",
                           {{"Force", ForceMode::Force},
                            {"Impulse", ForceMode::Impulse},
                            {"VelocityChange", ForceMode::VelocityChange},
                            {"Acceleration", ForceMode::Acceleration}});
  r.component<Collider>("engine.physics.Collider").field("isTrigger", &Collider::isTrigger);
  r.component<BoxShape>("engine.physics.BoxShape")
      .base<Collider>()
      .field("center", &BoxShape::center)
      .field("size", &BoxShape::size);
  r.component<SphereShape>("engine.physics.SphereShape")
      .base<Collider>()
      .field("center", &SphereShape::center)
      .field("radius", &SphereShape::radius);
  r.component<MeshShape>("engine.physics.MeshShape")
      .base<Collider>()
      .field("convex", &MeshShape::convex);
  r.component<RigidBody>("engine.physics.RigidBody")
      .field("mass", &RigidBody::mass)
      .field("drag", &RigidBody::drag)
      .field("angularDrag", &RigidBody::angularDrag)
      .field("useGravity", &RigidBody::useGravity)
      .field("isKinematic", &RigidBody::isKinematic);
}

}  // namespace engine::physics
