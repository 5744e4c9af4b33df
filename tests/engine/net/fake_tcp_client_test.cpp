/*
 * Plays the network's side of a fake TCP client: connect() stores the callbacks, and the deliver
 * calls run them at once on the test's thread. Log turns the callbacks into tagged lines, so their
 * order and the connection they belong to can be compared as one list. A new connect() raises the
 * generation and takes over from the one before.
 */
#include "engine/net/fake_tcp_client.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Bytes;
using engine::net::FakeTcpClient;

// The callbacks hold a pointer to this object, so it has to stay in place while deliveries are
// made.
struct Log {
  std::vector<std::string> lines;
  FakeTcpClient::OnConnect onConnect(const std::string& tag) {
    // Copies the tag, because the parameter refers to a temporary that is gone by the time the
    // callback runs.
    return [this, tag](bool ok, std::string error) {
      lines.push_back(tag + " connect " + (ok ? "ok" : "fail:" + error));
    };
  }
  FakeTcpClient::OnReceive onReceive(const std::string& tag) {
    return [this, tag](const std::uint8_t* data, std::size_t n) {
      lines.push_back(tag + " recv " + std::string(data, data + n));
    };
  }
  FakeTcpClient::OnClosed onClosed(const std::string& tag) {
    return [this, tag](std::string reason) { lines.push_back(tag + " closed " + reason); };
  }
};

TEST(FakeTcpClient, DeliversWhatTheTestScriptsAndRecordsSends) {
  FakeTcpClient client;
  Log log;
  const std::uint64_t gen = client.connect("game.example", 4000, log.onConnect("a"), log.onReceive("a"),
                                           log.onClosed("a"));
  EXPECT_EQ(gen, 1u);
  ASSERT_EQ(client.connectCalls().size(), 1u);
  EXPECT_EQ(client.connectCalls()[0].host, "game.example");
  EXPECT_EQ(client.connectCalls()[0].port, 4000);

  std::vector<bool> sendResults;
  // Before the connection is up, a send reports false and its bytes are not recorded, which is why
  // sentBytes() below is "hi!".
  client.send(engine::toBytes("early"), [&](bool ok) { sendResults.push_back(ok); });  // not connected yet
  EXPECT_TRUE(client.deliverConnect(true));
  EXPECT_TRUE(client.connected());
  client.send(engine::toBytes("hi"), [&](bool ok) { sendResults.push_back(ok); });
  // The callback may be left out: three sends, two results, and the bytes are still recorded.
  client.send(engine::toBytes("!"));
  EXPECT_EQ(sendResults, (std::vector<bool>{false, true}));
  EXPECT_EQ(client.sentBytes(), engine::toBytes("hi!"));

  // Five bytes in chunks of 2 arrive as "ab", "cd" and "e".
  EXPECT_TRUE(client.deliverReceive(engine::toBytes("abcde"), 2));
  EXPECT_TRUE(client.deliverClose("reset"));
  EXPECT_FALSE(client.connected());
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a connect ok", "a recv ab", "a recv cd", "a recv e",
                                                 "a closed reset"}));
}

TEST(FakeTcpClient, OlderGenerationsAndClosedClientsHearNothing) {
  FakeTcpClient client;
  Log log;
  client.connect("h", 1, log.onConnect("a"), log.onReceive("a"), log.onClosed("a"));
  client.deliverConnect(true);
  // Connects again without a close. The first connection gets no closed line, and the client is
  // back to not connected.
  client.connect("h", 1, log.onConnect("b"), log.onReceive("b"), log.onClosed("b"));
  EXPECT_EQ(client.generation(), 2u);
  EXPECT_FALSE(client.connected());
  // True says that a callback was there to hear the answer, not that the connect worked.
  EXPECT_TRUE(client.deliverConnect(false, "refused"));
  EXPECT_FALSE(client.deliverReceive(engine::toBytes("x")));  // not connected

  client.close();
  EXPECT_FALSE(client.deliverConnect(true));
  EXPECT_FALSE(client.deliverClose());
  std::vector<bool> sendResults;
  // After close() a send is dropped without a word: its callback does not even get the false that
  // an early send gets.
  client.send(engine::toBytes("dropped"), [&](bool ok) { sendResults.push_back(ok); });
  EXPECT_TRUE(sendResults.empty());
  EXPECT_TRUE(client.sent().empty());
  // Counts the explicit close(); the second connect() did not add one.
  EXPECT_EQ(client.closeCalls(), 1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a connect ok", "b connect fail:refused"}));
}

TEST(FakeTcpClient, ACallbackThatClosesStopsTheRestOfADelivery) {
  FakeTcpClient client;
  int chunks = 0;
  // Closes from inside its own delivery. Six bytes in chunks of 1 would make six calls, so the
  // client has to look again after a callback before it passes on the next chunk.
  client.connect("h", 1, {}, [&](const std::uint8_t*, std::size_t) {
    ++chunks;
    client.close();
  }, {});
  client.deliverConnect(true);
  client.deliverReceive(engine::toBytes("abcdef"), 1);
  EXPECT_EQ(chunks, 1);
}

}  // namespace
