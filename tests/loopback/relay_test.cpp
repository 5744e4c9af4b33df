// The loopback UDP relay and the simulated peers, with raw UDP sockets in the test.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/loopback/loopback_fixture.hpp"
#include "tests/support/loopback_udp_relay.hpp"

namespace testsupport::loopback {
namespace {

// A raw UDP socket of the test: sends to the relay and records what reaches it.
struct Socket {
  // Port 0 lets the system choose a free port, so every Socket is an endpoint of its own even when
  // two share a room and an id.
  Socket(int room, int id, std::uint32_t address = kLoopbackAddress)
      : udp(LoopbackUdpRelay::Options{.maxDatagrams = 10000, .port = 0, .onDatagram = {}, .address = address}),
        room(room),
        id(id) {}
  LoopbackUdpRelay udp;
  int room;
  int id;
  // Only x can differ between two datagrams of one socket, so a test tells them apart by it.
  bool send(std::uint16_t relay, double x = 10) { return udp.sendTo(relay, encodePosition(room, id, {x, 20, 30, 0})); }
  // The ids are in order of arrival. Each datagram is decoded without a check, so only well-formed
  // ones may have reached the socket.
  std::vector<int> senders() const {
    std::vector<int> ids;
    for (const auto& d : udp.datagrams()) ids.push_back(decodePosition(d.bytes)->id);
    return ids;
  }
};

// Game connections logged in as guests, kept open: the relay passes the ids of live logins only.
struct Logins {
  // Kept in the order of add(), so a test can reach a login's connection by index. Destroying this
  // object closes them and ends the logins.
  std::vector<std::unique_ptr<RawFrameClient>> clients;
  int add(LoopbackServers& servers, const std::string& name) {
    clients.push_back(greetedClient(servers.ports().game));
    return loggedIn(*clients.back(), name, "pass_" + name)["UserData"]["_id"].get<int>();
  }
};

TEST(LoopbackRelay, PassesDatagramsWithinTheirRoomAndNeverBackToTheSender) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  PositionRelay& relay = servers->relay();
  const std::uint16_t port = servers->ports().udp;
  Logins logins;
  const int idA = logins.add(*servers, "Guest_a"), idB = logins.add(*servers, "Guest_b");
  // The third socket is in room 6, the other two in room 5.
  Socket a{5, idA}, b{5, idB}, c{6, logins.add(*servers, "Guest_c")};

  // An endpoint that has sent nothing receives nothing: a's first datagram reaches nobody.
  ASSERT_TRUE(a.send(port));
  // waitForHandled() takes the running total, not the number of new datagrams. Waiting after each
  // send fixes the order, which UDP does not give for datagrams from different sockets.
  ASSERT_TRUE(relay.waitForHandled(1));
  ASSERT_TRUE(b.send(port));
  ASSERT_TRUE(relay.waitForHandled(2));
  ASSERT_TRUE(c.send(port));
  ASSERT_TRUE(relay.waitForHandled(3));
  ASSERT_TRUE(a.send(port, 11));
  ASSERT_TRUE(relay.waitForHandled(4));

  ASSERT_TRUE(a.udp.waitForDatagrams(1));
  ASSERT_TRUE(b.udp.waitForDatagrams(1));
  EXPECT_EQ(a.senders(), std::vector<int>{idB});
  EXPECT_EQ(b.senders(), std::vector<int>{idA});
  // The first datagram carried x = 10, so 11 shows that b received the second.
  EXPECT_EQ(decodePosition(b.udp.datagrams()[0].bytes)->at.x, 11);
  const PositionRelay::Counts counts = relay.counts();
  // All four count as relayed, even those that had nobody to go to. The two deliveries are b's
  // datagram to a and a's second one to b.
  EXPECT_EQ(counts.relayed, 4u);
  EXPECT_EQ(counts.deliveries, 2u) << "room 6 or a sender got a datagram";
  EXPECT_TRUE(c.udp.datagrams().empty());
}

TEST(LoopbackRelay, DropsOtherLengthsAndASecondEndpointForAPinnedId) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  PositionRelay& relay = servers->relay();
  const std::uint16_t port = servers->ports().udp;
  Logins logins;
  const int idA = logins.add(*servers, "Guest_a");
  // The impostor has the same room and id as a and differs only in its port.
  Socket a{5, idA}, b{5, logins.add(*servers, "Guest_b")}, impostor{5, idA};
  // b sends first so that the relay knows its endpoint when a's datagram comes; this makes the
  // single delivery counted below.
  ASSERT_TRUE(b.send(port));
  ASSERT_TRUE(a.send(port));
  ASSERT_TRUE(relay.waitForHandled(2));

