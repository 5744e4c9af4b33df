#pragma once
// Pieces shared by the physics sources; not part of the module's interface. No Bullet types here:
// the Bullet side is defined in physics_world.cpp.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"

namespace engine::physics::detail {

struct BulletMesh;
struct BodyBinding;

// The copy a MeshShape takes at setMesh. Immutable after it is made; component copies share it.
struct MeshColliderData {
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle, every one names a vertex
  std::vector<Vec2> uv;                // empty, or one per vertex
  Bounds bounds;
  // The search tree, made at the first synchronisation that needs it.
  mutable std::shared_ptr<BulletMesh> built;
};

// Layer matrix (physics.cpp).
bool layersCollide(int a, int b);

// Body state that lives in Bullet (physics_world.cpp).
Vec3 bodyVelocity(const BodyBinding& body, bool angular);
void setBodyVelocity(BodyBinding& body, const Vec3& v, bool angular);
bool bodySleeping(const BodyBinding& body);
void wakeBody(BodyBinding& body);

}  // namespace engine::physics::detail
