#pragma once
// Physics: ray casts and overlaps against the current PhysicsWorld, and the process-wide physics
// settings (gravity, back-face queries, the layer collision matrix). Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/layers.hpp"

namespace engine::physics {

class Collider;

// Whether queries report trigger colliders.
enum class Triggers { Hit, Ignore };

struct RayHit {
  Vec3 point;
  Vec3 normal;              // the face's, toward the ray's origin side
  float distance = 0.0f;
  Collider* collider = nullptr;
  int triangleIndex = -1;   // mesh colliders: the triangle in the mesh's index list
  Vec2 uv;                  // mesh colliders with uvs: interpolated over the triangle
  Vec3 barycentric;         // weights of the triangle's three vertices
};

struct Physics {
  // Closest hit on the masked layers. A ray starting inside a box or sphere ignores it.
  // Without a world: no hit and one warning.
  static bool rayCast(const Ray& ray, RayHit& hit, float maxDistance = math::kInfinity,
                      std::uint32_t mask = kDefaultLayers, Triggers triggers = Triggers::Hit);
  // The closest hit on each collider the ray meets, sorted by distance.
  static std::vector<RayHit> rayCastAll(const Ray& ray, float maxDistance = math::kInfinity,
                                        std::uint32_t mask = kDefaultLayers,
                                        Triggers triggers = Triggers::Hit);
  // Every collider touching the sphere, once each, in collider creation order.
  static std::vector<Collider*> overlapSphere(const Vec3& centre, float radius,
                                              std::uint32_t mask = kAllLayers,
                                              Triggers triggers = Triggers::Hit);

  // Read at every fixed step. Default (0, -9.81, 0).
  static Vec3 gravity;
  // Whether mesh colliders answer rays from behind their faces. Default false.
  static bool queriesHitBackfaces;
  // Layers 0..31; other values log a warning. Affects body contacts and trigger pairs.
  static void ignoreLayerCollision(int a, int b, bool ignore = true);
  static bool getIgnoreLayerCollision(int a, int b);
  // Gravity, back faces and the layer matrix back to their defaults (test fixtures).
  static void resetSettings();
};

}  // namespace engine::physics
