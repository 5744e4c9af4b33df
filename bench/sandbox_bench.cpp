// Simulation time per frame of a stage: the sandbox flight of app/zrgame --sandbox over the face
// of stage 1, 30 s of game time at 60 frames a second on the manual clock, with the face meshed
// (64 chunks) and the ship flying, climbing, firing and mining by the built-in script. Each frame
// of play is timed around Runtime::step (every phase of the frame, the null renderer included);
// the counters give the mean and the worst frame in milliseconds. The baseline plays the same
// 30 s on the same meshed face with an empty script: the ship hovers and nothing is fired.
//
// One iteration is one whole run (login, meshing and play); only the frames of play are timed,
// not the last one, which also quits and tears the scene down.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sandbox/Sandbox.hpp"
#include "app/sandbox/register_types.hpp"
#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "foundation/register_types.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/ZRGameScene.hpp"
#include "shell/register_types.hpp"
#include "world/register_types.hpp"

namespace {

struct Run {
  double meanMs = 0.0;
  double worstMs = 0.0;
  int frames = 0;
  int worstFrame = 0;  // which frame of play was the worst
  int blocks = 0;
  int chunks = 0;
  bool ok = false;
};

Run Play(const engine::Json& scriptDoc) {
  const std::filesystem::path persistent =
      std::filesystem::temp_directory_path() / ("zr_sandbox_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(persistent);
  // The run's lines would drown the table; errors still show.
  class Quiet : public engine::log::Sink {
   public:
    void write(const engine::log::Entry& e) override {
      if (e.level == engine::log::Level::Error) console.write(e);
    }
    engine::log::ConsoleSink console;
  };
  std::shared_ptr<engine::log::Sink> previous = engine::log::setSink(std::make_shared<Quiet>());

  Run out;
  {
    engine::RuntimeConfig config;
    config.clock = engine::ClockKind::Manual;
    config.dataPath = ZR_CONTENT_DATA;
    config.persistentPath = persistent;
    engine::Runtime rt(std::move(config));
    for (auto* reg : {foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                      opponents::registerTypes, net::registerTypes, dialogs::registerTypes, shell::registerTypes,
                      sandbox::registerTypes}) {
      reg(rt.registry());
    }
    engine::globalRandom().seed(7);
    std::string why;
    const auto script = sandbox::SandboxScript::Parse(scriptDoc, why);
    sandbox::SandboxReport report;
    sandbox::SandboxSettings settings;
    settings.bProgress = false;
    rt.scenes().registerScene("Game", [&](engine::Scene& scene) {
      ZRGameScene::Build(scene);
      sandbox::AddToScene(settings, *script, report);
    });
    rt.scenes().loadImmediately("Game");
    double sum = 0.0;
    while (!rt.finished() && rt.clock().frameCount < 60 * 60) {
      const bool timed = report.bPlayStarted && !report.bFinished;
      const auto t0 = std::chrono::steady_clock::now();
      rt.step();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      // The frame in which play ends also quits and tears the scene down: not a stage frame.
      if (!timed || report.bFinished) continue;
      sum += ms;
      if (ms > out.worstMs) {
        out.worstMs = ms;
        out.worstFrame = out.frames;
      }
      ++out.frames;
    }
    out.meanMs = out.frames > 0 ? sum / out.frames : 0.0;
    out.blocks = report.nBlocksRemoved;
    out.chunks = report.nChunksRebuilt;
    out.ok = report.bFinished && rt.errorCount() == 0;
  }
  engine::log::setSink(previous);
  std::filesystem::remove_all(persistent);
  return out;
}

void Report(benchmark::State& state, const engine::Json& script) {
  Run last;
  for (auto _ : state) {
    last = Play(script);
    if (!last.ok) state.SkipWithError("the sandbox run did not finish cleanly");
  }
  state.counters["mean_frame_ms"] = last.meanMs;
  state.counters["worst_frame_ms"] = last.worstMs;
  state.counters["frames"] = last.frames;
  state.counters["worst_at_frame"] = last.worstFrame;
  state.counters["blocks_removed"] = last.blocks;
  state.counters["chunks_rebuilt"] = last.chunks;
}

void BM_SandboxFlight30s(benchmark::State& state) { Report(state, sandbox::SandboxScript::DefaultDocument()); }
BENCHMARK(BM_SandboxFlight30s)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SandboxIdle30s(benchmark::State& state) { Report(state, engine::Json{{"events", engine::Json::array()}}); }
BENCHMARK(BM_SandboxIdle30s)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
