#pragma once
// Colliders: the box, sphere and triangle-mesh shapes that rays, overlaps, triggers and rigid
// bodies see. A collider is a component, owned by its object and freed with it; it takes part in
// the current PhysicsWorld from its enable to its disable or destruction.

#include <cstdint>
#include <memory>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine::render {
class Mesh;
}

namespace engine::physics {

class PhysicsWorld;
class RigidBody;

namespace detail {
struct ColliderBinding;
struct MeshColliderData;
}  // namespace detail

enum class ColliderKind { Box, Sphere, Mesh };

// Base of every collider. Fields are read at each synchronisation, so writing them takes effect
// before the next query or fixed step.
class Collider : public Component {
 public:
  Collider();
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger = false;

  virtual ColliderKind kind() const = 0;
  // World-space box around the shape, from the current transform.
  Bounds bounds() const;
  // The nearest enabled RigidBody on this object or an ancestor; null when none.
  RigidBody* attachedBody() const;
  // Creation sequence of the collider (copies get a new one); overlaps list in this order.
  std::uint64_t creationIndex() const { return creationIndex_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct detail::ColliderBinding;
  virtual Bounds localBounds() const = 0;

  std::uint64_t creationIndex_;
  PhysicsWorld* world_ = nullptr;
  detail::ColliderBinding* binding_ = nullptr;
};

// A box of `size` around `center`, both in the object's local space (scaled by lossyScale).
class BoxShape : public Collider {
 public:
  Vec3 center{};
  Vec3 size{1, 1, 1};
  ColliderKind kind() const override { return ColliderKind::Box; }

 private:
  Bounds localBounds() const override { return Bounds::fromCenterSize(center, size); }
};

// A sphere around `center`; the radius scales by the largest axis of lossyScale.
class SphereShape : public Collider {
 public:
  Vec3 center{};
  float radius = 0.5f;
  ColliderKind kind() const override { return ColliderKind::Sphere; }

 private:
  Bounds localBounds() const override;
};

// A triangle mesh in the object's local space. setMesh copies positions, indices and uvs, so the
// mesh may be changed or destroyed right after; the search tree is built at most once before the
// next query or fixed step. Queries see only front faces (see Physics::queriesHitBackfaces).
// With `convex` the shape is the convex hull of the vertices instead (it may then join a body).
class MeshShape : public Collider {
 public:
  bool convex = false;

  // Null (or a mesh without triangles) removes the shape; triangles naming missing vertices are
  // kept as empty ones (a warning) so triangle indices still match the mesh.
  void setMesh(const std::shared_ptr<render::Mesh>& mesh);
  bool hasMesh() const { return data_ != nullptr; }
  int triangleCount() const;
  ColliderKind kind() const override { return ColliderKind::Mesh; }

 private:
  friend class PhysicsWorld;
  friend struct detail::ColliderBinding;
  Bounds localBounds() const override;

  // Immutable once made; copies of the component share it.
  std::shared_ptr<detail::MeshColliderData> data_;
};

}  // namespace engine::physics
