/*
 * Derives each bot's record from its number n alone, so grade, stats and plate size repeat from
 * run to run, and registers the bots with a game server.
 */
#include "tests/support/loopback/bot_accounts.hpp"

#include "tests/support/loopback/fixture_user.hpp"
#include "tests/support/loopback/game_server.hpp"

namespace testsupport::loopback {

// The side cycles through 3, 4 and 5 cells: n = 4 gives 3 + 1 = 4.
engine::Bytes botShip(int n) { return plateShip(3 + n % 3); }

Doc botRecord(int n) {
  const int level = n % 3;
  return Doc{{"FakeUser", 1},
             {"Grade", n % 4},
             {"RankPoint", 10 * n},
             {"LastRank", 100 + n},
             {"MaxHP", 200 + 100 * n},
             {"Damage", 20 + 10 * n},
             {"WeaponSlot", Doc::array({Doc{{"Damage", level}, {"Speed", level}, {"Range", level}}})},
             {"BlockData", Doc::binary(botShip(n))}};
}

std::vector<int> addBotAccounts(GameServer& server, int count) {
  std::vector<int> ids;
  for (int n = 0; n < count; ++n) ids.push_back(server.addUser("Bot_" + std::to_string(n), botRecord(n)));
  return ids;
}

}  // namespace testsupport::loopback
