// The loopback game server against a raw TCP client: replies, frame cutting, malformed frames and
// scenario control.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/loopback/loopback_fixture.hpp"

namespace testsupport::loopback {
namespace {

// Returns a new buffer and leaves both inputs as they are, so a frame can be joined into several
// bursts and still be sent alone.
engine::Bytes cat(const engine::Bytes& a, const engine::Bytes& b) {
  engine::Bytes out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

std::string funcOf(const std::optional<Doc>& doc) {
  return doc && doc->contains("Func") ? (*doc)["Func"].get<std::string>() : "<none>";
}

TEST(LoopbackGameServer, AnswersARequestWithItsFuncAndOk) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  auto client = greetedClient(servers->ports().game);
  ASSERT_TRUE(client->sendDoc(request("SomeScript", Doc{{"IDX", 0}, {"Value", 3}}, "SomeScript7")));
  const std::optional<Doc> reply = client->readDoc();
  ASSERT_TRUE(reply);
  // Comparing the whole text pins the order of the fields too, and fails if the server adds one.
  EXPECT_EQ(reply->dump(), R"({"Func":"SomeScript7","Result":"ok"})");
  // The report counts under the script name given to request(), not under the "Func" that the
  // reply repeats.
  EXPECT_EQ(servers->report()["requests"]["SomeScript"], 1);
}

TEST(LoopbackGameServer, AnswersPipelinedRequestsInOrderAndNothingWithoutFunc) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  auto client = greetedClient(servers->ports().game);
  // Forty frames, twenty with "Func" and twenty without, leave in a single send, so the server has
  // to cut them apart itself.
  engine::Bytes burst;
  for (int i = 0; i < 20; ++i) {
    burst = cat(burst, frame(request("PingLog", Doc::object(), "pingReceive" + std::to_string(i))));
    // A request without "Func" between each: it gets no reply.
    burst = cat(burst, frame(request("SaveMapData")));
  }
  ASSERT_TRUE(client->send(burst));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(funcOf(client->readDoc()), "pingReceive" + std::to_string(i));
  // Sent after the burst: the next frame is its reply, so none came for the requests without "Func".
  ASSERT_TRUE(client->sendDoc(request("PingLog", Doc::object(), "last")));
  EXPECT_EQ(funcOf(client->readDoc()), "last");
  // The reply to "last" came after the whole burst, so by now the silent requests are handled and
  // must be counted although none was answered.
  EXPECT_EQ(servers->report()["requests"]["SaveMapData"], 20);
}

TEST(LoopbackGameServer, CutsFramesWrittenInPiecesAndAcrossWrites) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  auto client = greetedClient(servers->ports().game);
  const engine::Bytes first = frame(request("A", Doc::object(), "A1"));
  const engine::Bytes second = frame(request("B", Doc::object(), "B1"));

  // Three pieces, the first inside the length.
  const std::vector<engine::Bytes> pieces = {
      engine::Bytes(first.begin(), first.begin() + 2),
      engine::Bytes(first.begin() + 2, first.begin() + 7),
      engine::Bytes(first.begin() + 7, first.end()),
  };
  // A running total: waitForBytes takes the bytes received since the connection opened, here 2,
  // then 7, then the full frame size.
  std::size_t sent = 0;
  for (const engine::Bytes& piece : pieces) {
    // Checked before each send, when the server already holds the earlier pieces: nothing on the
    // first pass, 2 bytes on the second and 7 on the third. None of these is a whole frame, so no
    // reply may exist yet.
    EXPECT_FALSE(client->pending()) << "a reply before the frame was complete";
    ASSERT_TRUE(client->send(piece));
    sent += piece.size();
    // TCP keeps no write boundaries. Without this wait the pieces could reach the server in one
    // read, and the test would pass without ever cutting a frame from parts.
    ASSERT_TRUE(servers->game().waitForBytes(0, sent));
  }
  EXPECT_EQ(funcOf(client->readDoc()), "A1");

