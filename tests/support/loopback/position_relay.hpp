#pragma once
// The loopback UDP relay: one socket on 127.0.0.1 that passes each 11-byte position datagram to
// every other endpoint of its room, never back to its sender. The relay trusts no payload: a
// datagram of any other length is dropped, and so is one whose id nobody may send from its
// endpoint. An id is sent by a user: a player's own id by that player, a unit's or bot's id by
// its owner in the room (the game server says who, SenderLookup); only while that user has a
// live connection, only from the address that connection comes from, and only from the first
// port there that sent for that user and for no other, until the user leaves the world. A
// simulated peer sends its own
// id from its own socket only. A datagram is the only identity an endpoint has, so an endpoint
// that has sent nothing receives nothing.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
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
    std::size_t relayed = 0;         // datagrams passed on (to zero or more endpoints)
    std::size_t deliveries = 0;      // datagrams sent out
    std::size_t droppedLength = 0;   // not 11 bytes
    std::size_t droppedPinned = 0;   // the id's user sends from another port (or a peer's id)
    std::size_t droppedUnknown = 0;  // no logged-in user sends the id
    std::size_t droppedHost = 0;     // from another address than the connection of the id's user
  };
  // The user who may send an id, and the address (host order) of that user's connection.
  struct Sender {
    int user = 0;
    std::uint32_t host = 0;
  };
  // Called on the relay's thread, never with the relay's lock held.
  using SenderLookup = std::function<std::optional<Sender>(int room, int id)>;

  PositionRelay(std::uint16_t port, EventLog& log);
  PositionRelay(const PositionRelay&) = delete;
  PositionRelay& operator=(const PositionRelay&) = delete;

  bool bound() const { return socket_.bound(); }
  std::uint16_t port() const { return socket_.port(); }
  // Waits for a lookup that runs now to end, so its owner may go once this returned null.
  void setSenderLookup(SenderLookup lookup);
  // A simulated peer's id, which only its socket on 127.0.0.1:`port` sends.
  void addPeer(int id, std::uint16_t port);
  // Forgets the endpoint that sent `user`'s datagrams.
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

  struct Endpoint {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    auto operator<=>(const Endpoint&) const = default;
  };
  // Logs the first drop of each kind, id and endpoint (and stops logging past kMaxLogged).
  void logDrop(const std::string& kind, int id, const Endpoint& from, const std::string& why);
  static constexpr std::size_t kMaxLogged = 1000;

  EventLog& log_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  // Guarded by mutex_:
  std::map<int, Endpoint> endpointOf_;  // user -> the endpoint its datagrams come from
  std::map<Endpoint, int> userAt_;      // and back
  std::map<int, Endpoint> peers_;       // peer id -> its socket
  std::map<Endpoint, int> roomOf_;      // endpoint -> room of its last datagram
  std::set<std::tuple<std::string, int, Endpoint>> logged_;
  Counts counts_;
  OnDelivered onDelivered_;
  SenderLookup senderOf_;
  int lookupsRunning_ = 0;
  // Made last: its thread starts once the state above exists, and it is destroyed first.
  LoopbackUdpRelay socket_;
};

}  // namespace testsupport::loopback