  // A position datagram is 11 bytes long, so these are one byte too short and one too long.
  engine::Bytes ten = encodePosition(5, idA, {});
  ten.pop_back();
  engine::Bytes twelve = encodePosition(5, idA, {});
  twelve.push_back(0);
  ASSERT_TRUE(a.udp.sendTo(port, ten));
  ASSERT_TRUE(a.udp.sendTo(port, twelve));
  ASSERT_TRUE(impostor.send(port));
  ASSERT_TRUE(relay.waitForHandled(5));
  PositionRelay::Counts counts = relay.counts();
  EXPECT_EQ(counts.droppedLength, 2u);
  EXPECT_EQ(counts.droppedPinned, 1u);
  EXPECT_EQ(counts.deliveries, 1u) << "only a's datagram to b";
  // The log line names both ports, the one that was refused and the one that holds the id.
  EXPECT_TRUE(servers->log().contains("relay: dropped id " + std::to_string(idA) + " from 127.0.0.1 port " +
                                      std::to_string(impostor.udp.port()) + ": user " + std::to_string(idA) +
                                      " sends from port " + std::to_string(a.udp.port())));

  // Once the user leaves the world, its id is free for the next endpoint of its host.
  relay.forgetUser(idA);
  ASSERT_TRUE(impostor.send(port));
  ASSERT_TRUE(relay.waitForHandled(6));
  ASSERT_TRUE(b.udp.waitForDatagrams(2));
  counts = relay.counts();
  EXPECT_EQ(counts.droppedPinned, 1u);
  // The relay sends from its own port, so a receiver sees that port and not the sender's.
  EXPECT_EQ(b.udp.datagrams()[1].fromPort, port);
  // Two wrong lengths and one refused endpoint; the datagram after forgetUser() adds none.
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
  // The first endpoint to send holds the id, so the second one's datagram is dropped.
  EXPECT_EQ(relay.counts().droppedPinned, 1u);

  ASSERT_TRUE(client->sendDoc(request("WorldManager", Doc{{"IDX", id}, {"CT", 2}})));
  // The request goes over the game connection and the next datagram over UDP, so nothing orders
  // them. Without waiting for the log line, the datagram could arrive while the old endpoint still
  // holds the id.
  ASSERT_TRUE(servers->log().waitFor("relay: forgot the endpoint of user " + std::to_string(id)));
  ASSERT_TRUE(second.send(port));
  ASSERT_TRUE(relay.waitForHandled(3));
  EXPECT_EQ(relay.counts().droppedPinned, 1u) << "the second endpoint is the user's now";

  client->close();
  ASSERT_TRUE(servers->game().waitForClosed(0));
  ASSERT_TRUE(first.send(port));
  ASSERT_TRUE(relay.waitForHandled(4));
  EXPECT_EQ(relay.counts().droppedPinned, 1u) << "the closed connection's user kept its endpoint";
  // With the login gone, the id is refused as unknown, before the question of which endpoint holds
  // it: the pinned count stays at 1 and the unknown count rises to 1.
  EXPECT_EQ(relay.counts().droppedUnknown, 1u) << "a user without a connection sends nothing";
}

TEST(LoopbackRelay, AnIdPassesOnlyFromTheEndpointOfTheConnectionThatLoggedInWithIt) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  PositionRelay& relay = servers->relay();
  const std::uint16_t port = servers->ports().udp;
  std::size_t handled = 0;
  // Waits until the relay has handled each datagram, so the counts read right after a call include
  // it. A failed ASSERT in a lambda leaves only the lambda, and the test goes on.
  const auto sent = [&](bool ok) {
    ASSERT_TRUE(ok);
    ASSERT_TRUE(relay.waitForHandled(++handled));
  };

  // Ids are given in order, so the next one is easy to guess; before its login nobody sends it.
  Socket early{1, 1001};
  sent(early.send(port));
  Logins logins;
  const int idA = logins.add(*servers, "Guest_a");
  // The early socket was made with 1001 before anyone had it, so the test means something only if
  // the first guest really gets that id.
  ASSERT_EQ(idA, 1001);
  Socket a{1, idA};
  sent(a.send(port));
  // The same datagram as before the login, now dropped for another reason: the id is live, but a's
  // endpoint sent first.
  sent(early.send(port));
  EXPECT_EQ(relay.counts().droppedUnknown, 1u);
  EXPECT_EQ(relay.counts().droppedPinned, 1u) << "the login's own endpoint holds the id";

  // Another host of the loopback net, and an endpoint that already sends for another user.
  Socket far{1, idA, 0x7F000002};
  // Binding a second loopback address depends on the host's network setup, so a failure shows here
  // and not as a wrong count.
  ASSERT_TRUE(far.udp.bound());
  sent(far.send(port));
  EXPECT_EQ(relay.counts().droppedHost, 1u);
  const int idB = logins.add(*servers, "Guest_b");
  Socket b{1, idB};
  sent(b.send(port));
  // The id is live and the sender is known, but b's endpoint already holds idB.
  sent(a.udp.sendTo(port, encodePosition(1, idB, {})));
  EXPECT_EQ(relay.counts().droppedPinned, 2u);

  // A unit is sent by its owner in the room only.
  const auto world = [&](std::size_t client, int id, Doc fields) {
    Doc doc = request("WorldManager", Doc{{"IDX", id}});
    for (auto& [k, v] : fields.items()) doc[k] = v;
    ASSERT_TRUE(logins.clients[client]->sendDoc(doc));
  };
  world(0, idA, Doc{{"CT", 1}, {"roomnumber", 1}, {"HP", 100}, {"NHP", 100}, {"X", 1}, {"Y", 1}, {"Z", 1}, {"Func", "w"}});
  // Reading the reply makes sure that the entry is done before ownership is asked for; "w" marks
  // the document as that reply.
  ASSERT_EQ(logins.clients[0]->readDoc().value_or(Doc())["Func"], "w");
  world(0, idA, Doc{{"CT", 3}, {"AskID", 10000001}});
  // The push shows that the unit has its owner before any datagram is sent for it.
  ASSERT_EQ(logins.clients[0]->readDoc().value_or(Doc())["Msg"], "AddOwner");
  sent(b.udp.sendTo(port, encodePosition(1, 10000001, {})));
  sent(a.udp.sendTo(port, encodePosition(1, 10000002, {})));
  // Earlier datagrams were relayed too, so only the growth by one is checked.
  const std::size_t before = relay.counts().relayed;
  sent(a.udp.sendTo(port, encodePosition(1, 10000001, {})));
  const PositionRelay::Counts counts = relay.counts();
  EXPECT_EQ(counts.relayed, before + 1) << "the owner's unit";
  EXPECT_EQ(counts.droppedPinned, 3u) << "another user's endpoint sent the unit";
  EXPECT_EQ(counts.droppedUnknown, 2u) << "a unit nobody owns";
  EXPECT_EQ(counts.droppedHost, 1u);
  ASSERT_TRUE(b.udp.waitForDatagrams(1));
  // b sent its first datagram after a's own position had gone through, so the unit is all it has
  // received.
  EXPECT_EQ(b.senders(), std::vector<int>{10000001});
}

