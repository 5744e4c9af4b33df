#pragma once
// RigidBody: makes its object move under forces and gravity, integrated once per fixed step with
// the pose written back to the transform. A component, owned by its object; it joins the current
// PhysicsWorld on enable and leaves on disable or destruction, when its colliders return to
// following their transforms.

#include <memory>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine::physics {

class PhysicsWorld;

namespace detail {
struct BodyBinding;
}

enum class ForceMode {
  Force,           // mass·distance/s², over the next step
  Impulse,         // mass·distance/s, at once at the next step
  VelocityChange,  // distance/s, ignoring mass
  Acceleration,    // distance/s², ignoring mass
};

// The body's shape is the union of the non-trigger box, sphere and convex colliders on its object
// and below (down to another body). Its centre of mass is the object's position.
class RigidBody : public Component {
 public:
  RigidBody() = default;
  RigidBody(const RigidBody& other);
  ~RigidBody() override;

  float mass = 1.0f;            // <= 0 is refused (warning) and read as 1
  float drag = 0.0f;            // velocity scales by about (1 - drag·dt) per step
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;     // follows its transform; forces are ignored

  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // radians per second
  void setAngularVelocity(const Vec3& w);
  // Queued and applied at the next fixed step.
  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `position` lowered by upwardsModifier: direction centre − point', strength
  // force·(1 − distance/radius); nothing beyond radius (radius 0 reaches everywhere at full force).
  void addExplosionForce(float force, const Vec3& position, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
  Vec3 centerOfMass() const;
  // Bullet puts bodies that have rested for a while to sleep; forces and velocity changes wake them.
  bool isSleeping() const;
  void wakeUp();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct detail::BodyBinding;

  Vec3 velocity_{};
  Vec3 angularVelocity_{};
  bool velocityPending_ = false;
  bool angularPending_ = false;
  // Queued until the next fixed step, in force (F) and impulse (J) units.
  Vec3 force_{}, torque_{}, impulse_{}, angularImpulse_{};
  PhysicsWorld* world_ = nullptr;
  detail::BodyBinding* binding_ = nullptr;
};

}  // namespace engine::physics
