// A remote player's ship document at the widest a reader takes: 64 wide, all 262,144 cells
// hull, as the server may hand it over. On the sandbox's "Game" scene (the real item tables),
// each load step of a new ship is timed as the loader runs it, one step a frame: the document's
// decode (SetBuffer: inflate and BSON), the file step (the reader's checks and the cells into
// the map), the mesh step (the ship mesher and the collider) and the object step (parts, power,
// size, bars). The counters give each step's milliseconds and the worst of them, the frame the
// load stalls most. A 32-wide ship, the width every writer makes, is timed beside it.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/sandbox_play.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace {

constexpr int kHull = 16;  // "Copper_1", a "shipblock"

// Every cell of a w-wide block hull, colours cycling.
engine::Bytes Document(int w) {
  engine::Bytes block(static_cast<std::size_t>(w) * w * w * 4);
  for (std::size_t i = 0; i < block.size(); i += 4) {
    block[i] = kHull;
    block[i + 1] = 0;
    block[i + 2] = 0;
    block[i + 3] = static_cast<std::uint8_t>((i / 4) % 7);
  }
  ZRJSon doc;
  doc.Add("SELLWIDTH", engine::Json(w));
  doc.Add("Colorversion", engine::Json(1));
  doc.Add("block", block);
  doc.Add("ObjectArray", engine::Json::array());
  doc.Add("HeightDelta", engine::Json(0.0));
  doc.Add("MeshArray", engine::Json::array());
  return *doc.ToArray();
}

class Quiet : public engine::log::Sink {
 public:
  void write(const engine::log::Entry& e) override {
    if (e.level == engine::log::Level::Error) console.write(e);
  }
  engine::log::ConsoleSink console;
};

void Load(benchmark::State& state, int width) {
  const std::filesystem::path persistent =
      std::filesystem::temp_directory_path() / ("zr_ship_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(persistent);
  std::shared_ptr<engine::log::Sink> previous = engine::log::setSink(std::make_shared<Quiet>());
  {
    SandboxPlay play(persistent, 600.0);
    engine::Runtime& rt = play.rt;
    if (!play.Started()) state.SkipWithError("the sandbox did not start");

    const engine::Bytes bytes = Document(width);
    double decode = 0.0, file = 0.0, mesh = 0.0, object = 0.0, worst = 0.0;
    int cells = 0;
    bool ok = true;
    for (auto _ : state) {
      engine::SceneObject* o = engine::SceneObject::create("RemoteShip").get();
      ZRAirObject& ship = o->addComponent<ZRAirObject>();
      ship.SELLWIDTH = 32;
      ship.CreatePower();
      ship.BodyCreate();
      using Clock = std::chrono::steady_clock;
      auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
      };
      const auto t0 = Clock::now();
      ship.SetBuffer(bytes);
      const auto t1 = Clock::now();
      ok = ok && ship.LoadFileFunc();
      const auto t2 = Clock::now();
      ok = ok && ship.LoadMeshFunc();
      const auto t3 = Clock::now();
      ship.LoadObjectFunc();
      const auto t4 = Clock::now();
      decode = ms(t0, t1);
      file = ms(t1, t2);
      mesh = ms(t2, t3);
      object = ms(t3, t4);
      worst = std::max({decode, file, mesh, object});
      cells = ship.GetBlockCount();
      state.SetIterationTime(ms(t0, t4) / 1000.0);
      engine::destroy(o);
      rt.step();
    }
    if (!ok || cells != width * width * width) state.SkipWithError("the ship did not load whole");
    state.counters["decode_ms"] = decode;
    state.counters["file_ms"] = file;
    state.counters["mesh_ms"] = mesh;
    state.counters["object_ms"] = object;
    state.counters["worst_step_ms"] = worst;
    state.counters["cells"] = cells;
    state.counters["document_bytes"] = static_cast<double>(bytes.size());
  }
  engine::log::setSink(previous);
  std::filesystem::remove_all(persistent);
}

void BM_ShipDocumentLoad64(benchmark::State& state) { Load(state, 64); }
void BM_ShipDocumentLoad32(benchmark::State& state) { Load(state, 32); }

}  // namespace

BENCHMARK(BM_ShipDocumentLoad64)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShipDocumentLoad32)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
