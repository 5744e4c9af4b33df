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
#include <sstream>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/codec/image.hpp"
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

  // extra: more arguments for zrgame ("--offscreen").
  TourRun Play(const std::string& scenario, const std::string& script, const std::vector<std::string>& extra = {}) {
    TourRun r;
    const fs::path data = dir_ / "data";
    testsupport::LinkCopy(ZR_CONTENT_DATA, data);
    const fs::path settings = data / "Resources" / "Gamedata" / "Settings.json";
    fs::remove(settings);  // a hard link: the build's own file stays as it is
    const fs::path serverReport = dir_ / "server-report.json";
    testsupport::ChildProcess server(
        ZRLOOPD_PATH,
        {"--scenario", std::string(ZR_SCENARIOS) + "/" + scenario, "--ship", ZR_STARTER_SHIP, "--settings-in",
         std::string(ZR_CONTENT_DATA) + "/Resources/Gamedata/Settings.json", "--settings-out", settings.string(),
         "--report", serverReport.string(), "--max-seconds", "200"},
        dir_ / "server-log.txt");
    const auto deadline = Clock::now() + seconds(10);
    while (Clock::now() < deadline && server.Running() && !fs::exists(settings))
      std::this_thread::sleep_for(milliseconds(20));
    EXPECT_TRUE(fs::exists(settings)) << ReadText(dir_ / "server-log.txt");
    if (!fs::exists(settings)) return r;
    const fs::path report = dir_ / "report.jsonl";
    // A Korean device: its first start asks for the terms consent.
    std::vector<std::string> args = {"--script", script,        "--report",     report.string(),
                                     "--data",   data.string(), "--persistent", (dir_ / "persistent").string(),
                                     "--seed",   "7",           "--seconds",    "150"};
    args.insert(args.end(), extra.begin(), extra.end());
    testsupport::ChildProcess game(ZR_GAME_EXE, args, dir_ / "game-log.txt",
                                   {"LC_ALL=ko_KR.UTF-8", "LC_MESSAGES=ko_KR.UTF-8", "LANG=ko_KR.UTF-8"});
    EXPECT_TRUE(game.Started());
    r.status = game.Wait(seconds(160));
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

  // The script at szFile without its screenshot steps, for a build that cannot draw.
  std::string WithoutScreenshots(const std::string& szFile) {
    std::istringstream in(ReadText(szFile));
    std::string out;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("screenshot ", 0) != 0) out += line + "\n";
    }
    const fs::path file = dir_ / fs::path(szFile).filename();
    std::ofstream(file) << out;
    return file.string();
  }

  fs::path dir_;
};

// A run that ended in time with status 0, no error line, and a summary that passed.
void ExpectPassed(const TourRun& r) {
  ASSERT_TRUE(r.status.has_value()) << "zrgame did not end in time\n" << r.log;
  EXPECT_EQ(*r.status, 0) << r.log;
  EXPECT_EQ(r.log.find("] E: "), std::string::npos) << r.log;
  ASSERT_FALSE(r.lines.empty()) << r.log;
  EXPECT_TRUE(r.lines.back().value("passed", false)) << r.lines.back().dump();
}

// Shares of a war stage's picture, from the top-left corner.
struct Shot {
  double skyTop = 0;         // sky in the top third
  double terrainBottom = 0;  // other than sky in the bottom third
  double clock = 0;          // light pixels in the clock's box
  double kills = 0;          // light pixels in the kill text's box
  int ship = 0;              // the ship's blue cells in the middle half
  double shipX = 0, shipY = 0;
};

bool IsSky(engine::Color32 c) { return c.b >= 150 && c.b > c.r + 40 && c.b > c.g + 10 && c.r >= 60; }
bool IsLight(engine::Color32 c) { return std::min({c.r, c.g, c.b}) > 200; }
bool IsShipBlue(engine::Color32 c) { return c.b > 180 && c.r < 50 && c.g < 110; }