  // One write ends a frame and starts the next; a second write ends it.
  const engine::Bytes both = cat(first, second);
  // The first write carries all of the first frame and 3 of the 4 length bytes of the second, so
  // the server is left with a length it cannot read yet.
  const std::size_t split = first.size() + 3;
  ASSERT_TRUE(client->send(engine::Bytes(both.begin(), both.begin() + split)));
  // The complete frame is answered while the 3 bytes behind it wait; they must be kept, or the
  // second write below would start in the middle of a length.
  EXPECT_EQ(funcOf(client->readDoc()), "A1");
  ASSERT_TRUE(client->send(engine::Bytes(both.begin() + split, both.end())));
  EXPECT_EQ(funcOf(client->readDoc()), "B1");
}

TEST(LoopbackGameServer, MalformedFrameClosesItsConnectionOnly) {
  engine::Bytes lengthOf2, lengthOfMinus1, overCap;
  // These three buffers are a bare length with no body, so the refusal has to come from the length
  // alone, without waiting for the bytes it announces.
  writeLe32(lengthOf2, 2);
  // The server reads the length as signed, so 0xFFFFFFFF is reported as -1 and falls under the
  // lower bound of 4 instead of over the cap.
  writeLe32(lengthOfMinus1, 0xFFFFFFFFu);
  writeLe32(overCap, kFrameCap + 1);
  const engine::Bytes notZlib = frameAround(engine::Bytes{1, 2, 3, 4, 5});
  // Inflates well but is no BSON: the document declares 9 bytes and has 7. It stops after an int32
  // element's type and name, with neither a value nor the closing zero.
  const engine::Bytes notBson = frameAround(deflate(engine::Bytes{9, 0, 0, 0, 0x10, 'x', 0}));
  // A run of zeros deflates to a small part of its size, so the frame itself stays well under the
  // frame cap and only the inflated size, one byte over kInflateCap, can be refused.
  const engine::Bytes bomb = frameAround(deflate(engine::Bytes(kInflateCap + 1, 0)));
  // The document and its zlib stream are both valid; the single byte appended after the stream is
  // all that is wrong with this body.
  engine::Bytes trailed = deflate(*toBson(Doc{{"File", "./file/A"}}));
  trailed.push_back(0);

  // "what" names the case in a failure trace, and "log" is the part of the server's log line that
  // tells this refusal from the others.
  struct Case {
    const char* what;
    engine::Bytes bytes;
    const char* log;
  };
  const std::vector<Case> cases = {
      {"length 2", lengthOf2, "frame length 2 outside 4.."},
      {"length -1", lengthOfMinus1, "frame length -1 outside 4.."},
      {"length cap + 1", overCap, "frame length 16777217 outside 4.."},
      {"a body that does not inflate", notZlib, "body of 5 bytes does not inflate"},
      {"a body that inflates past 16 MiB", bomb, "does not inflate within 16777216 bytes"},
      {"bytes after the zlib stream", frameAround(trailed), "does not inflate"},
      {"a body that is not BSON", notBson, "is not one BSON document"},
  };
  // Fresh servers for each case keep the numbers fixed: the bad client is always connection 0 and
  // the count of refused frames ends at 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto servers = startServers();
    ASSERT_TRUE(servers);
    auto bad = greetedClient(servers->ports().game);
    // Opened before the bad frame is sent, so its answer below shows that a connection already
    // alive outlives the closing of its neighbour.
    auto good = greetedClient(servers->ports().game);
    ASSERT_TRUE(bad->send(c.bytes));
    EXPECT_TRUE(bad->waitClosed());
    EXPECT_TRUE(servers->log().waitFor(c.log));
    const std::vector<std::string> lines = servers->log().lines();
    // One single line must hold the connection number, the reason and the closing; finding the
    // three in separate lines would not tie the reason to connection 0.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.starts_with("game connection 0: ") && line.find(c.log) != std::string::npos &&
             line.ends_with("closing it");
    }));
    ASSERT_TRUE(good->sendDoc(request("PingLog", Doc::object(), "still")));
    EXPECT_EQ(funcOf(good->readDoc()), "still");
    EXPECT_EQ(servers->report()["framesRefused"], 1);
  }
}

