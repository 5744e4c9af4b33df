/*
 * Builds what a new account gets at login: ship bytes, a user record and a configuration.
 * plateShip makes the ship as compressed BSON, and fixtureUserData embeds such bytes unchanged as
 * one binary value beside the account's own id, name, wallet and registration time.
 */
#include "tests/support/loopback/fixture_user.hpp"

#include "tests/support/loopback/game_server.hpp"

namespace testsupport::loopback {

engine::Bytes plateShip(int side) {
  constexpr int kWidth = 32;
  constexpr int kHullItem = 110;
  if (side < 1) side = 1;
  // The plate starts at 15 on both axes, so a side of 17 ends at cell 31, the last one of a
  // 32-wide block.
  if (side > kWidth - 15) side = kWidth - 15;
  engine::Bytes block(std::size_t{kWidth} * kWidth * kWidth * 4, 0);  // shape and colour 0
  for (int x = 15; x < 15 + side; ++x) {
    for (int z = 15; z < 15 + side; ++z) {
      // z runs fastest: x = 15, z = 15 is cell 15 + 32 * 15 = 495, whose four bytes start at 1980.
      const std::size_t cell = static_cast<std::size_t>(z + kWidth * x);  // y = 0
      // The item number is split over bytes 0 and 2 of the cell; 110 fits in the low byte, so byte
      // 2 stays 0.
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
  // The optional is read unchecked because this document is an object of values that BSON can
  // hold.
  return deflate(*toBson(ship));
}

engine::Bytes placeholderShip() { return plateShip(3); }

Doc fixtureUserData(const Account& account, const engine::Bytes& ship) {
  return Doc{
      {"_id", account.id},
      {"Name", account.name},
      {"Grade", 0},
      {"RankPoint", 1},
      {"Like", 0},
      {"ADCount", 0},
      {"AdDel", 0},
      {"MultiCount", 0},
      {"SlotLevel", 0},
      {"DayCount", 0},
      {"Stage", 1},
      {"StageList", Doc::array()},
      {"FirstData", Doc::array()},
      {"Icon", ""},
      {"Quest", Doc::array()},
      {"Inven", Doc::array()},
      {"Shape", Doc::array()},
      {"BusterCount", 2},
      {"WeaponCount", 1},
      {"IsTuto", 0},
      {"WeaponSlot", Doc::array({Doc{{"Damage", 0}, {"Speed", 0}, {"Range", 0}}})},
      {"BusterSlot", Doc::array({0, 0})},
      {"LikeList", Doc::array()},
      {"MapSaveData", Doc::array()},
      {"Coins", Doc(account.coins)},  // ticket, gold, gem, energy
      {"BlockData", Doc::binary(ship)},
      {"SelectSlot", 0},
      {"BlockUser", 0},
      {"Regdate", isoUtc(account.regdate)},
  };
}

Doc defaultConfig(std::chrono::system_clock::time_point now) {
  using Days = std::chrono::duration<long long, std::ratio<86400>>;
  // Rounds down to midnight UTC before adding the week: a call on a Monday at 07:08 gives 00:00 of
  // the following Monday.
  const auto reset = std::chrono::floor<Days>(now) + Days(7);
  return Doc{
      {"DAYMISSION", 10},
      {"DAYMISSIONTICKET", 30},
      {"TODAY_RESET", 10},
      {"MULTI_TICKETRANDOM", 1},
      {"MULTI_RESETTIMER", 3600000},
      {"REWARDTICKET", 2},
      {"UPLOADCASH", 10000},
      {"MULTIMAPID_1", 82},
      {"ADD_DELAY", 60},
      {"MULTICOUNT", 5},
      {"MULTIENTERPRICE", 20},
      {"WAR_TIME", 120},
      {"PARMING_TIME", 120},
      {"COOLTIME", 0.4},
      {"MULTI_TIME", 180},
      {"DAMAGEMAXLEVEL", 500},
      {"MULTI_CONTINUE", 10},
      {"PVP_SCORE", 5},
      {"PVP_TICKET", 5},
      {"MAXWEAPONCOUNT", 8},
      {"INVENSLOTMAXLEVEL", 100},
      {"SPEEDMAXLEVEL", 100},
      {"RANKRESETTIME", isoUtc(std::chrono::time_point_cast<std::chrono::system_clock::duration>(reset))},
      {"EVENTSEASONTITLE", "시즌 1"},
  };
}

}  // namespace testsupport::loopback