// Byte 0 is the room and bytes 1 to 4 the id, lowest byte first. Then come x and z, each as a
// whole part and a fraction in 255ths, then y times 2.55, and the yaw scaled from 360 degrees to
// 255.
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
    // 261 is 256 + 5, so only 5 is left in the room's byte.
    const engine::Bytes d = encodePosition(261, 0x01020304, c.at);
    ASSERT_EQ(d.size(), 11u);
    EXPECT_EQ(d[0], 5) << "the room's low 8 bits";
    EXPECT_EQ(readLe32(d.data() + 1), 0x01020304u);
    EXPECT_EQ(std::vector<std::uint8_t>(d.begin() + 5, d.end()), c.bytes5to10);
  }
  // Fractions are cut, not rounded: 0.5 x 255 = 127.5 is stored as 127, and 127 / 255 = 0.498.
  EXPECT_NEAR(decodePosition(encodePosition(0, 1, {12.5, 0, 0, 0}))->at.x, 12.498, 0.001);
  // -90 is stored as 270 degrees: 270 / 360 x 255 = 191.25 becomes 191, which reads back as
  // 269.65.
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

  Logins logins;
  const int id = logins.add(*servers, "Guest_me");
  Socket me{5, id};
  // The relay learns an endpoint from what it sends, so this datagram has to come before the
  // peer's can arrive.
  ASSERT_TRUE(me.send(servers->ports().udp));
  ASSERT_TRUE(me.udp.waitForDatagrams(2));
  std::vector<Position> seen;
  for (const auto& d : me.udp.datagrams()) seen.push_back(decodePosition(d.bytes)->at);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(me.senders()[0], 9001);
  // Consecutive datagrams walk the path: one of each of its two points.
  EXPECT_NE(seen[0].x, seen[1].x);
  for (const Position& p : seen) {
    // The first point's x of 10.5 comes back as 10.498 and so needs a tolerance; whole numbers
    // such as 11, 20 and 21 survive the encoding exactly.
    EXPECT_TRUE((std::abs(p.x - 10.498) < 0.01 && p.z == 20) || (p.x == 11 && p.z == 21)) << p.x << ", " << p.z;
  }

  // The first datagram may have been handled before the relay knew the peer's endpoint. By now the
  // peer has been heard, so this one reaches it.
  ASSERT_TRUE(me.send(servers->ports().udp));
  ASSERT_TRUE(pilot.waitForReceived(1));
  EXPECT_EQ(pilot.received()[0].id, id);
  const Doc report = servers->report()["peers"][0];
  EXPECT_EQ(report["name"], "Pilot");
  // Lower bounds only, since the peer goes on sending every 20 ms and may have received the first
  // datagram as well.
  EXPECT_GE(report["sent"].get<int>(), 2);
  EXPECT_GE(report["receivedById"][std::to_string(id)].get<int>(), 1);
}

}  // namespace
}  // namespace testsupport::loopback
