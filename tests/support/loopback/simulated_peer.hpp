#pragma once
// A simulated player on the relay: its own UDP socket sends its position along a path, one
// datagram every `intervalMs` from the start, and records every datagram that reaches it.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <vector>

#include "tests/support/loopback/position_relay.hpp"
#include "tests/support/loopback/scenario.hpp"
#include "tests/support/loopback/scheduler.hpp"
#include "tests/support/loopback_udp_relay.hpp"

namespace testsupport::loopback {

class SimulatedPeer {
 public:
  // The scheduler must stop before the peer is destroyed.
  SimulatedPeer(PeerPlan plan, std::uint16_t relayPort, Scheduler& scheduler);
  SimulatedPeer(const SimulatedPeer&) = delete;
  SimulatedPeer& operator=(const SimulatedPeer&) = delete;

  const PeerPlan& plan() const { return plan_; }
  bool bound() const { return socket_.bound(); }
  std::uint16_t port() const { return socket_.port(); }
  // Sends the first point now and the next ones every interval.
  void start();
  std::size_t sent() const;
  bool waitForReceived(std::size_t n, std::chrono::milliseconds cap = std::chrono::milliseconds(3000)) {
    return socket_.waitForDatagrams(n, cap);
  }
  // What reached it, decoded, in arrival order (datagrams of another length are skipped).
  std::vector<DecodedPosition> received() const;
  // Name, id, room, datagrams sent, and those received by sender id: "receivedById" (count) and
  // "bySender" {"<id>": {"count", "distinctPositions", "maxPerSecond"}}.
  Doc report() const;

 private:
  void tick(std::size_t point);
  void onDatagram(const LoopbackUdpRelay::Datagram& d);

  struct SenderLog {
    std::vector<Clock::time_point> arrivals;
    std::set<std::vector<std::uint8_t>> positions;  // the datagram's bytes after the id
  };

  const PeerPlan plan_;
  const std::uint16_t relayPort_;
  Scheduler& scheduler_;
  mutable std::mutex mutex_;
  std::size_t sent_ = 0;  // guarded by mutex_
  std::map<int, SenderLog> senders_;  // guarded by mutex_; at most kMaxDatagrams arrivals in all
  std::size_t logged_ = 0;            // guarded by mutex_
  static constexpr std::size_t kMaxDatagrams = 100000;
  LoopbackUdpRelay socket_;
};

}  // namespace testsupport::loopback
