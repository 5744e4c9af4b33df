#include "tests/support/loopback/position_relay.hpp"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport::loopback {

namespace {

std::uint8_t low8(long long value) { return static_cast<std::uint8_t>(value & 0xFF); }

}  // namespace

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
  p.at.y = d[9] * 0.39215687;
  p.at.yaw = d[10] * 1.4117647;
  return p;
}

PositionRelay::PositionRelay(std::uint16_t port, EventLog& log)
    : log_(log),
      socket_(LoopbackUdpRelay::Options{
          .maxDatagrams = 0, .port = port, .onDatagram = [this](const LoopbackUdpRelay::Datagram& d) { onDatagram(d); }}) {}

void PositionRelay::onDatagram(const LoopbackUdpRelay::Datagram& d) {
  std::vector<std::uint16_t> targets;
  OnDelivered onDelivered;
  {
    std::lock_guard lock(mutex_);
    if (d.bytes.size() != kDatagramSize) {
      ++counts_.droppedLength;
      changed_.notify_all();
      return;
    }
    const int room = d.bytes[0];
    const int id = static_cast<int>(readLe32(d.bytes.data() + 1));
    const auto [pin, fresh] = pins_.try_emplace({room, id}, d.fromPort);
    if (!fresh && pin->second != d.fromPort) {
      ++counts_.droppedPinned;
      if (loggedPins_.insert({room, id, d.fromPort}).second) {
        log_.line("relay: dropped id " + std::to_string(id) + " in room " + std::to_string(room) + " from port " +
                  std::to_string(d.fromPort) + ": pinned to port " + std::to_string(pin->second));
      }
      changed_.notify_all();
      return;
    }
    roomOf_[d.fromPort] = room;
    for (const auto& [endpoint, endpointRoom] : roomOf_) {
      if (endpointRoom == room && endpoint != d.fromPort) targets.push_back(endpoint);
    }
    // Counted before the datagrams go out, so a receiver that has one also sees it counted.
    ++counts_.relayed;
    counts_.deliveries += targets.size();
    onDelivered = onDelivered_;
  }
  std::size_t failed = 0;
  for (const std::uint16_t endpoint : targets) {
    if (!socket_.sendTo(endpoint, d.bytes)) {
      ++failed;
    } else if (onDelivered) {
      onDelivered(endpoint, d.bytes);
    }
  }
  std::lock_guard lock(mutex_);
  counts_.deliveries -= failed;
  changed_.notify_all();
}

void PositionRelay::forgetUser(int user) {
  std::lock_guard lock(mutex_);
  std::set<std::uint16_t> endpoints;
  for (const auto& [key, endpoint] : pins_) {
    if (key.second == user) endpoints.insert(endpoint);
  }
  if (endpoints.empty()) return;
  for (auto it = pins_.begin(); it != pins_.end();) {
    it = endpoints.contains(it->second) ? pins_.erase(it) : std::next(it);
  }
  for (const std::uint16_t endpoint : endpoints) roomOf_.erase(endpoint);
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

bool PositionRelay::waitForHandled(std::size_t n, std::chrono::milliseconds cap) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, cap, [&] {
    return counts_.relayed + counts_.droppedLength + counts_.droppedPinned >= n;
  });
}

Doc PositionRelay::report() const {
  std::lock_guard lock(mutex_);
  return Doc{{"relayed", counts_.relayed},
             {"deliveries", counts_.deliveries},
             {"dropped", counts_.droppedLength + counts_.droppedPinned},
             {"droppedLength", counts_.droppedLength},
             {"droppedPinned", counts_.droppedPinned}};
}

}  // namespace testsupport::loopback
