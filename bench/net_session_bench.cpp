// The world's session as a game script (tests/app/tour/world_session.txt: a first start's consent
// and guest login, the world entered from the space map, a bomb, the bot hit, the world's clock
// to its end) against zrloopd with the world scenario (a peer flying a square, a bot and ten
// server-created units), on a fresh persistent folder each run. Two figures from the run's summary:
//   BootToLoggedIn   wall time from the process start to logged in with the profile filled (the
//                    address server, the sheet update with one newer sheet, the consent box and
//                    a new guest's login): the iteration time
//   WorldFrame       the mean and the worst simulation time of a frame in the world, from the
//                    input step to the end of the frame (counters mean_ms and worst_ms)
// Each iteration is a whole run; zrgame paces game time to the wall clock, so a run takes about
// 35 s.

#include <benchmark/benchmark.h>


#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

void BM_NetSession(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("net_session_bench_" + std::to_string(::getpid()));
  double meanSum = 0.0;
  double worst = 0.0;
  int runs = 0;
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    testsupport::LoopbackServers servers(dir, ZRLOOPD_PATH, ZR_NET_SCENARIO, ZR_STARTER_SHIP, ZR_CONTENT_DATA, 120);
    if (!servers.Ready()) {
      state.SkipWithError("zrloopd did not write the settings");
      break;
    }
    testsupport::ChildProcess game(
        ZR_GAME_EXE,
        {"--script", ZR_WORLD_SCRIPT, "--report", (dir / "report.jsonl").string(), "--seconds", "120", "--data",
         servers.Data().string(), "--persistent", (dir / "persistent").string()},
        dir / "game.txt", {"LC_ALL=ko_KR.UTF-8", "LANG=ko_KR.UTF-8"});
    const std::optional<int> status = game.Wait(std::chrono::seconds(120));
    servers.Stop();
    const Json summary =
        testsupport::ReportSummary(dir / "report.jsonl").value_or(Json::object()).value("session", Json());
    if (status != 0 || !summary.is_object()) {
      state.SkipWithError("the world's session failed; see its output in the temporary folder");
      break;
    }
    state.SetIterationTime(summary.value("loginSeconds", 0.0));
    meanSum += summary.value("worldMeanMs", 0.0);
    worst = std::max(worst, summary.value("worldWorstMs", 0.0));
    ++runs;
  }
  if (runs > 0) {
    state.counters["mean_ms"] = meanSum / runs;
    state.counters["worst_ms"] = worst;
    fs::remove_all(dir);
  }
}
BENCHMARK(BM_NetSession)->Name("BootToLoggedIn_WorldFrame")->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
