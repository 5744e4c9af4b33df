/*
 * Turns positions into fixed-size datagrams and back, and passes each admitted datagram on
 * unchanged to the other endpoints last heard from in the same room. onDatagram decides who may
 * send: a peer's id must come from its registered endpoint, while any other id is resolved to a
 * user, who is then tied to one endpoint until forgetUser. mutex_ guards the tables and counters
 * but is released around the lookup, the sends and the delivery handler. changed_ signals both
 * handled datagrams and finished lookups.
 */
#include "tests/support/loopback/position_relay.hpp"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport::loopback {

namespace {

// Wraps rather than clamps: 300 becomes 44 and -3 becomes 253.
std::uint8_t low8(long long value) { return static_cast<std::uint8_t>(value & 0xFF); }

std::string addressText(std::uint32_t a) {
  return std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 0xFF) + "." + std::to_string((a >> 8) & 0xFF) +
         "." + std::to_string(a & 0xFF);
}

}  // namespace

// The room is byte 0, the id bytes 1 to 4, whole and fractional x bytes 5 and 6, z likewise 7 and
// 8, then y and yaw. Fractions are cut, not rounded: x 12.5 gives 12 and 127, which decodes to
// about 12.498.
engine::Bytes encodePosition(int room, int id, const Position& at) {
  engine::Bytes out;
  out.reserve(kDatagramSize);
  out.push_back(low8(room));
  writeLe32(out, static_cast<std::uint32_t>(id));
  const double xWhole = std::trunc(at.x);
  const double zWhole = std::trunc(at.z);
  out.push_back(low8(static_cast<long long>(xWhole)));
  out.push_back(low8(static_cast<long long>((at.x - xWhole) * 255)));
  out.push_back(low8(static_cast<long long>(zWhole)));
  out.push_back(low8(static_cast<long long>((at.z - zWhole) * 255)));
  out.push_back(low8(static_cast<long long>(at.y * 2.55)));
  // Adding 360 lifts a negative remainder: -90 becomes 270, is stored as 191 and decodes to about
  // 269.6.
  const long long degrees = ((static_cast<long long>(at.yaw) % 360) + 360) % 360;
  out.push_back(low8(degrees * 255 / 360));
  return out;
}

std::optional<DecodedPosition> decodePosition(engine::ByteView d) {
  if (d.size() != kDatagramSize) return std::nullopt;
  DecodedPosition p;
  p.room = d[0];
  p.id = static_cast<int>(readLe32(d.data() + 1));
  p.at.x = d[6] / 255.0 + d[5];
  p.at.z = d[8] / 255.0 + d[7];
  // This factor and the next are 100/255 and 360/255, the inverse of the encoder's scales.
  p.at.y = d[9] * 0.39215687;
  p.at.yaw = d[10] * 1.4117647;
  return p;
}

PositionRelay::PositionRelay(std::uint16_t port, EventLog& log)
    : log_(log),
      socket_(LoopbackUdpRelay::Options{
          .maxDatagrams = 0, .port = port, .onDatagram = [this](const LoopbackUdpRelay::Datagram& d) { onDatagram(d); }}) {}

// Needs mutex_ held, since it reads and fills logged_. Each kind, id and endpoint is logged once,
// with the reason of its first drop; after kMaxLogged lines only the counters go on.
void PositionRelay::logDrop(const std::string& kind, int id, const Endpoint& from, const std::string& why) {
  if (logged_.size() >= kMaxLogged || !logged_.insert({kind, id, from}).second) return;
  log_.line("relay: dropped id " + std::to_string(id) + " from " + addressText(from.address) + " port " +
            std::to_string(from.port) + ": " + why + (logged_.size() == kMaxLogged ? " (no more drops are logged)" : ""));
}