TEST(LoopbackGameServer, RefusesARequestWithoutAScript) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  auto client = greetedClient(servers->ports().game);
  // The "File" here is a bare word, and the second request has no "File" at all. Both are
  // well-formed frames, so they are answered with "fail" and the connection stays open, which lets
  // one client send both.
  ASSERT_TRUE(client->sendDoc(Doc{{"File", "login"}, {"Func", "f1"}}));
  EXPECT_EQ(client->readDoc()->dump(), R"({"Func":"f1","Result":"fail"})");
  ASSERT_TRUE(client->sendDoc(Doc{{"IDX", 1}, {"Func", "f2"}}));
  EXPECT_EQ(client->readDoc()->dump(), R"({"Func":"f2","Result":"fail"})");
  // Refused requests are counted here, apart from the "framesRefused" count that malformed frames
  // raise.
  EXPECT_EQ(servers->report()["refusedCount"], 2);
}

TEST(LoopbackGameServer, AcceptsAtMostMaxConnectionsAndRefusesATakenPort) {
  LoopbackOptions options;
  options.maxConnections = 1;
  auto servers = startServers(std::move(options));
  ASSERT_TRUE(servers);
  auto first = greetedClient(servers->ports().game);
  // Built directly and not through greetedClient, because this connection is to be closed without
  // a greeting.
  RawFrameClient second(servers->ports().game);
  EXPECT_TRUE(second.waitClosed());
  EXPECT_FALSE(second.readDoc()) << "the connection over the limit was greeted";
  // The refused connection does not enter the count, so the first one is still the only one.
  EXPECT_EQ(servers->game().connectionCount(), 1u);
  // A closed connection makes room: the limit counts open connections, not the run's.
  first->close();
  // The server learns of the close only when it reads it. Connecting before that could still meet
  // the limit of 1 and be refused.
  ASSERT_TRUE(servers->game().waitForClosed(0));
  auto third = greetedClient(servers->ports().game);
  ASSERT_TRUE(third->sendDoc(request("PingLog", Doc::object(), "third")));
  EXPECT_EQ(funcOf(third->readDoc()), "third");

  // A given port that another socket holds is an error, not a shared port.
  for (const bool udp : {true, false}) {
    // Each round takes only one of the two ports that the running servers still hold, so the error
    // must name the socket that failed and not the other.
    LoopbackOptions taken;
    (udp ? taken.udpPort : taken.gamePort) = udp ? servers->ports().udp : servers->ports().game;
    std::string error;
    EXPECT_FALSE(LoopbackServers::create(std::move(taken), error));
    EXPECT_NE(error.find(udp ? "cannot bind the UDP relay" : "cannot bind the game server"), std::string::npos) << error;
  }
}

// Bytes that deflate does not shrink.
engine::Bytes noise(std::size_t n, std::uint32_t seed) {
  engine::Bytes out(n);
  for (std::uint8_t& b : out) {
    // Unsigned arithmetic wraps at 32 bits, so the sequence is well defined and the same seed
    // gives the same bytes in every run. The top byte is taken because the low bits of such a
    // sequence repeat quickly; the lowest merely alternates.
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(seed >> 24);
  }
  return out;
}

TEST(LoopbackGameServer, AClientThatNeverReadsHoldsUpNoOtherAndIsClosedOnceTooMuchWaits) {
  LoopbackOptions options;
  // 4 MiB, which sixteen of the 256 KiB pushes below fill once the socket buffers take no more.
  options.maxQueuedBytes = std::size_t{4} << 20;
  auto servers = startServers(std::move(options));
  ASSERT_TRUE(servers);
  auto stuck = greetedClient(servers->ports().game);  // reads nothing more
  auto other = greetedClient(servers->ports().game);
  // The payload must not compress: a block of zeros would deflate to almost nothing, and 400
  // pushes might never fill the queue.
  const Doc push{{"Msg", "Noise"}, {"Bytes", Doc::binary(noise(256 * 1024, 7))}};

  // Far more than the socket buffers and the queue hold; the other client is answered between.
  int pushes = 0;
  // push returns false once the connection is gone, and "pushes" then holds the number accepted.
  // The bound of 400, about 100 MiB, ends the loop if the server never closes the connection.
  for (; pushes < 400 && servers->game().push(0, push); ++pushes) {
    // Every 25th round, starting with round 0, the other client makes a full round trip. A server
    // blocked on writing to the stuck client would fail there and not only at the end.
    if (pushes % 25 != 0) continue;
    const std::string func = "p" + std::to_string(pushes);
    ASSERT_TRUE(other->sendDoc(request("PingLog", Doc::object(), func)));
    ASSERT_EQ(funcOf(other->readDoc()), func) << "after " << pushes << " pushes to the client that never reads";
  }
  EXPECT_LT(pushes, 400) << "the connection that reads nothing was never closed";
  ASSERT_TRUE(servers->game().waitForClosed(0));
  EXPECT_TRUE(servers->log().contains("game connection 0: its client left "));
  ASSERT_TRUE(other->sendDoc(request("PingLog", Doc::object(), "last")));
  EXPECT_EQ(funcOf(other->readDoc()), "last");
}

