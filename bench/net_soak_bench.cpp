// Ten minutes of the world's scripted visits against zrloopd while the server stalls the game
// connection and drops it on a seeded schedule, the game starting again after each drop with its
// stored account (tests/support/net_soak.hpp; the one-minute run is the test net_soak_short). Figures:
//   game_first_mb, game_last_mb      the game's resident memory at its first sample 20 s or more
//                                    into a run, and at the last sample
//   server_first_mb, server_last_mb  zrloopd's at the first and the last sample
//   worst_ms                         the worst simulation time of a frame in the world, over all runs
//   drops, stalls                    link events that met the game's connection
//   runs                             game runs (one more than the drops when all went well)
//   lost_cells                       terrain cells the game handed to the link that the server
//                                    never took
// The iteration time is the soak's wall time.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/net_soak.hpp"

namespace {

namespace soak = testsupport::soak;

void BM_NetSoak(benchmark::State& state) {
  soak::Options o;
  o.dir = std::filesystem::temp_directory_path() / ("net_soak_bench_" + std::to_string(::getpid()));
  o.zrloopd = ZRLOOPD_PATH;
  o.zrgame = ZR_GAME_EXE;
  o.scenario = ZR_NET_SCENARIO;
  o.ship = ZR_STARTER_SHIP;
  o.content = ZR_CONTENT_DATA;
  o.seconds = 600.0;
  o.firstEvent = 15.0;
  o.gapMin = 15.0;
  o.gapMax = 30.0;
  o.dropEvery = 4;
  o.quietSeconds = 40.0;
  for (auto _ : state) {
    const soak::Result r = soak::RunSoak(o);
    if (!r.failure.empty() || !r.report || r.samples.empty()) {
      state.SkipWithError(("the soak did not run to its end: " + r.failure + "; see " + o.dir.string()).c_str());
      return;
    }
    state.SetIterationTime(r.runs.empty() ? 0.0 : r.runs.back().end);
    double worst = 0.0;
    long long sent = 0;
    for (const soak::Run& run : r.runs) {
      worst = std::max(worst, run.summary.value("worldWorstMs", 0.0));
      sent += run.summary.value("blocksSent", 0LL);
    }
    long gameFirst = 0;
    long gameLast = 0;
    for (const soak::Sample& s : r.samples) {
      if (s.runAge < 20.0 || s.clientKb == 0) continue;
      if (gameFirst == 0) gameFirst = s.clientKb;
      gameLast = s.clientKb;
    }
    const nlohmann::json& session = (*r.report)["session"];
    state.counters["game_first_mb"] = gameFirst / 1024.0;
    state.counters["game_last_mb"] = gameLast / 1024.0;
    state.counters["server_first_mb"] = r.samples.front().serverKb / 1024.0;
    state.counters["server_last_mb"] = r.samples.back().serverKb / 1024.0;
    state.counters["worst_ms"] = worst;
    state.counters["drops"] = session.value("linkDrops", 0);
    state.counters["stalls"] = session.value("linkStalls", 0);
    state.counters["runs"] = static_cast<double>(r.runs.size());
    state.counters["lost_cells"] = static_cast<double>(sent - session.value("blockCells", 0LL));
    int strays = 0;
    for (std::size_t i = 0; i < r.runs.size(); ++i) {
      strays += static_cast<int>(r.runs[i].errorLines.size()) - (i + 1 < r.runs.size() ? 1 : 0);
    }
    state.counters["stray_error_lines"] = strays;
  }
  std::filesystem::remove_all(o.dir);
}
BENCHMARK(BM_NetSoak)->Name("NetSoak_10min")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
