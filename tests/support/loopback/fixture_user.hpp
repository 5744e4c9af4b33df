#pragma once
// What a successful login carries for a new account: the user record ("UserData") of a new
// player around the starter ship, and the 24 server configuration values ("Config").

#include <chrono>
#include <string>

#include "engine/core/bytes.hpp"
#include "tests/support/loopback/frame.hpp"

namespace testsupport::loopback {

struct Account;

// A small ship document (zlib of BSON) in the shipped layout: a 32-wide block with a 3 x 1 x 3
// plate of hull cells (item 110), no mounts, no decorations. It stands in until the shipped
// starter ship document is built; a run can give its own with `--ship`.
engine::Bytes placeholderShip();
// The same layout with a side x 1 x side plate (side clamped to 1..17).
engine::Bytes plateShip(int side);

// The record of a new player: grade 0, stage 1, the tutorial pending, one weapon slot and two
// booster slots at level 0, a starting wallet, and `ship` as "BlockData".
Doc fixtureUserData(const Account& account, const engine::Bytes& ship);

// Every configuration key with the client's defaults; "RANKRESETTIME" is the next day's
// 00:00 UTC, seven days on.
Doc defaultConfig(std::chrono::system_clock::time_point now);

// The 24 keys in the order the client applies them.
inline constexpr const char* kConfigKeys[] = {
    "DAYMISSION",     "DAYMISSIONTICKET", "TODAY_RESET",    "MULTI_TICKETRANDOM", "MULTI_RESETTIMER",
    "REWARDTICKET",   "UPLOADCASH",       "MULTIMAPID_1",   "ADD_DELAY",          "MULTICOUNT",
    "MULTIENTERPRICE", "WAR_TIME",        "PARMING_TIME",   "COOLTIME",           "MULTI_TIME",
    "DAMAGEMAXLEVEL", "MULTI_CONTINUE",   "PVP_SCORE",      "PVP_TICKET",         "MAXWEAPONCOUNT",
    "INVENSLOTMAXLEVEL", "SPEEDMAXLEVEL", "RANKRESETTIME",  "EVENTSEASONTITLE",
};

}  // namespace testsupport::loopback
