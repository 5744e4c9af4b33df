// The loopback UDP relay and the simulated peers, with raw UDP sockets in the test.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/loopback/loopback_fixture.hpp"
#include "tests/support/loopback_udp_relay.hpp"

namespace testsupport::loopback {
namespace {

// A raw UDP socket of the test: sends to the relay and records what reaches it.
struct Socket {
  Socket(int room, int id) : room(room), id(id) {}
  LoopbackUdpRelay udp;
  int room;
  int id;
  bool send(std::uint16_t relay, double x = 10) { return udp.sendTo(relay, encodePosition(room, id, {x, 20, 30, 0})); }
  std::vector<int> senders() const {
    std::vector<int> ids;
    for (const auto& d : udp.datagrams()) ids.push_back(decodePosition(d.bytes)->id);
    return ids;
  }
};

TEST(LoopbackRelay, PassesDatagramsWithinTheirRoomAndNeverBackToTheSender) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  PositionRelay& relay = servers->relay();
  const std::uint16_t port = servers->ports().udp;
  Socket a{5, 11}, b{5, 12}, c{6, 13};

  // An endpoint that has sent nothing receives nothing: a's first datagram reaches nobody.
  ASSERT_TRUE(a.send(port));
  ASSERT_TRUE(relay.waitForHandled(1));
  ASSERT_TRUE(b.send(port));
  ASSERT_TRUE(relay.waitForHandled(2));
  ASSERT_TRUE(c.send(port));
  ASSERT_TRUE(relay.waitForHandled(3));
  ASSERT_TRUE(a.send(port, 11));
  ASSERT_TRUE(relay.waitForHandled(4));

  ASSERT_TRUE(a.udp.waitForDatagrams(1));
  ASSERT_TRUE(b.udp.waitForDatagrams(1));
  EXPECT_EQ(a.senders(), std::vector<int>{12});
  EXPECT_EQ(b.senders(), std::vector<int>{11});
  EXPECT_EQ(decodePosition(b.udp.datagrams()[0].bytes)->at.x, 11);
  const PositionRelay::Counts counts = relay.counts();
  EXPECT_EQ(counts.relayed, 4u);
  EXPECT_EQ(counts.deliveries, 2u) << "room 6 or a sender got a datagram";
  EXPECT_TRUE(c.udp.datagrams().empty());
}

TEST(LoopbackRelay, DropsOtherLengthsAndASecondEndpointForAPinnedId) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  PositionRelay& relay = servers->relay();
  const std::uint16_t port = servers->ports().udp;
  Socket a{5, 11}, b{5, 12}, impostor{5, 11};
  ASSERT_TRUE(b.send(port));
  ASSERT_TRUE(a.send(port));
  ASSERT_TRUE(relay.waitForHandled(2));

  engine::Bytes ten = encodePosition(5, 11, {});
  ten.pop_back();
  engine::Bytes twelve = encodePosition(5, 11, {});
  twelve.push_back(0);
  ASSERT_TRUE(a.udp.sendTo(port, ten));
  ASSERT_TRUE(a.udp.sendTo(port, twelve));
  ASSERT_TRUE(impostor.send(port));
  ASSERT_TRUE(relay.waitForHandled(5));
  PositionRelay::Counts counts = relay.counts();
  EXPECT_EQ(counts.droppedLength, 2u);
  EXPECT_EQ(counts.droppedPinned, 1u);
  EXPECT_EQ(counts.deliveries, 1u) << "only a's datagram to b";
  EXPECT_TRUE(servers->log().contains("relay: dropped id 11 in room 5 from port " + std::to_string(impostor.udp.port())));

  // Once the user leaves, its id is free for the next endpoint.
  relay.forgetUser(11);
  ASSERT_TRUE(impostor.send(port));
  ASSERT_TRUE(relay.waitForHandled(6));
  ASSERT_TRUE(b.udp.waitForDatagrams(2));
  counts = relay.counts();
  EXPECT_EQ(counts.droppedPinned, 1u);
  EXPECT_EQ(b.udp.datagrams()[1].fromPort, port);
  EXPECT_EQ(servers->report()["relay"]["dropped"], 3);
}

