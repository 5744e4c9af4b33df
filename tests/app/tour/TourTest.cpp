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
#include <regex>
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

using testsupport::ReadText;

// One scripted run: the servers, the game and what both left.
struct TourRun {
  std::optional<int> status;
  std::vector<Json> lines;  // the run report
  std::optional<Json> server;
  std::string log;
  std::string reportText;

  // The summary's session block; null without a summary.
  Json Session() const {
    return !lines.empty() && lines.back().value("event", "") == "summary" ? lines.back().value("session", Json())
                                                                          : Json();
  }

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

  // The loopback servers with a scenario of ZR_SCENARIOS, writing the settings into dir_/data.
  struct Servers : testsupport::LoopbackServers {
    Servers(const fs::path& dir, const std::string& scenario)
        : LoopbackServers(dir, ZRLOOPD_PATH, std::string(ZR_SCENARIOS) + "/" + scenario, ZR_STARTER_SHIP,
                          ZR_CONTENT_DATA) {}
  };

  // One game run of a script against running servers, on the test's persistent folder; its files
  // are named after name. extra: more arguments for zrgame ("--offscreen").
  TourRun RunGame(const std::string& script, const std::string& name, const std::vector<std::string>& extra = {}) {
    TourRun r;
    const fs::path report = dir_ / (name + ".jsonl");
    // A Korean device: its first start asks for the terms consent.
    std::vector<std::string> args = {"--script",     script,
                                     "--report",     report.string(),
                                     "--data",       (dir_ / "data").string(),
                                     "--persistent", (dir_ / "persistent").string(),
                                     "--seed",       "7",
                                     "--seconds",    "150"};
    args.insert(args.end(), extra.begin(), extra.end());
    testsupport::ChildProcess game(ZR_GAME_EXE, args, dir_ / (name + "-log.txt"),
                                   {"LC_ALL=ko_KR.UTF-8", "LC_MESSAGES=ko_KR.UTF-8", "LANG=ko_KR.UTF-8"});
    EXPECT_TRUE(game.Started());
    r.status = game.Wait(seconds(160));
    r.log = ReadText(dir_ / (name + "-log.txt"));
    r.reportText = ReadText(report);
    std::istringstream in(r.reportText);
    for (std::string line; std::getline(in, line);) {
      Json j = Json::parse(line, nullptr, false);
      if (!j.is_discarded()) r.lines.push_back(std::move(j));
    }
    return r;
  }

