// The surface-walk voxeliser on a 10,000-triangle sphere at W = 256 (six faces of 512 x 512
// first rays, about 1.5 million, plus the walk steps). Reports the rays cast per second, to be
// read beside physics_bench's MillionRaysOnTerrain.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "tools/voxel/BlockConverter.hpp"

namespace {

using namespace engine;

// A sphere of rings x segments quads, two outward triangles each.
std::shared_ptr<render::Mesh> sphere(Vec3 centre, float radius, int rings, int segments) {
  auto mesh = std::make_shared<render::Mesh>("sphere");
  constexpr float kPi = 3.14159265358979f;
  for (int r = 0; r <= rings; ++r) {
    const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      mesh->vertices.push_back(
          centre + Vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)) * radius);
      mesh->uv.emplace_back(static_cast<float>(s) / segments, static_cast<float>(r) / rings);
    }
  }
  auto at = [segments](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      mesh->indices.insert(mesh->indices.end(), {at(r, s), at(r, s + 1), at(r + 1, s)});
      mesh->indices.insert(mesh->indices.end(), {at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)});
    }
  }
  mesh->markChanged();
  return mesh;
}

void BM_BlockConverterSphere(benchmark::State& state) {
  Runtime rt;
  // Inside the region every face's rays cross: x, y, z in [0, 128).
  auto mesh = sphere({64, 64, 64}, 60.0f, 50, 100);
  SceneObject* model = SceneObject::create("model").get();
  model->addComponent<render::MeshHolder>(mesh);
  auto& drawer = model->addComponent<render::MeshDrawer>();
  auto material = std::make_shared<render::Material>();
  material->setColor(Color::red());
  drawer.setSharedMaterial(material);

  BlockConverter converter;
  converter.m_gTarget = model;
  std::int64_t calls = 0, rays = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    converter.Converter(256, nullptr, [&calls](int, int, int, int) { ++calls; });
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    rays += converter.RayCount();
  }
  state.counters["triangles"] = static_cast<double>(mesh->indices.size() / 3);
  state.counters["rays"] = static_cast<double>(converter.RayCount());
  state.counters["records"] = static_cast<double>(converter.m_kData.size());
  state.counters["rays_per_s"] = seconds > 0.0 ? static_cast<double>(rays) / seconds : 0.0;
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_BlockConverterSphere)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
