#pragma once
// The net session's soak, for its test and its benchmark: zrloopd with the net session scenario
// (the peer, the bot and the server's units) and a seeded link schedule that stalls the game
// connection or drops it, and zrgame --net-session with its path and bomb repeating. A drop ends
// the game through its lost-connection path, as it ends the app on a phone; the soak then starts
// it again on the same persistent folder, where the stored account logs in and enters the world
// again. The resident memory of both processes is sampled every sampleSeconds.

#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.hpp"

namespace testsupport::soak {

struct Options {
  std::filesystem::path dir;  // emptied, then the soak's work folder
  std::string zrloopd;
  std::string zrgame;
  std::string scenario;  // the net session scenario file
  std::string ship;      // the starter ship document
  std::string content;   // the built content folder
  double seconds = 60.0;  // wall time of the whole soak
  std::uint32_t seed = 7;
  double cycleSeconds = 20.0;  // the game's path and bomb repeat this often
  // The link schedule: the first event, the gaps between events, the stalls' lengths, every
  // dropEvery-th event a drop, and none in the last quietSeconds so that the last run ends by
  // itself.
  double firstEvent = 10.0;
  double gapMin = 7.0;
  double gapMax = 11.0;
  int stallMinMs = 1000;
  int stallMaxMs = 4000;
  int dropEvery = 3;
  double quietSeconds = 22.0;
  double sampleSeconds = 10.0;
};

struct Event {
  double at = 0.0;  // seconds after zrloopd started
  int stallMs = 0;
  bool drop = false;
};

struct Sample {
  double at = 0.0;      // seconds after the soak started
  int run = 0;          // the game run alive then
  double runAge = 0.0;  // seconds since that run started
  long clientKb = 0;    // 0: the run had just ended
  long serverKb = 0;
};

struct Run {
  std::optional<int> status;  // nothing: killed after its bound
  nlohmann::json summary;
  std::vector<std::string> errorLines;  // the log's error lines
  double start = 0.0;
  double end = 0.0;
};

struct Result {
  std::vector<Event> schedule;
  std::vector<Sample> samples;
  std::vector<Run> runs;
  std::optional<nlohmann::json> report;  // zrloopd's
  std::string failure;                   // why the soak could not run to its end; empty when it did
  std::filesystem::path gameLog(int run) const { return dir / ("game-" + std::to_string(run) + ".txt"); }
  std::filesystem::path dir;
};

inline double Uniform(std::uint64_t& state, double lo, double hi) {
  // splitmix64: the same schedule from the same seed on every platform.
  state += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return lo + (hi - lo) * static_cast<double>(z >> 11) / 9007199254740992.0;
}

inline std::vector<Event> Schedule(const Options& o) {
  std::vector<Event> events;
  std::uint64_t state = o.seed;
  for (double at = o.firstEvent; at < o.seconds - o.quietSeconds; at += Uniform(state, o.gapMin, o.gapMax)) {
    Event e;
    e.at = at;
    e.drop = o.dropEvery > 0 && static_cast<int>(events.size()) % o.dropEvery == o.dropEvery - 1;
    if (!e.drop) e.stallMs = static_cast<int>(Uniform(state, o.stallMinMs, o.stallMaxMs));
    events.push_back(e);
  }
  return events;
}

// VmRSS of a process in kB; 0 when it is gone.
inline long ResidentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline Result RunSoak(const Options& o) {
  namespace fs = std::filesystem;
  using Json = nlohmann::json;
  using Clock = std::chrono::steady_clock;
  Result r;
  r.dir = o.dir;
  r.schedule = Schedule(o);
  fs::remove_all(o.dir);
  fs::create_directories(o.dir);

  // The scenario with the schedule, its sheets found from where the original lies.
  std::optional<Json> scenario = ReadJsonFile(o.scenario);
  if (!scenario || !scenario->is_object()) {
    r.failure = "cannot read the scenario " + o.scenario;
    return r;
  }
  if (scenario->contains("sheets")) {
    (*scenario)["sheets"] = (fs::path(o.scenario).parent_path() / (*scenario)["sheets"].get<std::string>()).string();
  }
  Json link = Json::array();
  for (const Event& e : r.schedule) {
    Json j = {{"atMs", static_cast<int>(e.at * 1000.0)}};
    if (e.drop) {
      j["drop"] = true;
    } else {
      j["stallMs"] = e.stallMs;
    }
    link.push_back(j);
  }
  (*scenario)["link"] = link;
  std::ofstream(o.dir / "scenario.json") << scenario->dump(2) << "\n";

  const auto begin = Clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - begin).count(); };
  ChildProcess server(o.zrloopd,
                      {"--scenario", (o.dir / "scenario.json").string(), "--ship", o.ship, "--ports-out",
                       (o.dir / "ports.json").string(), "--report", (o.dir / "report.json").string(), "--max-seconds",
                       std::to_string(static_cast<int>(o.seconds + 300.0))},
                      o.dir / "server.txt");
  std::optional<Json> ports;
  while (elapsed() < 10.0 && server.Running() && !(ports = ReadJsonFile(o.dir / "ports.json"))) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!ports) {
    r.failure = "zrloopd did not report its ports: " + ReadText(o.dir / "server.txt");
    return r;
  }

  // The built content, its settings naming the servers' ports.
  const fs::path data = o.dir / "data";
  LinkCopy(o.content, data);
  const fs::path settings = data / "Resources" / "Gamedata" / "Settings.json";
  const Json s = LoopbackSettings(ReadJsonFile(settings).value_or(Json::object()), *ports);
  fs::remove(settings);  // a hard link: the build's own file stays as it is
  std::ofstream(settings) << s.dump(2) << "\n";

  double nextSample = o.sampleSeconds;
  for (int n = 0; elapsed() < o.seconds && n < 100; ++n) {
    const double now = elapsed();
    const bool dropAhead =
        std::any_of(r.schedule.begin(), r.schedule.end(), [&](const Event& e) { return e.drop && e.at > now; });
    // A run before a drop plays until it; the last plays out what is left of the soak.
    // The start-up to the world takes a few seconds before the play.
    const double play = dropAhead ? 3600.0 : std::max(8.0, o.seconds - now - 4.0);
    Run run;
    run.start = now;
    const fs::path summary = o.dir / ("summary-" + std::to_string(n) + ".json");
    {
      ChildProcess game(o.zrgame,
                        {"--net-session", "--game-seconds", std::to_string(play), "--cycle-seconds",
                         std::to_string(o.cycleSeconds), "--seconds", std::to_string(static_cast<int>(o.seconds + 120.0)),
                         "--seed", "7", "--data", data.string(), "--persistent", (o.dir / "persistent").string(),
                         "--summary", summary.string()},
                        r.gameLog(n), {"LC_ALL=ko_KR.UTF-8", "LC_MESSAGES=ko_KR.UTF-8", "LANG=ko_KR.UTF-8"});
      const double bound = (dropAhead ? o.seconds : now + play) + 60.0;
      while (game.Running() && elapsed() < bound) {
        if (elapsed() >= nextSample) {
          r.samples.push_back(Sample{elapsed(), n, elapsed() - run.start, ResidentKb(game.Pid()), ResidentKb(server.Pid())});
          nextSample += o.sampleSeconds;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      run.status = game.Wait(std::chrono::milliseconds(0));
    }
    run.end = elapsed();
    run.summary = ReadJsonFile(summary).value_or(Json());
    std::istringstream log(ReadText(r.gameLog(n)));
    for (std::string line; std::getline(log, line);) {
      if (line.find("] E: ") != std::string::npos) run.errorLines.push_back(line);
    }
    r.runs.push_back(std::move(run));
    if (!r.runs.back().status) {
      r.failure = "game run " + std::to_string(n) + " did not end within its bound";
      break;
    }
    if (!dropAhead) break;
  }
  server.Signal(SIGTERM);
  if (!server.Wait(std::chrono::seconds(10))) {
    r.failure += (r.failure.empty() ? "" : "; ") + std::string("zrloopd did not end on SIGTERM");
  }
  r.report = ReadJsonFile(o.dir / "report.json");
  return r;
}

}  // namespace testsupport::soak
