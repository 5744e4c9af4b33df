// The engine's mesh trees against Bullet's own: the same meshes and rays must give the same
// closest hits, whichever tree finds them (a ray through a shared edge may name either side).

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "physics_fixture.hpp"

namespace engine::physics::test {
namespace {

float bumpyHeight(int x, int z) {
  // Fixed pseudo-random heights: a rough chunk with steep and flat cells.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
  h = (h ^ (h >> 13)) * 0x5bd1e995u;
  return static_cast<float>((h >> 8) % 1000) * 0.006f;
}

// Loose triangles facing every way, in [lo, lo + 20)^3.
std::shared_ptr<render::Mesh> triangleSoup(std::mt19937& rng, int count, float lo) {
  std::uniform_real_distribution<float> at(lo, lo + 20.0f), step(-2.0f, 2.0f);
  auto mesh = std::make_shared<render::Mesh>("soup");
  for (int i = 0; i < count; ++i) {
    Vec3 a(at(rng), at(rng), at(rng));
    mesh->vertices.push_back(a);
    mesh->vertices.push_back(a + Vec3(step(rng), step(rng), step(rng)));
    mesh->vertices.push_back(a + Vec3(step(rng), step(rng), step(rng)));
    auto base = static_cast<std::uint32_t>(i * 3);
    mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2});
  }
  mesh->markChanged();
  return mesh;
}

// One mesh in plain Bullet, its tree made by Bullet's own builder.
struct BulletChunk {
  explicit BulletChunk(const render::Mesh& m) {
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(m.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = static_cast<int>(m.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(m.vertices.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    array.addIndexedMesh(part, PHY_INTEGER);
    shape = std::make_unique<btBvhTriangleMeshShape>(&array, true, true);
    object.setCollisionShape(shape.get());
  }
  btTriangleIndexVertexArray array;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  btCollisionObject object;
};

struct ClosestTriangle : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  int triangle = -1;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
};

TEST_F(PhysicsTest, MeshTreeHitsMatchBulletsOwnTreeOverRandomRays) {
  std::mt19937 rng(11);
  std::vector<std::shared_ptr<render::Mesh>> meshes = {
      gridMesh(48, bumpyHeight), triangleSoup(rng, 600, 10.0f), triangleSoup(rng, 50, -30.0f)};
  std::vector<MeshShape*> shapes;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld bullet(&dispatcher, &broadphase, &config);
  std::vector<std::unique_ptr<BulletChunk>> chunks;
  for (const auto& m : meshes) {
    auto& shape = make("chunk").addComponent<MeshShape>();
    shape.setMesh(m);
    shapes.push_back(&shape);
    chunks.push_back(std::make_unique<BulletChunk>(*m));
    bullet.addCollisionObject(&chunks.back()->object);
  }
  bullet.updateAabbs();

  // Rays from anywhere around, aimed at a point of the grid's or the big soup's box.
  std::uniform_real_distribution<float> pos(-35.0f, 60.0f), unit(0.0f, 1.0f);
  int hits = 0, edgeTies = 0;
  for (int i = 0; i < 4000; ++i) {
    Vec3 origin(pos(rng), pos(rng), pos(rng));
    Vec3 target = i % 2 ? Vec3(48.0f * unit(rng), 6.0f * unit(rng), 48.0f * unit(rng))
                        : Vec3(10.0f, 10.0f, 10.0f) + Vec3(unit(rng), unit(rng), unit(rng)) * 20.0f;
    Vec3 d = target - origin;
    if (d.sqrMagnitude() < 1e-4f) continue;
    d = d.normalized();
    SCOPED_TRACE(i);
    constexpr float kLength = 500.0f;
    btVector3 from(origin.x, origin.y, origin.z), to = from + btVector3(d.x, d.y, d.z) * kLength;
    ClosestTriangle theirs(from, to);
    theirs.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    bullet.rayTest(from, to, theirs);

    RayHit ours;
    bool any = Physics::rayCast(Ray(origin, d), ours, kLength);
    ASSERT_EQ(any, theirs.hasHit());
    if (!any) continue;
    ++hits;
    std::size_t chunk = 0;
    while (chunk < chunks.size() && &chunks[chunk]->object != theirs.m_collisionObject) ++chunk;
    ASSERT_LT(chunk, chunks.size());
    EXPECT_EQ(ours.collider, shapes[chunk]);
    if (ours.triangleIndex != theirs.triangle) {
      // A ray through an edge two triangles share may name either; anything else is a fault.
      ASSERT_GE(ours.triangleIndex, 0);
      ASSERT_GE(theirs.triangle, 0);
      const auto& idx = meshes[chunk]->indices;
      int shared = 0;
      for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
          shared += idx[static_cast<std::size_t>(ours.triangleIndex) * 3 + a] ==
                    idx[static_cast<std::size_t>(theirs.triangle) * 3 + b];
        }
      }
      EXPECT_EQ(shared, 2) << ours.triangleIndex << " vs " << theirs.triangle;
      ++edgeTies;
    }
    EXPECT_NEAR(ours.distance, theirs.m_closestHitFraction * kLength, 1e-3f);
  }
  EXPECT_GT(hits, 2000);  // most rays do reach the meshes
  EXPECT_LT(edgeTies, 10);
}

