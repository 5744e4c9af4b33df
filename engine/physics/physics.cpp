/*
 * Holds the process-wide physics settings and passes ray casts and overlaps on to the current
 * PhysicsWorld. Each query fetches the world anew through one helper and gives an empty result
 * when there is none. The layer matrix lives in a function-local table that the setters here
 * change and detail::layersCollide reads for body contacts and trigger pairs.
 */
#include "engine/physics/physics.hpp"

#include <array>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/physics_internal.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine::physics {
namespace {

constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

// Bit b of ignored[a]: layers a and b do not touch.
std::array<std::uint32_t, 32>& ignoredLayers() {
  static std::array<std::uint32_t, 32> table{};
  return table;
}

// Null when there is no world; the static flag limits the warning to one per process, however many
// queries follow.
PhysicsWorld* worldForQuery() {
  PhysicsWorld* w = PhysicsWorld::current();
  if (!w) {
    static bool warned = false;
    if (!warned) {
      warned = true;
      log::warn("Physics: query without a PhysicsWorld; nothing is hit");
    }
  }
  return w;
}

}  // namespace

Vec3 Physics::gravity = kDefaultGravity;
bool Physics::queriesHitBackfaces = false;

bool Physics::rayCast(const Ray& ray, RayHit& hit, float maxDistance, std::uint32_t mask,
                      Triggers triggers) {
  PhysicsWorld* w = worldForQuery();
  return w && w->rayCast(ray, hit, maxDistance, mask, triggers);
}

std::vector<RayHit> Physics::rayCastAll(const Ray& ray, float maxDistance, std::uint32_t mask,
                                        Triggers triggers) {
  PhysicsWorld* w = worldForQuery();
  return w ? w->rayCastAll(ray, maxDistance, mask, triggers) : std::vector<RayHit>{};
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& centre, float radius, std::uint32_t mask,
                                              Triggers triggers) {
  PhysicsWorld* w = worldForQuery();
  return w ? w->overlapSphere(centre, radius, mask, triggers) : std::vector<Collider*>{};
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    log::warn("Physics::ignoreLayerCollision: layers " + std::to_string(a) + ", " +
              std::to_string(b) + " outside 0..31; ignored");
    return;
  }
  auto& t = ignoredLayers();
  if (ignore) {
    // Both directions are written, so the table stays symmetric and a lookup may name the layers
    // in either order: ignoring 3 and 5 sets bit 5 of row 3 and bit 3 of row 5.
    t[a] |= 1u << b;
    t[b] |= 1u << a;
  } else {
    t[a] &= ~(1u << b);
    t[b] &= ~(1u << a);
  }
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (ignoredLayers()[a] >> b) & 1u;
}

void Physics::resetSettings() {
  gravity = kDefaultGravity;
  queriesHitBackfaces = false;
  ignoredLayers().fill(0);
}

namespace detail {

bool layersCollide(int a, int b) {
  // Layers outside 0..31 collide, since they have no row.
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return ((ignoredLayers()[a] >> b) & 1u) == 0;
}

}  // namespace detail

}  // namespace engine::physics