TEST(LoopbackGameServer, ClosedConnectionsKeepNoBytesAndAnUnfinishedFrameIsClosedAfterItsWait) {
  engine::Bytes part;
  // Announces the largest length allowed but brings only 2 MiB of body, so the frame is neither
  // refused nor ever complete. The buffer is 4 + 2097152 = 2097156 bytes.
  writeLe32(part, kFrameCap);
  const engine::Bytes body = noise(std::size_t{2} << 20, 3);
  part.insert(part.end(), body.begin(), body.end());
  {
    // The inner block ends this first pair of client and server before the second one starts with
    // other options.
    auto servers = startServers();
    ASSERT_TRUE(servers);
    std::vector<std::unique_ptr<RawFrameClient>> clients;
    for (std::size_t i = 0; i < 8; ++i) {
      clients.push_back(greetedClient(servers->ports().game));
      ASSERT_TRUE(clients.back()->send(part));
      // Connection numbers follow the order of arrival, and greetedClient returns only after the
      // greeting, so client i is connection i.
      ASSERT_TRUE(servers->game().waitForBytes(i, part.size()));
    }
    // All eight unfinished frames are held in full at this point, which gives the zero below its
    // meaning.
    EXPECT_EQ(servers->report()["bufferedBytes"], 8 * part.size());
    clients.clear();
    // The report may be read only after the server has seen every close; earlier it could still
    // count a connection that is about to go.
    for (std::size_t i = 0; i < 8; ++i) ASSERT_TRUE(servers->game().waitForClosed(i));
    EXPECT_EQ(servers->report()["bufferedBytes"], 0) << "closed connections hold their unfinished frames";
  }

  LoopbackOptions options;
  // Short enough for a test to wait out. The limit runs from the last bytes received for an
  // unfinished frame.
  options.halfFrameIdle = std::chrono::milliseconds(200);
  auto servers = startServers(std::move(options));
  ASSERT_TRUE(servers);
  auto idle = greetedClient(servers->ports().game);  // sends nothing: no frame waits
  auto half = greetedClient(servers->ports().game);
  ASSERT_TRUE(half->send(part));
  EXPECT_TRUE(half->waitClosed());
  EXPECT_TRUE(servers->log().contains("game connection 1: an unfinished frame of " + std::to_string(part.size()) +
                                      " bytes had no more for 200 ms; closing it"));
  EXPECT_EQ(servers->report()["bufferedBytes"], 0);
  // This connection has been silent for longer than the other, yet it is still served: the wait
  // applies only where part of a frame is held.
  ASSERT_TRUE(idle->sendDoc(request("PingLog", Doc::object(), "still")));
  EXPECT_EQ(funcOf(idle->readDoc()), "still");
}

