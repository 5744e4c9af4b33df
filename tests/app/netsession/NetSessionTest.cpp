// The game's headless network session end to end: zrloopd on ephemeral ports with the net
// session scenario, zrgame --net-session against it, then the game's summary and the server's
// report. Loopback only; every child process is killed on every path.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = std::chrono::steady_clock;

// The newer sheet the scenario serves, and the cell only its version has.
constexpr const char* kNewerSheet = "스테이지 - 몹";
constexpr const char* kNewerCell = "스테이지 - 몹:1:SheetVersion";
constexpr int kPeerID = 9001;
// The scenario's login gives the guest 5 of bomb 63 and 3 of bomb 65; the bomb slot takes the
// highest bomb, 65.
constexpr int kBombItem = 65;
constexpr int kBombsGiven = 3;
constexpr int kOtherBomb = 63;
constexpr int kOtherBombsGiven = 5;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::optional<Json> ReadJson(const fs::path& file) { return testsupport::ReadJsonFile(file); }

using Child = testsupport::ChildProcess;

// The loopback servers as a process, on ephemeral ports, with the net session scenario.
class Server {
 public:
  Server(const fs::path& dir, const std::string& name)
      : dir_(dir),
        report_(dir / (name + "-report.json")),
        log_(dir / (name + "-log.txt")),
        process_(ZRLOOPD_PATH,
                 {"--scenario", ZR_NET_SCENARIO, "--ship", ZR_STARTER_SHIP, "--ports-out", (dir / (name + "-ports.json")).string(), "--report",
                  report_.string(), "--max-seconds", "150"},
                 log_) {
    const auto deadline = Clock::now() + seconds(10);
    while (Clock::now() < deadline && process_.Running()) {
      if (std::optional<Json> p = ReadJson(dir / (name + "-ports.json")); p && p->contains("udp")) {
        ports_ = *p;
        return;
      }
      std::this_thread::sleep_for(milliseconds(20));
    }
  }
  bool Ready() const { return ports_.is_object(); }
  const Json& Ports() const { return ports_; }
  // Ends the server and returns its report.
  std::optional<Json> Stop() {
    process_.Signal(SIGTERM);
    if (!process_.Wait(seconds(10))) return std::nullopt;
    return ReadJson(report_);
  }
  const fs::path& ReportFile() const { return report_; }
  const fs::path& LogFile() const { return log_; }

 private:
  fs::path dir_;
  fs::path report_;
  fs::path log_;
  Child process_;
  Json ports_;
};

// One zrgame --net-session run and what it left.
struct GameRun {
  std::optional<int> status;
  Json summary;
  std::string log;
  fs::path summaryFile;
  fs::path logFile;
};

class NetSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(ZR_NET_WORK_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }

  // The built content with a settings file naming the server's ports.
  fs::path MakeData(const Server& server, const std::string& name) {
    const fs::path data = dir_ / (name + "-data");
    testsupport::LinkCopy(ZR_CONTENT_DATA, data);
    const fs::path settings = data / "Resources" / "Gamedata" / "Settings.json";
    const Json s = testsupport::LoopbackSettings(ReadJson(settings).value_or(Json::object()), server.Ports());
    fs::remove(settings);  // a hard link: the build's own file stays as it is
    std::ofstream(settings) << s.dump(2) << "\n";
    return data;
  }

  GameRun Play(const fs::path& data, const fs::path& persistent, const std::string& name, double gameSeconds,
           double pauseAt = -1.0) {
    GameRun r;
    r.summaryFile = dir_ / (name + "-summary.json");
    r.logFile = dir_ / (name + "-log.txt");
    std::vector<std::string> args = {"--net-session", "--game-seconds", std::to_string(gameSeconds),
                                     "--seconds", "60", "--seed", "7", "--data", data.string(),
                                     "--persistent", persistent.string(), "--summary", r.summaryFile.string(),
                                     "--read-cell", kNewerCell};
    if (pauseAt >= 0.0) {
      args.push_back("--pause-at");
      args.push_back(std::to_string(pauseAt));
    }
    // A Korean device: its first start asks for the terms consent.
    Child game(ZR_GAME_EXE, args, r.logFile, {"LC_ALL=ko_KR.UTF-8", "LC_MESSAGES=ko_KR.UTF-8", "LANG=ko_KR.UTF-8"});
    EXPECT_TRUE(game.Started());
    r.status = game.Wait(seconds(75));
    r.summary = ReadJson(r.summaryFile).value_or(Json());
    r.log = ReadText(r.logFile);
    return r;
  }

  fs::path dir_;
};

// How many of an item the server's inventory of the account holds.
int ServerCount(const Json& account, int nItem) {
  int n = 0;
  for (const Json& slot : account.value("inventory", Json::array())) {
    if (slot.value("Item", 0) == nItem) n += slot.value("Count", 0);
  }
  return n;
}

