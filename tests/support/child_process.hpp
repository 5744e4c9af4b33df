#pragma once
// Child processes for the tests and benchmarks that run the game and the loopback servers as
// programs: spawned with their output in a file, killed when still running at the end; the
// loopback servers started for a game script's run, and that run's summary.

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

namespace testsupport {

// A copy of the folder from at to (absent before): hard links where the file system allows them,
// else plain copies. A file of the copy to be changed is removed first and written anew, so the
// original stays as it is.
inline void LinkCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::copy(
      from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links, ec);
  if (ec) {
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
  }
}

// A file's bytes as text; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The JSON document in a file; nothing when it is missing or does not parse.
inline std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// A UDP port of 127.0.0.1 free right now; 0 when none could be had.
inline int FreeUdpPort() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return 0;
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

// The game's settings pointed at the loopback servers' ports ({"game", "address", "udp"}), with a
// free port for the game's own datagram socket.
inline nlohmann::json LoopbackSettings(nlohmann::json settings, const nlohmann::json& ports) {
  settings["GamePort"] = ports["game"];
  settings["AddressPort"] = ports["address"];
  settings["UdpSendPort"] = ports["udp"];
  settings["UdpReceivePort"] = FreeUdpPort();
  return settings;
}

// One child process with stdout and stderr in one file; killed when still running at the end.
class ChildProcess {
 public:
  // env: "NAME=value" entries replacing those of this process.
  ChildProcess(const std::string& exe, const std::vector<std::string>& args, const std::filesystem::path& outFile,
               const std::vector<std::string>& env = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> all = {exe};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> vars;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string v = *e;
      const std::string name = v.substr(0, v.find('='));
      bool replaced = false;
      for (const std::string& x : env) replaced |= x.substr(0, x.find('=')) == name;
      if (!replaced) vars.push_back(v);
    }
    vars.insert(vars.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~ChildProcess() { Kill(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  bool Running() {
    if (pid_ <= 0 || status_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return false;
    }
    return true;
  }
  // The exit status once it ended within the cap; nothing (and the child killed) otherwise.
  std::optional<int> Wait(std::chrono::milliseconds cap) {
    const auto deadline = std::chrono::steady_clock::now() + cap;
    while (Running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (Running()) {
      Kill();
      return std::nullopt;
    }
    return status_;
  }
  void Signal(int sig) {
    if (Running()) ::kill(pid_, sig);
  }
  void Kill() {
    if (!Running()) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    status_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// The summary line of a game script's run report; nothing without one.
inline std::optional<nlohmann::json> ReportSummary(const std::filesystem::path& report) {
  std::ifstream in(report);
  std::optional<nlohmann::json> last;
  for (std::string line; std::getline(in, line);) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("event", "") == "summary") last = std::move(j);
  }
  return last;
}

// zrloopd with a scenario for a game script's run: the built content copied by hard links to
// dir/data, whose settings the servers write with their ports; their log and report in dir.
class LoopbackServers {
 public:
  LoopbackServers(const std::filesystem::path& dir, const std::string& zrloopd, const std::string& scenario,
                  const std::string& ship, const std::string& content, int maxSeconds = 300)
      : dir_(dir),
        copied_(Copy(dir, content)),
        process_(zrloopd,
                 {"--scenario", scenario, "--ship", ship, "--settings-in",
                  content + "/Resources/Gamedata/Settings.json", "--settings-out", Settings(dir).string(), "--report",
                  (dir / "server-report.json").string(), "--max-seconds", std::to_string(maxSeconds)},
                 dir / "server-log.txt") {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && process_.Running() && !Ready()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  bool Ready() const { return std::filesystem::exists(Settings(dir_)); }
  std::filesystem::path Data() const { return dir_ / "data"; }
  std::filesystem::path ReportFile() const { return dir_ / "server-report.json"; }
  std::string Log() const { return ReadText(dir_ / "server-log.txt"); }
  // Ends the servers and returns their report.
  std::optional<nlohmann::json> Stop() {
    process_.Signal(SIGTERM);
    if (!process_.Wait(std::chrono::seconds(10))) return std::nullopt;
    return ReadJsonFile(ReportFile());
  }
  static std::filesystem::path Settings(const std::filesystem::path& dir) {
    return dir / "data" / "Resources" / "Gamedata" / "Settings.json";
  }

 private:
  static bool Copy(const std::filesystem::path& dir, const std::string& content) {
    if (!std::filesystem::exists(dir / "data")) LinkCopy(content, dir / "data");
    std::filesystem::remove(Settings(dir));  // a hard link: the build's own file stays as it is
    return true;
  }
  std::filesystem::path dir_;
  bool copied_;
  ChildProcess process_;
};

}  // namespace testsupport
