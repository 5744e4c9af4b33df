// The loopback game server's multiplayer world, against raw clients in one room.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "tests/loopback/loopback_fixture.hpp"

namespace testsupport::loopback {
namespace {

using namespace std::chrono_literals;

// Puts up to three guests into one room of the loopback server and checks which of them hears of
// each action. A player's request goes out on its own connection, and the answer and the room's
// pushes come back on the connections they concern. Each next() takes one document, so pushes that
// a test does not check still have to be read to keep later reads in step. The second test checks
// pushes that are configured in the scenario instead of caused by players.
struct Player {
  std::unique_ptr<RawFrameClient> client;
  int id = 0;
};

// The password is made from the name, so different names give different guests.
Player join(LoopbackServers& servers, const std::string& name) {
  Player p{greetedClient(servers.ports().game)};
  p.id = loggedIn(*p.client, name, "pass_" + name)["UserData"]["_id"].get<int>();
  return p;
}

// The fields are copied in last and replace "IDX", "CT" or "Func" if they use the same key.
Doc world(const Player& p, int ct, Doc fields = Doc::object(), const std::string& func = "") {
  Doc doc = request("WorldManager", Doc{{"IDX", p.id}, {"CT", ct}}, func);
  for (auto& [k, v] : fields.items()) doc[k] = v;
  return doc;
}

// Returns the next document as the entry reply, so earlier pushes must have been read. The
// position and hit points sent here are what the others see in "AddUser".
Doc enter(const Player& p, int room) {
  EXPECT_TRUE(p.client->sendDoc(world(p, 1, Doc{{"roomnumber", room}, {"HP", 100}, {"NHP", 100}, {"Grade", 1},
                                                  {"Name", "x"}, {"X", 10}, {"Y", 60}, {"Z", 40}}, "ReceiveWorldData2")));
  return p.client->readDoc().value_or(Doc::object());
}

Doc next(const Player& p) { return p.client->readDoc().value_or(Doc::object()); }

TEST(LoopbackWorld, TwoPlayersInOneRoomSeeEachOtherTheirOwnerShotsEditsAndDamage) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  Player a = join(*servers, "Guest_a"), b = join(*servers, "Guest_b");
  ASSERT_TRUE(a.client->sendDoc(world(a, 13, Doc{{"Grade", 1}, {"Step", 1}}, "AskRoomNumberWorld2")));
  const Doc room = next(a);
  ASSERT_EQ(room["Result"], "ok");
  const int number = room["roomnumber"].get<int>();

  const Doc first = enter(a, number);
  EXPECT_EQ(first["UserList"], Doc::array());
  // Nothing has been edited yet, and the map is then an empty binary value, not a full map of
  // unchanged cells.
  EXPECT_TRUE(first["BlockMap"].is_binary() && first["BlockMap"].get_binary().empty());
  const Doc second = enter(b, number);
  ASSERT_EQ(second["UserList"].size(), 1u);
  EXPECT_EQ(second["UserList"][0]["Id"], a.id);
  EXPECT_EQ(next(a), (Doc{{"Msg", "AddUser"}, {"Id", b.id}, {"HP", 100}, {"NHP", 100}, {"X", 10.0}, {"Y", 60.0}, {"Z", 40.0}}));

  // The first asker owns the unit, on both; the second ask changes nothing.
  ASSERT_TRUE(a.client->sendDoc(world(a, 3, Doc{{"AskID", 10000001}})));
  ASSERT_TRUE(b.client->sendDoc(world(b, 3, Doc{{"AskID", 10000001}})));
  const Doc owner{{"Msg", "AddOwner"}, {"AiId", 10000001}, {"id", a.id}};
  EXPECT_EQ(next(a), owner);
  // Both players get the owner push, whoever asked. The next document b reads is a shot, so a
  // second owner push would show there.
  EXPECT_EQ(next(b), owner);

  // Shots and a terrain edit reach only the other player; the report tells the player's own shots
  // from its units'.
  ASSERT_TRUE(a.client->sendDoc(Doc{{"File", "./file/WorldManager"}, {"CT", 8}, {"Shooter", a.id}, {"Hitter", b.id}, {"SelectWeapon", 2}}));
  EXPECT_EQ(next(b), (Doc{{"Msg", "ShootFunc"}, {"Shooter", a.id}, {"Hitter", b.id}, {"SelectWeapon", 2}}));
  for (const int shooter : {a.id, 10000001}) {
    ASSERT_TRUE(a.client->sendDoc(Doc{{"CT", 9}, {"Shooter", shooter}, {"X", 1.5}, {"Y", 2.0}, {"Z", 3.0}, {"SelectWeapon", 0},
                                      {"File", "./file/WorldManager"}}));
    EXPECT_EQ(next(b), (Doc{{"Msg", "ShootPosFunc"}, {"Shooter", shooter}, {"X", 1.5}, {"Y", 2.0}, {"Z", 3.0}, {"SelectWeapon", 0}}));
  }
  EXPECT_EQ(servers->report()["session"]["shotReports"], 2);
  EXPECT_EQ(servers->report()["session"]["unitShotReports"], 1);
  const Doc cells = Doc::array({Doc{{"x", 5}, {"y", 6}, {"z", 7}, {"block", 130}}});
  ASSERT_TRUE(a.client->sendDoc(Doc{{"CT", 1}, {"File", "./file/UserBlockDBManager"}, {"BlockArray", cells}, {"roomnumber", number}}));
  EXPECT_EQ(next(b), (Doc{{"Msg", "ReceveDelBlock"}, {"blocks", cells}}));
  // Waits a short time for nothing to come: neither the shots nor the edit are echoed to the
  // player who sent them.
  EXPECT_FALSE(a.client->readDoc(200ms));