// Clusters of triangles that all span the same box, so their centres and Morton codes are
// equal: long runs of one code beside other codes, and a mesh of one code only.
std::shared_ptr<render::Mesh> equalBoxClusters(std::mt19937& rng, const std::vector<Vec3>& corners,
                                               int perCluster, float size) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto mesh = std::make_shared<render::Mesh>("clusters");
  for (const Vec3& c : corners) {
    for (int i = 0; i < perCluster; ++i) {
      // x spans v0..v1, y v0..v2, z v1..v2: every triangle's box is [c, c + size]^3.
      auto base = static_cast<std::uint32_t>(mesh->vertices.size());
      mesh->vertices.push_back(c + Vec3(0.0f, 0.0f, size * unit(rng)));
      mesh->vertices.push_back(c + Vec3(size, size * unit(rng), 0.0f));
      mesh->vertices.push_back(c + Vec3(size * unit(rng), size, size));
      if (i % 2) std::swap(mesh->vertices[base + 1], mesh->vertices[base + 2]);  // both facings
      mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2});
    }
  }
  mesh->markChanged();
  return mesh;
}

TEST_F(PhysicsTest, MeshTreeOverRunsOfEqualCodesHitsAsBulletsOwnTree) {
  std::mt19937 rng(23);
  const std::vector<Vec3> spread = {{0, 0, 0},   {30, 0, 0},  {0, 30, 0},  {0, 0, 30},
                                    {30, 30, 30}, {15, 2, 15}, {15.5f, 2, 15}};
  const std::vector<Vec3> single = {{-20, 0, -20}};
  struct Case {
    std::shared_ptr<render::Mesh> mesh;
    std::vector<Vec3> corners;
    float size;
  };
  const Case cases[] = {{equalBoxClusters(rng, spread, 150, 0.6f), spread, 0.6f},
                        {equalBoxClusters(rng, single, 400, 1.0f), single, 1.0f}};
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld bullet(&dispatcher, &broadphase, &config);
  std::vector<std::unique_ptr<BulletChunk>> chunks;
  std::vector<MeshShape*> shapes;
  for (const Case& c : cases) {
    auto& shape = make("clusters").addComponent<MeshShape>();
    shape.setMesh(c.mesh);
    shapes.push_back(&shape);
    chunks.push_back(std::make_unique<BulletChunk>(*c.mesh));
    bullet.addCollisionObject(&chunks.back()->object);
  }
  bullet.updateAabbs();

  std::uniform_real_distribution<float> pos(-40.0f, 60.0f), unit(0.0f, 1.0f);
  int hits = 0;
  for (std::size_t m = 0; m < std::size(cases); ++m) {
    const Case& c = cases[m];
    const auto& idx = c.mesh->indices;
    const auto& v = c.mesh->vertices;
    for (int i = 0; i < 1500; ++i) {
      // Rays from anywhere at a point of one cluster's box.
      const Vec3 corner = c.corners[static_cast<std::size_t>(i) % c.corners.size()];
      const Vec3 target = corner + Vec3(unit(rng), unit(rng), unit(rng)) * c.size;
      const Vec3 origin(pos(rng), pos(rng), pos(rng));
      const Vec3 d = (target - origin).normalized();
      SCOPED_TRACE(testing::Message() << "mesh " << m << " ray " << i);
      constexpr float kLength = 200.0f;
      btVector3 from(origin.x, origin.y, origin.z), to = from + btVector3(d.x, d.y, d.z) * kLength;
      ClosestTriangle theirs(from, to);
      theirs.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
      bullet.rayTest(from, to, theirs);
      RayHit ours;
      const bool any = Physics::rayCast(Ray(origin, d), ours, kLength);
      ASSERT_EQ(any, theirs.hasHit());
      if (!any) continue;
      ++hits;
      // A ray at one mesh may meet the other first.
      const std::size_t hit = &chunks[0]->object == theirs.m_collisionObject ? 0 : 1;
      EXPECT_EQ(ours.collider, shapes[hit]);
      EXPECT_EQ(ours.triangleIndex, theirs.triangle);
      EXPECT_NEAR(ours.distance, theirs.m_closestHitFraction * kLength, 1e-3f);
    }
    // A small sphere on any one triangle touches the mesh; one between the clusters does not.
    for (std::size_t t = 0; t < idx.size() / 3; t += 7) {
      const Vec3 centroid = (v[idx[t * 3]] + v[idx[t * 3 + 1]] + v[idx[t * 3 + 2]]) * (1.0f / 3.0f);
      const auto found = Physics::overlapSphere(centroid, 0.01f);
      ASSERT_EQ(found.size(), 1u) << "triangle " << t;
      EXPECT_EQ(found[0], shapes[m]);
    }
  }
  EXPECT_GT(hits, 1000);
  EXPECT_TRUE(Physics::overlapSphere({15, 20, 5}, 3.0f).empty());
  EXPECT_TRUE(Physics::overlapSphere({-10, 0, -10}, 3.0f).empty());
}

