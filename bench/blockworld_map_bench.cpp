// Loading one planet face of 256 x 256 x 64 cells from its map file: the whole Load (read from
// disk, inflate, decode, check, fill cells, counts and heights), and its parts; and shading a
// whole face, which the authoring path and the sample-map generator run.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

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

struct Fixture {
  Fixture()
      : data(std::filesystem::temp_directory_path() / ("zr_map_bench_" + std::to_string(::getpid()))),
        rt(Config(data)),
        map(ZRMapTool::Generate(ZRMapTool::Settings{})) {
    std::string error;
    bytes = *map.Save(error);
    std::filesystem::create_directories(data / "Resources" / "MapData");
    engine::platform::files::writeAll(data / "Resources" / "MapData" / "Map_1.bytes", bytes);
    object = engine::SceneObject::create("Face");
    face = &object->addComponent<ZRFaceMap>();
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
  std::filesystem::path data;
  engine::Runtime rt;
  ZRMapFile map;
  engine::Bytes bytes;
  engine::Ref<engine::SceneObject> object;
  ZRFaceMap* face = nullptr;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

// The whole load, the file read from disk each time (the resource cache is dropped first).
void BM_LoadFaceMap(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    f.rt.resources().forget("MapData/Map_1");
    if (!f.face->Load(1)) state.SkipWithError("the map did not load");
    benchmark::DoNotOptimize(f.face->m_nTotalCount);
  }
  state.counters["file_bytes"] = static_cast<double>(f.bytes.size());
}
BENCHMARK(BM_LoadFaceMap)->Unit(benchmark::kMillisecond);

// Inflating, decoding and checking the file alone.
void BM_OpenMapFile(benchmark::State& state) {
  Fixture& f = Shared();
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(ZRMapFile::Open(f.bytes, error));
}
BENCHMARK(BM_OpenMapFile)->Unit(benchmark::kMillisecond);

// The column pass: cells, shading bytes, counts and heights from an opened file.
void BM_LoadBlockData(benchmark::State& state) {
  Fixture& f = Shared();
  f.face->WORLDSIZE = 256;
  for (auto _ : state) benchmark::DoNotOptimize(f.face->LoadBlockData(f.map));
}
BENCHMARK(BM_LoadBlockData)->Unit(benchmark::kMillisecond);

// Shading every cell of a face.
void BM_MakeLight(benchmark::State& state) {
  Fixture& f = Shared();
  f.face->WORLDSIZE = 256;
  f.face->LoadBlockData(f.map);
  for (auto _ : state) f.face->MakeLight();
}
BENCHMARK(BM_MakeLight)->Unit(benchmark::kMillisecond);

// Shading every cell one by one through the checked reads.
void BM_MakeBoxEveryCell(benchmark::State& state) {
  Fixture& f = Shared();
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
