/*
 * Hands a login config to ZRGlobal::SetServerConfig and checks which statics it writes. Tunables()
 * pairs each key with the address of its static and a server value; FullConfig() turns those rows
 * into JSON, and ExpectValue() reads the statics back through the same rows. Each server value
 * differs from the default restored in TearDown(), so a key that is ignored cannot pass unnoticed.
 */
#include "foundation/framework/ZRGlobal.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/datetime.hpp"

namespace {

// The 24 login tunables with a server value for each, in the server's order.
struct Tunable {
  const char* key;
  // A pointer, so a row reads the static as it is at the time of the check. Its type also selects
  // the comparison in ExpectValue().
  std::variant<int*, float*, engine::DateTime*, std::string*> target;
  engine::Json server;
};

std::vector<Tunable> Tunables() {
  return {
      {"DAYMISSION", &ZRGlobal::DAYMISSION, 11},
      {"DAYMISSIONTICKET", &ZRGlobal::DAYMISSIONTICKET, 31},
      {"TODAY_RESET", &ZRGlobal::TODAY_RESET, 12},
      {"MULTI_TICKETRANDOM", &ZRGlobal::MULTI_TICKETRANDOM, 2},
      {"MULTI_RESETTIMER", &ZRGlobal::MULTI_RESETTIMER, 1800000},
      {"REWARDTICKET", &ZRGlobal::REWARDTICKET, 3},
      {"UPLOADCASH", &ZRGlobal::UPLOADCASH, 9000},
      {"MULTIMAPID_1", &ZRGlobal::MULTIMAPID_1, 83},
      {"ADD_DELAY", &ZRGlobal::ADD_DELAY_DB, 90},
      {"MULTICOUNT", &ZRGlobal::MULTICOUNT, 6},
      {"MULTIENTERPRICE", &ZRGlobal::MULTIENTERPRICE, 25},
      {"WAR_TIME", &ZRGlobal::WAR_TIME, 150},
      {"PARMING_TIME", &ZRGlobal::PARMING_TIME, 160},
      {"COOLTIME", &ZRGlobal::COOLTIME, 0.25},
      {"MULTI_TIME", &ZRGlobal::MULTI_TIME, 200},
      {"DAMAGEMAXLEVEL", &ZRGlobal::DAMAGEMAXLEVEL, 600},
      {"MULTI_CONTINUE", &ZRGlobal::MULTI_CONTINUE, 15},
      {"PVP_SCORE", &ZRGlobal::PVP_SCORE, 7},
      {"PVP_TICKET", &ZRGlobal::PVP_TICKET, 8},
      {"MAXWEAPONCOUNT", &ZRGlobal::MAXWEAPONCOUNT, 9},
      {"INVENSLOTMAXLEVEL", &ZRGlobal::INVENSLOTMAXLEVEL, 120},
      {"SPEEDMAXLEVEL", &ZRGlobal::SPEEDMAXLEVEL, 130},
      {"RANKRESETTIME", &ZRGlobal::RANKRESETTIME, {{"$date", 1709283600000}}},  // BSON date
      {"EVENTSEASONTITLE", &ZRGlobal::EVENTSEASONTITLE, "봄 시즌"},
  };
}

engine::Json FullConfig() {
  engine::Json config = engine::Json::object();
  for (const Tunable& t : Tunables()) config[t.key] = t.server;
  return config;
}

// Compares a static with the server value of its key, or with zero when expectZero.
void ExpectValue(const Tunable& t, bool expectZero) {
  SCOPED_TRACE(t.key);
  if (auto* p = std::get_if<int*>(&t.target)) {
    EXPECT_EQ(**p, expectZero ? 0 : t.server.get<int>());
  } else if (auto* f = std::get_if<float*>(&t.target)) {
    EXPECT_FLOAT_EQ(**f, expectZero ? 0.0f : t.server.get<float>());
  } else if (auto* d = std::get_if<engine::DateTime*>(&t.target)) {
    engine::DateTime want{};
    // The date arrives as an object with Unix milliseconds under "$date". A value such as
    // 1709283600000 does not fit into 32 bits, hence std::int64_t.
    if (!expectZero) want = engine::DateTime::fromUnixMillis(t.server["$date"].get<std::int64_t>());
    EXPECT_EQ((*d)->ticks, want.ticks);
  } else {
    // Only the string alternative is left here. A type added to the variant without its own branch
    // would make std::get throw.
    EXPECT_EQ(*std::get<std::string*>(t.target), expectZero ? "" : t.server.get<std::string>());
  }
}

class ServerConfig : public ::testing::Test {
 protected:
  // The login overwrites process-wide statics; put the defaults back for the tests after.
  void TearDown() override {
    ZRGlobal::RANKRESETTIME = {};
    ZRGlobal::DAYMISSION = 10;
    ZRGlobal::DAYMISSIONTICKET = 30;
    ZRGlobal::TODAY_RESET = 10;
    ZRGlobal::PVP_SCORE = 5;
    ZRGlobal::PVP_TICKET = 5;
    ZRGlobal::MULTI_CONTINUE = 10;
    ZRGlobal::MULTI_TICKETRANDOM = 1;
    ZRGlobal::MULTI_RESETTIMER = 3600000;
    ZRGlobal::REWARDTICKET = 2;
    ZRGlobal::MULTIMAPID_1 = 82;
    // SetServerConfig writes both delay statics, so both have to be put back.
    ZRGlobal::ADD_DELAY = 60;
    ZRGlobal::ADD_DELAY_DB = 60;
    ZRGlobal::MULTIENTERPRICE = 20;
    ZRGlobal::MULTICOUNT = 5;
    ZRGlobal::UPLOADCASH = 10000;
    ZRGlobal::WAR_TIME = 120;
    ZRGlobal::PARMING_TIME = 120;
    ZRGlobal::MULTI_TIME = 180;
    ZRGlobal::COOLTIME = 0.4f;
    ZRGlobal::MAXWEAPONCOUNT = 8;
    ZRGlobal::DAMAGEMAXLEVEL = 500;
    ZRGlobal::SPEEDMAXLEVEL = 100;
    ZRGlobal::INVENSLOTMAXLEVEL = 100;
    ZRGlobal::EVENTSEASONTITLE.clear();
  }
};

TEST_F(ServerConfig, EveryKeyReachesItsStaticAndAddDelayFollowsTheServer) {
  engine::Json config = FullConfig();
  ZRGlobal::SetServerConfig(&config, false);
  for (const Tunable& t : Tunables()) ExpectValue(t, false);
  // The key ADD_DELAY is stored in ADD_DELAY_DB, which the table has checked; ADD_DELAY is a
  // second static and takes the same 90 when the tutorial flag is false.
  EXPECT_EQ(ZRGlobal::ADD_DELAY, 90);
}

TEST_F(ServerConfig, MissingKeysSetZeroNotTheDefault) {
  engine::Json config = FullConfig();
  config.erase("WAR_TIME");
  ZRGlobal::SetServerConfig(&config, false);
  // The default would be 120. The gap stays with its own key: PARMING_TIME still gets the server's
  // 160.
  EXPECT_EQ(ZRGlobal::WAR_TIME, 0);
  EXPECT_EQ(ZRGlobal::PARMING_TIME, 160);

  // A reply without "Config" at all.
  ZRGlobal::SetServerConfig(nullptr, false);
  for (const Tunable& t : Tunables()) ExpectValue(t, true);
  EXPECT_EQ(ZRGlobal::ADD_DELAY, 0);
}

TEST_F(ServerConfig, TutorialPlayerGetsItsMapAndAdvertPacingWhateverTheServerSays) {
  engine::Json config = FullConfig();
  ZRGlobal::SetServerConfig(&config, true);
  // The flag replaces two values, the map (69 for 83) and the delay in use (360 for 90).
  // ADD_DELAY_DB keeps the server's 90, and WAR_TIME shows that an ordinary tunable is still read
  // from the config.
  EXPECT_EQ(ZRGlobal::MULTIMAPID_1, 69);
  EXPECT_EQ(ZRGlobal::ADD_DELAY, 360);
  EXPECT_EQ(ZRGlobal::ADD_DELAY_DB, 90);
  EXPECT_EQ(ZRGlobal::WAR_TIME, 150);
}

}  // namespace
