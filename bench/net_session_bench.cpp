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

#include <fcntl.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::optional<Json> ReadJson(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// A child with its output in a file; killed at the end when still running.
class Child {
 public:
  Child(const std::vector<std::string>& args, const fs::path& out, const std::vector<std::string>& env = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> all = args;
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> vars;
    for (char** e = environ; *e != nullptr; ++e) vars.emplace_back(*e);
    vars.insert(vars.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid_ > 0 && !done_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  // The exit status; nothing (and the child killed) past the cap.
  std::optional<int> Wait(std::chrono::seconds cap) {
    const auto deadline = std::chrono::steady_clock::now() + cap;
    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        done_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }
  void Terminate() {
    if (pid_ > 0 && !done_) ::kill(pid_, SIGTERM);
  }

 private:
  pid_t pid_ = -1;
  bool done_ = false;
};

int FreeUdpPort() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
    port = ntohs(a.sin_port);
  }
  ::close(fd);
  return port;
}

void BM_NetSession(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("net_session_bench_" + std::to_string(::getpid()));
  double meanSum = 0.0;
  double worst = 0.0;
  int runs = 0;
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    Child server({ZRLOOPD_PATH, "--scenario", ZR_NET_SCENARIO, "--ship", ZR_STARTER_SHIP, "--ports-out", (dir / "ports.json").string(),
                  "--max-seconds", "60"},
                 dir / "server.txt");
    std::optional<Json> ports;
    for (int i = 0; i < 500 && !(ports = ReadJson(dir / "ports.json")); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ports) {
      state.SkipWithError("zrloopd did not report its ports");
      break;
    }
    fs::copy(ZR_CONTENT_DATA, dir / "data", fs::copy_options::recursive);
    const fs::path settings = dir / "data" / "Resources" / "Gamedata" / "Settings.json";
    Json s = ReadJson(settings).value_or(Json::object());
    s["GamePort"] = (*ports)["game"];
    s["AddressPort"] = (*ports)["address"];
    s["UdpSendPort"] = (*ports)["udp"];
    s["UdpReceivePort"] = FreeUdpPort();
    std::ofstream(settings) << s.dump() << "\n";
    Child game({ZR_GAME_EXE, "--net-session", "--game-seconds", "10", "--seconds", "60", "--data",
                (dir / "data").string(), "--persistent", (dir / "persistent").string(), "--summary",
                (dir / "summary.json").string()},
               dir / "game.txt", {"LC_ALL=ko_KR.UTF-8"});
    const std::optional<int> status = game.Wait(std::chrono::seconds(60));
    server.Terminate();
    server.Wait(std::chrono::seconds(10));
    const std::optional<Json> summary = ReadJson(dir / "summary.json");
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
