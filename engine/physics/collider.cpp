#include "engine/physics/collider.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The bounds of vertices that are all finite, as a one-by-one pass that keeps the first vertex
// holding each extreme gives them (which vertex only shows in the sign of a zero); false, with
// nothing computed, when some coordinate is not finite or the machine lacks SSE2.
bool finiteBounds(const std::vector<Vec3>& verts, Bounds& out) {
#if defined(__SSE2__)
  static_assert(sizeof(Vec3) == 3 * sizeof(float), "vertices are packed floats");
  const std::size_t n = verts.size();
  const auto* f = reinterpret_cast<const float*>(verts.data());
  std::uint32_t bad = 0;
  for (std::size_t i = 0; i < 3 * n; ++i) {
    std::uint32_t u;
    std::memcpy(&u, f + i, sizeof u);
    bad |= static_cast<std::uint32_t>((u & 0x7F800000u) == 0x7F800000u);
  }
  if (bad != 0 || n == 0) return false;
  // Four vertices a step as three vectors; lane m of the step holds coordinate m % 3.
  __m128 lo[3] = {_mm_setr_ps(f[0], f[1], f[2], f[0]), _mm_setr_ps(f[1], f[2], f[0], f[1]),
                  _mm_setr_ps(f[2], f[0], f[1], f[2])};
  __m128 hi[3] = {lo[0], lo[1], lo[2]};
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    for (int k = 0; k < 3; ++k) {
      const __m128 a = _mm_loadu_ps(f + 3 * i + 4 * k);
      lo[k] = _mm_min_ps(lo[k], a);
      hi[k] = _mm_max_ps(hi[k], a);
    }
  }
  float lanesLo[12], lanesHi[12];
  for (int k = 0; k < 3; ++k) {
    _mm_storeu_ps(lanesLo + 4 * k, lo[k]);
    _mm_storeu_ps(lanesHi + 4 * k, hi[k]);
  }
  float mn[3] = {f[0], f[1], f[2]}, mx[3] = {f[0], f[1], f[2]};
  for (int m = 0; m < 12; ++m) {
    mn[m % 3] = std::min(mn[m % 3], lanesLo[m]);
    mx[m % 3] = std::max(mx[m % 3], lanesHi[m]);
  }
  for (; i < n; ++i) {
    for (int c = 0; c < 3; ++c) {
      mn[c] = std::min(mn[c], f[3 * i + c]);
      mx[c] = std::max(mx[c], f[3 * i + c]);
    }
  }
  // Equal finite values share their bits except for zeros: a zero extreme is the first zero.
  for (int c = 0; c < 3; ++c) {
    for (float* e : {&mn[c], &mx[c]}) {
      if (*e != 0.0f) continue;
      for (std::size_t j = 0; j < n; ++j) {
        if (f[3 * j + c] == 0.0f) {
          *e = f[3 * j + c];
          break;
        }
      }
    }
  }
  out = Bounds::fromMinMax(Vec3(mn[0], mn[1], mn[2]), Vec3(mx[0], mx[1], mx[2]));
  return true;
#else
  (void)verts;
  (void)out;
  return false;
#endif
}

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
  // The copy's non-finite vertices become the origin; the bounds are those of the vertices as
  // kept. All finite (the rule), the bounds come from a vector pass; otherwise one pass mends the
  // vertices and takes the bounds, in registers.
  data->vertices.assign(vertices.begin(), vertices.end());
  int nonFinite = 0;
  if (!finiteBounds(data->vertices, data->bounds)) {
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
