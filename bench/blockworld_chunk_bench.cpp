// Terrain chunk rebuilds on a generated 256 x 256 face of hilly terrain (64 chunks): every chunk
// of the face, one chunk alone, and one chunk again after a single-cell edit. A rebuild is the
// five direction passes and the mesh build, with the mesh and its collider put on the chunk's
// object: the whole face in the groups' order and chunk by chunk, one chunk also with its
// collider's search tree. Reports microseconds per chunk (the time column; the whole-face cases
// divide by 64 through items_per_second) and the records of one pass set as a counter.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "blockworld/meshing/ZRChunkMesher.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "blockworld/meshing/ZRMapSell.hpp"
#include "blockworld/meshing/ZRSellGroup.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"

namespace {

constexpr int W = 256;

struct Face {
  engine::Runtime rt;
  ZRFaceMap* face = nullptr;

  Face() {
    auto& data = engine::SceneObject::create("Array")->addComponent<ZRArrayManager>();
    // Grass, dirt and stone with the footprints of the real sheet: 4, 4 and 2.
    const int sizes[5] = {0, 4, 4, 2, 1};
    for (int b = 1; b < 5; ++b) data.m_kBlock[static_cast<std::size_t>(b)].sizex = sizes[b];
    face = &engine::SceneObject::create("Face")->addComponent<ZRFaceMap>();
    face->CreateMap(1, W);
    // Rolling hills 14..40 high: stone below, dirt, a grass top; every tenth column shaded.
    for (int x = 0; x < W; ++x)
      for (int z = 0; z < W; ++z) {
        const double h = 27 + 9 * std::sin(x * 0.07) * std::cos(z * 0.05) + 4 * std::sin((x + 2 * z) * 0.13);
        const int top = static_cast<int>(h);
        for (int y = 0; y <= top; ++y) face->SetBlock(x, y, z, y == top ? 1 : y > top - 3 ? 2 : 3);
        if ((x * 7 + z * 3) % 10 == 0) {
          face->m_bBlockBuffer[face->Index(x, top, z)].m_kFace.m_bValues = 1;
        }
      }
  }
  ZRMapSell* Sell(int cx, int cz) { return face->GetMapSell(32 * cx, 32 * cz); }
  static void Rebuild(ZRMapSell* s) {
    for (int d = 0; d < 5; ++d) s->MakeList(d);
    s->MakeMeshObject(true);
  }
};

Face& Shared() {
  static Face f;
  return f;
}

void BM_WholeFace(benchmark::State& state) {
  Face& f = Shared();
  for (auto _ : state) {
    for (auto& g : f.face->m_kSellGroup) {
      for (int d = 0; d < 5; ++d) g->MakeList(d);
      g->MakeMeshVertex(true);
    }
  }
  state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_WholeFace)->Unit(benchmark::kMillisecond);

// The same face a chunk at a time: each chunk's five passes and its build before the next.
void BM_WholeFaceChunkOrder(benchmark::State& state) {
  Face& f = Shared();
  for (auto _ : state) {
    for (auto& g : f.face->m_kSellGroup) {
      for (int k = 0; k < 16; ++k) Face::Rebuild(g->GetSell(k % 4, k / 4));
    }
  }
  state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_WholeFaceChunkOrder)->Unit(benchmark::kMillisecond);

// One chunk rebuilt from cold: two chunks take turns, so each rebuild copies and masks its cells
// anew, as the rebuild queue does.
void BM_OneChunk(benchmark::State& state) {
  Face& f = Shared();
  ZRMapSell* s[2] = {f.Sell(3, 4), f.Sell(5, 1)};
  int k = 0;
  for (auto _ : state) Face::Rebuild(s[k++ % 2]);
  state.counters["quads"] = static_cast<double>(s[0]->GetMesh() ? s[0]->GetMesh()->indices.size() / 6 : 0);
}
BENCHMARK(BM_OneChunk)->Unit(benchmark::kMicrosecond);

// One chunk from cold as above, with its collider's search tree built as the next query builds it.
void BM_OneChunkWithTree(benchmark::State& state) {
  Face& f = Shared();
  ZRMapSell* s[2] = {f.Sell(3, 4), f.Sell(5, 1)};
  int k = 0;
  for (auto _ : state) {
    Face::Rebuild(s[k++ % 2]);
    f.rt.physics().syncBeforeQuery();
  }
}
BENCHMARK(BM_OneChunkWithTree)->Unit(benchmark::kMicrosecond);

// The five passes alone, cold as above, without the mesh build and the collider.
void BM_OneChunkPasses(benchmark::State& state) {
  Face& f = Shared();
  ZRMapSell* s[2] = {f.Sell(3, 4), f.Sell(5, 1)};
  int k = 0;
  std::size_t records = 0;
  for (auto _ : state) {
    ZRMapSell* c = s[k++ % 2];
    for (int d = 0; d < 5; ++d) c->MakeList(d);
    records = c->m_kList.size();
    c->EndTaskMeshVertex();
  }
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_OneChunkPasses)->Unit(benchmark::kMicrosecond);

// The same chunk again with nothing changed: the passes share the cell masks.
void BM_SameChunkAgain(benchmark::State& state) {
  Face& f = Shared();
  ZRMapSell* s = f.Sell(3, 4);
  for (auto _ : state) Face::Rebuild(s);
}
BENCHMARK(BM_SameChunkAgain)->Unit(benchmark::kMicrosecond);

void BM_EditThenRebuild(benchmark::State& state) {
  Face& f = Shared();
  int k = 0;
  for (auto _ : state) {
    // Dig and refill one cell on the surface of chunk (3, 4), then rebuild it.
    const int x = 96 + (k * 5) % 32, z = 128 + (k * 11) % 32;
    ++k;
    const int y = f.face->GetHeight(x, 63, z);
    f.face->UpdateBlock(x, y, z, k % 2 == 0 ? 1 : 0, true);
    Face::Rebuild(f.face->GetMapSell(x, z));
  }
  f.face->m_kUpdateSell.clear();
}
BENCHMARK(BM_EditThenRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
