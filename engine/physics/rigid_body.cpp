/*
 * Keeps a body's queued motion and passes velocity calls on to the Bullet binding while one
 * exists. Velocities are also stored locally with a pending flag, so they can be set before the
 * body joins a world. Forces and torques only add to running sums here. Membership follows world_,
 * which guards the calls to addBody and removeBody.
 */
#include "engine/physics/rigid_body.hpp"

#include <cmath>

#include "engine/physics/physics_internal.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::physics {

// Queued forces, world_ and binding_ are not copied, so the copy starts outside any world with
// nothing queued.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic) {
  // A copy starts at the source's current motion.
  setVelocity(other.velocity());
  setAngularVelocity(other.angularVelocity());
}

RigidBody::~RigidBody() {
  if (world_) world_->removeBody(*this);
}

void RigidBody::onEnable() {
  if (world_) return;
  // With no current world the body stays detached; a PhysicsWorld built later adopts it.
  if (PhysicsWorld* w = PhysicsWorld::current()) w->addBody(*this);
}

void RigidBody::onDisable() {
  if (world_) world_->removeBody(*this);
}

void RigidBody::onDestroy() {
  if (world_) world_->removeBody(*this);
}

Vec3 RigidBody::velocity() const {
  return binding_ ? detail::bodyVelocity(*binding_, false) : velocity_;
}

void RigidBody::setVelocity(const Vec3& v) {
  velocity_ = v;
  velocityPending_ = true;
  if (binding_) detail::setBodyVelocity(*binding_, v, false);
}

Vec3 RigidBody::angularVelocity() const {
  return binding_ ? detail::bodyVelocity(*binding_, true) : angularVelocity_;
}

void RigidBody::setAngularVelocity(const Vec3& w) {
  angularVelocity_ = w;
  angularPending_ = true;
  if (binding_) detail::setBodyVelocity(*binding_, w, true);
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
  // Mass is read now, so changing it before the step does not rescale what is queued. With mass 2,
  // an Acceleration of 3 queues force 6.
  float m = mass > 0.0f ? mass : 1.0f;
  switch (mode) {
    case ForceMode::Force: force_ += force; break;
    case ForceMode::Acceleration: force_ += force * m; break;
    case ForceMode::Impulse: impulse_ += force; break;
    case ForceMode::VelocityChange: impulse_ += force * m; break;
  }
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
  // Acceleration and VelocityChange scale by mass only; the inertia is Bullet's.
  float m = mass > 0.0f ? mass : 1.0f;
  switch (mode) {
    case ForceMode::Force: torque_ += torque; break;
    case ForceMode::Acceleration: torque_ += torque * m; break;
    case ForceMode::Impulse: angularImpulse_ += torque; break;
    case ForceMode::VelocityChange: angularImpulse_ += torque * m; break;
  }
}

void RigidBody::addExplosionForce(float force, const Vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
  // Lowering the point tilts the push upwards.
  Vec3 point = position - Vec3::up() * upwardsModifier;
  Vec3 d = centerOfMass() - point;
  float distance = d.magnitude();
  float scale = 1.0f;
  if (radius > 0.0f) {
    if (distance > radius) return;
    // Falls off linearly: force 10 at distance 1 of radius 4 gives 10 · 0.75 = 7.5.
    scale = 1.0f - distance / radius;
  }
  Vec3 dir = d.normalized();
  // A centre exactly on the point has no direction to be pushed in.
  if (dir == Vec3::zero()) return;
  addForce(dir * (force * scale), mode);
}

Vec3 RigidBody::centerOfMass() const { return transform().position(); }

// An unbound body reports awake.
bool RigidBody::isSleeping() const { return binding_ ? detail::bodySleeping(*binding_) : false; }

void RigidBody::wakeUp() {
  if (binding_) detail::wakeBody(*binding_);
}

}  // namespace engine::physics