void PositionRelay::onDatagram(const LoopbackUdpRelay::Datagram& d) {
  const Endpoint from{d.fromAddress, d.fromPort};
  std::optional<Sender> sender;
  std::vector<Endpoint> targets;
  OnDelivered onDelivered;
  {
    std::unique_lock lock(mutex_);
    if (d.bytes.size() != kDatagramSize) {
      ++counts_.droppedLength;
      changed_.notify_all();
      return;
    }
    const int id = static_cast<int>(readLe32(d.bytes.data() + 1));
    if (const auto peer = peers_.find(id); peer != peers_.end()) {
      if (peer->second != from) {
        ++counts_.droppedPinned;
        logDrop("peer", id, from, "the id of a peer on port " + std::to_string(peer->second.port));
        changed_.notify_all();
        return;
      }
      sender = Sender{0, from.address};
    } else {
      // Copied and counted while locked, so setSenderLookup can wait for the call to end before it
      // swaps the function.
      const SenderLookup lookup = senderOf_;
      ++lookupsRunning_;
      lock.unlock();
      // The game server's state has its own lock, which is never taken inside this one.
      if (lookup) sender = lookup(d.bytes[0], id);
      lock.lock();
      --lookupsRunning_;
      changed_.notify_all();
      if (!sender) {
        ++counts_.droppedUnknown;
        logDrop("unknown", id, from, "no logged-in player sends it, nor a unit or bot one owns in room " +
                                         std::to_string(d.bytes[0]));
        changed_.notify_all();
        return;
      }
      if (sender->host != from.address) {
        ++counts_.droppedHost;
        logDrop("host", id, from, "user " + std::to_string(sender->user) + " is connected from " +
                                      addressText(sender->host));
        changed_.notify_all();
        return;
      }
      // Checked before the pin below, so a datagram refused here leaves no pin behind. The two
      // checks keep users and endpoints one to one: once user 1001 sends from port 5000, port 5001
      // is refused for 1001 and port 5000 for user 1002.
      if (const auto other = userAt_.find(from); other != userAt_.end() && other->second != sender->user) {
        ++counts_.droppedPinned;
        logDrop("taken", id, from, "the endpoint sends for user " + std::to_string(other->second) + ", not for user " +
                                       std::to_string(sender->user));
        changed_.notify_all();
        return;
      }
      const auto [pin, fresh] = endpointOf_.try_emplace(sender->user, from);
      if (!fresh && pin->second != from) {
        ++counts_.droppedPinned;
        logDrop("pinned", id, from, "user " + std::to_string(sender->user) + " sends from port " +
                                        std::to_string(pin->second.port));
        changed_.notify_all();
        return;
      }
      userAt_[from] = sender->user;
    }
    // Still under the lock that admitted it, so a user forgotten meanwhile is not added back.
    const int room = d.bytes[0];
    // An endpoint counts as in the room of its last admitted datagram, so one that has sent
    // nothing receives nothing.
    roomOf_[from] = room;
    for (const auto& [endpoint, endpointRoom] : roomOf_) {
      if (endpointRoom == room && endpoint != from) targets.push_back(endpoint);
    }
    // Counted before the datagrams go out, so a receiver that has one also sees it counted.
    ++counts_.relayed;
    counts_.deliveries += targets.size();
    onDelivered = onDelivered_;
  }
  // The sends and the handler run unlocked on the copies taken above. Failed sends come off the
  // count afterwards, so deliveries can briefly read too high.
  std::size_t failed = 0;
  for (const Endpoint& endpoint : targets) {
    if (!socket_.sendTo(endpoint.address, endpoint.port, d.bytes)) {
      ++failed;
    } else if (onDelivered) {
      onDelivered(endpoint.port, d.bytes);
    }
  }
  std::lock_guard lock(mutex_);
  counts_.deliveries -= failed;
  changed_.notify_all();
}

// Must not be called from inside the lookup, or while holding a lock the lookup needs: the wait
// would not end.
void PositionRelay::setSenderLookup(SenderLookup lookup) {
  std::unique_lock lock(mutex_);
  // The one being replaced is not running once this returns.
  changed_.wait(lock, [&] { return lookupsRunning_ == 0; });
  senderOf_ = std::move(lookup);
}

void PositionRelay::addPeer(int id, std::uint16_t port) {
  std::lock_guard lock(mutex_);
  peers_[id] = Endpoint{kLoopbackAddress, port};
}

// Clears the pin in both directions and the room, so the endpoint gets nothing until it is
// admitted again and the user may return from another port.
void PositionRelay::forgetUser(int user) {
  std::lock_guard lock(mutex_);
  const auto it = endpointOf_.find(user);
  if (it == endpointOf_.end()) return;
  roomOf_.erase(it->second);
  userAt_.erase(it->second);
  endpointOf_.erase(it);
  log_.line("relay: forgot the endpoint of user " + std::to_string(user));
}

void PositionRelay::setOnDelivered(OnDelivered handler) {
  std::lock_guard lock(mutex_);
  onDelivered_ = std::move(handler);
}

PositionRelay::Counts PositionRelay::counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

// `n` is a total since the relay was made, drops included: 3 relayed and 2 dropped satisfy 5.
// False means that `cap` ran out first.
bool PositionRelay::waitForHandled(std::size_t n, std::chrono::milliseconds cap) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, cap, [&] {
    return counts_.relayed + counts_.droppedLength + counts_.droppedPinned + counts_.droppedUnknown +
               counts_.droppedHost >=
           n;
  });
}

Doc PositionRelay::report() const {
  std::lock_guard lock(mutex_);
  return Doc{{"relayed", counts_.relayed},
             {"deliveries", counts_.deliveries},
             {"dropped", counts_.droppedLength + counts_.droppedPinned + counts_.droppedUnknown + counts_.droppedHost},
             {"droppedLength", counts_.droppedLength},
             {"droppedPinned", counts_.droppedPinned},
             {"droppedUnknown", counts_.droppedUnknown},
             {"droppedHost", counts_.droppedHost}};
}

}  // namespace testsupport::loopback
