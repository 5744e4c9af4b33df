#pragma once
// Mesh: vertex data and 32-bit triangle indices. A resource, shared through shared_ptr by the
// holders and drawers that show it; destroy() releases its data at once, the object itself dies
// with its last holder. Backends re-upload when version() changes.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace engine::render {

// Up to four bones per vertex; weights sum to 1 for skinned meshes. A plain value.
struct BoneWeight {
  std::array<int, 4> index{};
  std::array<float, 4> weight{};
};

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name_) : name(std::move(name_)) {}

  std::string name;
  // Plain data: after writing these, call markChanged() (the recalculate calls do it too).
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uv;
  std::vector<Vec2> uv2;
  std::vector<Color32> colors;
  std::vector<BoneWeight> boneWeights;
  // Triangles (a, b, c): the front is where (b - a) x (c - a) points.
  std::vector<std::uint32_t> indices;

  void setColors(std::span<const Color> values);
  // Per vertex: the normalised sum of its triangles' area-weighted face normals. Vertices of
  // zero-area triangles only get zero normals. Triangles naming a vertex that does not exist
  // are skipped with one warning.
  void recalculateNormals();
  // Box around every vertex (empty mesh: zero box at the origin).
  void recalculateBounds();
  // Local bounds; recomputed first when the data changed since the last computation.
  const Bounds& bounds() const;

  // Empties every array.
  void clear();
  void markChanged() { ++version_; }
  std::uint64_t version() const { return version_; }
  int vertexCount() const { return static_cast<int>(vertices.size()); }

  // Releases the data at once and marks the mesh destroyed; drawers skip destroyed meshes.
  void destroy();
  bool destroyed() const { return destroyed_; }

 private:
  // Bounds are derived data: computing them leaves version() alone.
  void computeBounds() const;

  mutable Bounds bounds_;
  mutable std::uint64_t boundsVersion_ = ~std::uint64_t{0};
  std::uint64_t version_ = 0;
  bool destroyed_ = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine::render
