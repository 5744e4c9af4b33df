#pragma once
// Transform: position, rotation and scale of one SceneObject relative to its parent.
// Owned by its object (one each, made with it, freed with it). World values are parent ∘ local
// with scale, cached and recomputed when this transform or an ancestor changes.

#include <cstdint>

#include "engine/core/math.hpp"

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : object_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *object_; }
  Transform* parent() const;
  int childCount() const;
  Transform* child(int index) const;  // null when out of range

  const Vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& p);
  const Quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q);
  // Degrees, read back in [0, 360).
  Vec3 localEuler() const { return localRotation_.eulerAngles(); }
  void setLocalEuler(const Vec3& degrees) { setLocalRotation(Quat::euler(degrees)); }
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s);
  // Local position zero, rotation identity, scale one.
  void resetLocal();

  Vec3 position() const;
  void setPosition(const Vec3& p);
  Quat rotation() const;
  void setRotation(const Quat& q);
  Vec3 euler() const { return rotation().eulerAngles(); }
  void setEuler(const Vec3& degrees) { setRotation(Quat::euler(degrees)); }
  // Column lengths of the world matrix (exact without skew).
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  const Mat4& localToWorld() const;
  // Moves whenever the world matrix may have changed since it was last read (a change here or
  // on an ancestor, a new parent). Readers that keep the count they saw at their last read skip
  // the matrix while it stays the same; it never goes back.
  std::uint64_t changeCount() const { return changes_; }
  // The sum of every transform's changeCount() moves: while it stays, no world matrix changed.
  static std::uint64_t anyChangeCount() { return anyChanges_; }
  Mat4 worldToLocal() const { return localToWorld().inverse(); }
  Vec3 transformPoint(const Vec3& p) const { return localToWorld().multiplyPoint3x4(p); }
  Vec3 inverseTransformPoint(const Vec3& p) const;
  // Rotation only (no scale), like a direction should.
  Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(const Vec3& d) const { return rotation().inverse() * d; }
  // Rotation and scale, no translation.
  Vec3 transformVector(const Vec3& v) const { return localToWorld().multiplyVector(v); }

  void translate(const Vec3& delta, Space space = Space::Self);
  void rotate(const Vec3& eulerDelta, Space space = Space::Self);
  void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
  // Turns forward toward target; nothing happens when target is the current position.
  void lookAt(const Vec3& target, const Vec3& up = Vec3::up());

 private:
  friend class SceneObject;
  void markDirty();
  void update() const;

  SceneObject* object_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();
  mutable Mat4 world_;
  mutable Quat worldRotation_;
  mutable bool dirty_ = true;
  std::uint64_t changes_ = 0;
  static inline std::uint64_t anyChanges_ = 0;
};

}  // namespace engine
