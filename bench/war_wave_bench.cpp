// Simulation time per frame of a war stage's fight: on the face of stage 1 (the sandbox's "Game"
// scene, the ship hovering with no input), a wave of path mobs on the stage's paths firing their
// volleys, plus drones of the registry walking the drone script (30 and 20, and the same three to
// two at 100 and 200 units), for 60 s of game time at
// 60 frames a second on the manual clock, the ship invincible. Each frame is timed around
// Runtime::step (every phase, the null renderer included); the counters give the mean and the
// worst frame in milliseconds, and the worst once the drones' ships have loaded (after 1 s).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "bench/sandbox_play.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "opponents/waves/ZRMobManager.hpp"
#include "opponents/waves/ZRMobPath.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/ship/ZRItemObject.hpp"

namespace {

constexpr int kFrames = 60 * 60;

struct Run {
  double meanMs = 0.0;
  double worstMs = 0.0;
  int frames = 0;
  int shots = 0;
  int worstFrame = 0;  // which frame was the worst
  double worstAfterFirstSecondMs = 0.0;  // once the drones' ships have loaded
  bool ok = false;
};

Run Play(int nMobs, int nDrones) {
  const std::filesystem::path persistent =
      std::filesystem::temp_directory_path() / ("zr_war_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(persistent);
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
    SandboxPlay play(persistent, 120.0);
    engine::Runtime& rt = play.rt;

    // The face's own units go; the wave and the drones come.
    ZRTurretManager* units = ZRTurretManager::Instance();
    ZRHero* hero = ZRHero::Instance();
    if (units != nullptr && hero != nullptr) {
      // The ship is invincible, so every unit keeps firing for the whole minute.
      if (ZRDebugManager* debug = ZRDebugManager::Instance()) debug->m_bMusuk = true;
      units->Close();
      ZRArrayManager::StageData stage = ZRArrayManager::Instance()->GetStageData(1);
      ZRMobManager& waves = engine::SceneObject::create("GroupAI")->addComponent<ZRMobManager>();
      waves.Begin(stage, false);
      const char* paths[] = {"NPath_1", "NPath_2", "NPath_3"};
      for (int i = 0; i < nMobs; ++i) {
        if (ZRMobPath* mob = waves.MakeDrone(1, false, paths[i % 3], 0.8f + 0.05f * static_cast<float>(i % 8))) {
          waves.m_kMobList.emplace_back(mob);
        }
      }
      for (int i = 0; i < nDrones; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(nDrones);
        const engine::Vec3 at = hero->GetPosition() + engine::Vec3{90.0f * std::cos(a), 10.0f, 90.0f * std::sin(a)};
        units->AddDrone(0, "NPC_S_1_1", at, 0.0f, ZREnum::AIOBJECTTYPE::DRONE, 1 + i % 10, 0, 0, 0);
      }
      auto launch = ZRItemObject::g_kServices.LaunchMissile;
      ZRItemObject::g_kServices.LaunchMissile = [&out, launch](engine::SceneObject& missile, bool bDetected,
                                                               ZRObject* shooter, engine::SceneObject& muzzle,
                                                               const engine::Vec3& target, const std::string& tag,
                                                               float speed, int blocks, int damage,
                                                               engine::SceneObject* gTarget) {
        ++out.shots;
        if (launch) launch(missile, bDetected, shooter, muzzle, target, tag, speed, blocks, damage, gTarget);
      };
      double sum = 0.0;
      for (int f = 0; f < kFrames && !rt.finished(); ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        rt.step();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        sum += ms;
        if (ms > out.worstMs) {
          out.worstMs = ms;
          out.worstFrame = f;
        }
        if (f >= 60) out.worstAfterFirstSecondMs = std::max(out.worstAfterFirstSecondMs, ms);
        ++out.frames;
      }
      ZRItemObject::g_kServices.LaunchMissile = launch;
      out.meanMs = out.frames > 0 ? sum / out.frames : 0.0;
      out.ok = out.frames == kFrames && rt.errorCount() == 0;
    }
  }
  engine::log::setSink(previous);
  std::filesystem::remove_all(persistent);
  return out;
}

void BM_WarWave60s(benchmark::State& state) {
  Run last;
  const int mobs = static_cast<int>(state.range(0));
  const int drones = static_cast<int>(state.range(1));
  for (auto _ : state) {
    last = Play(mobs, drones);
    if (!last.ok) state.SkipWithError("the war wave run did not finish cleanly");
  }
  state.counters["mean_frame_ms"] = last.meanMs;
  state.counters["worst_frame_ms"] = last.worstMs;
  state.counters["frames"] = last.frames;
  state.counters["shots"] = last.shots;
  state.counters["units"] = mobs + drones;
  state.counters["worst_at_frame"] = last.worstFrame;
  state.counters["worst_after_1s_ms"] = last.worstAfterFirstSecondMs;
}
BENCHMARK(BM_WarWave60s)->Args({30, 20})->Args({60, 40})->Args({120, 80})->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
