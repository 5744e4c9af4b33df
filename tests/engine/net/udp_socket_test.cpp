/*
 * Tests UdpSocket against a loopback relay that echoes datagrams, then its refusals and how
 * quickly it closes. Sending is done by the test thread, while replies arrive through a callback
 * on another thread and are collected under a Signal. A socket must be bound before it can send or
 * receive.
 */
#include "engine/net/udp_socket.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "net_test_util.hpp"
#include "tests/support/loopback_udp_relay.hpp"

namespace {

using engine::Bytes;
using engine::net::UdpSocket;
using nettest::Signal;
using nettest::text;
using testsupport::LoopbackUdpRelay;

// One datagram as the receive callback saw it, with the id of the thread that ran the callback.
struct Received {
  Bytes bytes;
  std::string from;
  std::uint16_t port;
  std::thread::id thread;
};

TEST(UdpSocket, RoundTripThroughTheRelayLeavesFromTheBoundPort) {
  LoopbackUdpRelay relay;
  ASSERT_TRUE(relay.bound());
  relay.echo();

  UdpSocket socket;
  // Port 0 lets the system choose a free port; localPort() then gives the real one.
  ASSERT_TRUE(socket.bind(0, "127.0.0.1"));
  ASSERT_NE(socket.localPort(), 0);
  Signal signal;
  std::vector<Received> received;
  ASSERT_TRUE(socket.startReceiving([&](Bytes bytes, std::string from, std::uint16_t port) {
    signal.update([&] { received.push_back({std::move(bytes), std::move(from), port, std::this_thread::get_id()}); });
  }));

  ASSERT_TRUE(socket.sendTo("127.0.0.1", relay.port(), engine::toBytes("ping")));
  ASSERT_TRUE(socket.sendTo("localhost", relay.port(), engine::toBytes("pong")));
  ASSERT_TRUE(relay.waitForDatagrams(2));
  // Both sends, to the numeric address and to the name, must leave from the bound port, since that
  // is where replies go.
  for (const auto& d : relay.datagrams()) EXPECT_EQ(d.fromPort, socket.localPort());

  ASSERT_TRUE(signal.waitFor([&] { return received.size() == 2; }));
  signal.read([&] {
    EXPECT_EQ(text(received[0].bytes), "ping");
    EXPECT_EQ(text(received[1].bytes), "pong");
    EXPECT_EQ(received[0].from, "127.0.0.1");
    EXPECT_EQ(received[0].port, relay.port());
    // Receiving must not depend on the test thread, which is blocked in waitFor() meanwhile.
    EXPECT_NE(received[0].thread, std::this_thread::get_id());
  });

  const auto begin = std::chrono::steady_clock::now();
  socket.close();
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - begin);
  std::cout << "UdpSocket::close() with a running receiver took " << took.count() << " ms\n";
  // The bound is ten times the expected time, so a busy machine passes but a close that hangs on
  // the receiver fails.
  EXPECT_LT(took.count(), 1000);  // designed for about 100 ms
  EXPECT_FALSE(socket.bound());
}

TEST(UdpSocket, MisuseIsRefusedWithoutCrashing) {
  UdpSocket unbound;
  EXPECT_FALSE(unbound.sendTo("127.0.0.1", 9, engine::toBytes("x")));
  EXPECT_FALSE(unbound.startReceiving([](Bytes, std::string, std::uint16_t) {}));
  // The failed bind leaves the socket unbound, and closing it is still allowed.
  EXPECT_FALSE(unbound.bind(0, "not-an-address"));
  unbound.close();  // harmless when never bound

  UdpSocket socket;
  ASSERT_TRUE(socket.bind());
  EXPECT_FALSE(socket.bind());                                        // already bound
  EXPECT_FALSE(socket.sendTo("127.0.0.1", 0, engine::toBytes("x")));  // port 0
  EXPECT_FALSE(socket.sendTo("no-such-host.invalid", 9, engine::toBytes("x")));
  // UDP over IPv4 carries at most 65507 bytes of payload, so 70000 cannot go out as one datagram.
  EXPECT_FALSE(socket.sendTo("127.0.0.1", 9, Bytes(70000, 0)));       // over the datagram limit
  ASSERT_TRUE(socket.startReceiving([](Bytes, std::string, std::uint16_t) {}));
  // Refused because the receiver started above is still running.
  EXPECT_FALSE(socket.startReceiving([](Bytes, std::string, std::uint16_t) {}));
}

}  // namespace