Shot Measure(const engine::Image& img) {
  const int w = img.width, h = img.height;
  const auto at = [&](int x, int y) { return img.pixels[static_cast<std::size_t>(h - 1 - y) * w + x]; };
  Shot s;
  long top = 0, bottom = 0, clock = 0, kills = 0;
  double sx = 0, sy = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const engine::Color32 c = at(x, y);
      if (y < h / 3 && IsSky(c)) ++top;
      if (y >= h * 2 / 3 && !IsSky(c)) ++bottom;
      // The clock at the top centre (240 x 56, 40 down), the kill text at the top right.
      if (x >= w / 2 - 120 && x < w / 2 + 120 && y >= 12 && y < 68 && IsLight(c)) ++clock;
      if (x >= w - 220 && x < w - 60 && y >= 0 && y < 80 && IsLight(c)) ++kills;
      if (x >= w / 4 && x < w * 3 / 4 && y >= h / 4 && y < h * 3 / 4 && IsShipBlue(c)) {
        ++s.ship;
        sx += x;
        sy += y;
      }
    }
  }
  s.skyTop = static_cast<double>(top) / (static_cast<double>(w) * (h / 3));
  s.terrainBottom = static_cast<double>(bottom) / (static_cast<double>(w) * (h - h * 2 / 3));
  s.clock = clock / (240.0 * 56.0);
  s.kills = kills / (160.0 * 80.0);
  if (s.ship > 0) {
    s.shipX = sx / s.ship / w;
    s.shipY = sy / s.ship / h;
  }
  return s;
}

