#pragma once
// The loopback UDP relay: one socket on 127.0.0.1 that passes each 11-byte position datagram to
// every other endpoint of its room, never back to its sender. The relay trusts no payload: a
// datagram of any other length is dropped; an id is pinned to the first endpoint that sent it in
// its room until its user leaves the world, and the same id from another endpoint is dropped.
// A datagram is the only identity it has, so an endpoint that has sent nothing receives nothing.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "engine/core/bytes.hpp"
#include "tests/support/loopback/event_log.hpp"
#include "tests/support/loopback/frame.hpp"
#include "tests/support/loopback/scenario.hpp"
#include "tests/support/loopback_udp_relay.hpp"

namespace testsupport::loopback {

inline constexpr std::size_t kDatagramSize = 11;

// Byte 0 the room, 1..4 the id (little-endian), then x and z as whole byte and 255ths, the
// height in steps of 1/2.55 and the yaw in steps of 360/255 degrees.
engine::Bytes encodePosition(int room, int id, const Position& at);
struct DecodedPosition {
  int room = 0;
  int id = 0;
  Position at;
};
std::optional<DecodedPosition> decodePosition(engine::ByteView datagram);

class PositionRelay {
 public:
  struct Counts {
    std::size_t relayed = 0;        // datagrams passed on (to zero or more endpoints)
    std::size_t deliveries = 0;     // datagrams sent out
    std::size_t droppedLength = 0;  // not 11 bytes
    std::size_t droppedPinned = 0;  // an id pinned to another endpoint
  };

  PositionRelay(std::uint16_t port, EventLog& log);
  PositionRelay(const PositionRelay&) = delete;
  PositionRelay& operator=(const PositionRelay&) = delete;

  bool bound() const { return socket_.bound(); }
  std::uint16_t port() const { return socket_.port(); }
  // Forgets the endpoint that sent `user`'s datagrams, with every id it had pinned.
  void forgetUser(int user);
  Counts counts() const;
  // Called on the relay's thread with each datagram as it is passed to an endpoint.
  using OnDelivered = std::function<void(std::uint16_t endpoint, engine::ByteView datagram)>;
  void setOnDelivered(OnDelivered handler);
  // Waits until `n` datagrams were handled in all (relayed or dropped).
  bool waitForHandled(std::size_t n, std::chrono::milliseconds cap = std::chrono::milliseconds(3000)) const;
  Doc report() const;

 private:
  void onDatagram(const LoopbackUdpRelay::Datagram& d);

  EventLog& log_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  // Guarded by mutex_:
  std::map<std::pair<int, int>, std::uint16_t> pins_;  // (room, id) -> endpoint port
  std::map<std::uint16_t, int> roomOf_;                 // endpoint port -> room of its last datagram
  std::set<std::tuple<int, int, std::uint16_t>> loggedPins_;  // one log line per intruding endpoint
  Counts counts_;
  OnDelivered onDelivered_;
  // Made last: its thread starts once the state above exists, and it is destroyed first.
  LoopbackUdpRelay socket_;
};

}  // namespace testsupport::loopback