TEST(LoopbackScenario, StallsAndDelaysPerScript) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  ScriptRule stall;
  stall.stall = true;
  // Rules are set before any request is sent, so the first request for each script already meets
  // its rule.
  servers->game().setScriptRule("Stalled", stall);
  ScriptRule slow;
  slow.delayMs = 300;
  servers->game().setScriptRule("Slow", slow);
  auto client = greetedClient(servers->ports().game);
  // All three go out before any reply is read. A server that slept or blocked on the first two
  // would hold back "fast" as well.
  ASSERT_TRUE(client->sendDoc(request("Stalled", Doc::object(), "s")));
  ASSERT_TRUE(client->sendDoc(request("Slow", Doc::object(), "slow")));
  ASSERT_TRUE(client->sendDoc(request("Fast", Doc::object(), "fast")));
  // The delayed reply comes after the one sent later; the stalled one never comes.
  EXPECT_EQ(funcOf(client->readDoc()), "fast");
  EXPECT_EQ(funcOf(client->readDoc()), "slow");
  ASSERT_TRUE(client->sendDoc(request("Fast", Doc::object(), "fast2")));
  // Had the stalled request been answered late, its "s" would have been read here in place of
  // "fast2".
  EXPECT_EQ(funcOf(client->readDoc()), "fast2");
}

TEST(LoopbackScenario, DropAfterTwoClosesAfterTheSecondFrame) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  // The count is of frames received from the client: the first is answered as usual, and the
  // second triggers the drop before its own reply goes out.
  servers->game().addDrop(DropRule{2, std::nullopt});
  auto client = greetedClient(servers->ports().game);
  ASSERT_TRUE(client->sendDoc(request("PingLog", Doc::object(), "one")));
  EXPECT_EQ(funcOf(client->readDoc()), "one");
  ASSERT_TRUE(client->sendDoc(request("PingLog", Doc::object(), "two")));
  EXPECT_TRUE(client->waitClosed());
  EXPECT_FALSE(client->readDoc()) << "the second frame got an answer";
  EXPECT_TRUE(servers->log().contains("game connection 0: dropped after 2 frames by the scenario"));
}

TEST(LoopbackScenario, TheLinkStallsThenDropsTheConnectionsThatHaveAUser) {
  // The stall covers 300 to 700 ms and the drop comes at 1500 ms, which leaves some 800 ms for the
  // held reply to arrive before the connection goes.
  const Doc file = Doc::parse(R"({"link": [{"atMs": 300, "stallMs": 400}, {"atMs": 1500, "drop": true}]})");
  std::string error;
  std::optional<Scenario> scenario = Scenario::parse(file, error);
  ASSERT_TRUE(scenario) << error;
  LoopbackOptions options;
  options.scenario = std::move(*scenario);
  auto servers = startServers(std::move(options));
  ASSERT_TRUE(servers);
  auto player = greetedClient(servers->ports().game);
  auto stranger = greetedClient(servers->ports().game);  // no user: the link leaves it alone
  ASSERT_EQ(loggedIn(*player, "Guest_1", "pass_1")["Result"], "ok");

  // A request sent while the link is stalled is answered once the stall is over.
  ASSERT_TRUE(servers->log().waitFor("game connection 0: stalled for 400 ms"));
  // Sent only after the log shows that the stall has begun; a request sent earlier could be
  // answered at once and would prove nothing about holding.
  ASSERT_TRUE(player->sendDoc(request("PingLog", Doc::object(), "held")));
  EXPECT_EQ(funcOf(player->readDoc()), "held");
  EXPECT_TRUE(player->waitClosed());
  EXPECT_TRUE(servers->log().contains("game connection 0: dropped by the scenario's link; closing it"));
  ASSERT_TRUE(stranger->sendDoc(request("PingLog", Doc::object(), "still")));
  EXPECT_EQ(funcOf(stranger->readDoc()), "still");
  const Doc session = servers->report()["session"];
  // One stall and one drop although two clients were connected: the one without a user adds to
  // neither.
  EXPECT_EQ(session["linkStalls"], 1);
  EXPECT_EQ(session["linkDrops"], 1);
}

