// Normals and bounds of the largest chunk mesh: 65,535 vertices as a grid of quads.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "engine/render/mesh.hpp"

namespace {

using engine::render::Mesh;

// 255 x 257 vertices = 65,535; 254 x 256 quads, two triangles each, on a gently waved sheet.
Mesh gridMesh() {
  constexpr int kColumns = 255, kRows = 257;
  Mesh m("grid");
  m.vertices.reserve(kColumns * kRows);
  for (int z = 0; z < kRows; ++z) {
    for (int x = 0; x < kColumns; ++x) {
      m.vertices.push_back({static_cast<float>(x), std::sin(x * 0.1f) * std::cos(z * 0.07f),
                            static_cast<float>(z)});
    }
  }
  // 254 x 256 quads at six indices each is 390,144, so the inserts below never reallocate.
  m.indices.reserve((kColumns - 1) * (kRows - 1) * 6);
  for (int z = 0; z + 1 < kRows; ++z) {
    for (int x = 0; x + 1 < kColumns; ++x) {
      // a is the quad's corner at (x, z), b the one a row further, c diagonally across and d the
      // next in the row: x = 0, z = 1 gives 255, 510, 511 and 256. The last quad's c is 65,534,
      // the highest vertex. The order a, b, c turns so that the cross product of the edges points
      // up, towards +y.
      const auto a = static_cast<std::uint32_t>(z * kColumns + x);
      const std::uint32_t b = a + kColumns, c = b + 1, d = a + 1;
      m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
  }
  m.markChanged();
  return m;
}

void BM_RecalculateNormals(benchmark::State& state) {
  Mesh m = gridMesh();
  // The mesh is built before the loop, so only the recalculation is timed.
  for (auto _ : state) {
    m.recalculateNormals();
    benchmark::DoNotOptimize(m.normals.data());
  }
  state.counters["vertices"] = static_cast<double>(m.vertices.size());
  state.counters["triangles"] = static_cast<double>(m.indices.size() / 3);
}
BENCHMARK(BM_RecalculateNormals)->Unit(benchmark::kMicrosecond);

void BM_RecalculateBounds(benchmark::State& state) {
  Mesh m = gridMesh();
  for (auto _ : state) {
    m.recalculateBounds();
    benchmark::DoNotOptimize(m.bounds());
  }
  state.counters["vertices"] = static_cast<double>(m.vertices.size());
}
BENCHMARK(BM_RecalculateBounds)->Unit(benchmark::kMicrosecond);

}  // namespace