  // The servers with a scenario, one game run of a script, then the servers' report.
  TourRun Play(const std::string& scenario, const std::string& script, const std::vector<std::string>& extra = {}) {
    Servers servers(dir_, scenario);
    EXPECT_TRUE(servers.Ready()) << servers.Log();
    if (!servers.Ready()) return {};
    TourRun r = RunGame(script, "game", extra);
    r.server = servers.Stop();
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
  ASSERT_TRUE(r.lines.back().value("passed", false)) << r.lines.back().dump();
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

// How many of an item the server's inventory of the account holds.
int ServerCount(const Json& account, int nItem) {
  int n = 0;
  for (const Json& slot : account.value("inventory", Json::array())) {
    if (slot.value("Item", 0) == nItem) n += slot.value("Count", 0);
  }
  return n;
}

// The server report's guest account; null without one.
const Json* GuestAccount(const Json& report) {
  for (const Json& a : report["accounts"]) {
    if (a.value("type", "") == "Guest") return &a;
  }
  return nullptr;
}

// A new account's tutorial, as a script: the welcome and the tutorial world, the mining practice
// with its first fight, the end told to the server; the same device's next start shows no step.
TEST_F(TourTest, Tutorial) {
  Servers servers(dir_, "tour_tutorial.json");
  ASSERT_TRUE(servers.Ready()) << servers.Log();
  const TourRun first = RunGame(std::string(ZR_TOUR_SCRIPTS) + "/tutorial.txt", "first");
  ASSERT_NO_FATAL_FAILURE(ExpectPassed(first));
  const TourRun second = RunGame(std::string(ZR_TOUR_SCRIPTS) + "/tutorial_again.txt", "second");
  ASSERT_NO_FATAL_FAILURE(ExpectPassed(second));
  const std::optional<Json> report = servers.Stop();
  ASSERT_TRUE(report.has_value()) << servers.Log();
  const Json& session = (*report)["session"];
  EXPECT_EQ(session.value("tutorialEntries", 0), 1) << session.dump();
  EXPECT_EQ(session.value("worldEntries", -1), 0);

  // The server kept the steps the player saw, the visit's end and the tutorial's end.
  const Json* me = GuestAccount(*report);
  ASSERT_NE(me, nullptr) << (*report)["accounts"].dump();
  const Json& seen = (*me)["firstData"];
  for (int n : {2, 10, 12, 15, 17, 20, 21, 22, 30, 40}) {
    EXPECT_NE(std::find(seen.begin(), seen.end(), Json(n)), seen.end()) << n << " in " << seen.dump();
  }
  EXPECT_EQ((*me)["columns"].value("IsTuto", ""), "1") << me->dump();
  EXPECT_EQ(me->value("logins", 0), 2);
}

// The ship editor, as a script: a block placed, one painted, one removed and the removal undone,
// then the save; the server keeps the ship and the palette's inventory, and the same device's
// next start edits the saved ship.
TEST_F(TourTest, Edit) {
  Servers servers(dir_, "tour_edit.json");
  ASSERT_TRUE(servers.Ready()) << servers.Log();
  const TourRun first = RunGame(std::string(ZR_TOUR_SCRIPTS) + "/edit.txt", "first");
  ASSERT_NO_FATAL_FAILURE(ExpectPassed(first));
  const TourRun second = RunGame(std::string(ZR_TOUR_SCRIPTS) + "/edit_again.txt", "second");
  ASSERT_NO_FATAL_FAILURE(ExpectPassed(second));
  const std::optional<Json> report = servers.Stop();
  ASSERT_TRUE(report.has_value()) << servers.Log();
  EXPECT_EQ((*report)["session"].value("shipsSaved", 0), 1) << (*report)["session"].dump();
  EXPECT_EQ((*report)["requests"].value("UpdateAirObject", 0), 1);
  // 10 hull blocks less the one placed (the removal was undone), 5 paints less the one used.
  const Json* me = GuestAccount(*report);
  ASSERT_NE(me, nullptr) << (*report)["accounts"].dump();
  EXPECT_EQ(ServerCount(*me, 110), 9) << me->dump();
  EXPECT_EQ(ServerCount(*me, 41), 4) << me->dump();
}

// The hangar and the upgrades, as a script: two damage levels for gold and a weapon slot for
// gems, a hangar switch and back, the editor's block change and a shape for gems; the server keeps
// the levels, the wallet, the slot count, the shape and the changed inventory, and the next start
// reads them back.
TEST_F(TourTest, Upgrade) {
  Servers servers(dir_, "tour_upgrade.json");
  ASSERT_TRUE(servers.Ready()) << servers.Log();
  const TourRun first = RunGame(std::string(ZR_TOUR_SCRIPTS) + "/upgrade.txt", "first");
  ASSERT_NO_FATAL_FAILURE(ExpectPassed(first));
  const TourRun second = RunGame(std::string(ZR_TOUR_SCRIPTS) + "/upgrade_again.txt", "second");
  ASSERT_NO_FATAL_FAILURE(ExpectPassed(second));
  const std::optional<Json> report = servers.Stop();
  ASSERT_TRUE(report.has_value()) << servers.Log();
  const Json& session = (*report)["session"];
  EXPECT_EQ(session.value("hangarSwitches", 0), 2) << session.dump();
  EXPECT_EQ(session.value("shapesBought", 0), 1) << session.dump();
  EXPECT_GE(session.value("upgradesSaved", 0), 2) << session.dump();
  EXPECT_EQ(session.value("gemShop", Json()), Json::parse(R"([{"Type": "무기구입", "Count": 1}])")) << session.dump();
  const Json* me = GuestAccount(*report);
  ASSERT_NE(me, nullptr) << (*report)["accounts"].dump();
  const Json& profile = (*me)["profile"];
  EXPECT_EQ(profile["WeaponSlot"][0].value("Damage", -1), 2) << me->dump();
  EXPECT_EQ(profile["Shape"], Json::parse("[1]")) << me->dump();
  EXPECT_EQ(profile.value("SelectSlot", -1), 0) << me->dump();
  EXPECT_EQ((*me)["coins"], Json::parse("[10, 880, 15, 0]")) << me->dump();
  EXPECT_EQ((*me)["columns"].value("WeaponCount", ""), "2") << me->dump();
  // The three strong units went onto the ship; the blocks they replaced are in the inventory.
  EXPECT_EQ(ServerCount(*me, 19), 0) << me->dump();
}

// The ship catalogue and the upload, as a script: a catalogue ship bought for gems from the
// editor's catalogue button, then the ship registered as goods; the server keeps the old ship in
// a hangar slot, the new ship, the wallet and the goods.
TEST_F(TourTest, Ships) {
  Servers servers(dir_, "tour_upgrade.json");
  ASSERT_TRUE(servers.Ready()) << servers.Log();
  const TourRun run = RunGame(std::string(ZR_TOUR_SCRIPTS) + "/ships.txt", "game");
  ASSERT_NO_FATAL_FAILURE(ExpectPassed(run));
  const std::optional<Json> report = servers.Stop();
  ASSERT_TRUE(report.has_value()) << servers.Log();
  const Json& session = (*report)["session"];
  EXPECT_EQ(session.value("slotsSaved", 0), 1) << session.dump();
  EXPECT_EQ(session.value("shipsSaved", 0), 1) << session.dump();
  EXPECT_EQ(session.value("goodsRegistered", 0), 1) << session.dump();
  const Json* me = GuestAccount(*report);
  ASSERT_NE(me, nullptr) << (*report)["accounts"].dump();
  EXPECT_EQ((*me)["coins"], Json::parse("[10, 1000, 0, 0]")) << me->dump();
  EXPECT_EQ(me->value("hangar", 0), 1) << me->dump();
  EXPECT_EQ(me->value("goods", 0), 1) << me->dump();
}

// The shops, as a script: a package of the server's goods list, a daily offer, an item shop
// purchase of three units and two currency purchases; the server keeps the wallet, the items,
// the gem exchange's report and the store purchase's mark.
TEST_F(TourTest, Shop) {
  Servers servers(dir_, "tour_upgrade.json");
  ASSERT_TRUE(servers.Ready()) << servers.Log();
  const TourRun run = RunGame(std::string(ZR_TOUR_SCRIPTS) + "/shop.txt", "game");
  ASSERT_NO_FATAL_FAILURE(ExpectPassed(run));
  const std::optional<Json> report = servers.Stop();
  ASSERT_TRUE(report.has_value()) << servers.Log();
  const Json& session = (*report)["session"];
  EXPECT_EQ(session.value("gemShop", Json()), Json::parse(R"([{"Type": "Gold", "Count": 10}])")) << session.dump();
  const Json* me = GuestAccount(*report);
  ASSERT_NE(me, nullptr) << (*report)["accounts"].dump();
  EXPECT_EQ((*me)["coins"], Json::parse("[10, 4440, 90, 0]")) << me->dump();
  EXPECT_EQ(ServerCount(*me, 63), 5) << me->dump();
  EXPECT_GE(ServerCount(*me, 38), 4) << me->dump();
  EXPECT_EQ(ServerCount(*me, 41), 3) << me->dump();
  EXPECT_EQ((*me)["columns"].value("SafeUser", ""), "1") << me->dump();
}

// A duel from the space map against a bot's stored ship: the server names the opponent, the
// fight runs under scripted fire to its result, and the result reaches the server, which adds
// the rank points of a win to the profile.
TEST_F(TourTest, Duel) {
  Servers servers(dir_, "tour_duel.json");
  ASSERT_TRUE(servers.Ready()) << servers.Log();
  const TourRun run = RunGame(std::string(ZR_TOUR_SCRIPTS) + "/duel.txt", "game");
  ASSERT_NO_FATAL_FAILURE(ExpectPassed(run));
  const std::optional<Json> report = servers.Stop();
  ASSERT_TRUE(report.has_value()) << servers.Log();
  const Json& session = (*report)["session"];
  EXPECT_GE(session.value("duelSearches", 0), 1) << session.dump();
  const Json duels = session.value("duels", Json::array());
  ASSERT_EQ(duels.size(), 1u) << session.dump();
  // Scripted fire decides nothing: the fight may end by the clock, a loss or a win.
  const int win = duels[0].value("Win", -1);
  EXPECT_TRUE(win == 0 || win == 1) << session.dump();
  const Json* me = GuestAccount(*report);
  ASSERT_NE(me, nullptr) << (*report)["accounts"].dump();
  if (win == 1) {
    EXPECT_GT((*me)["profile"].value("RankPoint", 0LL), 0) << me->dump();
  }
}

// Every file under root but the protected store, as text.
std::vector<std::pair<fs::path, std::string>> PreferenceFiles(const fs::path& root) {
  std::vector<std::pair<fs::path, std::string>> out;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && it->path().filename() == "secrets") {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) out.emplace_back(it->path(), ReadText(it->path()));
  }
  return out;
}

