// Ray casts against a meshed 256 x 256 terrain (8 x 8 chunk meshes of 32 x 32 cells, two
// triangles a cell) and the rebuild of one 65,535-vertex chunk collider. The ray benchmark also
// casts the same rays through plain Bullet (rayTest over btBvhTriangleMeshShape trees made by
// Bullet's own builder) and prints our time over Bullet's as "x_bullet". It also prints a hash of
// every field of every hit (on stderr), so two builds can be checked to answer alike.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/mesh.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"

namespace {

using namespace engine;
using engine::physics::MeshShape;
using engine::physics::Physics;
using engine::physics::PhysicsWorld;
using engine::physics::RayHit;

// Samples one sum of sines into chunk meshes, then loads the same 64 meshes into the engine's
// physics world and into a plain Bullet world. The ray benchmark first hashes the engine's hits,
// then times both worlds over the same list of rays and reports only the engine's part as the
// iteration time. The rebuild benchmark needs no Bullet scene: it sets one mesh on a collider
// again and again, with the sync inside the timing. In both, the runtime and the physics world
// must exist before the colliders are made.
float terrainHeight(float x, float z) {
  return 4.0f * std::sin(x * 0.11f) * std::cos(z * 0.07f) + 1.5f * std::sin((x + z) * 0.31f);
}

// (cells + 1)^2 vertices from `origin`, two front-up triangles per cell.
std::shared_ptr<render::Mesh> heightChunk(int cellsX, int cellsZ, Vec3 origin) {
  auto mesh = std::make_shared<render::Mesh>("chunk");
  mesh->vertices.reserve(static_cast<std::size_t>((cellsX + 1) * (cellsZ + 1)));
  for (int z = 0; z <= cellsZ; ++z) {
    for (int x = 0; x <= cellsX; ++x) {
      // Heights are sampled at world coordinates while x and z are stored relative to the chunk,
      // so neighbouring chunks agree along their shared border once each is placed at its origin.
      // origin.y is not used.
      float wx = origin.x + static_cast<float>(x), wz = origin.z + static_cast<float>(z);
      mesh->vertices.emplace_back(static_cast<float>(x), terrainHeight(wx, wz), static_cast<float>(z));
      mesh->uv.emplace_back(static_cast<float>(x) / cellsX, static_cast<float>(z) / cellsZ);
    }
  }
  // Vertices run row by row along x. With 32 cells a row has 33 vertices, so at(1, 2) is 2 * 33 +
  // 1 = 67.
  auto at = [cellsX](int x, int z) { return static_cast<std::uint32_t>(z * (cellsX + 1) + x); };
  for (int z = 0; z < cellsZ; ++z) {
    for (int x = 0; x < cellsX; ++x) {
      // The winding makes the cross product of the edges point up: (0, 0, 1) x (1, 0, 0) = (0, 1,
      // 0). Swapping two indices would turn the face away from rays that come from above, and the
      // Bullet side filters back faces.
      mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
      mesh->indices.insert(mesh->indices.end(), {at(x, z + 1), at(x + 1, z + 1), at(x + 1, z)});
    }
  }
  return mesh;
}

// Block-style chunk: separate 4-vertex quads (top faces of a bumpy block field).
std::shared_ptr<render::Mesh> quadChunk(int vertexCount) {
  auto mesh = std::make_shared<render::Mesh>("blocks");
  // For 65,535 vertices this gives 16,383 quads, and the side is 128, the root 127.996 rounded up.
  int quads = vertexCount / 4;
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(quads))));
  for (int q = 0; q < quads; ++q) {
    float x = static_cast<float>(q % side), z = static_cast<float>(q / side);
    float y = std::floor(terrainHeight(x, z));
    // Taken before the four vertices are added, so it is the index of this quad's first corner.
    auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    mesh->vertices.insert(mesh->vertices.end(), {{x, y, z}, {x, y, z + 1}, {x + 1, y, z + 1}, {x + 1, y, z}});
    mesh->uv.insert(mesh->uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
  }
  // 16,383 quads fill 65,532 vertices, so three more are added here. No index refers to them, so
  // they raise the vertex count without adding triangles.
  while (static_cast<int>(mesh->vertices.size()) < vertexCount) {
    mesh->vertices.emplace_back(0.0f, 0.0f, 0.0f);
    mesh->uv.emplace_back(0.0f, 0.0f);
  }
  return mesh;
}

