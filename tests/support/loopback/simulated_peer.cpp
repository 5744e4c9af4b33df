#include "tests/support/loopback/simulated_peer.hpp"

#include <map>
#include <string>
#include <utility>

namespace testsupport::loopback {

SimulatedPeer::SimulatedPeer(PeerPlan plan, std::uint16_t relayPort, Scheduler& scheduler)
    : plan_(std::move(plan)), relayPort_(relayPort), scheduler_(scheduler), socket_(std::size_t{100000}) {}

void SimulatedPeer::start() {
  if (!plan_.path.empty()) scheduler_.after(std::chrono::milliseconds(0), [this] { tick(0); });
}

void SimulatedPeer::tick(std::size_t point) {
  // Counted before it goes out, so whoever received it also sees it counted.
  {
    std::lock_guard lock(mutex_);
    ++sent_;
  }
  if (!socket_.sendTo(relayPort_, encodePosition(plan_.room, plan_.id, plan_.path[point]))) {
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
  return Doc{{"name", plan_.name}, {"id", plan_.id},         {"room", plan_.room},
             {"sent", sent()},     {"received", got.size()}, {"receivedById", std::move(from)}};
}

}  // namespace testsupport::loopback
