// The tour, app/zrgame --script content/scripts/tour.txt, against zrloopd with the tour scenario,
// on a fresh persistent folder each run. Figures from the run's summary:
//   LaunchToTitle   wall time from the process start to the title's play button showing (the
//                   loopback servers up; the address server, the sheet update, the consent box
//                   and a new guest's login on the way): the iteration time
//   mean_ms, worst_ms
//                   the simulation time of a frame while the war stage runs (the face meshed,
//                   the units flying, the shots in the air), from the input step to the end of
//                   the frame
//   peak_mb         the run's peak resident memory
// Each iteration is a whole tour; zrgame paces game time to the wall clock, so a run takes
// about 40 s.

#include <benchmark/benchmark.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

void BM_Tour(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("tour_bench_" + std::to_string(::getpid()));
  double meanSum = 0.0;
  double worst = 0.0;
  double peak = 0.0;
  int runs = 0;
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    testsupport::LoopbackServers servers(dir, ZRLOOPD_PATH, ZR_TOUR_SCENARIO, ZR_STARTER_SHIP, ZR_CONTENT_DATA, 150);
    if (!servers.Ready()) {
      state.SkipWithError("zrloopd did not write the settings");
      break;
    }
    testsupport::ChildProcess game(
        ZR_GAME_EXE,
        {"--script", ZR_TOUR_SCRIPT, "--report", (dir / "report.jsonl").string(), "--seed", "7", "--seconds", "120",
         "--data", servers.Data().string(), "--persistent", (dir / "persistent").string()},
        dir / "game.txt", {"LC_ALL=ko_KR.UTF-8", "LANG=ko_KR.UTF-8"});
    const std::optional<int> status = game.Wait(std::chrono::seconds(150));
    servers.Stop();
    const std::optional<Json> summary = testsupport::ReportSummary(dir / "report.jsonl");
    if (status != 0 || !summary || !summary->value("passed", false)) {
      state.SkipWithError("the tour failed; see its output in the temporary folder");
      break;
    }
    state.SetIterationTime(summary->value("titleReadySeconds", 0.0));
    meanSum += summary->value("stageMeanMs", 0.0);
    worst = std::max(worst, summary->value("stageWorstMs", 0.0));
    peak = std::max(peak, summary->value("peakMemoryMB", 0.0));
    ++runs;
  }
  if (runs > 0) {
    state.counters["mean_ms"] = meanSum / runs;
    state.counters["worst_ms"] = worst;
    state.counters["peak_mb"] = peak;
    fs::remove_all(dir);
  }
}
BENCHMARK(BM_Tour)->Name("LaunchToTitle_StageFrame")->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
