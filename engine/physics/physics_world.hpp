#pragma once
// PhysicsWorld: the Bullet world behind colliders, bodies and queries. Whoever runs frames owns
// exactly one (the runtime, or a test), made after its SceneWorld and destroyed (or shut down)
// before it. It makes itself current on construction; colliders and bodies join the current world
// when enabled. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/physics.hpp"

namespace engine {
class SceneWorld;
class Component;
}

namespace engine::physics {

class Collider;
class RigidBody;

class PhysicsWorld {
 public:
  // Binds to `scene` (null: SceneWorld::current()) for its error guard and destroy notices, and
  // adopts the colliders and bodies already enabled there. A second world logs a warning and is
  // current until it dies.
  explicit PhysicsWorld(SceneWorld* scene = nullptr);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* current();

  // One fixed step: synchronise transforms and shapes, integrate bodies once by dt, write their
  // poses back, then find trigger pairs and raise enter / stay / exit through the error guard.
  void fixedStep(float dt);
  // Brings colliders made or moved since the last step up to date (queries call it themselves).
  void syncBeforeQuery();
  // Detaches every collider and body and frees the Bullet world; later calls do nothing.
  void shutdown();

  bool rayCast(const Ray& ray, RayHit& hit, float maxDistance, std::uint32_t mask,
               Triggers triggers);
  std::vector<RayHit> rayCastAll(const Ray& ray, float maxDistance, std::uint32_t mask,
                                 Triggers triggers);
  std::vector<Collider*> overlapSphere(const Vec3& centre, float radius, std::uint32_t mask,
                                       Triggers triggers);

  int colliderCount() const;
  int bodyCount() const;
  // Trigger pairs touching now (after the last fixed step).
  int triggerPairCount() const;

  struct Impl;

 private:
  friend class Collider;
  friend class RigidBody;
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(RigidBody& b);
  void removeBody(RigidBody& b);

  std::unique_ptr<Impl> impl_;
  PhysicsWorld* previous_ = nullptr;
};

}  // namespace engine::physics