// The ray's closest hit equals the nearest of all its hits, bit for bit (and in uv when asked);
// counts the rays compared. Rays meeting two colliders at exactly the same distance are skipped:
// those may come in either order.
void ExpectClosestIsNearestOfAll(const Ray& ray, bool bUV, int& hits) {
  auto same = [](const Vec3& a, const Vec3& b) { return Vec3::exactlyEqual(a, b); };
  RayHit nearest;
  const bool any = Physics::rayCast(ray, nearest);
  const std::vector<RayHit> all = Physics::rayCastAll(ray);
  ASSERT_EQ(any, !all.empty());
  if (!any) return;
  if (all.size() > 1 && all[1].distance == all[0].distance) return;
  ++hits;
  const RayHit& first = all[0];
  EXPECT_EQ(nearest.collider, first.collider);
  EXPECT_EQ(nearest.triangleIndex, first.triangleIndex);
  EXPECT_EQ(std::memcmp(&nearest.distance, &first.distance, sizeof(float)), 0);
  EXPECT_TRUE(same(nearest.point, first.point) && same(nearest.normal, first.normal) &&
              same(nearest.barycentric, first.barycentric) &&
              (!bUV || std::memcmp(&nearest.uv, &first.uv, sizeof(Vec2)) == 0));
}

