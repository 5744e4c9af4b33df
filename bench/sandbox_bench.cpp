// Simulation time per frame of a stage: the sandbox flight of app/zrgame --sandbox over the face
// of stage 1, 30 s of game time at 60 frames a second on the manual clock, with the face meshed
// (64 chunks) and the ship flying, climbing, firing and mining by the built-in script. Each frame
// of play is timed around Runtime::step (every phase of the frame, the null renderer included);
// the counters give the mean and the worst frame in milliseconds. The baseline plays the same
// 30 s on the same meshed face with an empty script: the ship hovers and nothing is fired.
//
// One iteration is one whole run (login, meshing and play); only the frames of play are timed,
// not the last one, which also quits and tears the scene down. The counters are the last run's;
// cold_worst_frame_ms is the worst frame of the process's first run, which meets every table and
// cache built on first use (run a benchmark alone, with --benchmark_filter, to measure it cold).
//
// The rendered flight draws the same frames offscreen through the GL backend at 1280 x 720 (EGL,
// Mesa's software rasteriser): render_* counters time the backend's frame (up to a one-pixel
// read-back, so the rasteriser has finished), sim_* the rest of Runtime::step.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sandbox/Sandbox.hpp"
#include "app/sandbox/register_types.hpp"
#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#ifdef ZR_BENCH_GL
#include "engine/render/gl/gl_backend.hpp"
#endif
#include "engine/render/render_backend.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "foundation/register_types.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/ZRGameScene.hpp"
#include "shell/register_types.hpp"
#include "ui/register_types.hpp"
#include "world/register_types.hpp"

namespace {

struct Run {
  double meanMs = 0.0;
  double worstMs = 0.0;
  double renderMeanMs = 0.0;
  double renderWorstMs = 0.0;
  double simMeanMs = 0.0;
  double simWorstMs = 0.0;
  int frames = 0;
  int worstFrame = 0;  // which frame of play was the worst
  int blocks = 0;
  int chunks = 0;
  bool ok = false;
  bool cold = false;  // the first run in this process
};

int g_nPlays = 0;

// The GL backend, each frame timed until its pixels are done.
class TimedBackend : public engine::render::RenderBackend {
 public:
  TimedBackend(std::unique_ptr<engine::render::RenderBackend> inner, double& lastMs)
      : inner_(std::move(inner)), lastMs_(lastMs) {}
  void renderFrame(const engine::render::FrameView& view) override {
    const auto t0 = std::chrono::steady_clock::now();
    inner_->renderFrame(view);
    engine::Color32 pixel[1];
    inner_->readTarget(nullptr, {0, 0, 1, 1}, pixel);
    lastMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  void readTarget(const engine::render::RenderTarget* target, engine::RectInt rect,
                  std::span<engine::Color32> out) override {
    inner_->readTarget(target, rect, out);
  }
  void shutdown() override { inner_->shutdown(); }

 private:
  std::unique_ptr<engine::render::RenderBackend> inner_;
  double& lastMs_;
};

#ifdef ZR_BENCH_GL
// Null, with the reason, when no offscreen context can be made.
std::unique_ptr<engine::render::gl::GlBackend> Offscreen(std::string& why) {
  engine::render::gl::GlOptions gl;
  gl.fallbackFont = std::filesystem::path(ZR_CONTENT_DATA) / "Resources" / "Fonts" / "Main.ttf";
  return engine::render::gl::GlBackend::createOffscreen(&why, gl);
}
#endif

Run Play(const engine::Json& scriptDoc, std::unique_ptr<engine::render::RenderBackend> backend = nullptr) {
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
  out.cold = g_nPlays++ == 0;
  {
    engine::RuntimeConfig config;
    double renderMs = 0.0;
    const bool rendered = backend != nullptr;
    if (rendered) {
      auto timed = std::make_shared<std::unique_ptr<engine::render::RenderBackend>>(
          std::make_unique<TimedBackend>(std::move(backend), renderMs));
      config.renderBackend = [timed] { return std::move(*timed); };
    }
    config.clock = engine::ClockKind::Manual;
    config.dataPath = ZR_CONTENT_DATA;
    config.persistentPath = persistent;
    engine::Runtime rt(std::move(config));
    for (auto* reg : {foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                      opponents::registerTypes, net::registerTypes, ui::registerTypes, dialogs::registerTypes,
                      shell::registerTypes, sandbox::registerTypes}) {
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
    double sum = 0.0, renderSum = 0.0, simSum = 0.0;
    while (!rt.finished() && rt.clock().frameCount < 60 * 60) {
      const bool timed = report.bPlayStarted && !report.bFinished;
      const auto t0 = std::chrono::steady_clock::now();
      renderMs = 0.0;
      rt.step();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      // The frame in which play ends also quits and tears the scene down: not a stage frame.
      if (!timed || report.bFinished) continue;
      sum += ms;
      renderSum += renderMs;
      simSum += ms - renderMs;
      out.renderWorstMs = std::max(out.renderWorstMs, renderMs);
      out.simWorstMs = std::max(out.simWorstMs, ms - renderMs);
      if (ms > out.worstMs) {
        out.worstMs = ms;
        out.worstFrame = out.frames;
      }
      ++out.frames;
    }
    out.meanMs = out.frames > 0 ? sum / out.frames : 0.0;
    if (rendered && out.frames > 0) {
      out.renderMeanMs = renderSum / out.frames;
      out.simMeanMs = simSum / out.frames;
    }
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
  Run cold;
  for (auto _ : state) {
    last = Play(script);
    if (!last.ok) state.SkipWithError("the sandbox run did not finish cleanly");
    if (last.cold) cold = last;
  }
  if (cold.cold) {
    state.counters["cold_worst_frame_ms"] = cold.worstMs;
    state.counters["cold_worst_at_frame"] = cold.worstFrame;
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

#ifdef ZR_BENCH_GL
void BM_SandboxFlightRendered30s(benchmark::State& state) {
  Run last;
  for (auto _ : state) {
    std::string why;
    auto backend = Offscreen(why);
    if (!backend) {
      state.SkipWithError(("no offscreen GL context: " + why).c_str());
      break;
    }
    last = Play(sandbox::SandboxScript::DefaultDocument(), std::move(backend));
    if (!last.ok) state.SkipWithError("the sandbox run did not finish cleanly");
  }
  state.counters["render_mean_ms"] = last.renderMeanMs;
  state.counters["render_worst_ms"] = last.renderWorstMs;
  state.counters["sim_mean_ms"] = last.simMeanMs;
  state.counters["sim_worst_ms"] = last.simWorstMs;
  state.counters["frames"] = last.frames;
}
BENCHMARK(BM_SandboxFlightRendered30s)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

void BM_SandboxIdle30s(benchmark::State& state) { Report(state, engine::Json{{"events", engine::Json::array()}}); }
BENCHMARK(BM_SandboxIdle30s)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
