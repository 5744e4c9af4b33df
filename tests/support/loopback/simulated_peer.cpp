/*
 * Plays a path of positions out to the relay port and logs what comes back. start() queues the
 * first tick, and each tick sends one point and queues the next. Arrivals reach onDatagram(),
 * which logs them per sender under mutex_, while received() decodes the socket's own datagrams
 * anew; report() combines both.
 */
#include "tests/support/loopback/simulated_peer.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace testsupport::loopback {

// socket_ is declared last, so what its callback uses is built before it and outlives it.
SimulatedPeer::SimulatedPeer(PeerPlan plan, std::uint16_t relayPort, Scheduler& scheduler)
    : plan_(std::move(plan)),
      relayPort_(relayPort),
      scheduler_(scheduler),
      socket_(LoopbackUdpRelay::Options{kMaxDatagrams, 0, [this](const LoopbackUdpRelay::Datagram& d) { onDatagram(d); }}) {}

void SimulatedPeer::onDatagram(const LoopbackUdpRelay::Datagram& d) {
  const std::optional<DecodedPosition> p = decodePosition(d.bytes);
  if (!p) return;
  const Clock::time_point now = Clock::now();
  std::lock_guard lock(mutex_);
  if (logged_ >= kMaxDatagrams) return;
  ++logged_;
  SenderLog& log = senders_[p->id];
  log.arrivals.push_back(now);
  // A set, so a sender standing still adds arrivals but no new position.
  log.positions.emplace(d.bytes.begin() + 5, d.bytes.end());
}

void SimulatedPeer::start() {
  // tick() indexes the path unchecked, so an empty one must not get there.
  if (!plan_.path.empty()) scheduler_.after(std::chrono::milliseconds(0), [this] { tick(0); });
}

void SimulatedPeer::tick(std::size_t point) {
  // Counted before it goes out, so whoever received it also sees it counted.
  {
    std::lock_guard lock(mutex_);
    ++sent_;
  }
  if (!socket_.sendTo(relayPort_, encodePosition(plan_.room, plan_.id, plan_.path[point]))) {
    // A failed send is taken back from the count, yet the path moves on.
    std::lock_guard lock(mutex_);
    --sent_;
  }
  std::size_t next = point + 1;
  if (next == plan_.path.size()) {
    if (!plan_.loop) return;
    next = 0;
  }
  scheduler_.after(std::chrono::milliseconds(plan_.intervalMs), [this, next] { tick(next); });
}

std::size_t SimulatedPeer::sent() const {
  std::lock_guard lock(mutex_);
  return sent_;
}

std::vector<DecodedPosition> SimulatedPeer::received() const {
  std::vector<DecodedPosition> out;
  for (const LoopbackUdpRelay::Datagram& d : socket_.datagrams()) {
    if (std::optional<DecodedPosition> p = decodePosition(d.bytes)) out.push_back(*p);
  }
  return out;
}

Doc SimulatedPeer::report() const {
  std::map<int, std::size_t> byId;
  const std::vector<DecodedPosition> got = received();
  for (const DecodedPosition& p : got) ++byId[p.id];
  Doc from = Doc::object();
  for (const auto& [id, count] : byId) from[std::to_string(id)] = count;
  Doc bySender = Doc::object();
  {
    // Held for this block only: sent() below locks the same mutex, which is not recursive.
    std::lock_guard lock(mutex_);
    for (const auto& [id, log] : senders_) {
      // Arrivals are in order: the widest run that fits inside one second.
      std::size_t most = 0;
      // Arrivals at 0, 400, 900 and 1000 ms give 3: the last one, a full second after the first,
      // pushes it out.
      for (std::size_t first = 0, last = 0; last < log.arrivals.size(); ++last) {
        while (log.arrivals[last] - log.arrivals[first] >= std::chrono::seconds(1)) ++first;
        most = std::max(most, last - first + 1);
      }
      bySender[std::to_string(id)] = Doc{{"count", log.arrivals.size()},
                                         {"distinctPositions", log.positions.size()},
                                         {"maxPerSecond", most}};
    }
  }
  return Doc{{"name", plan_.name}, {"id", plan_.id},         {"room", plan_.room},
             {"sent", sent()},     {"received", got.size()}, {"receivedById", std::move(from)},
             {"bySender", std::move(bySender)}};
}

}  // namespace testsupport::loopback
