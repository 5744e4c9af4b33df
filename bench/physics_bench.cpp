// Ray casts against a meshed 256 x 256 terrain (8 x 8 chunk meshes of 32 x 32 cells, two
// triangles a cell) and the rebuild of one 65,535-vertex chunk collider.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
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

float terrainHeight(float x, float z) {
  return 4.0f * std::sin(x * 0.11f) * std::cos(z * 0.07f) + 1.5f * std::sin((x + z) * 0.31f);
}

// (cells + 1)^2 vertices from `origin`, two front-up triangles per cell.
std::shared_ptr<render::Mesh> heightChunk(int cellsX, int cellsZ, Vec3 origin) {
  auto mesh = std::make_shared<render::Mesh>("chunk");
  mesh->vertices.reserve(static_cast<std::size_t>((cellsX + 1) * (cellsZ + 1)));
  for (int z = 0; z <= cellsZ; ++z) {
    for (int x = 0; x <= cellsX; ++x) {
      float wx = origin.x + static_cast<float>(x), wz = origin.z + static_cast<float>(z);
      mesh->vertices.emplace_back(static_cast<float>(x), terrainHeight(wx, wz), static_cast<float>(z));
      mesh->uv.emplace_back(static_cast<float>(x) / cellsX, static_cast<float>(z) / cellsZ);
    }
  }
  auto at = [cellsX](int x, int z) { return static_cast<std::uint32_t>(z * (cellsX + 1) + x); };
  for (int z = 0; z < cellsZ; ++z) {
    for (int x = 0; x < cellsX; ++x) {
      mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
      mesh->indices.insert(mesh->indices.end(), {at(x, z + 1), at(x + 1, z + 1), at(x + 1, z)});
    }
  }
  return mesh;
}

// Block-style chunk: separate 4-vertex quads (top faces of a bumpy block field).
std::shared_ptr<render::Mesh> quadChunk(int vertexCount) {
  auto mesh = std::make_shared<render::Mesh>("blocks");
  int quads = vertexCount / 4;
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(quads))));
  for (int q = 0; q < quads; ++q) {
    float x = static_cast<float>(q % side), z = static_cast<float>(q / side);
    float y = std::floor(terrainHeight(x, z));
    auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    mesh->vertices.insert(mesh->vertices.end(), {{x, y, z}, {x, y, z + 1}, {x + 1, y, z + 1}, {x + 1, y, z}});
    mesh->uv.insert(mesh->uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
  }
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
  Runtime rt;
  PhysicsWorld world;
};

void BM_MillionRaysOnTerrain(benchmark::State& state) {
  Scene scene;
  constexpr int kRays = 1'000'000;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(0.0f, 256.0f), tilt(-0.5f, 0.5f);
  std::vector<Ray> rays;
  rays.reserve(kRays);
  for (int i = 0; i < kRays; ++i) {
    rays.emplace_back(Vec3(pos(rng), 30.0f, pos(rng)), Vec3(tilt(rng), -1.0f, tilt(rng)));
  }
  std::int64_t hits = 0;
  for (auto _ : state) {
    for (const Ray& r : rays) {
      RayHit hit;
      hits += Physics::rayCast(r, hit) ? 1 : 0;
      benchmark::DoNotOptimize(hit);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRays);
  state.counters["hit_ratio"] = static_cast<double>(hits) / (static_cast<double>(state.iterations()) * kRays);
}
BENCHMARK(BM_MillionRaysOnTerrain)->Unit(benchmark::kMillisecond)->Iterations(3);

// Arg 0: a 255 x 257 height grid (130,048 triangles); arg 1: 16,383 loose quads (32,766).
void BM_RebuildChunkCollider(benchmark::State& state) {
  Runtime rt;
  PhysicsWorld world;
  auto mesh = state.range(0) == 0 ? heightChunk(254, 256, {}) : quadChunk(65'535);
  SceneObject* o = SceneObject::create("chunk").get();
  auto& shape = o->addComponent<MeshShape>();
  for (auto _ : state) {
    shape.setMesh(mesh);
    world.syncBeforeQuery();
  }
  state.counters["vertices"] = static_cast<double>(mesh->vertices.size());
  state.counters["triangles"] = static_cast<double>(mesh->indices.size() / 3);
}
BENCHMARK(BM_RebuildChunkCollider)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
