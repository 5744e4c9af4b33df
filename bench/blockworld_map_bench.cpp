// Loading one planet face of W x W x 64 cells from its map file, W 128, 256 and 512: the whole
// Load (read from disk, inflate, decode, check, fill cells, counts and heights), and its parts,
// each with its time per cell (flat when the load is linear in cells); and shading a whole
// 256-wide face, which the authoring path and the sample-map generator run.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/platform/files.hpp"
#include "engine/resources/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "tools/ZRMapTool.hpp"

namespace {

engine::RuntimeConfig Config(const std::filesystem::path& data) {
  engine::RuntimeConfig c;
  c.dataPath = data;
  c.persistentPath = data / "persistent";
  return c;
}

constexpr int kWidths[] = {128, 256, 512};

struct Face {
  explicit Face(int width) : width(width) {
    ZRMapTool::Settings settings;
    settings.width = width;
    map = ZRMapTool::Generate(settings);
    std::string error;
    bytes = *map.Save(error);
    object = engine::SceneObject::create("Face");
    face = &object->addComponent<ZRFaceMap>();
  }
  int width;
  ZRMapFile map;
  engine::Bytes bytes;
  engine::Ref<engine::SceneObject> object;
  ZRFaceMap* face = nullptr;
};

// One face per width, each written as "MapData/Map_<width>".
struct Fixture {
  Fixture()
      : data(std::filesystem::temp_directory_path() / ("zr_map_bench_" + std::to_string(::getpid()))),
        rt(Config(data)) {
    std::filesystem::create_directories(data / "Resources" / "MapData");
  }
  ~Fixture() {
    faces.clear();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
  Face& Get(int width) {
    for (auto& f : faces)
      if (f->width == width) return *f;
    faces.push_back(std::make_unique<Face>(width));
    engine::platform::files::writeAll(data / "Resources" / "MapData" / ("Map_" + std::to_string(width) + ".bytes"),
                                      faces.back()->bytes);
    return *faces.back();
  }
  std::filesystem::path data;
  engine::Runtime rt;
  std::vector<std::unique_ptr<Face>> faces;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void PerCell(benchmark::State& state, int width) {
  const double cells = static_cast<double>(ZRMapFile::CellCount(width));
  state.counters["cells"] = cells;
  state.counters["s_per_cell"] =
      benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The whole load, the file read from disk each time (the resource cache is dropped first).
void BM_LoadFaceMap(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0));
  Face& f = Shared().Get(w);
  const std::string name = "MapData/Map_" + std::to_string(w);
  for (auto _ : state) {
    Shared().rt.resources().forget(name);
    if (!f.face->Load(w)) state.SkipWithError("the map did not load");
    benchmark::DoNotOptimize(f.face->m_nTotalCount);
  }
  state.counters["file_bytes"] = static_cast<double>(f.bytes.size());
  PerCell(state, w);
}
BENCHMARK(BM_LoadFaceMap)
    ->ArgName("W")
    ->Arg(kWidths[0])
    ->Arg(kWidths[1])
    ->Arg(kWidths[2])
    ->Unit(benchmark::kMillisecond);

// Inflating, decoding and checking the file alone.
void BM_OpenMapFile(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0));
  Face& f = Shared().Get(w);
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(ZRMapFile::Open(f.bytes, error));
  PerCell(state, w);
}
BENCHMARK(BM_OpenMapFile)
    ->ArgName("W")
    ->Arg(kWidths[0])
    ->Arg(kWidths[1])
    ->Arg(kWidths[2])
    ->Unit(benchmark::kMillisecond);

// The column pass: cells, shading bytes, counts and heights from an opened file.
void BM_LoadBlockData(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0));
  Face& f = Shared().Get(w);
  f.face->WORLDSIZE = w;
  for (auto _ : state) benchmark::DoNotOptimize(f.face->LoadBlockData(f.map));
  PerCell(state, w);
}
BENCHMARK(BM_LoadBlockData)
    ->ArgName("W")
    ->Arg(kWidths[0])
    ->Arg(kWidths[1])
    ->Arg(kWidths[2])
    ->Unit(benchmark::kMillisecond);

// Shading every cell of a face.
void BM_MakeLight(benchmark::State& state) {
  Face& f = Shared().Get(256);
  f.face->WORLDSIZE = 256;
  f.face->LoadBlockData(f.map);
  for (auto _ : state) f.face->MakeLight();
}
BENCHMARK(BM_MakeLight)->Unit(benchmark::kMillisecond);

// Shading every cell one by one through the checked reads.
void BM_MakeBoxEveryCell(benchmark::State& state) {
  Face& f = Shared().Get(256);
  f.face->WORLDSIZE = 256;
  f.face->LoadBlockData(f.map);
  for (auto _ : state) {
    for (int x = 0; x < 256; ++x)
      for (int z = 0; z < 256; ++z)
        for (int y = 0; y < 64; ++y) f.face->MakeBox(x, y, z, f.face->m_bBlockBuffer[f.face->Index(x, y, z)]);
  }
}
BENCHMARK(BM_MakeBoxEveryCell)->Unit(benchmark::kMillisecond);

}  // namespace
