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
    : Component(other), isTrigger_(other.isTrigger_), creationIndex_(nextColliderIndex()) {}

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
    float r = std::fabs(s.radius()) *
              std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return Bounds{t.transformPoint(s.center()), Vec3(r, r, r)};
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
  float r = std::fabs(radius_);
  return Bounds{center_, Vec3(r, r, r)};
}

Bounds MeshShape::localBounds() const { return data_ ? data_->bounds : Bounds{}; }

int MeshShape::triangleCount() const {
  return data_ ? static_cast<int>(data_->indices.size() / 3) : 0;
}

void MeshShape::setMesh(const std::shared_ptr<render::Mesh>& mesh) {
  changed();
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
  // The copy's non-finite vertices become the origin; the bounds, those of the vertices as kept,
  // come out of the same pass, in registers.
  data->vertices.assign(vertices.begin(), vertices.end());
  int nonFinite = 0;
  {
    Vec3* v = data->vertices.data();
    const std::size_t n = data->vertices.size();
    const Vec3 first = finite(v[0]) ? v[0] : Vec3::zero();
    float lx = first.x, ly = first.y, lz = first.z, hx = lx, hy = ly, hz = lz;
    for (std::size_t i = 0; i < n; ++i) {
      float x = v[i].x, y = v[i].y, z = v[i].z;
      // Finite exactly when each x - x is zero (infinities and NaN give NaN).
      if (!((x - x) + (y - y) + (z - z) == 0.0f)) {
        x = y = z = 0.0f;
        v[i] = Vec3::zero();
        ++nonFinite;
      }
      lx = x < lx ? x : lx;
      ly = y < ly ? y : ly;
      lz = z < lz ? z : lz;
      hx = hx < x ? x : hx;
      hy = hy < y ? y : hy;
      hz = hz < z ? z : hz;
    }
    data->bounds = Bounds::fromMinMax(Vec3(lx, ly, lz), Vec3(hx, hy, hz));
  }
  // The largest index first (a loop without branches): triangles are looked at one by one only
  // when some index names a missing vertex.
  data->indices.assign(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(indexCount));
  std::uint32_t largest = 0;
  for (std::uint32_t i : data->indices) largest = std::max(largest, i);
  const auto vertexCount = static_cast<std::uint32_t>(vertices.size());
  int badTriangles = 0;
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
  data_ = std::move(data);
}

}  // namespace engine::physics