const Json* Peer(const Json& report, const std::string& name) {
  if (!report.contains("peers")) return nullptr;
  for (const Json& p : report["peers"]) {
    if (p.value("name", "") == name) return &p;
  }
  return nullptr;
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

void ExpectCleanEnd(const GameRun& r, const char* what) {
  ASSERT_TRUE(r.status.has_value()) << what << ": zrgame did not end in time\n" << r.log;
  EXPECT_EQ(*r.status, 0) << what << "\n" << r.log;
  ASSERT_TRUE(r.summary.is_object()) << what << ": no summary\n" << r.log;
  EXPECT_EQ(r.summary.value("errorLines", -1), 0) << what << "\n" << r.log;
  EXPECT_TRUE(r.summary.value("errors", Json::array()).empty()) << what << ": " << r.summary["errors"].dump();
  EXPECT_EQ(r.log.find("] E: "), std::string::npos) << what << "\n" << r.log;
}

TEST_F(NetSessionTest, WorldSessionWithTheBotThenTheStoredAccount) {
  Server server(dir_, "server");
  ASSERT_TRUE(server.Ready()) << ReadText(server.LogFile());
  const fs::path data = MakeData(server, "game");
  const fs::path persistent = dir_ / "persistent";

  const GameRun first = Play(data, persistent, "first", 20.0);
  ExpectCleanEnd(first, "first run");
  const GameRun second = Play(data, persistent, "second", 3.0);
  ExpectCleanEnd(second, "second run");
  const std::optional<Json> report = server.Stop();
  ASSERT_TRUE(report.has_value()) << ReadText(server.LogFile());
  ASSERT_TRUE(first.summary.is_object() && second.summary.is_object());
  const Json& s = first.summary;
  const Json& session = (*report)["session"];

  // The table update: answered, and the newer sheet replaced the bundled one.
  EXPECT_GE(session.value("tableRequests", 0), 1);
  EXPECT_GE(session.value("tableAnswers", 0), 1);
  bool taken = false;
  for (const Json& sheet : s["sheetsTakenOver"]) taken |= sheet.value("name", "") == kNewerSheet && sheet.value("version", 0) == 4;
  EXPECT_TRUE(taken) << s["sheetsTakenOver"].dump();
  EXPECT_EQ(s["cells"].value(kNewerCell, ""), "4") << s["cells"].dump();

  // A guest account with a 128-bit password, shown nowhere.
  EXPECT_TRUE(s.value("consentBox", false));
  EXPECT_FALSE(s.value("storedAccount", true));
  EXPECT_EQ(s.value("loginType", ""), "Guest");
  EXPECT_EQ(session.value("guestsMade", 0), 1);
  const std::string password = StoredPassword(persistent);
  ASSERT_EQ(password.size(), 5u + 32u) << "no guest password in the protected store";
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"first run's log", first.log},
      {"second run's log", second.log},
      {"server's log", ReadText(server.LogFile())},
      {"server's report", ReadText(server.ReportFile())},
      {"first summary", ReadText(first.summaryFile)},
      {"second summary", ReadText(second.summaryFile)}};
  for (const auto& [what, text] : texts) EXPECT_EQ(text.find(password), std::string::npos) << "in the " << what;
  for (const auto& [file, text] : PreferenceFiles(persistent)) {
    EXPECT_EQ(text.find(password), std::string::npos) << "in " << file;
    EXPECT_EQ(text.find(password.substr(5)), std::string::npos) << "in " << file;
  }

  // The second run: the stored account, no consent box, no second guest.
  EXPECT_TRUE(second.summary.value("storedAccount", false));
  EXPECT_FALSE(second.summary.value("consentBox", true));
  EXPECT_EQ(second.summary.value("loginType", ""), "Guest");
  EXPECT_EQ(session.value("loginRequests", 0), 2);
  EXPECT_EQ(session.value("logins", 0), 2);
  ASSERT_TRUE((*report)["accounts"].is_array());
  int guests = 0;
  for (const Json& a : (*report)["accounts"]) {
    if (a.value("type", "") != "Guest") continue;
    ++guests;
    EXPECT_EQ(a.value("logins", 0), 2) << a.dump();
    EXPECT_EQ(a.value("passLength", 0), 37) << a.dump();
    // Each run's bomb took one of the bound item from the inventory the server keeps, and no other.
    EXPECT_EQ(ServerCount(a, kBombItem), kBombsGiven - 2) << a.dump();
    EXPECT_EQ(ServerCount(a, kOtherBomb), kOtherBombsGiven) << a.dump();
  }
  EXPECT_EQ(guests, 1);

  // The world entry registered the peer and the bot.
  EXPECT_TRUE(s.value("worldEntered", false));
  ASSERT_FALSE(s["bots"].empty()) << s.dump();
  const int bot = s["bots"][0].get<int>();
  bool peerSeen = false;
  for (const Json& id : s["remoteShips"]) peerSeen |= id.get<int>() == kPeerID;
  EXPECT_TRUE(peerSeen) << s["remoteShips"].dump();

  // This client owns the bot, and the bot's positions reached the peer, changing.
  int me = 0;
  for (const Json& a : (*report)["accounts"]) {
    if (a.value("type", "") == "Guest") me = a.value("id", 0);
  }
  bool owner = false;
  for (const Json& o : session["owners"]) owner |= o.value("unit", 0) == bot && o.value("owner", 0) == me;
  EXPECT_TRUE(owner) << session["owners"].dump() << " bot " << bot << " me " << me;
  bool owned = false;
  for (const Json& id : s["ownedUnits"]) owned |= id.get<int>() == bot;
  EXPECT_TRUE(owned) << s["ownedUnits"].dump();
  const Json* pilot = Peer(*report, "Pilot");
  ASSERT_NE(pilot, nullptr) << report->dump(2);
  const Json& bySender = (*pilot)["bySender"];
  ASSERT_TRUE(bySender.contains(std::to_string(bot))) << bySender.dump();
  EXPECT_GT(bySender[std::to_string(bot)].value("distinctPositions", 1), 1);

  // The peer's datagrams moved its remote ship.
  EXPECT_GT(s.value("datagramsApplied", 0), 0);
  EXPECT_GT(s.value("remoteMoves", 0), 0);

  // The player's ship's datagrams reached the peer, at most ten a second: over both runs' play,
  // and inside any window of a second (a sender at exactly ten a second puts 11 arrivals in a
  // window just under a second long once the wall clock's jitter shortens one gap).
  ASSERT_TRUE(bySender.contains(std::to_string(me))) << bySender.dump();
  const int mine = bySender[std::to_string(me)].value("count", 0);
  const double played = s.value("playSeconds", 0.0) + second.summary.value("playSeconds", 0.0);
  EXPECT_GT(mine, 50);
  EXPECT_LE(mine, 10.0 * (played + 2.0)) << "over " << played << " s of play";
  EXPECT_LE(bySender[std::to_string(me)].value("maxPerSecond", 99), 11);
  EXPECT_GT(s.value("datagramsSent", 0), 0);

  // The one shot at the bot: the server received a shot report (CT 9) under the player's own id
  // for every shot the ship fired in both runs, and the hit as a damage report, which came back
  // as "UserDamage" and lowered the bot's hit points (in the world a hit changes them only
  // through the server): every drop the client saw is a push the server sent, every push a report.
  EXPECT_EQ(s.value("shots", 0), 1);
  EXPECT_EQ(session.value("shotReports", -1), s.value("shots", 0) + second.summary.value("shots", 0));
  EXPECT_EQ(s.value("botTarget", 0), bot);
  EXPECT_GE(s.value("damagePushes", 0), 1);
  EXPECT_GE(session.value("userDamagePushes", 0), s.value("damagePushes", 0) + second.summary.value("damagePushes", 0));
  EXPECT_GE(session.value("damageReports", 0), session.value("userDamagePushes", 0));
  EXPECT_LT(s.value("botHPAfter", 0.0), s.value("botHPBefore", 0.0));
  EXPECT_GT(s.value("botMoves", 0), 0);

  // The bomb slot was bound to the highest bomb of the inventory and each run dropped one of it;
  // the second login brought the count the first run left on the server.
  EXPECT_EQ(s.value("bombItem", 0), kBombItem);
  EXPECT_EQ(s.value("bombsBefore", 0), kBombsGiven);
  EXPECT_EQ(s.value("bombsUsed", 0), 1);
  EXPECT_EQ(s.value("bombsAfter", 0), kBombsGiven - 1);
  EXPECT_EQ(second.summary.value("bombItem", 0), kBombItem);
  EXPECT_EQ(second.summary.value("bombsBefore", 0), kBombsGiven - 1);
  EXPECT_EQ(second.summary.value("bombsUsed", 0), 1);
  EXPECT_GE(session.value("inventoryUploads", 0), 2);

  // Both runs left the world ("WorldManager" CT 2 on the server) and quit.
  EXPECT_TRUE(s.value("leftWorld", false));
  EXPECT_TRUE(second.summary.value("leftWorld", false));
  EXPECT_EQ(session.value("worldEntries", 0), 2);
  EXPECT_EQ(session.value("worldLeaves", 0), 2);
}

TEST_F(NetSessionTest, PauseInTheWorldReconnectsWithoutASecondLogin) {
  Server server(dir_, "server");
  ASSERT_TRUE(server.Ready()) << ReadText(server.LogFile());
  const fs::path data = MakeData(server, "game");
  const GameRun run = Play(data, dir_ / "persistent", "pause", 10.0, 2.0);
  ExpectCleanEnd(run, "pause run");
  const std::optional<Json> report = server.Stop();
  ASSERT_TRUE(report.has_value()) << ReadText(server.LogFile());
  const Json& session = (*report)["session"];
  const Json& s = run.summary;
  EXPECT_TRUE(s.value("paused", false));
  EXPECT_TRUE(s.value("leftWorld", false));
  EXPECT_TRUE(s.value("reconnected", false));
  // The reconnect took the user by its id, with no second login request. (The leave request
  // GoStage queues while the socket is closed is dropped by the new greeting.)
  EXPECT_EQ(session.value("loginRequests", 0), 1);
  EXPECT_GE(session.value("relogins", 0), 1);
  EXPECT_EQ(session.value("worldEntries", 0), 1);
}

}  // namespace
