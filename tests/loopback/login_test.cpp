// The loopback game server's login, identity rules, operator scripts and table update.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "tests/loopback/loopback_fixture.hpp"

namespace testsupport::loopback {
namespace {

// The 24 configuration keys of the login reply, in the order the client applies them.
const std::vector<std::string> kExpectedConfig = {
    "DAYMISSION",   "DAYMISSIONTICKET", "TODAY_RESET",       "MULTI_TICKETRANDOM", "MULTI_RESETTIMER",
    "REWARDTICKET", "UPLOADCASH",       "MULTIMAPID_1",      "ADD_DELAY",          "MULTICOUNT",
    "MULTIENTERPRICE", "WAR_TIME",      "PARMING_TIME",      "COOLTIME",           "MULTI_TIME",
    "DAMAGEMAXLEVEL", "MULTI_CONTINUE", "PVP_SCORE",         "PVP_TICKET",         "MAXWEAPONCOUNT",
    "INVENSLOTMAXLEVEL", "SPEEDMAXLEVEL", "RANKRESETTIME",   "EVENTSEASONTITLE",
};

// Lists the keys in the order the document holds them, so comparing two lists checks the order as
// well as the names.
std::vector<std::string> keys(const Doc& object) {
  std::vector<std::string> out;
  for (const auto& [k, v] : object.items()) out.push_back(k);
  return out;
}

// "IDX" is the user the sender claims to be. The identity tests vary it and read from the "Result"
// whether the server accepted the claim.
Doc ping(int idx, const std::string& func) { return request("PingLog", Doc{{"IDX", idx}, {"Todaycount", 0}}, func); }

TEST(LoopbackLogin, NewGuestGetsAnIdTheUserRecordAndAllConfigKeys) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  auto client = greetedClient(servers->ports().game);
  const Doc reply = loggedIn(*client, "Guest_11", "pass_11");

  // The exact list also shows that a login without a scenario carries no "Notice".
  EXPECT_EQ(keys(reply), (std::vector<std::string>{"Func", "Result", "Ranking", "Todaycheck", "UserData", "Config"}));
  EXPECT_EQ(reply["Func"], "LoginResult2");
  EXPECT_EQ(reply["Result"], "ok");
  EXPECT_EQ(reply["Todaycheck"], 1);
  EXPECT_EQ(keys(reply["Config"]), kExpectedConfig);
  EXPECT_EQ(reply["Config"]["COOLTIME"], 0.4);
  EXPECT_TRUE(reply["Config"]["RANKRESETTIME"].is_string()) << "date-times go out as ISO-8601 texts";

  const Doc& user = reply["UserData"];
  // Account ids start at 1001, which keeps them apart from the 0 that userOf gives for a
  // connection without a user.
  EXPECT_GE(user["_id"].get<int>(), 1001);
  EXPECT_EQ(user["_id"], *servers->game().accountId("Guest_11"));
  EXPECT_EQ(user["Name"], "Guest_11");
  EXPECT_EQ(user["BusterSlot"].size(), 2u);
  // The ship document: zlib of BSON with a 32-wide block of 4-byte cells.
  ASSERT_TRUE(user["BlockData"].is_binary());
  // The binary field has to be inflated before it is BSON; either step gives an empty optional on
  // failure, so each is asserted before use.
  const std::optional<engine::Bytes> bson = inflate(user["BlockData"].get_binary());
  ASSERT_TRUE(bson);
  const std::optional<Doc> ship = fromBson(*bson);
  ASSERT_TRUE(ship);
  EXPECT_EQ((*ship)["SELLWIDTH"], 32);
  EXPECT_EQ((*ship)["Colorversion"], 1);
  // 32 x 32 x 32 cells of 4 bytes make 131072 bytes.
  EXPECT_EQ((*ship)["block"].get_binary().size(), 32u * 32u * 32u * 4u);
  // The login also bound connection 0 to the account, which later requests with an "IDX" are
  // checked against.
  EXPECT_EQ(servers->game().userOf(0), user["_id"]);
}

TEST(LoopbackLogin, KnownGuestNeedsItsPassword) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  auto first = greetedClient(servers->ports().game);
  const int id = loggedIn(*first, "Guest_12", "pass_12")["UserData"]["_id"];
  first->close();
  // While the first connection counts as live, a login with the right password would be answered
  // "Overlap" and not "ok".
  ASSERT_TRUE(servers->game().waitForClosed(0));

