// The map authoring tool's "Fill" over the whole box of a 256 x 64 x 256 face (the selection box
// hidden: cells 0..256 x 0..64 x 0..256, ends included), each cell through the edit primitive
// with its undo record, then the tool face map's full rebuild (shading, every chunk's five
// passes and mesh, the height map). Each run starts from rolling hills and fills with stone;
// the undo group is dropped outside the timing. Reports seconds per fill and the records kept.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "tools/mapedit/MakeMapTool.hpp"
#include "tools/mapedit/MapEdit.hpp"
#include "tools/mapedit/MapEditManager.hpp"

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

}  // namespace
