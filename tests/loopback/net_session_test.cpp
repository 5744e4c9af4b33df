// The net session's scenario: its file, the world it makes at the first entry (the peer, the bot
// and the server's units), the bot's owner and damage, the session counters of the report, the
// guest's bombs and the inventory the server keeps, what the peer measures per sender, and the
// capture of what reaches the game client.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

#include "tests/loopback/loopback_fixture.hpp"
#include "tests/support/loopback_udp_relay.hpp"

namespace testsupport::loopback {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Drives a loopback server set up from the net session scenario and checks what raw game clients
// and a UDP socket see of it. netSession() loads the scenario, the tests that start servers move
// it into their options, and join() then connects and logs in a guest. Replies and pushes share
// one connection and are read one document at a time, so a test must consume them in the order
// they arrive. The server's report is compared at the end, once the requests it counts have been
// handled. A scenario that fails to load is recorded as a failure and replaced by an empty one.
Scenario netSession() {
  std::string error;
  std::optional<Scenario> s = Scenario::load(NET_SESSION_SCENARIO, error);
  EXPECT_TRUE(s) << error;
  return s.value_or(Scenario{});
}

TEST(LoopbackNetSession, TheScenarioFileNamesItsWorldAndANewerSheet) {
  const Scenario s = netSession();
  ASSERT_EQ(s.peers.size(), 1u);
  EXPECT_EQ(s.peers[0].room, 1) << "the first room the server gives";
  ASSERT_EQ(s.world.peers.size(), 1u);
  EXPECT_EQ(s.world.peers[0].peer, s.peers[0].name);
  EXPECT_EQ(s.world.bots.size(), 1u);
  EXPECT_EQ(s.world.npcs.count, 10);
  std::string error;
  const std::optional<std::vector<Sheet>> sheets = loadSheets(s.sheets, error);
  ASSERT_TRUE(sheets) << error;
  ASSERT_EQ(sheets->size(), 1u);
  EXPECT_EQ((*sheets)[0].name, "스테이지 - 몹");
  EXPECT_EQ((*sheets)[0].version, 4) << "the bundled pack holds version 3";
  EXPECT_NE((*sheets)[0].text.find("SheetVersion"), std::string::npos);

  // Each document breaks one rule: a world peer that "peers" does not list, a negative bot id, a
  // unit count of 201, a coordinate that is text, a world that is not an object, and an empty
  // sheets path.
  const char* bad[] = {
      R"({"world": {"peers": [{"peer": "Nobody"}]}})",
      R"({"world": {"bots": [{"bot": -1, "x": 1, "y": 2, "z": 3}]}})",
      R"({"world": {"npcs": {"count": 201, "x": 1, "y": 2, "z": 3}}})",
      R"({"world": {"npcs": {"count": 2, "x": "a"}}})",
      R"({"world": []})",
      R"({"sheets": ""})",
  };
  for (const char* text : bad) {
    // A new string for each document, so an error left by the previous one cannot pass for this
    // one's.
    std::string why;
    EXPECT_FALSE(Scenario::parse(Doc::parse(text), why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

// One logged-in connection with the user id the server gave it.
struct Player {
  std::unique_ptr<RawFrameClient> client;
  int id = 0;
  // A read that yields nothing becomes an empty object, so a caller compares fields instead of
  // unwrapping an empty optional.
  Doc next() const { return client->readDoc().value_or(Doc::object()); }
  // The extra fields are written last, so a field with the same key replaces "IDX", "CT" or
  // "Func".
  Doc world(int ct, Doc fields = Doc::object(), const std::string& func = "") const {
    Doc doc = request("WorldManager", Doc{{"IDX", id}, {"CT", ct}}, func);
    for (auto& [k, v] : fields.items()) doc[k] = v;
    return doc;
  }
  // Enters room 1, the room of the scenario's peer, and returns the next document as the entry
  // reply. Pushes still unread on the connection would be returned in its place, so they have to
  // be read before.
  Doc enter() const {
    EXPECT_TRUE(client->sendDoc(world(1, Doc{{"roomnumber", 1}, {"HP", 100}, {"NHP", 100}, {"X", 128}, {"Y", 60}, {"Z", 128}},
                                      "ReceiveWorldData2")));
    return next();
  }
};

Player join(LoopbackServers& servers, const std::string& name, const std::string& pass) {
  Player p{greetedClient(servers.ports().game)};
  p.id = loggedIn(*p.client, name, pass)["UserData"]["_id"].get<int>();
  return p;
}

// The first entry is answered by its reply, then one "AddUser" for the peer, one "AddUserFacker"
// for the bot and ten "CreateNpc", and the reads below rely on that order.
TEST(LoopbackNetSession, TheFirstEntryMakesThePeerTheBotAndTheUnitsAndTheBotIsOwnedAndHit) {
  LoopbackOptions options;
  options.scenario = netSession();
  auto servers = startServers(std::move(options));
  ASSERT_TRUE(servers);
  const std::string passA = "a-guest-password-of-some-length", passB = "b-guest-password";
  Player a = join(*servers, "Guest_a", passA);

  const Doc entered = a.enter();
  EXPECT_EQ(entered["UserList"], Doc::array()) << entered.dump();
  const Doc peer = a.next();
  // The whole document is compared, so an extra or missing field fails as well as a wrong value.
  EXPECT_EQ(peer, (Doc{{"Msg", "AddUser"}, {"Id", 9001}, {"HP", 300}, {"NHP", 300}, {"X", 112.0}, {"Y", 45.0}, {"Z", 112.0}}));
  const Doc bot = a.next();
  ASSERT_EQ(bot["Msg"], "AddUserFacker");
  const int botId = bot["Id"].get<int>();
  const int botHp = bot["HP"].get<int>();
  EXPECT_EQ(bot["NHP"], botHp);
  // A set, so a repeated "NpcId" would leave fewer than ten entries after ten reads.
  std::set<int> units;
  for (int i = 0; i < 10; ++i) {
    const Doc npc = a.next();
    ASSERT_EQ(npc["Msg"], "CreateNpc");
    units.insert(npc["NpcId"].get<int>());
  }
  EXPECT_EQ(units.size(), 10u);

  // The bot is owned by the first asker only.
  ASSERT_TRUE(a.client->sendDoc(a.world(3, Doc{{"AskID", botId}})));
  EXPECT_EQ(a.next(), (Doc{{"Msg", "AddOwner"}, {"AiId", botId}, {"id", a.id}}));
  Player b = join(*servers, "Guest_b", passB);
  const Doc list = b.enter()["UserList"];
  // The first guest, the simulated peer and the bot; the ten units are not part of the user list.
  ASSERT_EQ(list.size(), 3u);
  int fakers = 0;
  for (const Doc& u : list) fakers += u["Facker"].get<int>() == 1 && u["Id"] == botId ? 1 : 0;
  EXPECT_EQ(fakers, 1);
  // The second guest's arrival has to be read here, or it would be taken for the reply to the hit
  // below.
  EXPECT_EQ(a.next()["Msg"], "AddUser");
  // No answer is read for the second ask: the next document b reads is the hit, so an ownership
  // push to b would fail there.
  ASSERT_TRUE(b.client->sendDoc(b.world(3, Doc{{"AskID", botId}})));

  // A hit on the bot comes back to the room as "UserDamage", its hit points lowered.
  ASSERT_TRUE(a.client->sendDoc(a.world(6, Doc{{"Hitter", a.id}, {"TargetId", botId}, {"Damage", 50}}, "SendUserDamage3")));
  // The attacker gets the reply to its own request first and the room's push after it.
  EXPECT_EQ(a.next()["Musuk"], 0);
  for (const Player* p : {&a, &b}) {
    const Doc hit = p->next();
    EXPECT_EQ(hit["Msg"], "UserDamage");
    EXPECT_EQ(hit["id"], botId);
    // "fHP" is the share of hit points left, not their number: a bot with 200 would be at 150 /
    // 200 = 0.75 after this hit.
    EXPECT_DOUBLE_EQ(hit["fHP"].get<double>(), double(botHp - 50) / botHp);
  }

  const Doc report = servers->report();
  const Doc& s = report["session"];
  EXPECT_EQ(s["loginRequests"], 2);
  EXPECT_EQ(s["logins"], 2);
  EXPECT_EQ(s["guestsMade"], 2);
  EXPECT_EQ(s["worldEntries"], 2);
  EXPECT_EQ(s["ownerAsks"], 2);
  EXPECT_EQ(s["ownerGrants"], 1);
  EXPECT_EQ(s["owners"], (Doc::array({Doc{{"unit", botId}, {"owner", a.id}}})));
  EXPECT_EQ(s["damageReports"], 1);
  EXPECT_EQ(s["userDamagePushes"], 1);
  // Two guests have entered by now, yet the counts are those of a single announcement: the second
  // entry does not make the world again.
  EXPECT_EQ(s["announced"], (Doc{{"peers", 1}, {"bots", 1}, {"npcs", 10}}));
  EXPECT_EQ(s["sheetsServed"], Doc::array({"스테이지 - 몹.4"}));
  // Stays false if no account has the bot's id, so the check below covers both the account's
  // existence and its mark.
  bool botAccount = false;
  for (const Doc& account : report["accounts"]) {
    if (account["id"] == botId) botAccount = account["fakeUser"].get<bool>();
    if (account["name"] == "Guest_a") {
      EXPECT_EQ(account["passLength"], passA.size());
      EXPECT_TRUE(account["passGiven"].get<bool>());
    }
  }
  EXPECT_TRUE(botAccount);
  // The report may give a password's length but not its text, so the whole dump is searched and
  // not just the account entries.
  const std::string text = report.dump();
  EXPECT_EQ(text.find(passA), std::string::npos);
  EXPECT_EQ(text.find(passB), std::string::npos);
}

// The account's inventory in the server's report.
Doc inventoryOf(const Doc& report, int id) {
  for (const Doc& account : report["accounts"]) {
    if (account["id"] == id) return account["inventory"];
  }
  // An unknown id gives a null document, which equals none of the expected arrays.
  return Doc();
}

TEST(LoopbackNetSession, TheGuestStartsWithTheScenariosBombsAndTheServerKeepsItsUploads) {
  LoopbackOptions options;
  options.scenario = netSession();
  auto servers = startServers(std::move(options));
  ASSERT_TRUE(servers);
  auto client = greetedClient(servers->ports().game);
  const Doc first = loggedIn(*client, "Guest_a", "pass_a");
  // The login reply names no slots; an entry's position is its slot, so item 65 lies in slot 1.
  EXPECT_EQ(first["UserData"]["Inven"], Doc::array({Doc{{"Item", 63}, {"Count", 5}}, Doc{{"Item", 65}, {"Count", 3}}}));
  const int id = first["UserData"]["_id"].get<int>();
  // Only sends, as no reply to an upload is read. The client is captured by reference, so the
  // helper also works on the connection opened later.
  auto upload = [&](const char* script, Doc inven) {
    EXPECT_TRUE(client->sendDoc(request(script, Doc{{"IDX", id}, {"inven", std::move(inven)}})));
  };
  // Takes the report only after a ping sent behind the uploads has been answered, so that the
  // uploads are already counted in it.
  auto synced = [&] {
    EXPECT_TRUE(client->sendDoc(request("PingLog", Doc{{"IDX", id}}, "PingLog")));
    EXPECT_EQ(client->readDoc().value_or(Doc())["Func"], "PingLog");
    return servers->report();
  };

  // A bomb of slot 1 used and a block taken into slot 3; uploads with a malformed entry change nothing.
  upload("UpdateInven", Doc::array({Doc{{"Slot", 1}, {"Item", 65}, {"Count", 2}}, Doc{{"Slot", 3}, {"Item", 70}, {"Count", 4}}}));
  // The first entry is well formed and the second lacks "Count". Slot 0 still holds 5 afterwards,
  // so an upload is taken whole or not at all.
  upload("UpdateInven", Doc::array({Doc{{"Slot", 0}, {"Item", 63}, {"Count", 1}}, Doc{{"Slot", 1}, {"Item", 65}}}));
  // Slots count from 0, which puts this one just past the last.
  upload("UpdateInven", Doc::array({Doc{{"Slot", kMaxInventorySlots}, {"Item", 65}, {"Count", 1}}}));
  Doc report = synced();
  EXPECT_EQ(inventoryOf(report, id), Doc::array({Doc{{"Slot", 0}, {"Item", 63}, {"Count", 5}},
                                                 Doc{{"Slot", 1}, {"Item", 65}, {"Count", 2}},
                                                 Doc{{"Slot", 3}, {"Item", 70}, {"Count", 4}}}));
  EXPECT_EQ(report["session"]["inventoryUploads"], 1);
  EXPECT_EQ(report["refusedCount"], 2);

  // The next login answers the inventory as the uploads left it, the empty slot 2 included.
  client.reset();
  // The new login must not overtake the server's handling of the closed connection.
  ASSERT_TRUE(servers->game().waitForClosed(0));
  client = greetedClient(servers->ports().game);
  // Slot 2 is filled with item 0, count 0; without that entry item 70 would move from slot 3 to
  // slot 2.
  EXPECT_EQ(loggedIn(*client, "Guest_a", "pass_a")["UserData"]["Inven"],
            Doc::array({Doc{{"Item", 63}, {"Count", 5}}, Doc{{"Item", 65}, {"Count", 2}}, Doc{{"Item", 0}, {"Count", 0}},
                        Doc{{"Item", 70}, {"Count", 4}}}));

  // The whole list replaces it.
  upload("UpdateInvenAll", Doc::array({Doc{{"Slot", 0}, {"Item", 64}, {"Count", 1}}}));
  // Slots 1 and 3 are gone, whereas "UpdateInven" left the slots it did not name as they were.
  EXPECT_EQ(inventoryOf(synced(), id), Doc::array({Doc{{"Slot", 0}, {"Item", 64}, {"Count", 1}}}));
}

TEST(LoopbackNetSession, ThePeerMeasuresEachSenderAndTheCaptureKeepsWhatReachesTheClient) {
  // The process id keeps test processes running at the same time out of each other's folder, and
  // the removal clears what an earlier run may have left.
  const fs::path folder = fs::temp_directory_path() / ("zr_capture_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  LoopbackOptions options;
  options.scenario = netSession();
  options.captureFolder = folder;
  options.captureMax = 5;
  auto servers = startServers(std::move(options));
  ASSERT_TRUE(servers);
  SimulatedPeer& pilot = *servers->peers()[0];

  // Fifteen datagrams inside one second from a logged-in player, three of them at one point,
  // once the relay knows both endpoints.
  ASSERT_TRUE(servers->relay().waitForHandled(1));  // the peer's first datagram
  Player a = join(*servers, "Guest_a", "pass");
  LoopbackUdpRelay me;
  for (int i = 0; i < 15; ++i) {
    // For i from 0 to 11, x runs from 10 to 21, and the last three datagrams repeat 21: fifteen
    // datagrams, twelve distinct positions.
    ASSERT_TRUE(me.sendTo(servers->ports().udp, encodePosition(1, a.id, {10.0 + (i < 12 ? i : 11), 20, 30, 0})));
  }
  // The report below is exact only once the peer has received all fifteen.
  ASSERT_TRUE(pilot.waitForReceived(15));
  ASSERT_TRUE(me.waitForDatagrams(2));  // the peer's own flight reaches the client

  // A connection that takes its user by "IDX" without a login counts as a relogin.
  {
    a.client.reset();
    ASSERT_TRUE(servers->game().waitForClosed(0));
    auto again = greetedClient(servers->ports().game);
    ASSERT_TRUE(again->sendDoc(request("PingLog", Doc{{"IDX", a.id}}, "PingLog")));
    EXPECT_EQ((*again->readDoc())["Result"], "ok");
  }

  const Doc report = servers->report();
  const Doc& from = report["peers"][0]["bySender"][std::to_string(a.id)];
  EXPECT_EQ(from["count"], 15);
  EXPECT_EQ(from["distinctPositions"], 12);
  EXPECT_EQ(from["maxPerSecond"], 15);
  EXPECT_EQ(report["session"]["relogins"], 1);

  // Frames to game connections and datagrams to the client are kept, never those to the peer.
  servers->stop();
  EXPECT_EQ(servers->report()["capture"]["frames"], 4);  // two greetings, the login reply, the ping reply
  int datagrams = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("datagram-")) continue;
    ++datagrams;
    const std::optional<engine::Bytes> bytes = [&] {
      std::ifstream in(entry.path(), std::ios::binary);
      return std::optional<engine::Bytes>(engine::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }();
    const std::optional<DecodedPosition> p = decodePosition(*bytes);
    ASSERT_TRUE(p) << name;
    // The player's own datagrams went to the peer, so every kept one must carry the peer's id.
    EXPECT_EQ(p->id, 9001) << name;
  }
  // The socket has already received two datagrams, which gives the lower bound; the upper one is
  // captureMax.
  EXPECT_GE(datagrams, 2);
  EXPECT_LE(datagrams, 5);
  EXPECT_TRUE(fs::exists(folder / "frame-00000.bin"));
  servers.reset();
  fs::remove_all(folder);
}

}  // namespace
}  // namespace testsupport::loopback
