// The loopback game server's world chat relay and multiplayer entry period, against raw clients.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <regex>
#include <string>

#include "tests/loopback/loopback_fixture.hpp"

namespace testsupport::loopback {
namespace {

// Checks over raw connections who receives a chat line and how the server counts multiplayer
// entries. The tests log in first and take the user id from the login reply, because the later
// requests carry it as "IDX". Each test starts servers of its own, so counts and connections don't
// carry over.
int userId(const Doc& loginReply) { return loginReply["UserData"]["_id"].get<int>(); }

TEST(LoopbackChat, ALineGoesToEveryLoggedInConnectionUnderTheServersPushName) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  auto a = greetedClient(servers->ports().game);
  auto b = greetedClient(servers->ports().game);
  auto stranger = greetedClient(servers->ports().game);
  const int idA = userId(loggedIn(*a, "Guest_1", "pass_a"));
  loggedIn(*b, "Guest_2", "pass_b");

  // Two lines that must be refused: one from a connection that has not logged in, and one whose
  // Name is a number. They go out before the good line and make up the refusedCount of 2 below.
  ASSERT_TRUE(stranger->sendDoc(request("Chatting", Doc{{"Name", "x"}, {"Chatt", "y"}, {"Msg", "ChattingMsg"}})));
  ASSERT_TRUE(a->sendDoc(request("Chatting", Doc{{"IDX", idA}, {"Name", 3}, {"Chatt", "y"}})));
  ASSERT_TRUE(a->sendDoc(
      request("Chatting", Doc{{"IDX", idA}, {"Name", "<color=#ff0000>kim"}, {"Chatt", "hi"}, {"Msg", "Other"}})));
  // The sender's "Other" is replaced by "ChattingMsg", while the colour tag in the name passes
  // through as it is.
  const Doc expected{{"Msg", "ChattingMsg"}, {"IDX", idA}, {"Name", "<color=#ff0000>kim"}, {"Chatt", "hi"}};
  for (RawFrameClient* client : {a.get(), b.get()}) {
    const std::optional<Doc> got = client->readDoc();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, expected);
  }
  // A wait of 200 ms has to pass without a document, since silence can't be seen any sooner.
  EXPECT_FALSE(stranger->readDoc(std::chrono::milliseconds(200)));
  EXPECT_EQ(servers->report()["refusedCount"], 2);
}

TEST(LoopbackMultiTimer, ThePeriodCountsEntriesAndResetsWithAnIsoUtcStart) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  auto client = greetedClient(servers->ports().game);
  const int id = userId(loggedIn(*client, "Guest_1", "pass_a"));
  // The replies show what CT does: 0 reads the count, 1 adds an entry, 2 sets the count back to 0
  // and 3 is refused. EXPECT_TRUE is used because GoogleTest's ASSERT macros need a function that
  // returns void.
  auto ask = [&](int ct) {
    EXPECT_TRUE(client->sendDoc(request("MultiCheckTime", Doc{{"IDX", id}, {"CT", ct}}, "SendMultiTimer2")));
    return client->readDoc().value_or(Doc::object());
  };
  const Doc first = ask(0);
  EXPECT_EQ(first["Result"], "ok");
  EXPECT_EQ(first["MultiCount"], 0);
  ASSERT_TRUE(first["MultiStartdate"].is_string());
  EXPECT_TRUE(std::regex_match(first["MultiStartdate"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
  EXPECT_EQ(ask(1)["MultiCount"], 1);
  const Doc used = ask(1);
  EXPECT_EQ(used["MultiCount"], 2);
  // A further entry must not move the start of the period.
  EXPECT_EQ(used["MultiStartdate"], first["MultiStartdate"]);
  EXPECT_EQ(ask(0)["MultiCount"], 2);
  EXPECT_EQ(ask(2)["MultiCount"], 0);
  EXPECT_EQ(ask(3)["Result"], "fail");
}

TEST(LoopbackMultiTimer, APeriodThatHasRunOutStartsAfresh) {
  LoopbackOptions options;
  // With a length of 0 the period has run out by the next request, so both entries count 1; within
  // one period they would count 1 and then 2.
  options.scenario.login.config["MULTI_RESETTIMER"] = 0;
  auto servers = startServers(std::move(options));
  ASSERT_TRUE(servers);
  auto client = greetedClient(servers->ports().game);
  const int id = userId(loggedIn(*client, "Guest_1", "pass_a"));
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(client->sendDoc(request("MultiCheckTime", Doc{{"IDX", id}, {"CT", 1}}, "SendMultiTimer2")));
    const std::optional<Doc> got = client->readDoc();
    ASSERT_TRUE(got);
    EXPECT_EQ((*got)["MultiCount"], 1);
  }
}

}  // namespace
}  // namespace testsupport::loopback