TEST(LoopbackRelay, LeavingTheWorldOrClosingTheConnectionFreesTheUsersId) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  PositionRelay& relay = servers->relay();
  const std::uint16_t port = servers->ports().udp;
  auto client = greetedClient(servers->ports().game);
  const int id = loggedIn(*client, "Guest_51", "pass_51")["UserData"]["_id"];

  Socket first{5, id}, second{5, id};
  ASSERT_TRUE(first.send(port));
  ASSERT_TRUE(second.send(port));
  ASSERT_TRUE(relay.waitForHandled(2));
  EXPECT_EQ(relay.counts().droppedPinned, 1u);

  ASSERT_TRUE(client->sendDoc(request("WorldManager", Doc{{"IDX", id}, {"CT", 2}})));
  ASSERT_TRUE(servers->log().waitFor("relay: forgot the endpoint of user " + std::to_string(id)));
  ASSERT_TRUE(second.send(port));
  ASSERT_TRUE(relay.waitForHandled(3));
  EXPECT_EQ(relay.counts().droppedPinned, 1u) << "the second endpoint is the user's now";

  client->close();
  ASSERT_TRUE(servers->game().waitForClosed(0));
  ASSERT_TRUE(first.send(port));
  ASSERT_TRUE(relay.waitForHandled(4));
  EXPECT_EQ(relay.counts().droppedPinned, 1u) << "the closed connection's user kept its endpoint";
}

TEST(LoopbackRelay, PositionBytesFollowTheDatagramLayout) {
  struct Case {
    Position at;
    std::vector<std::uint8_t> bytes5to10;
  };
  const std::vector<Case> cases = {
      {{12.5, 0, 0, 0}, {12, 127, 0, 0, 0, 0}},
      {{0, 101, 0, 0}, {0, 0, 0, 0, 1, 0}},  // 101 x 2.55 = 257 wraps to 1
      {{0, 0, 255.996, -90}, {0, 0, 255, 253, 0, 191}},
  };
  for (const Case& c : cases) {
    const engine::Bytes d = encodePosition(261, 0x01020304, c.at);
    ASSERT_EQ(d.size(), 11u);
    EXPECT_EQ(d[0], 5) << "the room's low 8 bits";
    EXPECT_EQ(readLe32(d.data() + 1), 0x01020304u);
    EXPECT_EQ(std::vector<std::uint8_t>(d.begin() + 5, d.end()), c.bytes5to10);
  }
  EXPECT_NEAR(decodePosition(encodePosition(0, 1, {12.5, 0, 0, 0}))->at.x, 12.498, 0.001);
  EXPECT_NEAR(decodePosition(encodePosition(0, 1, {0, 0, 0, -90}))->at.yaw, 269.65, 0.01);
}

TEST(LoopbackPeer, SimulatedPeerSendsItsPathAndRecordsWhatReachesIt) {
  const Doc file = Doc::parse(R"({"peers": [{"name": "Pilot", "id": 9001, "room": 5, "intervalMs": 20,
      "path": [{"x": 10.5, "y": 40, "z": 20, "yaw": 90}, {"x": 11, "y": 40, "z": 21, "yaw": 180}]}]})");
  std::string error;
  std::optional<Scenario> scenario = Scenario::parse(file, error);
  ASSERT_TRUE(scenario) << error;
  LoopbackOptions options;
  options.scenario = std::move(*scenario);
  auto servers = startServers(std::move(options));
  ASSERT_TRUE(servers);
  ASSERT_EQ(servers->peers().size(), 1u);
  SimulatedPeer& pilot = *servers->peers()[0];

  Socket me{5, 77};
  ASSERT_TRUE(me.send(servers->ports().udp));
  ASSERT_TRUE(me.udp.waitForDatagrams(2));
  std::vector<Position> seen;
  for (const auto& d : me.udp.datagrams()) seen.push_back(decodePosition(d.bytes)->at);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(me.senders()[0], 9001);
  // Consecutive datagrams walk the path: one of each of its two points.
  EXPECT_NE(seen[0].x, seen[1].x);
  for (const Position& p : seen) {
    EXPECT_TRUE((std::abs(p.x - 10.498) < 0.01 && p.z == 20) || (p.x == 11 && p.z == 21)) << p.x << ", " << p.z;
  }

  ASSERT_TRUE(me.send(servers->ports().udp));
  ASSERT_TRUE(pilot.waitForReceived(1));
  EXPECT_EQ(pilot.received()[0].id, 77);
  const Doc report = servers->report()["peers"][0];
  EXPECT_EQ(report["name"], "Pilot");
  EXPECT_GE(report["sent"].get<int>(), 2);
  EXPECT_GE(report["receivedById"]["77"].get<int>(), 1);
}

}  // namespace
}  // namespace testsupport::loopback
