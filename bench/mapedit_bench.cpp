// The map authoring tool's "Fill" over the whole box of a 256 x 64 x 256 face (the selection box
// hidden: cells 0..256 x 0..64 x 0..256, ends included), each cell through the edit primitive
// with its undo record, then the tool face map's full rebuild (shading, every chunk's five
// passes and mesh, the height map). Each run starts from rolling hills and fills with stone;
// the undo group is dropped outside the timing. Reports seconds per fill and the records kept.
// Also: generation from a mask with its meshing, and the enclosed-space fill worker.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "engine/render/texture.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "tools/mapedit/MakeMapTool.hpp"
#include "tools/mapedit/MapEdit.hpp"
#include "tools/mapedit/MapEditManager.hpp"
#include "tools/mapedit/MapGenerator.hpp"

namespace {

constexpr int W = 256;

struct Face {
  engine::Runtime rt;
  MapEditManager* face = nullptr;

  Face() {
    auto& data = engine::SceneObject::create("Array")->addComponent<ZRArrayManager>();
    const int sizes[5] = {0, 4, 4, 2, 1};
    for (int b = 1; b < 5; ++b) data.m_kBlock[static_cast<std::size_t>(b)].sizex = sizes[b];
    face = &engine::SceneObject::create("BlockMap")->addComponent<MapEditManager>();
    face->CreateMap(1, W);
  }
  // The hills of the chunk benchmark: stone below, dirt, a grass top.
  void Hills() {
    face->ClearBlock();
    for (int x = 0; x < W; ++x)
      for (int z = 0; z < W; ++z) {
        const double h = 27 + 9 * std::sin(x * 0.07) * std::cos(z * 0.05) + 4 * std::sin((x + 2 * z) * 0.13);
        const int top = static_cast<int>(h);
        for (int y = 0; y <= top; ++y) face->SetBlock(x, y, z, y == top ? 1 : y > top - 3 ? 2 : 3);
      }
  }
};

void BM_FillWholeBox(benchmark::State& state) {
  Face f;
  MapEdit edit(f.face);
  std::size_t records = 0;
  for (auto _ : state) {
    state.PauseTiming();
    edit.m_kUndo.clear();
    f.Hills();
    state.ResumeTiming();
    edit.BeginUndo();
    edit.FillBlock(MakeMapTool::kWholeBox, 4);
    edit.EndUndo();
    benchmark::DoNotOptimize(f.face->GetHeight(10, 10));
    records = edit.m_kUndo.back().size();
  }
  state.counters["undo_records"] = static_cast<double>(records);
}
BENCHMARK(BM_FillWholeBox)->Unit(benchmark::kSecond)->Iterations(5);

// Generation from a 256 x 256 mask (rolling alpha, bands of grass, dirt, sand and stone
// colours), every cell through UpdateBlock, then the tool face map's full rebuild. Compare with
// WholeFace of blockworld_chunk_bench.
void BM_GenerateFromMask(benchmark::State& state) {
  Face f;
  ZRArrayManager* data = ZRArrayManager::Instance();
  const char* types[] = {"", "grass", "dirt", "sand", "stone"};
  for (int b = 1; b < 5; ++b) {
    ZRStruct::BLOCKINFO& i = data->m_kBlock[static_cast<std::size_t>(b)];
    i.nID = b;
    i.szType = types[b];
    i.szPatten = "p";
  }
  engine::render::Texture mask(W, W);
  const engine::Color colours[] = {
      {0, 1, 0, 1}, {0.5f, 0.5f, 0, 1}, {1, 0.92156863f, 0.015686275f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0, 0.5f, 0, 1}};
  for (int z = 0; z < W; ++z)
    for (int x = 0; x < W; ++x) {
      engine::Color c = colours[(x / 37 + z / 29) % 5];
      c.a = static_cast<float>(0.5 + 0.4 * std::sin(x * 0.05) * std::cos(z * 0.04));
      mask.setPixel(x, z, c);
    }
  MakeMapTool::PLANETDATA row;
  row.m_fAmp = 0.03f;
  row.m_fPyungTanRate = 0.2f;
  row.m_nHeight = 60;
  row.m_nGrassHeight = 40;
  row.m_nDirtHeight = 30;
  row.m_nSandHeight = 20;
  row.m_szPattern = "p";
  MapGenerator gen(data);
  double generate = 0, mesh = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    gen.Generate(*f.face, &mask, nullptr, row);
    const auto t1 = std::chrono::steady_clock::now();
    f.face->MakeMesh();
    const auto t2 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(f.face->GetHeight(10, 10));
    generate += std::chrono::duration<double, std::milli>(t1 - t0).count();
    mesh += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  // Milliseconds per run of each phase.
  state.counters["generate_ms"] = generate / static_cast<double>(state.iterations());
  state.counters["mesh_ms"] = mesh / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GenerateFromMask)->Unit(benchmark::kMillisecond)->Iterations(5);

// The enclosed-space fill over an open face: the worker's search up to its 200,000-cell limit,
// then the recorded cells written through the edit primitive.
void BM_FullWorker(benchmark::State& state) {
  Face f;
  MakeMapTool& tool = engine::SceneObject::create("MakeMapTool")->addComponent<MakeMapTool>();
  tool.m_gBlockMap = engine::Ref<MapEditManager>(f.face);
  tool.m_nStone = 4;
  std::size_t cells = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.face->ClearBlock();
    tool.m_kEdit.m_kUndo.clear();
    state.ResumeTiming();
    tool.FullPlandrix(1, 1, 1);
    tool.FinishFull();
    cells = tool.m_kUseBlock.size();
  }
  state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_FullWorker)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
