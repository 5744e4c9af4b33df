// The headless network session, app/zrgame --net-session, against zrloopd with the net session
// scenario (a peer flying a square, a bot and ten server-created units in the world), on a fresh
// persistent folder each run. Two figures from the game's summary:
//   BootToLoggedIn   wall time from the process start to logged in with the profile filled (the
//                    address server, the sheet update with one newer sheet, the consent box and
//                    a new guest's login): the iteration time
//   WorldFrame       the mean and the worst simulation time of a frame in the world, from the
//                    input step to the end of the frame, over 10 s of play (counters mean_ms and
//                    worst_ms)
// Each iteration is a whole run; zrgame paces game time to the wall clock, so a run takes
// about 10 s.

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

using testsupport::ReadJsonFile;

void BM_NetSession(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("net_session_bench_" + std::to_string(::getpid()));
  double meanSum = 0.0;
  double worst = 0.0;
  int runs = 0;
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    testsupport::ChildProcess server(ZRLOOPD_PATH, {"--scenario", ZR_NET_SCENARIO, "--ship", ZR_STARTER_SHIP, "--ports-out", (dir / "ports.json").string(),
                  "--max-seconds", "60"},
                 dir / "server.txt");
    std::optional<Json> ports;
    for (int i = 0; i < 500 && !(ports = ReadJsonFile(dir / "ports.json")); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ports) {
      state.SkipWithError("zrloopd did not report its ports");
      break;
    }
    fs::copy(ZR_CONTENT_DATA, dir / "data", fs::copy_options::recursive);
    const fs::path settings = dir / "data" / "Resources" / "Gamedata" / "Settings.json";
    const Json s = testsupport::LoopbackSettings(ReadJsonFile(settings).value_or(Json::object()), *ports);
    std::ofstream(settings) << s.dump() << "\n";
    testsupport::ChildProcess game(ZR_GAME_EXE, {"--net-session", "--game-seconds", "10", "--seconds", "60", "--data",
                (dir / "data").string(), "--persistent", (dir / "persistent").string(), "--summary",
                (dir / "summary.json").string()},
               dir / "game.txt", {"LC_ALL=ko_KR.UTF-8"});
    const std::optional<int> status = game.Wait(std::chrono::seconds(60));
    server.Signal(SIGTERM);
    server.Wait(std::chrono::seconds(10));
    const std::optional<Json> summary = ReadJsonFile(dir / "summary.json");
    if (status != 0 || !summary) {
      state.SkipWithError("the net session failed; see its output in the temporary folder");
      break;
    }
    state.SetIterationTime((*summary)["loginSeconds"].get<double>());
    meanSum += (*summary)["meanFrameMs"].get<double>();
    worst = std::max(worst, (*summary)["worstFrameMs"].get<double>());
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
