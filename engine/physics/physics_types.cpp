/*
 * Tells the type registry the names and fields of the physics components and the values of
 * ForceMode. The collider shapes are tied to their getters and setters and build on Collider's
 * entry, while RigidBody hands over plain members.
 */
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
  // Collider fields go through their setters, which count the change for the next sync.
  r.component<Collider>("engine.physics.Collider")
      .field("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger);
  r.component<BoxShape>("engine.physics.BoxShape")
      .base<Collider>()
      .field("center", &BoxShape::center, &BoxShape::setCenter)
      .field("size", &BoxShape::size, &BoxShape::setSize);
  r.component<SphereShape>("engine.physics.SphereShape")
      .base<Collider>()
      .field("center", &SphereShape::center, &SphereShape::setCenter)
      .field("radius", &SphereShape::radius, &SphereShape::setRadius);
  // data_ is not among the fields, so a MeshShape filled from them alone has no shape until
  // setMesh gives it triangles.
  r.component<MeshShape>("engine.physics.MeshShape")
      .base<Collider>()
      .field("convex", &MeshShape::convex, &MeshShape::setConvex);
  // These members carry no change count: the world's syncBody compares their values with those it
  // last applied, so a direct write is still picked up.
  r.component<RigidBody>("engine.physics.RigidBody")
      .field("mass", &RigidBody::mass)
      .field("drag", &RigidBody::drag)
      .field("angularDrag", &RigidBody::angularDrag)
      .field("useGravity", &RigidBody::useGravity)
      .field("isKinematic", &RigidBody::isKinematic);
}

}  // namespace engine::physics