  // "pass" is a document and not a string, so that a case can send an object or a null in its
  // place.
  struct Case {
    const char* what;
    Doc pass;
    std::string result;
  };
  const std::vector<Case> cases = {
      {"another password", "pass_99", "fail"},
      {"a query instead of a text", Doc{{"$ne", ""}}, "fail"},
      {"no password", nullptr, "fail"},
      {"its password", "pass_12", "ok"},
  };
  for (const Case& c : cases) {
    auto client = greetedClient(servers->ports().game);
    Doc login = guestLogin("Guest_12", "");
    // Replaces the text set by guestLogin, so everything but the password is the same in each
    // case.
    login["Pass"] = c.pass;
    ASSERT_TRUE(client->sendDoc(login));
    const std::optional<Doc> reply = client->readDoc();
    ASSERT_TRUE(reply) << c.what;
    EXPECT_EQ((*reply)["Result"], c.result) << c.what;
  }
  // The last login found the same account, on its second login of the run.
  EXPECT_EQ(servers->report()["accounts"].size(), 1u);
  EXPECT_EQ(servers->report()["accounts"][0]["id"], id);
  // The first login and the last case make two; the three refused attempts do not count as logins.
  EXPECT_EQ(servers->report()["accounts"][0]["logins"], 2);
  EXPECT_EQ(servers->report()["refusedCount"], 3);
}

TEST(LoopbackLogin, SecondLiveLoginOfOneAccountIsAnOverlap) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  auto first = greetedClient(servers->ports().game);
  // Both clients stay open to the end of the test, which is what makes the second login an overlap
  // and not a return.
  auto second = greetedClient(servers->ports().game);
  EXPECT_EQ(loggedIn(*first, "Guest_13", "pass_13")["Result"], "ok");
  EXPECT_EQ(loggedIn(*second, "Guest_13", "pass_13")["Result"], "Overlap");
  // 0 means no user: the overlapping login leaves its connection unbound, although the password
  // was right.
  EXPECT_EQ(servers->game().userOf(1), 0);
}

TEST(LoopbackIdentity, ARequestNamingAnotherUserIsRefused) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  auto a = greetedClient(servers->ports().game);
  auto b = greetedClient(servers->ports().game);
  const int idA = loggedIn(*a, "Guest_21", "pass_21")["UserData"]["_id"];
  const int idB = loggedIn(*b, "Guest_22", "pass_22")["UserData"]["_id"];
  ASSERT_NE(idA, idB);

  // The id is real and its user is online, but on another connection, so the refusal rests on who
  // sends it and not on an unknown id.
  ASSERT_TRUE(a->sendDoc(ping(idB, "pingReceive3")));
  EXPECT_EQ(a->readDoc()->dump(), R"({"Func":"pingReceive3","Result":"fail"})");
  // A refusal costs neither the connection nor its user: the next request with its own id is
  // accepted.
  ASSERT_TRUE(a->sendDoc(ping(idA, "pingReceive4")));
  EXPECT_EQ(a->readDoc()->dump(), R"({"Func":"pingReceive4","Result":"ok"})");

  const Doc refused = servers->report()["refused"];
  // Only the request with the foreign id is listed; the accepted one leaves no entry.
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0]["connection"], 0);
  EXPECT_EQ(refused[0]["script"], "PingLog");
  EXPECT_TRUE(servers->log().contains("refused \"PingLog\": \"IDX\" " + std::to_string(idB) + " names another user"));
}

TEST(LoopbackIdentity, ReconnectTakesTheUserOfItsFirstIdxOnlyWhenTheUserIsGone) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  auto first = greetedClient(servers->ports().game);
  const int id = loggedIn(*first, "Guest_23", "pass_23")["UserData"]["_id"];

  // While the first connection lives, another may not take its user, nor any user after that.
  auto intruder = greetedClient(servers->ports().game);
  ASSERT_TRUE(intruder->sendDoc(ping(id, "p1")));
  EXPECT_EQ((*intruder->readDoc())["Result"], "fail");
  first->close();
  ASSERT_TRUE(servers->game().waitForClosed(0));
  // The user is free by now, so this refusal comes from the connection's own past: its first "IDX"
  // was refused, and it gets no second chance to take a user.
  ASSERT_TRUE(intruder->sendDoc(ping(id, "p2")));
  EXPECT_EQ((*intruder->readDoc())["Result"], "fail");

  // A fresh connection with no login takes the user, as the client's reconnect does.
  auto reconnect = greetedClient(servers->ports().game);
  ASSERT_TRUE(reconnect->sendDoc(ping(id, "p3")));
  EXPECT_EQ((*reconnect->readDoc())["Result"], "ok");
  // Connections are numbered in order of arrival: the first was 0, the intruder 1, and this one is
  // 2.
  EXPECT_EQ(servers->game().userOf(2), id);

  // An id that names no account binds nothing.
  auto stranger = greetedClient(servers->ports().game);
  ASSERT_TRUE(stranger->sendDoc(ping(424242, "p4")));
  EXPECT_EQ((*stranger->readDoc())["Result"], "fail");
}

