/*
 * Keeps local transforms and computes world matrices and rotations only when they are read. The
 * local setters store a value and call markDirty, which flags the whole subtree; a later read goes
 * through update, which brings the parent up to date first, so a clean transform has only clean
 * ancestors. World-space setters convert into the parent's space and end in the local setters. The
 * hierarchy itself is held by the scene objects.
 */
#include "engine/scene/transform.hpp"

#include "engine/scene/scene_object.hpp"

namespace engine {

Transform* Transform::parent() const {
  SceneObject* p = object_->parent();
  return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return object_->childCount(); }

Transform* Transform::child(int index) const {
  SceneObject* c = object_->child(index);
  return c ? &c->transform() : nullptr;
}

void Transform::markDirty() {
  // A dirty transform's descendants are dirty already, and each counted the change that made it
  // so: a reader always cleans the transform when it reads the matrix.
  if (dirty_) return;
  dirty_ = true;
  // Several setters in a row count once: after the first, dirty_ stops the rest until a read.
  ++changes_;
  ++anyChanges_;
  for (SceneObject* c : object_->children_) c->transform_.markDirty();
}

void Transform::update() const {
  if (!dirty_) return;
  Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
  if (const Transform* p = parent()) {
    world_ = p->localToWorld() * local;
    // Normalizing keeps rounding error from growing down a deep chain of products.
    worldRotation_ = (p->rotation() * localRotation_).normalized();
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

const Mat4& Transform::localToWorld() const {
  update();
  return world_;
}

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  markDirty();
}

void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = q.normalized();
  markDirty();
}

void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  markDirty();
}

void Transform::resetLocal() {
  localPosition_ = Vec3::zero();
  localRotation_ = Quat::identity();
  localScale_ = Vec3::one();
  markDirty();
}

Vec3 Transform::position() const { return localToWorld().translation(); }

void Transform::setPosition(const Vec3& p) {
  const Transform* parentT = parent();
  setLocalPosition(parentT ? parentT->inverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
  update();
  return worldRotation_;
}

void Transform::setRotation(const Quat& q) {
  const Transform* parentT = parent();
  // World is parent * local, so local is the parent's inverse * world.
  setLocalRotation(parentT ? parentT->rotation().inverse() * q : q);
}

Vec3 Transform::lossyScale() const { return localToWorld().lossyScale(); }

Vec3 Transform::inverseTransformPoint(const Vec3& p) const {
  return worldToLocal().multiplyPoint3x4(p);
}

void Transform::translate(const Vec3& delta, Space space) {
  // Self turns delta without scaling it, so (0, 0, 1) under a scale of 5 still moves one world
  // unit.
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const Vec3& eulerDelta, Space space) {
  Quat delta = Quat::euler(eulerDelta);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * delta);
  } else {
    setRotation(delta * rotation());
  }
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  Quat q = Quat::angleAxis(degrees, axis);
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
  Vec3 dir = target - position();
  // This is a squared length: a target nearer than 1e-6 gives no usable direction.
  if (dir.sqrMagnitude() < 1e-12f) return;
  setRotation(Quat::lookRotation(dir, up));
}

}  // namespace engine
