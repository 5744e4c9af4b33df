// The loopback game server's player records ("./file/ReceiveUserData").

#include <gtest/gtest.h>

#include <optional>

#include "tests/loopback/loopback_fixture.hpp"

namespace testsupport::loopback {
namespace {

// Stores players directly in the game server and asks for their records over a raw connection that
// has not logged in. The requests go one at a time over the same connection, each reply being read
// before the next is sent. They cover a player with stored values, one with none and an id that
// was not added.
TEST(LoopbackUserRecords, AnswersARecordUnderIdWithTheStoredValuesAndDefaults) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  const Doc slots = Doc::array({Doc{{"Damage", 3}, {"Speed", 1}, {"Range", 2}}});
  const int id = servers->game().addUser("Remote", Doc{{"Grade", 4}, {"MaxHP", 900}, {"WeaponSlot", slots},
                                                       {"BlockData", Doc::binary({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})}});
  auto client = greetedClient(servers->ports().game);
  ASSERT_TRUE(client->sendDoc(request("ReceiveUserData", Doc{{"UserID", id}}, "ReceiveUserData3")));
  std::optional<Doc> reply = client->readDoc();
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["Func"], "ReceiveUserData3");
  EXPECT_EQ((*reply)["Result"], "ok");
  EXPECT_EQ((*reply)["id"], id);
  EXPECT_FALSE(reply->contains("UserID"));
  EXPECT_EQ((*reply)["Name"], "Remote");
  EXPECT_EQ((*reply)["Grade"], 4);
  EXPECT_EQ((*reply)["MaxHP"], 900);
  // Neither rank field was stored for this player, so both come back as 0 instead of being left
  // out.
  EXPECT_EQ((*reply)["RankPoint"], 0);
  EXPECT_EQ((*reply)["LastRank"], 0);
  EXPECT_EQ((*reply)["WeaponSlot"], slots);
  EXPECT_EQ((*reply)["BlockData"].get_binary().size(), 11u);

  // A player without a stored ship gets the starter ship; an unknown one a refusal.
  const int plain = servers->game().addUser("Plain", Doc::object());
  ASSERT_TRUE(client->sendDoc(request("ReceiveUserData", Doc{{"UserID", plain}}, "R4")));
  reply = client->readDoc();
  ASSERT_TRUE(reply);
  EXPECT_GT((*reply)["BlockData"].get_binary().size(), 10u);
  EXPECT_EQ((*reply)["WeaponSlot"].size(), 1u);
  // An unknown id is still answered, so a client waiting for the reply is not left hanging.
  ASSERT_TRUE(client->sendDoc(request("ReceiveUserData", Doc{{"UserID", 999999}}, "R5")));
  reply = client->readDoc();
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["Result"], "fail");
}

}  // namespace
}  // namespace testsupport::loopback
