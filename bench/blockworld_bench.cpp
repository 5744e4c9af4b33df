// Whole-ship rebuilds through the ship mesher: a full 32 x 32 x 32 grid cycling through every
// block shape, and a hollow 32 x 32 x 32 hull of cubes (one-cell walls). Reports microseconds per
// ship (the time column) and emitted vertices per second (items_per_second).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "blockworld/mesh/ZRMakeBlock.hpp"
#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRStruct.hpp"

namespace {

constexpr int W = 32;

// A ship's cells in the order of its block map, answered the way a ship answers the mesher:
// the item's block, the cell's own shape byte and a palette colour.
struct Ship {
  std::vector<ZRStruct::BlockData> cells = std::vector<ZRStruct::BlockData>(W * W * W);
  std::vector<int> itemToBlock = std::vector<int>(256, 0);
  std::vector<engine::Color> palette = std::vector<engine::Color>(256, engine::Color::white());

  const ZRStruct::BlockData* At(int x, int y, int z) const {
    if (x < 0 || y < 0 || z < 0 || x >= W || y >= W || z >= W) return nullptr;
    const ZRStruct::BlockData& c = cells[static_cast<std::size_t>(x + W * (y + W * z))];
    return c.nBlock == 0 ? nullptr : &c;
  }
  int Block(int x, int y, int z) const {
    const auto* c = At(x, y, z);
    return c == nullptr ? 0 : itemToBlock[c->nBlock & 0xFF];
  }
  int Shape(int x, int y, int z) const {
    const auto* c = At(x, y, z);
    return c == nullptr ? 0 : c->nShape;
  }
  engine::Color Color(int x, int y, int z) const {
    const auto* c = At(x, y, z);
    return c == nullptr ? engine::Color::white() : palette[c->nColor];
  }
};

Ship MixedShip() {
  Ship s;
  for (int i = 1; i < 256; ++i) s.itemToBlock[static_cast<std::size_t>(i)] = i;
  for (int z = 0; z < W; ++z)
    for (int y = 0; y < W; ++y)
      for (int x = 0; x < W; ++x) {
        auto& c = s.cells[static_cast<std::size_t>(x + W * (y + W * z))];
        c.nBlock = static_cast<std::uint16_t>(1 + (x + y) % 8);
        c.nShape = static_cast<std::uint8_t>((x + 3 * y + 7 * z) % 57);
        c.nColor = static_cast<std::uint8_t>(z % 16);
      }
  return s;
}

Ship HollowHull() {
  Ship s;
  for (int i = 1; i < 256; ++i) s.itemToBlock[static_cast<std::size_t>(i)] = i;
  for (int z = 0; z < W; ++z)
    for (int y = 0; y < W; ++y)
      for (int x = 0; x < W; ++x) {
        const bool wall = x == 0 || y == 0 || z == 0 || x == W - 1 || y == W - 1 || z == W - 1;
        if (!wall) continue;
        auto& c = s.cells[static_cast<std::size_t>(x + W * (y + W * z))];
        c.nBlock = static_cast<std::uint16_t>(1 + (x + z) % 4);
        c.nShape = 0;
        c.nColor = static_cast<std::uint8_t>(y % 16);
      }
  return s;
}

void MeshShip(benchmark::State& state, const Ship& ship) {
  engine::Runtime rt;
  engine::SceneObject* o = engine::SceneObject::create("Array").get();
  auto& data = o->addComponent<ZRArrayManager>();
  for (int i = 0; i < 256; ++i) {
    auto& b = data.m_kBlock[static_cast<std::size_t>(i)];
    b.nID = i;
    b.x = b.side_x = i % 64;
    b.y = b.side_y = i / 64;
  }
  const ZRMakeMesh::dgGetBlock block = [&](int x, int y, int z) { return ship.Block(x, y, z); };
  const ZRMakeBlock::dgGetShape shape = [&](int x, int y, int z, int) { return ship.Shape(x, y, z); };
  const ZRMakeMesh::dgGetColor color = [&](int x, int y, int z) { return ship.Color(x, y, z); };
  std::int64_t vertices = 0;
  std::size_t last = 0, quads = 0;
  for (auto _ : state) {
    ZRMakeBlock mesher;
    engine::render::MeshPtr mesh = mesher.Create(block, shape, color, W, W, W, 0);
    last = mesh ? mesh->vertices.size() : 0;
    quads = mesh ? mesh->indices.size() / 6 : 0;
    vertices += static_cast<std::int64_t>(last);
    benchmark::DoNotOptimize(mesh);
    // The owner that drops a built mesh lowers the count.
    ZRMakeMesh::G_MeshCount(ZRMakeMesh::G_MeshCount() - 1);
  }
  state.SetItemsProcessed(vertices);
  state.counters["vertices"] = static_cast<double>(last);
  state.counters["quads"] = static_cast<double>(quads);
}

void BM_MixedShapes32(benchmark::State& state) {
  static const Ship ship = MixedShip();
  MeshShip(state, ship);
}
BENCHMARK(BM_MixedShapes32)->Unit(benchmark::kMicrosecond);

void BM_HollowHull32(benchmark::State& state) {
  static const Ship ship = HollowHull();
  MeshShip(state, ship);
}
BENCHMARK(BM_HollowHull32)->Unit(benchmark::kMicrosecond);

}  // namespace
