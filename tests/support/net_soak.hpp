#pragma once
// The world's soak, for its test and its benchmark: zrloopd with the world scenario (the peer,
// the bot and the server's units; the world's clock at visitSeconds, entries and bombs without
// end) and a seeded link schedule that stalls the game connection or drops it, and zrgame
// playing a generated game script: the world entered from the space map again and again, each
// visit flying, dropping bombs and turning until the world's clock ends. A drop ends the game
// through its lost-connection path, as it ends the app on a phone; the soak then starts it again
// on the same persistent folder, where the stored account logs in and enters the world again.
// The resident memory of both processes is sampled every sampleSeconds.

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
  std::string scenario;  // the world scenario file
  std::string ship;      // the starter ship document
  std::string content;   // the built content folder
  double seconds = 60.0;  // wall time of the whole soak
  std::uint32_t seed = 7;
  int visitSeconds = 24;  // the world's clock; each visit drops a bomb every 5 s of its first 15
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
  nlohmann::json summary;     // the run report's session block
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

// The game script of a run: the consent of a first start, the login, the map, then the visits.
inline std::string VisitScript(bool bFirstStart, int nVisits) {
  std::string s = "# The world soak's run, generated.\n";
  if (bFirstStart) {
    s += "wait window ServiceDialogBox within 30\nclick ServiceDialogBox/Agree1\nclick ServiceDialogBox/Agree2\n";
  }
  s += "wait flag logged-in within 30\nwait flag title-ready within 30\nclick GameTitle/PlayButton\n";
  s += "wait page Space_Map within 20\nwait value map-view == 4 within 20\n";
  for (int v = 0; v < nVisits; ++v) {
    s += "click Space_Map/MainUI/EnterButton every 1 until flag in-world within 30\n";
    for (int c = 0; c < 3; ++c) {
      s += "hold W 1\nclick GamePlay/Bomb\ntap screen 640 360\nhold D 1\nhold A 1\nwait seconds 2\n";
    }
    s += "wait window ParmingEndDlg within 40\nclick ParmingEndDlg/MoveInven\nwait page Space_Map within 20\n";
  }
  // The last upload reaches the server before the quit closes the link.
  return s + "wait seconds 2\n";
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
  // The world's clock ends each visit; entries and bombs do not run out.
  Json& login = (*scenario)["login"];
  login["config"]["MULTI_TIME"] = o.visitSeconds;
  login["config"]["MULTICOUNT"] = 100000;
  if (login.contains("userData") && login["userData"].contains("Inven")) {
    for (Json& slot : login["userData"]["Inven"]) slot["Count"] = 1000;
  }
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
    // A run before a drop visits the world until it; the last plays out what is left of the soak.
    const double visit = o.visitSeconds + 5.0;
    const int visits = dropAhead ? static_cast<int>(o.seconds / visit) + 2
                                 : std::max(1, static_cast<int>((o.seconds - now - 5.0) / visit));
    Run run;
    run.start = now;
    const fs::path script = o.dir / ("script-" + std::to_string(n) + ".txt");
    std::ofstream(script) << VisitScript(n == 0, visits);
    const fs::path report = o.dir / ("report-" + std::to_string(n) + ".jsonl");
    {
      ChildProcess game(o.zrgame,
                        {"--script", script.string(), "--report", report.string(), "--seconds",
                         std::to_string(static_cast<int>(o.seconds + 120.0)), "--seed", "7", "--data", data.string(),
                         "--persistent", (o.dir / "persistent").string()},
                        r.gameLog(n), {"LC_ALL=ko_KR.UTF-8", "LC_MESSAGES=ko_KR.UTF-8", "LANG=ko_KR.UTF-8"});
      const double bound = (dropAhead ? o.seconds : now + visits * visit) + 60.0;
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
    run.summary = ReportSummary(report).value_or(Json::object()).value("session", Json::object());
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
