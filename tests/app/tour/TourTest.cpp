// The game's scripted runs end to end: zrloopd on ephemeral ports with a scenario, zrgame
// --script on the built content against it, then the run's report lines and the server's
// report. Loopback only; every child process is killed on every path.

#include <gtest/gtest.h>

#include <signal.h>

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
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One scripted run: the servers, the game and what both left.
struct TourRun {
  std::optional<int> status;
  std::vector<Json> lines;  // the run report
  std::optional<Json> server;
  std::string log;

  std::vector<Json> Events(const std::string& kind) const {
    std::vector<Json> out;
    for (const Json& l : lines) {
      if (l.value("event", "") == kind) out.push_back(l);
    }
    return out;
  }
  bool WindowOpened(const std::string& name) const {
    for (const Json& w : Events("window")) {
      if (w.value("name", "") == name && w.value("open", false)) return true;
    }
    return false;
  }
  std::string LastPage() const {
    const std::vector<Json> pages = Events("page");
    return pages.empty() ? std::string() : pages.back().value("name", "");
  }
};

class TourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(ZR_TOUR_WORK_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }

  TourRun Play(const std::string& scenario, const std::string& script) {
    TourRun r;
    const fs::path data = dir_ / "data";
    std::error_code ec;
    fs::copy(ZR_CONTENT_DATA, data, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
    if (ec) {
      fs::remove_all(data);
      fs::copy(ZR_CONTENT_DATA, data, fs::copy_options::recursive);
    }
    const fs::path settings = data / "Resources" / "Gamedata" / "Settings.json";
    fs::remove(settings);  // a hard link: the build's own file stays as it is
    const fs::path serverReport = dir_ / "server-report.json";
    testsupport::ChildProcess server(
        ZRLOOPD_PATH,
        {"--scenario", std::string(ZR_SCENARIOS) + "/" + scenario, "--ship", ZR_STARTER_SHIP, "--settings-in",
         std::string(ZR_CONTENT_DATA) + "/Resources/Gamedata/Settings.json", "--settings-out", settings.string(),
         "--report", serverReport.string(), "--max-seconds", "150"},
        dir_ / "server-log.txt");
    const auto deadline = Clock::now() + seconds(10);
    while (Clock::now() < deadline && server.Running() && !fs::exists(settings))
      std::this_thread::sleep_for(milliseconds(20));
    EXPECT_TRUE(fs::exists(settings)) << ReadText(dir_ / "server-log.txt");
    if (!fs::exists(settings)) return r;
    const fs::path report = dir_ / "report.jsonl";
    // A Korean device: its first start asks for the terms consent.
    testsupport::ChildProcess game(
        ZR_GAME_EXE,
        {"--script", std::string(ZR_TOUR_SCRIPTS) + "/" + script, "--report", report.string(), "--data", data.string(),
         "--persistent", (dir_ / "persistent").string(), "--seed", "7", "--seconds", "90"},
        dir_ / "game-log.txt", {"LC_ALL=ko_KR.UTF-8", "LC_MESSAGES=ko_KR.UTF-8", "LANG=ko_KR.UTF-8"});
    EXPECT_TRUE(game.Started());
    r.status = game.Wait(seconds(100));
    r.log = ReadText(dir_ / "game-log.txt");
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) {
      Json j = Json::parse(line, nullptr, false);
      if (!j.is_discarded()) r.lines.push_back(std::move(j));
    }
    server.Signal(SIGTERM);
    if (server.Wait(seconds(10))) r.server = testsupport::ReadJsonFile(serverReport);
    return r;
  }

  fs::path dir_;
};

// A war stage lost by the clock: the failure dialog, the level end "Fail", the map again, and
// nothing the server would take for a won stage.
TEST_F(TourTest, WarLost) {
  const TourRun r = Play("tour_war_lost.json", "war_lost.txt");
  ASSERT_TRUE(r.status.has_value()) << "zrgame did not end in time\n" << r.log;
  EXPECT_EQ(*r.status, 0) << r.log;
  EXPECT_EQ(r.log.find("] E: "), std::string::npos) << r.log;
  ASSERT_FALSE(r.lines.empty()) << r.log;
  const Json& summary = r.lines.back();
  EXPECT_EQ(summary.value("event", ""), "summary");
  EXPECT_TRUE(summary.value("passed", false)) << summary.dump();
  EXPECT_EQ(summary.value("errorLines", -1), 0);

  const std::vector<Json> starts = r.Events("stageStart");
  ASSERT_EQ(starts.size(), 1u) << summary.dump();
  EXPECT_EQ(starts[0].value("stage", 0), 1);
  EXPECT_EQ(starts[0].value("type", ""), "war");
  EXPECT_EQ(starts[0].value("seconds", 0), 10) << "the scenario's WAR_TIME";
  const std::vector<Json> ends = r.Events("stageEnd");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_LT(ends[0].value("kills", 99), ends[0].value("killsToWin", 0));
  EXPECT_EQ(summary["levelEnds"], Json::array({"1:Fail"}));
  EXPECT_TRUE(r.WindowOpened("FailStageDlg"));
  EXPECT_EQ(r.LastPage(), "Space_Map");
  EXPECT_GT(summary.value("stageFrames", 0), 0);

  // The server made one guest, logged it in once and recorded no won stage.
  ASSERT_TRUE(r.server.has_value());
  const Json& session = (*r.server)["session"];
  EXPECT_EQ(session.value("guestsMade", 0), 1) << session.dump();
  EXPECT_EQ(session.value("logins", 0), 1);
  EXPECT_EQ(session.value("stagesWon", 0), 0);
  EXPECT_EQ((*r.server)["requests"].value("UpdateStageList:1", 0), 0);
}

// A failed expectation ends the run with 1; its report line names the step, the page and the
// open windows, and no step after it runs.
TEST_F(TourTest, FailedExpectation) {
  const TourRun r = Play("tour.json", "failed_expectation.txt");
  ASSERT_TRUE(r.status.has_value()) << r.log;
  EXPECT_EQ(*r.status, 1) << r.log;
  const std::vector<Json> fails = r.Events("fail");
  ASSERT_EQ(fails.size(), 1u) << r.log;
  EXPECT_EQ(fails[0].value("line", 0), 6);
  EXPECT_EQ(fails[0].value("step", ""), "expect page Space_Map");
  EXPECT_EQ(fails[0].value("page", ""), "GameTitle");
  EXPECT_TRUE(fails[0]["windows"].is_array());
  EXPECT_TRUE(r.Events("log").empty());
  EXPECT_NE(r.log.find("expect page Space_Map"), std::string::npos);
  EXPECT_FALSE(r.lines.back().value("passed", true));
}

}  // namespace
