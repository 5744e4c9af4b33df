#pragma once
// Order-insensitive, winding-aware comparison of block meshes. A mesh made of separate quads (4
// vertices and 6 indices each) is read as a multiset of quads, each keyed by its four corners
// (sorted) and the direction its two triangles face; expected meshes are written as lists of
// box faces with their outward directions. Triangulation and emission order do not matter; a
// flipped winding, a missing or an extra quad does.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/mesh.hpp"

namespace blocktest {

struct Quad {
  std::array<std::array<int, 3>, 4> kCorner{};  // in 1/1000 units, sorted
  std::array<int, 3> kFacing{};                 // unit facing in 1/1000 units; zero for no area

  friend bool operator==(const Quad&, const Quad&) = default;
  friend auto operator<=>(const Quad&, const Quad&) = default;
};

inline int Milli(float f) { return static_cast<int>(std::lround(f * 1000.0f)); }

inline Quad MakeQuad(std::array<engine::Vec3, 4> corners, engine::Vec3 facing) {
  Quad q;
  for (int i = 0; i < 4; ++i) q.kCorner[i] = {Milli(corners[i].x), Milli(corners[i].y), Milli(corners[i].z)};
  std::sort(q.kCorner.begin(), q.kCorner.end());
  const engine::Vec3 n = facing.normalized();
  q.kFacing = {Milli(n.x), Milli(n.y), Milli(n.z)};
  return q;
}

inline std::string Describe(const Quad& q) {
  std::ostringstream s;
  s << "[";
  for (const auto& c : q.kCorner) s << "(" << c[0] / 1000.0 << "," << c[1] / 1000.0 << "," << c[2] / 1000.0 << ")";
  s << " facing (" << q.kFacing[0] / 1000.0 << "," << q.kFacing[1] / 1000.0 << "," << q.kFacing[2] / 1000.0 << ")]";
  return s.str();
}

// The quads of a mesh, in emission order. Each quad's facing is the sum of its two triangles'
// (b - a) x (c - a).
inline std::vector<Quad> QuadsOf(const engine::render::Mesh& mesh) {
  std::vector<Quad> quads;
  for (std::size_t q = 0; q + 6 <= mesh.indices.size(); q += 6) {
    const std::uint32_t base = *std::min_element(mesh.indices.begin() + static_cast<std::ptrdiff_t>(q),
                                                 mesh.indices.begin() + static_cast<std::ptrdiff_t>(q + 6));
    std::array<engine::Vec3, 4> corners{};
    for (std::uint32_t k = 0; k < 4; ++k) corners[k] = mesh.vertices.at(base + k);
    engine::Vec3 facing;
    for (std::size_t t = q; t < q + 6; t += 3) {
      const engine::Vec3& a = mesh.vertices.at(mesh.indices[t]);
      const engine::Vec3& b = mesh.vertices.at(mesh.indices[t + 1]);
      const engine::Vec3& c = mesh.vertices.at(mesh.indices[t + 2]);
      facing += engine::Vec3::cross(b - a, c - a);
    }
    quads.push_back(MakeQuad(corners, facing));
  }
  return quads;
}

inline int QuadCount(const engine::render::MeshPtr& mesh) {
  return mesh ? static_cast<int>(mesh->indices.size() / 6) : 0;
}

// Face numbers as the builder has them: 0 -Z, 1 +Z, 2 +X, 3 -X, 4 +Y, 5 -Y.
inline constexpr int kAllFaces = 0x3F;
inline int Without(std::initializer_list<int> faces) {
  int mask = kAllFaces;
  for (int f : faces) mask &= ~(1 << f);
  return mask;
}

// The faces (mask bit f = face f) of the box from min with the given size, facing outward.
inline void AddBox(std::vector<Quad>& out, engine::Vec3 min, engine::Vec3 size, int faceMask = kAllFaces) {
  const engine::Vec3 max = min + size;
  auto p = [&](bool hx, bool hy, bool hz) {
    return engine::Vec3(hx ? max.x : min.x, hy ? max.y : min.y, hz ? max.z : min.z);
  };
  struct Side { int face; int axis; bool high; engine::Vec3 facing; };
  static constexpr Side sides[6] = {{0, 2, false, {0, 0, -1}}, {1, 2, true, {0, 0, 1}},  {2, 0, true, {1, 0, 0}},
                                    {3, 0, false, {-1, 0, 0}}, {4, 1, true, {0, 1, 0}},  {5, 1, false, {0, -1, 0}}};
  for (const Side& s : sides) {
    if ((faceMask & (1 << s.face)) == 0) continue;
    std::array<engine::Vec3, 4> c{};
    int i = 0;
    for (int a = 0; a < 2; ++a) {
      for (int b = 0; b < 2; ++b) {
        bool h[3];
        h[s.axis] = s.high;
        h[(s.axis + 1) % 3] = a == 1;
        h[(s.axis + 2) % 3] = b == 1;
        c[static_cast<std::size_t>(i++)] = p(h[0], h[1], h[2]);
      }
    }
    out.push_back(MakeQuad(c, s.facing));
  }
}

// Order-insensitive equality of quad multisets, listing what is missing and what is extra.
inline ::testing::AssertionResult SameQuads(std::vector<Quad> actual, std::vector<Quad> expected) {
  std::sort(actual.begin(), actual.end());
  std::sort(expected.begin(), expected.end());
  if (actual == expected) return ::testing::AssertionSuccess();
  std::vector<Quad> missing, extra;
  std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(), std::back_inserter(missing));
  std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(), std::back_inserter(extra));
  auto r = ::testing::AssertionFailure();
  r << actual.size() << " quads, expected " << expected.size() << "\n";
  for (const Quad& q : missing) r << "  missing " << Describe(q) << "\n";
  for (const Quad& q : extra) r << "  extra   " << Describe(q) << "\n";
  return r;
}

inline ::testing::AssertionResult SameQuads(const engine::render::MeshPtr& mesh, std::vector<Quad> expected) {
  if (!mesh) return expected.empty() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "no mesh";
  return SameQuads(QuadsOf(*mesh), std::move(expected));
}

}  // namespace blocktest