TEST(LoopbackScenario, FileSchedulesPushesAfterLoginAndWorldEntry) {
  // The key "WorldManager:13" is the script name with the request's "CT" value, so the rule
  // answers requests with "CT" 13 and leaves other "WorldManager" requests to the usual reply.
  const Doc file = Doc::parse(R"({
    "replyDelayMs": 10,
    "scripts": {"WorldManager:13": {"reply": {"roomnumber": 5}}},
    "pushes": [
      {"after": "login", "delayMs": 0, "doc": {"Msg": "GoHome", "Why": "test"}},
      {"after": "worldEntry", "malformed": "badZlib"}
    ]
  })");
  std::string error;
  std::optional<Scenario> scenario = Scenario::parse(file, error);
  ASSERT_TRUE(scenario) << error;
  LoopbackOptions options;
  options.scenario = std::move(*scenario);
  auto servers = startServers(std::move(options));
  ASSERT_TRUE(servers);
  auto client = greetedClient(servers->ports().game);

  EXPECT_EQ(loggedIn(*client, "Guest_1", "pass_1")["Result"], "ok");
  // The push has no delay, yet it follows the login reply, which was read first.
  const std::optional<Doc> push = client->readDoc();
  ASSERT_TRUE(push);
  EXPECT_EQ(push->dump(), R"({"Msg":"GoHome","Why":"test"})");

  const int id = *servers->game().accountId("Guest_1");
  ASSERT_TRUE(client->sendDoc(request("WorldManager", Doc{{"IDX", id}, {"Grade", 0}, {"Step", 1}, {"CT", 13}}, "Room2")));
  // The fields of the rule's "reply" are added behind the usual "Func" and "Result".
  EXPECT_EQ(client->readDoc()->dump(), R"({"Func":"Room2","Result":"ok","roomnumber":5})");
  // "CT" 1 is the world entry here: its reply comes first, then the malformed push that waits for
  // it.
  ASSERT_TRUE(client->sendDoc(request("WorldManager", Doc{{"IDX", id}, {"CT", 1}, {"roomnumber", 5}}, "World3")));
  EXPECT_EQ(funcOf(client->readDoc()), "World3");
  const engine::Bytes expected = malformedFrame(Malformed::BadZlib);
  // Compared as raw bytes, since a frame with broken zlib data cannot be read as a document.
  EXPECT_EQ(client->readBytes(expected.size()), expected);

  const Doc report = servers->report();
  // The malformed frame is counted on its own, so two pushes in the file give one in each counter.
  EXPECT_EQ(report["pushesSent"], 1);
  EXPECT_EQ(report["malformedSent"], 1);
  EXPECT_EQ(report["requests"]["WorldManager:1"], 1);
  EXPECT_EQ(report["requests"]["WorldManager:13"], 1);
}

TEST(LoopbackGameServer, TheWalletAppliesBothAmountsOrNoneAndRefusesMalformedSpends) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  auto client = greetedClient(servers->ports().game);
  ASSERT_EQ(loggedIn(*client, "Guest_1", "pass_1")["Result"], "ok");
  const int id = *servers->game().accountId("Guest_1");
  // EXPECT and not ASSERT, since ASSERT returns without a value and this lambda returns a
  // document. A missing reply becomes a null document, which fails the comparisons.
  auto coin = [&](Doc fields, const std::string& func) {
    fields["IDX"] = id;
    EXPECT_TRUE(client->sendDoc(request("UseCoin", std::move(fields), func)));
    return client->readDoc().value_or(Doc());
  };
  Doc r = coin(Doc{{"num1", 1}, {"Coin1", -1000}, {"num2", 2}, {"Coin2", 5}}, "c1");
  EXPECT_EQ(r["Result"], "ok");
  // The amounts are indexed from zero: index 1 goes from 1000 to 0 and index 2 from 50 to 55.
  EXPECT_EQ(r["Coins"], Doc::array({10, 0, 55, 0}));
  // Index 2 could take the 100, but index 1 holds 0 and would fall to -1, so neither is applied.
  // The next two fail on index 7, outside the four amounts, and on an amount given as text.
  EXPECT_EQ(coin(Doc{{"num1", 2}, {"Coin1", 100}, {"num2", 1}, {"Coin2", -1}}, "c2")["Result"], "fail");
  EXPECT_EQ(coin(Doc{{"num1", 7}, {"Coin1", 1}, {"num2", 0}, {"Coin2", 0}}, "c3")["Result"], "fail");
  EXPECT_EQ(coin(Doc{{"num1", 1}, {"Coin1", "5"}, {"num2", 0}, {"Coin2", 0}}, "c4")["Result"], "fail");
  EXPECT_EQ(servers->game().coinsOf(id).value(), (std::array<long long, 4>{10, 0, 55, 0}));

  // Neither upload has a "Func", so neither is answered. The ranking request after them is, and
  // its reply shows that both have been handled before the uploads are checked.
  ASSERT_TRUE(client->sendDoc(request("UpdateInvenAll", Doc{{"IDX", id}, {"inven", Doc::array({Doc{{"Slot", 0}}})}})));
  ASSERT_TRUE(client->sendDoc(request("UpdateInven", Doc{{"IDX", id}, {"inven", "slots"}})));
  ASSERT_TRUE(client->sendDoc(request("Rankinglist", Doc::object(), "r")));
  r = client->readDoc().value_or(Doc());
  EXPECT_EQ(r["List"], Doc::array({Doc{{"_id", id}, {"Score", 0}, {"Name", "Guest_1"}}}));
  // Only the upload with an array is kept; the one whose "inven" is a text leaves no entry.
  EXPECT_EQ(servers->game().inventoryUploadsOf(id),
            Doc::array({Doc{{"File", "UpdateInvenAll"}, {"inven", Doc::array({Doc{{"Slot", 0}}})}}}));
}