  // A later arrival gets the edited cell in the block map and the owner pairwise.
  Player c = join(*servers, "Guest_c");
  const Doc third = enter(c, number);
  // "Ai" and "Owner" run in parallel: the unit at one index belongs to the user at the same index.
  EXPECT_EQ(third["Ai"], Doc::array({10000001}));
  EXPECT_EQ(third["Owner"], Doc::array({a.id}));
  // The map is compressed and holds one byte for each of 256 x 256 x 64 cells, which is also the
  // size limit given to inflate().
  const std::optional<engine::Bytes> map = inflate(third["BlockMap"].get_binary(), std::size_t{256} * 256 * 64);
  ASSERT_TRUE(map && map->size() == std::size_t{256} * 256 * 64);
  // The index is y + 64 * (z + 256 * x). For the cell at 5, 6, 7 that is 6 + 64 * (7 + 1280) =
  // 82374.
  EXPECT_EQ((*map)[6 + 64 * (7 + 256 * 5)], 130);
  next(a);
  next(b);  // c's arrival

  // Damage is decided here and pushed to the whole room; an invulnerable target takes none.
  ASSERT_TRUE(a.client->sendDoc(Doc{{"File", "./file/WorldManager"}, {"Hitter", a.id}, {"TargetId", b.id}, {"Damage", 30}, {"CT", 6}, {"Func", "SendUserDamage2"}}));
  EXPECT_EQ(next(a)["Musuk"], 0);
  // The target entered with 100 hit points, so 30 damage leaves 70 / 100 = 0.7.
  const Doc hit{{"Msg", "UserDamage"}, {"id", b.id}, {"Hitter", a.id}, {"fHP", 0.7}, {"Damage", 30}};
  EXPECT_EQ(next(a), hit);
  EXPECT_EQ(next(b), hit);
  EXPECT_EQ(next(c), hit);
  ASSERT_TRUE(b.client->sendDoc(world(b, 15, Doc{{"Musuk", true}})));
  EXPECT_EQ(next(b), (Doc{{"Msg", "Musuk"}, {"Id", b.id}, {"Musuk", 1}}));
  // The other two get the same push; it is read here so that the following reads do not meet it.
  next(a);
  next(c);
  ASSERT_TRUE(a.client->sendDoc(Doc{{"File", "./file/WorldManager"}, {"Hitter", a.id}, {"TargetId", b.id}, {"Damage", 30}, {"CT", 6}, {"Func", "SendUserDamage3"}}));
  // Only the attacker is answered. The next document each player reads is the kill, so a damage
  // push for this hit would fail there.
  EXPECT_EQ(next(a)["Musuk"], 1);

  // A kill report comes back to the room under the server's own push name, with the killer's wallet.
  ASSERT_TRUE(a.client->sendDoc(Doc{{"File", "./file/ReceiveKill"}, {"KillerID", a.id}, {"HitID", 10000001}, {"ptype", 1},
                                    {"Level1", 1}, {"Level2", 1}, {"Msg", "Other"}}));
  for (const Player* p : {&a, &b, &c}) {
    const Doc kill = next(*p);
    EXPECT_EQ(kill["Msg"], "ReceiveKill");
    EXPECT_EQ(kill["KillerID"], a.id);
    EXPECT_EQ(kill["HitID"], 10000001);
    EXPECT_EQ(kill["Coins"].size(), 4u);
  }

  // Leaving tells the room, the leaver included, and frees the leaver's units.
  ASSERT_TRUE(a.client->sendDoc(world(a, 2)));
  EXPECT_EQ(next(a), (Doc{{"Msg", "WorldOut"}, {"id", a.id}}));
  EXPECT_EQ(next(b), (Doc{{"Msg", "WorldOut"}, {"id", a.id}}));
  // a owned this unit until it left, so the grant to b shows that leaving gave the unit up.
  ASSERT_TRUE(b.client->sendDoc(world(b, 3, Doc{{"AskID", 10000001}})));
  EXPECT_EQ(next(b), (Doc{{"Msg", "AddOwner"}, {"AiId", 10000001}, {"id", b.id}}));
}

TEST(LoopbackWorld, ScenarioPushesFollowTheWorldEntry) {
  LoopbackOptions options;
  // The same documents are configured and expected, so what arrives must equal them in full and in
  // this order. Comparing binary values includes their subtype, which is why the block buffer
  // names one.
  const Doc pushes[] = {
      Doc{{"Msg", "AddUserFacker"}, {"Id", 5001}, {"X", 1.0}, {"Y", 60.0}, {"Z", 2.0}, {"HP", 100}, {"NHP", 100}},
      Doc{{"Msg", "CreateNpc"}, {"NpcId", 10000009}, {"X", 1.0}, {"Y", 60.0}, {"Z", 2.0}, {"atype", 1}, {"ShipId", 0}, {"Level", 1}},
      Doc{{"Msg", "DeleteNpc"}, {"NpcId", 10000009}},
      Doc{{"Msg", "RestoreBlockMap"}, {"BlockBuffer", Doc::binary({0, 129, 3}, 0)}},
  };
  for (const Doc& doc : pushes) options.scenario.pushes.push_back(PushRule{Trigger::WorldEntry, 0, doc, std::nullopt});
  auto servers = startServers(std::move(options));
  ASSERT_TRUE(servers);
  Player a = join(*servers, "Guest_a");
  // The entry reply comes before the configured pushes.
  EXPECT_EQ(enter(a, 1)["Result"], "ok");
  for (const Doc& doc : pushes) EXPECT_EQ(next(a), doc);
}

}  // namespace
}  // namespace testsupport::loopback
