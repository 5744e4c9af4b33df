// zrloopd as a process: its bind rule, its ports file, its time bound and its report.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/loopback/loopback_fixture.hpp"

extern char** environ;

namespace testsupport::loopback {
namespace {

namespace fs = std::filesystem;

// One zrloopd process with its stdout on a pipe and its stderr in a file.
class Zrloopd {
 public:
  Zrloopd(const std::vector<std::string>& args, const fs::path& errFile) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all = {ZRLOOPD_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, ZRLOOPD_PATH, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_ = out[0];
  }
  ~Zrloopd() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }

  bool started() const { return pid_ > 0; }
  void terminate() {
    if (pid_ > 0 && !exited_) ::kill(pid_, SIGTERM);
  }

  // The next stdout line, within the cap.
  std::optional<std::string> readLine(std::chrono::milliseconds cap) {
    const auto deadline = Clock::now() + cap;
    for (;;) {
      if (const std::size_t nl = stdout_.find('\n'); nl != std::string::npos) {
        std::string line = stdout_.substr(0, nl);
        stdout_.erase(0, nl + 1);
        return line;
      }
      if (!fill(deadline)) return std::nullopt;
    }
  }

  // Waits for the process to end (its stdout closes) and returns its exit status.
  std::optional<int> waitExit(std::chrono::milliseconds cap) {
    const auto deadline = Clock::now() + cap;
    while (fill(deadline)) {
    }
    if (!eof_) return std::nullopt;
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_) return std::nullopt;
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  bool fill(Clock::time_point deadline) {
    if (eof_) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || !waitReady(out_, POLLIN, left)) return false;
    char chunk[4096];
    const ssize_t n = ::read(out_, chunk, sizeof chunk);
    if (n <= 0) {
      eof_ = true;
      return false;
    }
    stdout_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string stdout_;
  bool eof_ = false;
  bool exited_ = false;
};

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ZrloopdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zrloopd_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ZrloopdTest, RefusesANonLoopbackBindAddress) {
  for (const char* address : {"0.0.0.0", "192.168.1.10", "localhost", "::1"}) {
    Zrloopd process({"--bind", address}, dir_ / "err.txt");
    ASSERT_TRUE(process.started());
    EXPECT_EQ(process.waitExit(std::chrono::milliseconds(10000)), 1) << address;
    EXPECT_NE(readText(dir_ / "err.txt").find("refused: the loopback servers bind 127.0.0.1 only"), std::string::npos)
        << address;
  }
  LoopbackOptions options;
  options.bindAddress = "0.0.0.0";
  std::string error;
  EXPECT_FALSE(LoopbackServers::create(std::move(options), error));
  EXPECT_NE(error.find("127.0.0.1 only"), std::string::npos) << error;
}

TEST_F(ZrloopdTest, MaxSecondsEndsTheProcessAndWritesItsReport) {
  std::ofstream(dir_ / "operator.txt") << "s3cret\n";
  Zrloopd process({"--max-seconds", "2", "--ports-out", (dir_ / "ports.json").string(), "--report",
                   (dir_ / "report.json").string(), "--operator-pass-file", (dir_ / "operator.txt").string()},
                  dir_ / "err.txt");
  ASSERT_TRUE(process.started());
  const std::optional<std::string> ready = process.readLine(std::chrono::milliseconds(10000));
  ASSERT_TRUE(ready) << readText(dir_ / "err.txt");
  EXPECT_TRUE(ready->starts_with("zrloopd ready "));

  const Doc ports = Doc::parse(readText(dir_ / "ports.json"));
  const std::uint16_t game = ports["game"];
  EXPECT_NE(game, 0);
  EXPECT_NE(ports["address"], 0);
  EXPECT_NE(ports["udp"], 0);
  {
    auto client = greetedClient(game);
    ASSERT_TRUE(client->sendDoc(guestLogin("ToolManager", "wrong", "ToolLoginResult2")));
    EXPECT_EQ((*client->readDoc())["Result"], "fail");
    ASSERT_TRUE(client->sendDoc(guestLogin("ToolManager", "s3cret", "ToolLoginResult3")));
    EXPECT_EQ((*client->readDoc())["Result"], "ok") << "the password is the file's first line";
  }

  EXPECT_EQ(process.waitExit(std::chrono::milliseconds(15000)), 0);
  const Doc report = Doc::parse(readText(dir_ / "report.json"));
  EXPECT_EQ(report["endedBy"], "max-seconds");
  EXPECT_EQ(report["requests"]["login"], 2);
  EXPECT_EQ(report["replies"], 2);
  EXPECT_EQ(report["refusedCount"], 1);
  EXPECT_EQ(report["connections"]["game"], 1);
  EXPECT_TRUE(report.contains("relay") && report.contains("peers") && report.contains("pushesSent"));
}

