// The loopback game server's bot accounts: records that say "FakeUser" 1, each with its own ship.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/loopback/loopback_fixture.hpp"
#include "tests/support/loopback/bot_accounts.hpp"

namespace testsupport::loopback {
namespace {

// Adds three bot accounts to a running loopback game server and asks for each record over one
// client connection. The expected values follow from the bot's index n: bot 2 has 400 MaxHP and 40
// Damage. The ship in the reply must equal botShip(n) byte for byte, and it must also inflate and
// decode to a document.
TEST(LoopbackBotAccounts, EachBotAnswersABotRecordWithItsOwnShip) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  const std::vector<int> ids = addBotAccounts(servers->game(), 3);
  ASSERT_EQ(ids.size(), 3u);
  auto client = greetedClient(servers->ports().game);
  std::set<engine::Bytes> ships;
  for (int n = 0; n < 3; ++n) {
    // One request is answered before the next is sent, so a reply can be matched to its bot
    // without further bookkeeping.
    ASSERT_TRUE(client->sendDoc(request("ReceiveUserData", Doc{{"UserID", ids[n]}}, "ReceiveUserData")));
    const std::optional<Doc> reply = client->readDoc();
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["Result"], "ok");
    EXPECT_EQ((*reply)["id"], ids[n]);
    EXPECT_EQ((*reply)["Name"], "Bot_" + std::to_string(n));
    EXPECT_EQ((*reply)["FakeUser"], 1);
    EXPECT_EQ((*reply)["MaxHP"], 200 + 100 * n);
    EXPECT_EQ((*reply)["Damage"], 20 + 10 * n);
    EXPECT_EQ((*reply)["WeaponSlot"].size(), 1u);
    const auto& ship = (*reply)["BlockData"].get_binary();
    EXPECT_EQ(engine::Bytes(ship.begin(), ship.end()), botShip(n));
    const std::optional<engine::Bytes> bson = inflate(botShip(n));
    ASSERT_TRUE(bson);
    const std::optional<Doc> doc = fromBson(*bson);
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["SELLWIDTH"], 32);
    ships.insert(botShip(n));
  }
  // The set drops equal byte strings, so two bots with the same ship would leave fewer than three.
  EXPECT_EQ(ships.size(), 3u);  // a ship of its own each
}

}  // namespace
}  // namespace testsupport::loopback