struct Scene {
  Scene() : world() {
    for (int cz = 0; cz < 8; ++cz) {
      for (int cx = 0; cx < 8; ++cx) {
        Vec3 origin(cx * 32.0f, 0.0f, cz * 32.0f);
        SceneObject* o = SceneObject::create("chunk").get();
        o->transform().setPosition(origin);
        o->addComponent<MeshShape>().setMesh(heightChunk(32, 32, origin));
      }
    }
    world.syncBeforeQuery();
  }
  // Declared before the world, so the runtime is built first and destroyed last.
  Runtime rt;
  PhysicsWorld world;
};

// The same 64 chunk meshes as plain Bullet objects, each tree from Bullet's own builder.
struct BulletScene {
  BulletScene() : dispatcher(&config), world(&dispatcher, &broadphase, &config) {
    for (int cz = 0; cz < 8; ++cz) {
      for (int cx = 0; cx < 8; ++cx) {
        Vec3 origin(cx * 32.0f, 0.0f, cz * 32.0f);
        // Bullet keeps pointers to each chunk's array, shape and object. Holding chunks by
        // unique_ptr keeps those addresses fixed while the vector grows.
        auto& c = chunks.emplace_back(std::make_unique<Chunk>());
        c->mesh = heightChunk(32, 32, origin);
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(c->mesh->indices.size() / 3);
        // Bullet reads the mesh's own buffers through these pointers and makes no copy, so the
        // vectors must not change or die while the shape is in use.
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(c->mesh->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
        part.m_numVertices = static_cast<int>(c->mesh->vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(c->mesh->vertices.data());
        part.m_vertexStride = sizeof(Vec3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        c->array.addIndexedMesh(part, PHY_INTEGER);
        // The last argument builds the tree inside the constructor, so the mesh part must already
        // be in the array.
        c->shape = std::make_unique<btBvhTriangleMeshShape>(&c->array, true, true);
        c->object.setCollisionShape(c->shape.get());
        c->object.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(origin.x, origin.y, origin.z)));
        world.addCollisionObject(&c->object);
      }
    }
    world.updateAabbs();
  }
  ~BulletScene() {
    // `chunks` is the last member and is destroyed first. Without this removal the world's
    // destructor would walk over objects that are already gone.
    for (auto& c : chunks) world.removeCollisionObject(&c->object);
  }
  // Closest front-face hit along the same finite segment the engine casts.
  bool cast(const Ray& ray) {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    Vec3 d = ray.direction.normalized();
    btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
    // Distance to the centre of the bounds plus half their diagonal, plus one, reaches past the
    // far corner from any origin. From (0, 30, 0) over this terrain it is about 184 + 181 + 1 =
    // 366.
    btScalar reach = (from - (lo + hi) * 0.5f).length() + (hi - lo).length() * 0.5f + 1;
    btVector3 to = from + btVector3(d.x, d.y, d.z) * reach;
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    world.rayTest(from, to, cb);
    return cb.hasHit();
  }
  // Each member points into the one above it, so destruction in reverse order drops the user
  // before the thing it uses.
  struct Chunk {
    std::shared_ptr<render::Mesh> mesh;
    btTriangleIndexVertexArray array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    btCollisionObject object;
  };
  // The world takes the addresses of the three members above it, so they must stay declared before
  // it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btCollisionWorld world;
  std::vector<std::unique_ptr<Chunk>> chunks;
};

void BM_MillionRaysOnTerrain(benchmark::State& state) {
  Scene scene;
  BulletScene bullet;
  constexpr int kRays = 1'000'000;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(0.0f, 256.0f), tilt(-0.5f, 0.5f);
  std::vector<Ray> rays;
  rays.reserve(kRays);
  for (int i = 0; i < kRays; ++i) {
    // The terrain stays within 5.5 of zero, so a start at 30 is above all of it. A ray falls at
    // most 35.5 and drifts up to about 18 along each axis, so some near the edge leave the terrain
    // and miss.
    rays.emplace_back(Vec3(pos(rng), 30.0f, pos(rng)), Vec3(tilt(rng), -1.0f, tilt(rng)));
  }
  // Every field of every hit, hashed once outside the timed runs: equal builds print equal sums.
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](const void* p, std::size_t n) {
    // Each byte is mixed into the running value, so the order of rays and fields counts too.
    // Misses add nothing.
    for (std::size_t i = 0; i < n; ++i) hash = (hash ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
  };
  for (const Ray& r : rays) {
    RayHit hit;
    if (!Physics::rayCast(r, hit)) continue;
    // The triangle index alone does not tell the 64 chunks apart; the collider's position does,
    // and unlike its address it is the same in each run.
    Vec3 at = hit.collider->transform().position();
    for (const Vec3* v : {&hit.point, &hit.normal, &hit.barycentric, &at}) mix(v, sizeof *v);
    mix(&hit.distance, sizeof hit.distance);
    mix(&hit.triangleIndex, sizeof hit.triangleIndex);
    mix(&hit.uv, sizeof hit.uv);
  }
  std::fprintf(stderr, "MillionRaysOnTerrain hits hash %016llx\n", static_cast<unsigned long long>(hash));
  using Clock = std::chrono::steady_clock;
  std::int64_t hits = 0, bulletHits = 0;
  double ours = 0.0, theirs = 0.0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (const Ray& r : rays) {
      RayHit hit;
      hits += Physics::rayCast(r, hit) ? 1 : 0;
      benchmark::DoNotOptimize(hit);
    }
    auto t1 = Clock::now();
    for (const Ray& r : rays) bulletHits += bullet.cast(r) ? 1 : 0;
    auto t2 = Clock::now();
    double mine = std::chrono::duration<double>(t1 - t0).count();
    ours += mine;
    theirs += std::chrono::duration<double>(t2 - t1).count();
    // Only the engine's share is handed over, which works together with UseManualTime below;
    // otherwise the Bullet pass would be part of the reported time.
    state.SetIterationTime(mine);
  }
  state.SetItemsProcessed(state.iterations() * kRays);
  double rayCount = static_cast<double>(state.iterations()) * kRays;
  state.counters["hit_ratio"] = static_cast<double>(hits) / rayCount;
  state.counters["bullet_hit_ratio"] = static_cast<double>(bulletHits) / rayCount;
  state.counters["bullet_ms"] = theirs * 1e3 / static_cast<double>(state.iterations());
  // Below 1 the engine is faster: 0.4 s against Bullet's 0.5 s gives 0.8.
  state.counters["x_bullet"] = theirs > 0.0 ? ours / theirs : 0.0;
}
BENCHMARK(BM_MillionRaysOnTerrain)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// Arg 0: a 255 x 257 height grid (130,048 triangles); arg 1: 16,383 loose quads (32,766).
void BM_RebuildChunkCollider(benchmark::State& state) {
  Runtime rt;
  PhysicsWorld world;
  // The grid has 255 * 257 = 65,535 vertices, the same as the quads, so the two cases differ in
  // triangle count and in how far vertices are shared.
  auto mesh = state.range(0) == 0 ? heightChunk(254, 256, {}) : quadChunk(65'535);
  SceneObject* o = SceneObject::create("chunk").get();
  auto& shape = o->addComponent<MeshShape>();
  for (auto _ : state) {
    shape.setMesh(mesh);
    // Kept inside the timed loop so that any work setMesh leaves for the sync is counted as well.
    world.syncBeforeQuery();
  }
  state.counters["vertices"] = static_cast<double>(mesh->vertices.size());
  state.counters["triangles"] = static_cast<double>(mesh->indices.size() / 3);
}
BENCHMARK(BM_RebuildChunkCollider)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
