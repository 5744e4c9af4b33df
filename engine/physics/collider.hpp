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

// Base of every collider. Shape fields are set through setters, which count the change; a
// setter's value takes effect before the next query or fixed step, and a synchronisation reads
// only the colliders whose count moved.
class Collider : public Component {
 public:
  Collider();
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    changed();
  }
  // Moves at every setter call (and setMesh) on this collider.
  std::uint64_t changeCount() const { return changes_; }
  // Moves with every collider's changeCount(): while it stays, no collider field was set.
  static std::uint64_t anyChangeCount() { return anyChanges_; }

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

 protected:
  void changed() { changes_ = ++anyChanges_; }

 private:
  friend class PhysicsWorld;
  friend struct detail::ColliderBinding;
  virtual Bounds localBounds() const = 0;

  bool isTrigger_ = false;
  std::uint64_t changes_ = 0;
  static inline std::uint64_t anyChanges_ = 0;
  std::uint64_t creationIndex_;
  PhysicsWorld* world_ = nullptr;
  detail::ColliderBinding* binding_ = nullptr;
};

// A box of `size` around `center`, both in the object's local space (scaled by lossyScale).
class BoxShape : public Collider {
 public:
  const Vec3& center() const { return center_; }
  const Vec3& size() const { return size_; }
  void setCenter(const Vec3& center) {
    center_ = center;
    changed();
  }
  void setSize(const Vec3& size) {
    size_ = size;
    changed();
  }
  ColliderKind kind() const override { return ColliderKind::Box; }

 private:
  Bounds localBounds() const override { return Bounds::fromCenterSize(center_, size_); }

  Vec3 center_{};
  Vec3 size_{1, 1, 1};
};

// A sphere around `center`; the radius scales by the largest axis of lossyScale.
class SphereShape : public Collider {
 public:
  const Vec3& center() const { return center_; }
  float radius() const { return radius_; }
  void setCenter(const Vec3& center) {
    center_ = center;
    changed();
  }
  void setRadius(float radius) {
    radius_ = radius;
    changed();
  }
  ColliderKind kind() const override { return ColliderKind::Sphere; }

 private:
  Bounds localBounds() const override;

  Vec3 center_{};
  float radius_ = 0.5f;
};

// A triangle mesh in the object's local space. setMesh copies positions, indices and uvs, so the
// mesh may be changed or destroyed right after; the search tree is built at most once before the
// next query or fixed step. Queries see only front faces (see Physics::queriesHitBackfaces).
// With `convex` the shape is the convex hull of the vertices instead (it may then join a body).
class MeshShape : public Collider {
 public:
  bool convex() const { return convex_; }
  void setConvex(bool convex) {
    convex_ = convex;
    changed();
  }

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

  bool convex_ = false;
  // Immutable once made; copies of the component share it.
  std::shared_ptr<detail::MeshColliderData> data_;
};

}  // namespace engine::physics