TEST_F(ZrloopdTest, TheNetSessionReportCountsTheSessionWithoutAPasswordAndTheCaptureKeepsTheFrames) {
  Zrloopd process({"--max-seconds", "2", "--ports-out", (dir_ / "ports.json").string(), "--report",
                   (dir_ / "report.json").string(), "--scenario", NET_SESSION_SCENARIO, "--capture",
                   (dir_ / "capture").string(), "--capture-max", "3"},
                  dir_ / "err.txt");
  ASSERT_TRUE(process.started());
  ASSERT_TRUE(process.readLine(std::chrono::milliseconds(10000))) << readText(dir_ / "err.txt");
  const std::string pass = "0123456789abcdef0123456789abcdef";
  {
    auto client = greetedClient(Doc::parse(readText(dir_ / "ports.json"))["game"].get<std::uint16_t>());
    ASSERT_TRUE(client->sendDoc(request("updatecsv", Doc::object(), "ReceiveCSV")));
    EXPECT_EQ((*client->readDoc())["CSVFile"].size(), 1u);
    ASSERT_TRUE(client->sendDoc(guestLogin("Guest_1", pass)));
    EXPECT_EQ((*client->readDoc())["Result"], "ok");
  }
  EXPECT_EQ(process.waitExit(std::chrono::milliseconds(15000)), 0);
  const std::string text = readText(dir_ / "report.json");
  EXPECT_EQ(text.find(pass), std::string::npos);
  EXPECT_EQ(readText(dir_ / "err.txt").find(pass), std::string::npos);
  const Doc report = Doc::parse(text);
  EXPECT_EQ(report["session"]["tableRequests"], 1);
  EXPECT_EQ(report["session"]["tableAnswers"], 1);
  EXPECT_EQ(report["session"]["guestsMade"], 1);
  EXPECT_EQ(report["session"]["logins"], 1);
  EXPECT_EQ(report["accounts"][0]["passLength"], pass.size());
  EXPECT_EQ(report["capture"]["frames"], 3);  // greeting, sheets, login reply
  for (const char* name : {"frame-00000.bin", "frame-00001.bin", "frame-00002.bin"}) {
    EXPECT_TRUE(fs::exists(dir_ / "capture" / name)) << name;
  }
}

TEST_F(ZrloopdTest, GreetsConnectionsPastTheSixtyFourthOfItsRun) {
  Zrloopd process({"--max-seconds", "120", "--ports-out", (dir_ / "ports.json").string(), "--report",
                   (dir_ / "report.json").string()},
                  dir_ / "err.txt");
  ASSERT_TRUE(process.started());
  ASSERT_TRUE(process.readLine(std::chrono::milliseconds(10000))) << readText(dir_ / "err.txt");
  const std::uint16_t game = Doc::parse(readText(dir_ / "ports.json"))["game"];
  for (int i = 0; i < 70; ++i) {
    RawFrameClient client(game);
    const std::optional<Doc> greeting = client.readDoc();
    ASSERT_TRUE(greeting && (*greeting)["Func"] == "Connectok") << "connection " << i << " was not greeted";
  }
  process.terminate();
  EXPECT_EQ(process.waitExit(std::chrono::milliseconds(15000)), 0);
  EXPECT_EQ(Doc::parse(readText(dir_ / "report.json"))["connections"]["game"], 70);
}

TEST_F(ZrloopdTest, WritesItsReportWhenANameOrAScriptIsNotUtf8) {
  Zrloopd process({"--max-seconds", "120", "--ports-out", (dir_ / "ports.json").string(), "--report",
                   (dir_ / "report.json").string()},
                  dir_ / "err.txt");
  ASSERT_TRUE(process.started());
  ASSERT_TRUE(process.readLine(std::chrono::milliseconds(10000))) << readText(dir_ / "err.txt");
  {
    auto client = greetedClient(Doc::parse(readText(dir_ / "ports.json"))["game"].get<std::uint16_t>());
    ASSERT_EQ(loggedIn(*client, "Guest_\xff\xfe", "pass_1")["Result"], "ok");
    ASSERT_TRUE(client->sendDoc(request("Chat\xc3\x28", Doc::object(), "odd")));
    EXPECT_EQ((*client->readDoc())["Func"], "odd");
  }
  process.terminate();
  EXPECT_EQ(process.waitExit(std::chrono::milliseconds(15000)), 0) << readText(dir_ / "err.txt");
  const std::string text = readText(dir_ / "report.json");
  ASSERT_FALSE(text.empty()) << readText(dir_ / "err.txt");
  const Doc report = Doc::parse(text);
  EXPECT_EQ(report["endedBy"], "signal");
  EXPECT_EQ(report["accounts"][0]["name"], "Guest_\xef\xbf\xbd\xef\xbf\xbd");
  EXPECT_EQ(report["requests"]["Chat\xef\xbf\xbd("], 1);
}

}  // namespace
}  // namespace testsupport::loopback