TEST(LoopbackScenario, PushesFromCodeNeedAMsg) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  auto client = greetedClient(servers->ports().game);
  EXPECT_FALSE(servers->game().push(0, Doc{{"Func", "GoHome"}}));
  EXPECT_FALSE(servers->game().push(7, Doc{{"Msg", "GoHome"}})) << "no such connection";
  // A time push reaches connections that have a user.
  loggedIn(*client, "Guest_2", "pass_2");
  // No trigger is named, so the push does not wait for a login or a world entry; the login above
  // must already have given the connection its user.
  PushRule timed;
  timed.doc = Doc{{"Msg", "Restart"}};
  servers->game().addPush(timed);
  EXPECT_EQ(client->readDoc()->dump(), R"({"Msg":"Restart"})");
  // Hand-made bytes go out as they stand.
  const engine::Bytes raw = frameAround(deflate(engine::Bytes{5, 0, 0, 0, 0}));
  // The bytes are the smallest BSON document, a length of 5 and the closing zero. It has no "Msg",
  // which push would refuse, but pushRaw does not look inside.
  ASSERT_TRUE(servers->game().pushRaw(0, raw));
  EXPECT_EQ(client->readDoc()->dump(), "{}");
}

TEST(LoopbackScenario, ParseRefusesWhatItCannotRun) {
  // Each text is valid JSON, so Doc::parse accepts it and the refusal comes from Scenario::parse.
  // Values just break their rule: 20000 and 9000 exceed 5000, and a link entry with both actions
  // fails with the same message as one with none.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {R"({"pushes": [{"after": "login", "doc": {"Name": "x"}}]})", "a text \"Msg\""},
      {R"({"pushes": [{"after": "lunch", "doc": {"Msg": "x"}}]})", "\"after\" must be"},
      {R"({"pushes": [{"malformed": "tiny"}]})", "\"malformed\" must be"},
      {R"({"scripts": {"PingLog": {"delayMs": 20000}}})", "\"delayMs\" must be an integer from 0 to 5000"},
      {R"({"replyDelayMs": -1})", "\"replyDelayMs\" must be"},
      {R"({"drops": [{"connection": 1}]})", "\"afterFrames\""},
      {R"({"peers": [{"name": "p", "id": 5, "path": []}]})", "non-empty \"path\""},
      {R"({"login": {"notice": 3}})", "\"notice\" must be an object"},
      {R"({"link": [{"atMs": 5, "stallMs": 10, "drop": true}]})", "either a \"stallMs\" or a \"drop\""},
      {R"({"link": [{"atMs": 5}]})", "either a \"stallMs\" or a \"drop\""},
      {R"({"link": [{"atMs": 5, "stallMs": 9000}]})", "\"stallMs\" must be an integer from 1 to 5000"},
      {R"([1, 2])", "must be a JSON object"},
  };
  for (const auto& [text, message] : cases) {
    // A new string for each case, so a message left from an earlier one cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(Scenario::parse(Doc::parse(text), error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << text << " gave: " << error;
  }
}

}  // namespace
}  // namespace testsupport::loopback
