/*
 * Derives normals and bounds from a mesh's arrays and releases them on request. Each edit made
 * here advances the version, and the cached bounds remember the version they were computed for, so
 * bounds() can tell when they are stale.
 */
#include "engine/render/mesh.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace engine::render {

void Mesh::setColors(std::span<const Color> values) {
  colors.resize(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) colors[i] = values[i].toColor32();
  markChanged();
}

void Mesh::recalculateNormals() {
  const std::size_t n = vertices.size();
  normals.assign(n, Vec3::zero());
  std::size_t skipped = 0;
  // Integer division ignores one or two leftover indices at the end.
  const std::size_t triangles = indices.size() / 3;
  for (std::size_t t = 0; t < triangles; ++t) {
    const std::uint32_t ia = indices[3 * t], ib = indices[3 * t + 1], ic = indices[3 * t + 2];
    if (ia >= n || ib >= n || ic >= n) {
      ++skipped;
      continue;
    }
    const Vec3 e1 = vertices[ib] - vertices[ia];
    const Vec3 e2 = vertices[ic] - vertices[ia];
    const Vec3 face = Vec3::cross(e1, e2);  // length = twice the area
    // Relative test: sin of the corner angle below 1e-6 counts as a zero-area triangle, so
    // rounding noise on collinear points gives no direction.
    const float sq = face.sqrMagnitude();
    // The squared cross product is the squared edge lengths times sin squared, hence 1e-12 for a
    // sine of 1e-6. The negated form also skips zero-length edges and NaN.
    if (!(sq > 1e-12f * e1.sqrMagnitude() * e2.sqrMagnitude())) continue;
    // Adding the unnormalised cross product lets larger triangles weigh more in the vertex normal.
    normals[ia] += face;
    normals[ib] += face;
    normals[ic] += face;
  }
  for (Vec3& v : normals) {
    const float len = v.magnitude();
    v = len > 0.0f ? v / len : Vec3::zero();
  }
  if (skipped > 0) {
    log::warn("Mesh '" + name + "': " + std::to_string(skipped) +
              " triangles name vertices beyond " + std::to_string(n) + "; skipped");
  }
  markChanged();
}

// Computes even when the cached version still matches, so it also picks up writes made without
// markChanged().
void Mesh::recalculateBounds() { computeBounds(); }

void Mesh::computeBounds() const {
  if (vertices.empty()) {
    bounds_ = Bounds{};
  } else {
    // Plain comparisons: this runs over every vertex of 65,535-vertex chunks.
    Vec3 lo = vertices[0], hi = vertices[0];
    for (const Vec3& v : vertices) {
      lo.x = v.x < lo.x ? v.x : lo.x;
      lo.y = v.y < lo.y ? v.y : lo.y;
      lo.z = v.z < lo.z ? v.z : lo.z;
      hi.x = v.x > hi.x ? v.x : hi.x;
      hi.y = v.y > hi.y ? v.y : hi.y;
      hi.z = v.z > hi.z ? v.z : hi.z;
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
  }
  boundsVersion_ = version_;
}

const Bounds& Mesh::bounds() const {
  // The stored version starts at the largest 64-bit value and the mesh at 0, so the first call
  // computes.
  if (boundsVersion_ != version_) computeBounds();
  return bounds_;
}

void Mesh::clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  uv2.clear();
  colors.clear();
  boneWeights.clear();
  indices.clear();
  markChanged();
}

void Mesh::destroy() {
  clear();
  // clear() keeps the capacity of the vectors; shrinking asks for that memory back.
  vertices.shrink_to_fit();
  normals.shrink_to_fit();
  uv.shrink_to_fit();
  uv2.shrink_to_fit();
  colors.shrink_to_fit();
  boneWeights.shrink_to_fit();
  indices.shrink_to_fit();
  destroyed_ = true;
}

}  // namespace engine::render
