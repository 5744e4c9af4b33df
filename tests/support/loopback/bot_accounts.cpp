#include "tests/support/loopback/bot_accounts.hpp"

#include "tests/support/loopback/game_server.hpp"

namespace testsupport::loopback {

engine::Bytes botShip(int n) {
  constexpr int kWidth = 32;
  constexpr int kHullItem = 110;
  const int side = 3 + n % 3;
  engine::Bytes block(std::size_t{kWidth} * kWidth * kWidth * 4, 0);
  for (int x = 15; x < 15 + side; ++x) {
    for (int z = 15; z < 15 + side; ++z) {
      const std::size_t cell = static_cast<std::size_t>(z + kWidth * x);  // y = 0
      block[cell * 4 + 0] = kHullItem & 0xFF;
      block[cell * 4 + 2] = (kHullItem >> 8) & 0xFF;
    }
  }
  const Doc ship{{"SELLWIDTH", kWidth},
                 {"Colorversion", 1},
                 {"block", Doc::binary(std::move(block))},
                 {"ObjectArray", Doc::array()},
                 {"HeightDelta", 0.0},
                 {"MeshArray", Doc::array()}};
  return deflate(*toBson(ship));
}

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