// The closest-hit walk passes over nodes beyond the nearest hit so far; every hit it reports is
// still bit for bit the nearest of all the triangles the ray meets (rayCastAll walks every node),
// on meshes moved, turned and scaled.
TEST_F(PhysicsTest, ClosestHitIsTheNearestOfAllHitsBitForBit) {
  std::mt19937 rng(5);
  struct Placed {
    std::shared_ptr<render::Mesh> mesh;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  const Placed placed[] = {
      {gridMesh(48, bumpyHeight), {}, {}, {1, 1, 1}},
      {triangleSoup(rng, 600, 10.0f), {}, {}, {1, 1, 1}},
      {gridMesh(16, bumpyHeight), {-40.0f, 3.0f, 5.0f}, Quat::euler(20.0f, 35.0f, -10.0f), {1, 1, 1}},
      {triangleSoup(rng, 80, -30.0f), {2.0f, -1.0f, 0.5f}, Quat::euler(0.0f, 90.0f, 0.0f), {1.5f, 1.0f, 0.5f}},
  };
  for (const Placed& p : placed) {
    SceneObject& o = make("mesh", p.position);
    o.transform().setRotation(p.rotation);
    o.transform().setLocalScale(p.scale);
    o.addComponent<MeshShape>().setMesh(p.mesh);
  }
  std::uniform_real_distribution<float> pos(-45.0f, 60.0f), unit(0.0f, 1.0f);
  int hits = 0;
  for (int i = 0; i < 6000; ++i) {
    Vec3 origin(pos(rng), pos(rng), pos(rng));
    Vec3 target = i % 3 == 0   ? Vec3(48.0f * unit(rng), 6.0f * unit(rng), 48.0f * unit(rng))
                  : i % 3 == 1 ? Vec3(10.0f, 10.0f, 10.0f) + Vec3(unit(rng), unit(rng), unit(rng)) * 20.0f
                               : Vec3(-48.0f, -10.0f, -10.0f) + Vec3(unit(rng), unit(rng), unit(rng)) * 30.0f;
    Vec3 d = target - origin;
    if (d.sqrMagnitude() < 1e-4f) continue;
    const Ray ray(origin, d.normalized());
    SCOPED_TRACE(i);
    ASSERT_NO_FATAL_FAILURE(ExpectClosestIsNearestOfAll(ray, false, hits));
  }
  EXPECT_GT(hits, 3000);
}

// Rays also pass over parts of the world beyond the nearest hit so far, and over tree nodes away
// from the part of the ray inside a mesh's bounds: among many chunks that share their edges, with
// boxes and spheres standing in them, the closest hit is still bit for bit the nearest of all.
TEST_F(PhysicsTest, ClosestHitAmongManyCollidersIsTheNearestOfAllBitForBit) {
  for (int cz = 0; cz < 6; ++cz) {
    for (int cx = 0; cx < 6; ++cx) {
      make("chunk", {cx * 8.0f, 0.0f, cz * 8.0f}).addComponent<MeshShape>().setMesh(gridMesh(8, bumpyHeight));
    }
  }
  std::mt19937 rng(17);
  std::uniform_real_distribution<float> across(0.0f, 48.0f), up(0.0f, 6.0f), size(0.2f, 3.0f);
  for (int i = 0; i < 40; ++i) {
    Vec3 at(across(rng), up(rng), across(rng));
    if (i % 2) {
      box("box", at, Vec3(size(rng), size(rng), size(rng)));
    } else {
      sphere("sphere", at, size(rng) * 0.5f);
    }
  }
  std::uniform_real_distribution<float> tilt(-1.0f, 1.0f), height(8.0f, 40.0f), side(-20.0f, 68.0f);
  int hits = 0;
  for (int i = 0; i < 5000; ++i) {
    // Steep and grazing rays from above, from beside and from below the chunks.
    Vec3 origin(side(rng), i % 5 == 4 ? -height(rng) : height(rng) * (i % 5 == 3 ? 0.2f : 1.0f), side(rng));
    Vec3 target(across(rng), up(rng), across(rng));
    Vec3 d = target - origin + Vec3(tilt(rng), 0.0f, tilt(rng));
    if (d.sqrMagnitude() < 1e-4f) continue;
    const Ray ray(origin, d.normalized());
    SCOPED_TRACE(i);
    ASSERT_NO_FATAL_FAILURE(ExpectClosestIsNearestOfAll(ray, true, hits));
  }
  EXPECT_GT(hits, 3000);
}

}  // namespace
}  // namespace engine::physics::test

namespace engine::physics::test {
namespace {

// The mesh collider's box is that of its vertices, whatever their count (whole steps of four
// and a rest), order and signs, flat axes at zero included; a non-finite vertex counts as the
// origin.
TEST_F(PhysicsTest, MeshColliderBoundsAreTheVerticesBox) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> at(-40.0f, 40.0f);
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    int count;
    bool flatY;      // every y a zero of either sign
    float poisonAt;  // a non-finite x at this vertex when >= 0
    float poison;
  };
  const Case cases[] = {{3, false, -1, 0},           {4, false, -1, 0},   {7, true, -1, 0},
                        {64, false, -1, 0},          {1001, true, -1, 0}, {9, false, 5, inf},
                        {12, true, 0, std::nanf("")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    auto mesh = std::make_shared<render::Mesh>("box");
    for (int i = 0; i < c.count; ++i) {
      Vec3 v(at(rng), at(rng) + 60.0f, at(rng) - 100.0f);
      if (c.flatY) v.y = i % 3 == 0 ? -0.0f : 0.0f;
      if (i == static_cast<int>(c.poisonAt)) v.x = c.poison;
      mesh->vertices.push_back(v);
    }
    for (std::uint32_t i = 0; i + 2 < static_cast<std::uint32_t>(c.count); i += 3)
      mesh->indices.insert(mesh->indices.end(), {i, i + 1, i + 2});
    Vec3 lo(inf, inf, inf), hi(-inf, -inf, -inf);
    for (Vec3 v : mesh->vertices) {
      if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) v = Vec3::zero();
      lo = Vec3(std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z));
      hi = Vec3(std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z));
    }
    auto& shape = make("mesh").addComponent<MeshShape>();
    shape.setMesh(mesh);
    // The world box of the identity transform is the local box's, taken again from its corners.
    const Bounds local = Bounds::fromMinMax(lo, hi);
    const Bounds want = Bounds::fromMinMax(local.min(), local.max());
    const Bounds got = shape.bounds();
    EXPECT_EQ(got.center, want.center);
    EXPECT_EQ(got.extents, want.extents);
  }
}

}  // namespace
}  // namespace engine::physics::test
