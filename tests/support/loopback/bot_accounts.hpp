#pragma once
// Bot accounts: players the server made itself, whose records say "FakeUser" 1, each with a
// ship document of its own, a grade, hit points, damage and one weapon slot. A world announces
// them as bots; a duel may draw one as the opponent.

#include <string>
#include <vector>

#include "engine/core/bytes.hpp"
#include "tests/support/loopback/frame.hpp"

namespace testsupport::loopback {

class GameServer;

// The ship of bot n: a 32-wide ship document (zlib of BSON) with a plate of hull cells (item
// 110), 3 + n % 3 cells a side.
engine::Bytes botShip(int n);

// The record of bot n: "FakeUser" 1, grade n % 4, "MaxHP" 200 + 100 n, "Damage" 20 + 10 n,
// "LastRank" 100 + n, one weapon slot at level n % 3, and botShip(n) as "BlockData".
Doc botRecord(int n);

// Adds `count` bot accounts named "Bot_0".."Bot_{count-1}"; their ids in that order.
std::vector<int> addBotAccounts(GameServer& server, int count);

}  // namespace testsupport::loopback