// The guest password kept in the protected store: "pass_" and 32 hexadecimal digits.
std::string StoredPassword(const fs::path& persistent) {
  const std::regex pass("pass_[0-9a-f]{32}");
  for (const auto& entry : fs::recursive_directory_iterator(persistent)) {
    if (!entry.is_regular_file()) continue;
    const std::string text = ReadText(entry.path());
    std::smatch m;
    if (std::regex_search(text, m, pass)) return m.str();
  }
  return {};
}

// A first start's session in the world, then the same device's next start, against one server:
// the sheet update, a guest whose password shows nowhere, the peer and the bot, a bomb each run
// taken from the inventory the server keeps, the bot hit through the server, the datagrams'
// rate, and both runs back on the map when the world's clock ends.
TEST_F(TourTest, WorldSession) {
  // The newer sheet the scenario serves and the cell only its version has; the guest starts with
  // 5 of bomb 63 and 3 of bomb 65, and the bomb slot takes 65.
  constexpr const char* kNewerSheet = "스테이지 - 몹";
  constexpr const char* kNewerCell = "스테이지 - 몹:1:SheetVersion";
  constexpr int kPeerID = 9001;
  constexpr int kBombItem = 65;
  constexpr int kBombsGiven = 3;
  constexpr int kOtherBomb = 63;
  constexpr int kOtherBombsGiven = 5;
  Servers servers(dir_, "tour_world.json");
  ASSERT_TRUE(servers.Ready()) << servers.Log();
  const TourRun first = RunGame(std::string(ZR_TOUR_SCRIPTS) + "/world_session.txt", "first");
  ASSERT_NO_FATAL_FAILURE(ExpectPassed(first));
  const TourRun second = RunGame(std::string(ZR_TOUR_SCRIPTS) + "/world_again.txt", "second");
  ASSERT_NO_FATAL_FAILURE(ExpectPassed(second));
  const std::optional<Json> report = servers.Stop();
  ASSERT_TRUE(report.has_value()) << servers.Log();
  const Json s = first.Session();
  const Json again = second.Session();
  const Json& session = (*report)["session"];

  // The table update: answered, and the newer sheet replaced the bundled one.
  EXPECT_GE(session.value("tableRequests", 0), 1);
  EXPECT_GE(session.value("tableAnswers", 0), 1);
  bool taken = false;
  for (const Json& sheet : s["sheetsTakenOver"])
    taken |= sheet.value("name", "") == kNewerSheet && sheet.value("version", 0) == 4;
  EXPECT_TRUE(taken) << s["sheetsTakenOver"].dump();
  EXPECT_EQ(s["cells"].value(kNewerCell, ""), "4") << s["cells"].dump();

  // A guest account with a 128-bit password, shown nowhere; the second run took it from the store.
  EXPECT_TRUE(s.value("consentShown", false));
  EXPECT_EQ(s.value("loginType", ""), "Guest");
  EXPECT_TRUE(again.value("storedAccount", false));
  EXPECT_FALSE(again.value("consentShown", true));
  EXPECT_EQ(session.value("guestsMade", 0), 1);
  EXPECT_EQ(session.value("loginRequests", 0), 2);
  EXPECT_EQ(session.value("logins", 0), 2);
  const std::string password = StoredPassword(dir_ / "persistent");
  ASSERT_EQ(password.size(), 5u + 32u) << "no guest password in the protected store";
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"first run's log", first.log},           {"second run's log", second.log},
      {"first run's report", first.reportText}, {"second run's report", second.reportText},
      {"server's log", servers.Log()},          {"server's report", ReadText(servers.ReportFile())}};
  for (const auto& [what, text] : texts) EXPECT_EQ(text.find(password), std::string::npos) << "in the " << what;
  for (const auto& [file, text] : PreferenceFiles(dir_ / "persistent")) {
    EXPECT_EQ(text.find(password), std::string::npos) << "in " << file;
    EXPECT_EQ(text.find(password.substr(5)), std::string::npos) << "in " << file;
  }
  int me = 0;
  int guests = 0;
  for (const Json& a : (*report)["accounts"]) {
    if (a.value("type", "") != "Guest") continue;
    ++guests;
    me = a.value("id", 0);
    EXPECT_EQ(a.value("passLength", 0), 37) << a.dump();
    // Each run's bomb took one of the bound item from the inventory the server keeps, and no other.
    EXPECT_EQ(ServerCount(a, kBombItem), kBombsGiven - 2) << a.dump();
    EXPECT_EQ(ServerCount(a, kOtherBomb), kOtherBombsGiven) << a.dump();
  }
  EXPECT_EQ(guests, 1);
  EXPECT_GE(session.value("inventoryUploads", 0), 2);
  EXPECT_GT(s.value("blocksSent", 0), 0) << "the bomb dug no terrain";
  EXPECT_EQ(session.value("blockCells", -1), s.value("blocksSent", 0) + again.value("blocksSent", 0));

  // The world: the peer and the bot registered, this client owns the bot, and the bot's
  // positions reached the peer, changing.
  ASSERT_FALSE(s["bots"].empty()) << s.dump();
  const int bot = s["bots"][0].get<int>();
  bool peerSeen = false;
  for (const Json& id : s["remoteShips"]) peerSeen |= id.get<int>() == kPeerID;
  EXPECT_TRUE(peerSeen) << s["remoteShips"].dump();
  bool owner = false;
  for (const Json& o : session["owners"]) owner |= o.value("unit", 0) == bot && o.value("owner", 0) == me;
  EXPECT_TRUE(owner) << session["owners"].dump() << " bot " << bot << " me " << me;
  bool owned = false;
  for (const Json& id : s["ownedUnits"]) owned |= id.get<int>() == bot;
  EXPECT_TRUE(owned) << s["ownedUnits"].dump();
  const Json* pilot = nullptr;
  if (report->contains("peers")) {
    for (const Json& p : (*report)["peers"]) {
      if (p.value("name", "") == "Pilot") pilot = &p;
    }
  }
  ASSERT_NE(pilot, nullptr) << report->dump(2);
  const Json& bySender = (*pilot)["bySender"];
  ASSERT_TRUE(bySender.contains(std::to_string(bot))) << bySender.dump();
  EXPECT_GT(bySender[std::to_string(bot)].value("distinctPositions", 1), 1);
  EXPECT_GT(s.value("botMoves", 0), 0);

  // The peer's datagrams moved its remote ship; the player's ship's reached the peer, at most ten
  // a second over both runs' play and inside any window of a second (a sender at exactly ten a
  // second puts 11 arrivals in a window just under a second long once the wall clock's jitter
  // shortens one gap).
  EXPECT_GT(s.value("datagramsApplied", 0), 0);
  EXPECT_GT(s.value("remoteMoves", 0), 0);
  ASSERT_TRUE(bySender.contains(std::to_string(me))) << bySender.dump();
  const int mine = bySender[std::to_string(me)].value("count", 0);
  const double played = s.value("worldSeconds", 0.0) + again.value("worldSeconds", 0.0);
  EXPECT_GT(mine, 50);
  EXPECT_LE(mine, 10.0 * (played + 2.0)) << "over " << played << " s of play";
  EXPECT_LE(bySender[std::to_string(me)].value("maxPerSecond", 99), 11);
  EXPECT_GT(s.value("datagramsSent", 0), 0);

  // The shots at the bot: the server received a shot report (CT 9) for every shot the ship
  // fired, and the hits as damage reports, which came back as "UserDamage" and lowered the
  // bot's hit points (in the world a hit changes them only through the server).
  EXPECT_GE(s.value("shots", 0), 1);
  EXPECT_EQ(session.value("shotReports", -1), s.value("shots", 0) + again.value("shots", 0));
  EXPECT_GE(s.value("botHits", 0), 1);
  EXPECT_GE(session.value("userDamagePushes", 0), s.value("botHits", 0));
  EXPECT_GE(session.value("damageReports", 0), session.value("userDamagePushes", 0));

  // Both runs left the world by its clock ("WorldManager" CT 2 on the server) for the map.
  EXPECT_EQ(s.value("worldLeaves", 0), 1);
  EXPECT_EQ(again.value("worldLeaves", 0), 1);
  EXPECT_EQ(session.value("worldEntries", 0), 2);
  EXPECT_EQ(session.value("worldLeaves", 0), 2);
  EXPECT_EQ(first.LastPage(), "Space_Map");
  EXPECT_EQ(second.LastPage(), "Space_Map");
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