TEST(LoopbackIdentity, ATakeoverByIdxNeedsTheUsersLoginFromTheSameHostAndARecentLoss) {
  LoopbackOptions options;
  // The time after the end of a user's last connection in which a new one may still take the user
  // by "IDX" alone.
  options.reloginWindow = std::chrono::milliseconds(1000);
  auto servers = startServers(std::move(options));
  ASSERT_TRUE(servers);
  const std::uint16_t port = servers->ports().game;
  // Added by code, so the account exists but has never logged in.
  const int bot = servers->game().addUser("Bot_0", Doc{{"FakeUser", 1}});
  // Logs in from the given host address, closes the connection and returns the account id, leaving
  // a user whose last connection has just ended. The greeting is read by hand because
  // greetedClient takes only a port.
  const auto loggedInFrom = [&](std::uint32_t host, const std::string& name) {
    RawFrameClient client(port, RawFrameClient::kDefaultCap, host);
    EXPECT_EQ((*client.readDoc())["Func"], "Connectok");
    const int id = loggedIn(client, name, "pass_" + name)["UserData"]["_id"];
    client.close();
    return id;
  };
  const int far = loggedInFrom(0x7F000002, "Guest_far");
  const int stale = loggedInFrom(kLoopbackAddress, "Guest_stale");
  // The window runs from the moment the server sees the close, so the sleep may start only after
  // that. Connection 1 belongs to Guest_stale, the second to log in.
  ASSERT_TRUE(servers->log().waitFor("game connection 1: closed by the client"));
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));  // past the window for both
  // Logged in after the sleep, so that its loss is still within the 1000 ms when the cases start.
  const int fresh = loggedInFrom(kLoopbackAddress, "Guest_fresh");
  ASSERT_TRUE(servers->log().waitFor("game connection 2: closed by the client"));

  struct Case {
    const char* what;
    int id;
    const char* result;
    const char* reason;
  };
  // The fresh user comes first because its window is already running. Guest_far is past the window
  // too, but the reason expected for it is the host.
  const std::vector<Case> cases = {
      {"the client's reconnect", fresh, "ok", nullptr},
      {"a bot, which never logs in", bot, "fail", "names a user that has not logged in"},
      {"a user logged in from another host", far, "fail", "names a user that logged in from another host"},
      {"a user whose connection ended before the window", stale, "fail", "whose last connection ended more than 1000 ms ago"},
  };
  for (const Case& c : cases) {
    // Each case needs a new connection, since one that was refused a user cannot take another
    // later.
    auto raw = greetedClient(port);
    ASSERT_TRUE(raw->sendDoc(ping(c.id, "p")));
    EXPECT_EQ((*raw->readDoc())["Result"], c.result) << c.what;
    if (c.reason) {
      EXPECT_TRUE(servers->log().contains(c.reason)) << c.what;
    }
  }
  // Only the accepted takeover counts; the three refused ones do not.
  EXPECT_EQ(servers->report()["session"]["relogins"], 1);
}

TEST(LoopbackOperator, OperatorScriptsNeedTheOperatorLoginWithTheFilesPassword) {
  LoopbackOptions options;
  options.operatorPassword = "s3cret";
  auto servers = startServers(std::move(options));
  ASSERT_TRUE(servers);
  auto client = greetedClient(servers->ports().game);

  // The same client goes through all stages, so what changes the answer to "refresh" is the
  // operator login and nothing else about the connection.
  for (const char* script : {"refresh", "ManagerTool", "AskMakeruser"}) {
    ASSERT_TRUE(client->sendDoc(request(script, Doc::object(), "op")));
    EXPECT_EQ((*client->readDoc())["Result"], "fail") << script << " without the operator login";
  }
  ASSERT_TRUE(client->sendDoc(guestLogin("ToolManager", "wrong", "ToolLoginResult2")));
  EXPECT_EQ((*client->readDoc())["Result"], "fail");
  // Asked again after the wrong password, to show that a failed operator login grants nothing.
  ASSERT_TRUE(client->sendDoc(request("refresh", Doc::object(), "op2")));
  EXPECT_EQ((*client->readDoc())["Result"], "fail");

  ASSERT_TRUE(client->sendDoc(guestLogin("ToolManager", "s3cret", "ToolLoginResult3")));
  EXPECT_EQ((*client->readDoc())["Result"], "ok");
  ASSERT_TRUE(client->sendDoc(request("refresh", Doc::object(), "op3")));
  EXPECT_EQ(client->readDoc()->dump(), R"({"Func":"op3","Result":"ok"})");
  EXPECT_FALSE(servers->game().accountId("ToolManager")) << "the operator is no player account";
}

