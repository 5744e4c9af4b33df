#include "engine/physics/collider.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/physics_internal.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::physics {
namespace {

std::uint64_t nextColliderIndex() {
  static std::uint64_t counter = 0;
  return ++counter;
}

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Collider::Collider() : creationIndex_(nextColliderIndex()) {}

Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), creationIndex_(nextColliderIndex()) {}

Collider::~Collider() {
  if (world_) world_->removeCollider(*this);
}

void Collider::onEnable() {
  if (world_) return;
  if (PhysicsWorld* w = PhysicsWorld::current()) w->addCollider(*this);
}

void Collider::onDisable() {
  if (world_) world_->removeCollider(*this);
}

void Collider::onDestroy() {
  if (world_) world_->removeCollider(*this);
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  if (kind() == ColliderKind::Sphere) {
    const auto& s = static_cast<const SphereShape&>(*this);
    Vec3 scale = t.lossyScale();
    float r = std::fabs(s.radius) *
              std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return Bounds{t.transformPoint(s.center), Vec3(r, r, r)};
  }
  Bounds local = localBounds();
  const Mat4& m = t.localToWorld();
  Vec3 lo = local.min(), hi = local.max();
  Bounds out{m.multiplyPoint3x4(lo), Vec3{}};
  for (int i = 1; i < 8; ++i) {
    Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    out.encapsulate(m.multiplyPoint3x4(corner));
  }
  return out;
}

RigidBody* Collider::attachedBody() const {
  for (SceneObject* o = &object(); o; o = o->parent()) {
    for (RigidBody* body : o->getComponents<RigidBody>()) {
      if (body->enabled()) return body;
    }
  }
  return nullptr;
}

Bounds SphereShape::localBounds() const {
  float r = std::fabs(radius);
  return Bounds{center, Vec3(r, r, r)};
}

Bounds MeshShape::localBounds() const { return data_ ? data_->bounds : Bounds{}; }

int MeshShape::triangleCount() const {
  return data_ ? static_cast<int>(data_->indices.size() / 3) : 0;
}

void MeshShape::setMesh(const std::shared_ptr<render::Mesh>& mesh) {
  if (!mesh || mesh->destroyed()) {
    data_.reset();
    return;
  }
  const auto& vertices = mesh->vertices;
  const auto& indices = mesh->indices;
  // Bullet counts vertices and triangles in int.
  constexpr std::size_t kMaxCount = static_cast<std::size_t>(std::numeric_limits<int>::max() / 3);
  if (vertices.size() > kMaxCount || indices.size() > kMaxCount) {
    log::warn("MeshShape on '" + object().path() + "': mesh '" + mesh->name + "' is too large (" +
              std::to_string(vertices.size()) + " vertices, " + std::to_string(indices.size()) +
              " indices); collider removed");
    data_.reset();
    return;
  }
  std::size_t indexCount = indices.size() - indices.size() % 3;
  if (indexCount != indices.size()) {
    log::warn("MeshShape on '" + object().path() + "': mesh '" + mesh->name + "' has " +
              std::to_string(indices.size()) + " indices, not a multiple of 3; the rest is ignored");
  }
  if (vertices.empty() || indexCount == 0) {
    data_.reset();
    return;
  }

  auto data = std::make_shared<detail::MeshColliderData>();
  data->vertices = vertices;
  int nonFinite = 0;
  // Non-finite vertices become the origin; the bounds are those of the vertices as kept.
  Vec3 lo = finite(data->vertices.front()) ? data->vertices.front() : Vec3::zero(), hi = lo;
  for (Vec3& v : data->vertices) {
    if (!finite(v)) {
      v = Vec3::zero();
      ++nonFinite;
    }
    lo = Vec3::min(lo, v);
    hi = Vec3::max(hi, v);
  }
  data->indices.assign(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(indexCount));
  const auto vertexCount = static_cast<std::uint32_t>(vertices.size());
  int badTriangles = 0;
  // The largest index first (a loop without branches): triangles are looked at one by one only
  // when some index names a missing vertex.
  std::uint32_t largest = 0;
  for (std::uint32_t i : data->indices) largest = std::max(largest, i);
  for (std::size_t i = 0; largest >= vertexCount && i < indexCount; i += 3) {
    auto* tri = &data->indices[i];
    if (tri[0] >= vertexCount || tri[1] >= vertexCount || tri[2] >= vertexCount) {
      tri[0] = tri[1] = tri[2] = 0;  // an empty triangle keeps later indices in place
      ++badTriangles;
    }
  }
  if (badTriangles > 0 || nonFinite > 0) {
    log::warn("MeshShape on '" + object().path() + "': mesh '" + mesh->name + "' has " +
              std::to_string(badTriangles) + " triangle(s) naming missing vertices and " +
              std::to_string(nonFinite) + " non-finite vertex(es); they never hit");
  }
  if (mesh->uv.size() == vertices.size()) {
    data->uv = mesh->uv;
  } else if (!mesh->uv.empty()) {
    log::warn("MeshShape on '" + object().path() + "': mesh '" + mesh->name + "' has " +
              std::to_string(mesh->uv.size()) + " uvs for " + std::to_string(vertices.size()) +
              " vertices; hits report uv (0, 0)");
  }
  data->bounds = Bounds::fromMinMax(lo, hi);
  data_ = std::move(data);
}

}  // namespace engine::physics