// The tour's order: the first face's war stage won by fire at the locked units (drawn offscreen
// where the build can, its picture taken at the first kill), the result dialog, the won stage
// sent and recorded, the gold granted and the server's stage list taken into the profile.
TEST_F(TourTest, WarWon) {
  const std::string script = std::string(ZR_TOUR_SCRIPTS) + "/war_won.txt";
#ifdef ZR_TOUR_OFFSCREEN
  const TourRun r = Play("tour.json", script, {"--offscreen"});
#else
  const TourRun r = Play("tour.json", WithoutScreenshots(script));
#endif
  ASSERT_NO_FATAL_FAILURE(ExpectPassed(r));
  const Json& summary = r.lines.back();
  const std::vector<Json> ends = r.Events("stageEnd");
  ASSERT_EQ(ends.size(), 1u) << summary.dump();
  EXPECT_EQ(ends[0].value("type", ""), "war");
  EXPECT_EQ(ends[0].value("kills", 0), ends[0].value("killsToWin", -1));
  EXPECT_GT(ends[0].value("killsToWin", 0), 0);
  EXPECT_EQ(summary["levelEnds"], Json::array({"1:Success"}));
  EXPECT_TRUE(r.WindowOpened("StageResultDlg"));
  EXPECT_EQ(r.LastPage(), "Space_Map");
  bool sent = false;
  for (const Json& q : r.Events("request")) sent |= q.value("name", "") == "UpdateStageList:1";
  EXPECT_TRUE(sent);

  ASSERT_TRUE(r.server.has_value());
  const Json& session = (*r.server)["session"];
  EXPECT_EQ(session.value("stagesWon", 0), 1) << session.dump();
  EXPECT_EQ((*r.server)["requests"].value("UpdateStageList:1", 0), 1);

#ifdef ZR_TOUR_OFFSCREEN
  const std::string bytes = ReadText(dir_ / "war.png");
  const auto img =
      engine::image::decodeImage(engine::ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(img) << "no picture";
  ASSERT_EQ(img->width, 1280);
  ASSERT_EQ(img->height, 720);
  const Shot s = Measure(*img);
  SCOPED_TRACE(testing::Message() << "sky top " << s.skyTop << ", terrain bottom " << s.terrainBottom << ", clock "
                                  << s.clock << ", kills " << s.kills << ", ship " << s.ship << " at (" << s.shipX
                                  << ", " << s.shipY << ")");
  // Sky above the face, terrain below, the clock's digits and the kill text drawn, the ship
  // ahead of the camera near the middle.
  EXPECT_GT(s.skyTop, 0.02);
  EXPECT_GT(s.terrainBottom, 0.6);
  EXPECT_GT(s.clock, 0.01);
  EXPECT_GT(s.kills, 0.02);
  EXPECT_GT(s.ship, 200);
  EXPECT_GT(s.shipX, 0.3);
  EXPECT_LT(s.shipX, 0.7);
  EXPECT_GT(s.shipY, 0.3);
  EXPECT_LT(s.shipY, 0.75);
#endif
}

// The tour itself: the war stage won, then its face mined by taps on the terrain until the
// clock ends, the end dialog, the bag moved into the inventory and uploaded to the server.
TEST_F(TourTest, Mining) {
  const TourRun r = Play("tour.json", ZR_TOUR_MAIN);
  ASSERT_NO_FATAL_FAILURE(ExpectPassed(r));
  const Json& summary = r.lines.back();
  const std::vector<Json> ends = r.Events("stageEnd");
  ASSERT_EQ(ends.size(), 2u) << summary.dump();
  EXPECT_EQ(ends[1].value("type", ""), "mining");
  const int mined = ends[1].value("bag", 0);
  EXPECT_GT(mined, 0);
  EXPECT_TRUE(r.WindowOpened("ParmingStartDlg"));
  EXPECT_TRUE(r.WindowOpened("ParmingEndDlg"));
  EXPECT_EQ(r.LastPage(), "Space_Map");

  // The server's inventory holds what the bag brought, besides the stage's reward.
  ASSERT_TRUE(r.server.has_value());
  EXPECT_GE((*r.server)["session"].value("inventoryUploads", 0), 2);
  int held = 0;
  for (const Json& a : (*r.server)["accounts"]) {
    for (const Json& slot : a.value("inventory", Json::array())) held += slot.value("Count", 0);
  }
  EXPECT_GE(held, mined / 2) << (*r.server)["accounts"].dump();
}

// A war stage lost by the clock: the failure dialog, the level end "Fail", the map again, and
// nothing the server would take for a won stage.
TEST_F(TourTest, WarLost) {
  const TourRun r = Play("tour_war_lost.json", std::string(ZR_TOUR_SCRIPTS) + "/war_lost.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectPassed(r));
  const Json& summary = r.lines.back();
  EXPECT_EQ(summary.value("event", ""), "summary");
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

// The multiplayer world entered from the space map, as a script: the consent box, a guest, the
// world with its peer and bot, a flight whose positions reach the peer, then a pause after
// which the link takes the user back by its id, with no second login.
TEST_F(TourTest, World) {
  const TourRun r = Play("tour_world.json", std::string(ZR_TOUR_SCRIPTS) + "/world.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectPassed(r));
  ASSERT_TRUE(r.server.has_value());
  const Json& session = (*r.server)["session"];
  EXPECT_EQ(session.value("guestsMade", 0), 1) << session.dump();
  EXPECT_EQ(session.value("loginRequests", 0), 1);
  EXPECT_GE(session.value("relogins", 0), 1);
  EXPECT_EQ(session.value("worldEntries", 0), 1);
  EXPECT_EQ(session.value("tutorialEntries", -1), 0);
  int me = 0;
  for (const Json& a : (*r.server)["accounts"]) {
    if (a.value("type", "") == "Guest") me = a.value("id", 0);
  }
  bool reached = false;
  for (const Json& p : (*r.server).value("peers", Json::array())) {
    reached |= p["bySender"].contains(std::to_string(me)) && p["bySender"][std::to_string(me)].value("count", 0) > 0;
  }
  EXPECT_TRUE(reached) << (*r.server)["peers"].dump();
}

// A failed expectation ends the run with 1; its report line names the step, the page and the
// open windows, and no step after it runs.
TEST_F(TourTest, FailedExpectation) {
  const TourRun r = Play("tour.json", std::string(ZR_TOUR_SCRIPTS) + "/failed_expectation.txt");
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