TEST(LoopbackLogin, ScenarioSetsTheLoginAnswers) {
  LoopbackOptions options;
  // Only one key is given. The scenario's values are laid over the defaults, so the reply still
  // has all 24 keys, with "WAR_TIME" changed to 60.
  options.scenario.login.config = Doc{{"WAR_TIME", 60}};
  options.scenario.login.userData = Doc{{"IsTuto", 1}};
  options.scenario.login.notice = Doc{{"Limitdate", 0}, {"Usedate", 3}, {"Title", "점검"}};
  options.scenario.login.ranking = 7;
  auto servers = startServers(std::move(options));
  ASSERT_TRUE(servers);
  auto client = greetedClient(servers->ports().game);
  const Doc reply = loggedIn(*client, "Guest_31", "pass_31");
  EXPECT_EQ(reply["Ranking"], 7);
  EXPECT_EQ(reply["Config"]["WAR_TIME"], 60);
  EXPECT_EQ(reply["Config"].size(), 24u);
  EXPECT_EQ(reply["UserData"]["IsTuto"], 1);
  EXPECT_EQ(reply["Notice"]["Title"], "점검");
  // The scenario gave no "Regdate"; the server adds it to the notice as a text.
  EXPECT_TRUE(reply["Notice"]["Regdate"].is_string());

  LoopbackOptions refusing;
  refusing.scenario.login.result = "system";
  auto closed = startServers(std::move(refusing));
  ASSERT_TRUE(closed);
  auto other = greetedClient(closed->ports().game);
  // With a result other than "ok" the reply ends there: no user record and no configuration
  // follow.
  EXPECT_EQ(loggedIn(*other, "Guest_32", "pass_32").dump(), R"({"Func":"LoginResult2","Result":"system"})");
}

TEST(LoopbackScripts, PingMailAndTimeDelayAnswerAsTheClientExpects) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  auto client = greetedClient(servers->ports().game);
  const int id = loggedIn(*client, "Guest_41", "pass_41")["UserData"]["_id"];
  // Carries a "Func" and still gets no reply, unlike other scripts. The next frame read must
  // therefore belong to "CheckMail".
  ASSERT_TRUE(client->sendDoc(request("Timedelay", Doc{{"Delay", 60000}}, "td")));
  ASSERT_TRUE(client->sendDoc(request("CheckMail", Doc{{"IDX", id}}, "CheckMail3")));
  EXPECT_EQ(client->readDoc()->dump(), R"({"Func":"CheckMail3","Result":"nomail"})") << "Timedelay answered";
  ASSERT_TRUE(client->sendDoc(ping(id, "pingReceive4")));
  EXPECT_EQ(client->readDoc()->dump(), R"({"Func":"pingReceive4","Result":"ok"})");
}

TEST(LoopbackScripts, UpdateCsvServesTheFoldersSheetsWithTheirVersions) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zr_loopback_sheets_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Binary mode writes the text byte for byte. The stream is a temporary, closed at the end of the
  // statement, so the file is complete before the server reads it.
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
  };
  write("Alpha.3.tsv", "num\tName\n1\ta");
  write("스테이지 - 몹.7.tsv", "num\t몹\n1\t드론");
  // Not a .tsv file, so it must be missing from the reply.
  write("notes.txt", "not a sheet");

  LoopbackOptions options;
  options.sheetsFolder = folder;
  auto servers = startServers(std::move(options));
  ASSERT_TRUE(servers);
  auto client = greetedClient(servers->ports().game);
  ASSERT_TRUE(client->sendDoc(request("updatecsv", Doc::object(), "ReceiveCSV2")));
  const std::optional<Doc> reply = client->readDoc();
  // Removed ahead of the next ASSERT, which would leave the test and the folder behind. The last
  // part of the test also relies on the folder being gone.
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(reply);
  // The name keeps the version and loses only the extension: "Alpha.3.tsv" is served as "Alpha.3".
  // Comparing the dumps also fixes the order of the sheets.
  EXPECT_EQ((*reply)["CSVFile"].dump(),
            Doc::array({Doc{{"Name", "Alpha.3"}, {"Filedata", "num\tName\n1\ta"}},
                        Doc{{"Name", "스테이지 - 몹.7"}, {"Filedata", "num\t몹\n1\t드론"}}})
                .dump());

  LoopbackOptions missing;
  missing.sheetsFolder = folder;
  std::string error;
  // The path now leads nowhere, and create reports that at once instead of starting servers with
  // no sheets to serve.
  EXPECT_FALSE(LoopbackServers::create(std::move(missing), error));
  EXPECT_NE(error.find("cannot read the sheet folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace testsupport::loopback
