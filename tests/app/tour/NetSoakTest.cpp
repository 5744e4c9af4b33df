// A minute of the world's scripted visits against zrloopd while the server stalls and drops the
// game connection on a seeded schedule (tests/support/net_soak.hpp). Each drop ends one game run
// through the lost-connection path and the next run logs in again with the stored account. The
// runs log no other error line, every terrain cell the game handed to the link reached the
// server and came back with the next world entry, and neither process's resident memory grows
// past its plateau: the server's from 20 to 30 s into the soak, a game run's from 20 s into it
// (the start-up and the world's load come before that).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/net_soak.hpp"

namespace {

using Json = nlohmann::json;
namespace soak = testsupport::soak;

constexpr int kExitLost = 11;  // the game's status after a lost connection
constexpr double kGrowth = 1.05;

std::string Describe(const soak::Result& r) {
  std::string text = "schedule:";
  for (const soak::Event& e : r.schedule) {
    text +=
        " " + std::to_string(e.at).substr(0, 5) + (e.drop ? "s drop" : "s stall " + std::to_string(e.stallMs) + "ms");
  }
  text += "\nsamples (s, run, age, game kB, server kB):";
  for (const soak::Sample& s : r.samples) {
    text += "\n  " + std::to_string(s.at).substr(0, 5) + " " + std::to_string(s.run) + " " +
            std::to_string(s.runAge).substr(0, 5) + " " + std::to_string(s.clientKb) + " " + std::to_string(s.serverKb);
  }
  for (std::size_t i = 0; i < r.runs.size(); ++i) {
    text += "\nrun " + std::to_string(i) + ": status " + (r.runs[i].status ? std::to_string(*r.runs[i].status) : "-") +
            ", " + std::to_string(r.runs[i].start).substr(0, 5) + " to " + std::to_string(r.runs[i].end).substr(0, 5) +
            " s, log " + r.gameLog(static_cast<int>(i)).string();
    for (const std::string& line : r.runs[i].errorLines) text += "\n    " + line;
  }
  return text;
}

TEST(NetSoak, AMinuteOfStallsAndDropsLosesNoEditAndGrowsNoMemory) {
  soak::Options o;
  o.dir = ZR_NET_SOAK_DIR;
  o.zrloopd = ZRLOOPD_PATH;
  o.zrgame = ZR_GAME_EXE;
  o.scenario = ZR_NET_SCENARIO;
  o.ship = ZR_STARTER_SHIP;
  o.content = ZR_CONTENT_DATA;
  o.seconds = 60.0;
  const soak::Result r = soak::RunSoak(o);
  const std::string about = Describe(r);
  ASSERT_TRUE(r.failure.empty()) << r.failure << "\n" << about;
  ASSERT_TRUE(r.report.has_value()) << about;
  const Json& session = (*r.report)["session"];

  // The link: stalls that the game waited out, and drops that each ended one run.
  const int drops = session.value("linkDrops", 0);
  EXPECT_GE(session.value("linkStalls", 0), 1) << about;
  EXPECT_GE(drops, 1) << about;
  ASSERT_EQ(r.runs.size(), static_cast<std::size_t>(drops) + 1) << about;
  for (std::size_t i = 0; i + 1 < r.runs.size(); ++i) {
    const soak::Run& run = r.runs[i];
    EXPECT_EQ(run.status, kExitLost) << "run " << i << "\n" << about;
    ASSERT_EQ(run.errorLines.size(), 1u) << "run " << i << "\n" << about;
    EXPECT_NE(run.errorLines[0].find("the connection is closed"), std::string::npos) << about;
  }
  const soak::Run& last = r.runs.back();
  EXPECT_EQ(last.status, 0) << about;
  EXPECT_TRUE(last.errorLines.empty()) << about;
  EXPECT_GE(last.summary.value("worldLeaves", 0), 1) << about;
  EXPECT_EQ(session.value("logins", 0), static_cast<int>(r.runs.size())) << "every run logged in once";
  EXPECT_EQ(session.value("guestsMade", 0), 1) << "the later runs took the stored account";

  // Terrain: what the game handed to the link is what the server took, and the last entry's
  // block map brought back every cell the runs before had dug.
  long long sent = 0;
  long long sentBefore = 0;
  for (std::size_t i = 0; i < r.runs.size(); ++i) {
    const long long n = r.runs[i].summary.value("blocksSent", 0LL);
    sent += n;
    if (i + 1 < r.runs.size()) sentBefore += n;
  }
  EXPECT_GT(sentBefore, 0) << "no run before the last dug the terrain\n" << about;
  EXPECT_EQ(session.value("blockCells", -1LL), sent) << about;
  const Json entries = session.value("entryBlockMaps", Json::array());
  ASSERT_FALSE(entries.empty()) << about;
  EXPECT_GT(entries.back().value("cells", 0), 0) << about;
  EXPECT_EQ(last.summary.value("blockMapCells", -1), entries.back().value("cells", -2)) << about;

  // Resident memory after the plateaus.
  long serverPlateau = 0;
  for (const soak::Sample& s : r.samples) {
    if (s.at >= 20.0 && s.at <= 30.0) serverPlateau = std::max(serverPlateau, s.serverKb);
  }
  ASSERT_GT(serverPlateau, 0) << about;
  long gamePlateau = 0;
  for (const soak::Sample& s : r.samples) {
    if (s.at > 30.0) {
      EXPECT_LE(s.serverKb, serverPlateau * kGrowth) << "zrloopd at " << s.at << " s\n" << about;
    }
    if (s.runAge < 20.0 || s.clientKb == 0) continue;
    if (gamePlateau == 0) gamePlateau = s.clientKb;
    EXPECT_LE(s.clientKb, gamePlateau * kGrowth) << "zrgame at " << s.at << " s\n" << about;
  }
  EXPECT_GT(gamePlateau, 0) << "no game run lived 20 s\n" << about;
  std::printf("%s\n", about.c_str());
}

}  // namespace
