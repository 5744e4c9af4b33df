/*
 * Checks the data a mesh derives from its arrays: normals computed from the triangles' winding,
 * and bounds that follow the vertices. Tests fill the public arrays directly, call the
 * recalculation or change notice, and compare the results.
 */
#include "engine/render/mesh.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/test/harness.hpp"

namespace {

using engine::Vec3;
using engine::render::Mesh;

Mesh quad(std::vector<Vec3> corners) {
  Mesh m("quad");
  m.vertices = std::move(corners);
  // Both triangles share the diagonal from corner 0 to corner 2, so the corners must go round the
  // outline in order.
  m.indices = {0, 1, 2, 0, 2, 3};
  return m;
}

TEST(Mesh, QuadNormalsPointAlongTheFaceAndDegenerateOnesAreZero) {
  struct Case {
    const char* name;
    std::vector<Vec3> corners;
    Vec3 normal;
  };
  // The tiny floor's cross product is only 1e-8 long, yet it must still give a unit normal and not
  // be taken for a degenerate face like the last two.
  const std::vector<Case> cases = {
      // (b - a) x (c - a) = (0,1,0) x (1,1,0) = -z: the front looks back at a camera on -z.
      {"xy plane", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {0, 0, -1}},
      {"floor", {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {0, 1, 0}},
      {"tiny floor", {{0, 0, 0}, {0, 0, 1e-4f}, {1e-4f, 0, 1e-4f}, {1e-4f, 0, 0}}, {0, 1, 0}},
      {"tilted, long", {{0, 0, 0}, {0, 3, 3}, {100, 3, 3}, {100, 0, 0}},
       Vec3(0, 1, -1).normalized()},
      {"collinear", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, {0, 0, 0}},
      {"one point", {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh m = quad(c.corners);
    const auto before = m.version();
    m.recalculateNormals();
    EXPECT_GT(m.version(), before);
    ASSERT_EQ(m.normals.size(), 4u);
    for (const Vec3& n : m.normals) {
      EXPECT_NEAR(n.x, c.normal.x, 1e-5f);
      EXPECT_NEAR(n.y, c.normal.y, 1e-5f);
      EXPECT_NEAR(n.z, c.normal.z, 1e-5f);
    }
  }
}

TEST(Mesh, SharedVertexAveragesItsFacesAndBadIndicesAreSkipped) {
  engine::test::Harness h;
  // Two faces folded along the z axis: a floor and a wall meeting at x = 0.
  Mesh m("fold");
  m.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
  m.indices = {0, 1, 2,  /* floor, +y */ 0, 1, 3, /* wall, -x */ 0, 1, 99 /* bad */};
  m.recalculateNormals();
  const Vec3 shared = m.normals[0];
  // Floor and wall have equal area, so (0, 1, 0) + (-1, 0, 0) normalizes to about (-0.707, 0.707,
  // 0). The triangle naming vertex 99 adds nothing.
  EXPECT_NEAR(shared.x, -std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(shared.y, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(m.normals[2].y, 1.0f, 1e-6f);
  EXPECT_NEAR(m.normals[3].x, -1.0f, 1e-6f);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "beyond 4"), 1);
}

TEST(Mesh, BoundsFollowChangesAndDestroyReleases) {
  Mesh m = quad({{-1, 0, 2}, {0, 5, 2}, {3, 1, 2}, {1, -2, 2}});
  EXPECT_EQ(m.bounds().min(), Vec3(-1, -2, 2));
  EXPECT_EQ(m.bounds().max(), Vec3(3, 5, 2));
  m.vertices.push_back({0, 0, -4});
  // The push above goes straight into a public vector, so the mesh has to be told before its
  // bounds are asked for again.
  m.markChanged();
  EXPECT_EQ(m.bounds().min(), Vec3(-1, -2, -4));

  m.destroy();
  EXPECT_TRUE(m.destroyed());
  EXPECT_TRUE(m.vertices.empty());
  EXPECT_TRUE(m.indices.empty());
  EXPECT_EQ(m.bounds().size(), Vec3::zero());
}

}  // namespace
