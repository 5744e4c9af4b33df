/*
 * Runs a UDP endpoint on one background thread. Each datagram goes to the onDatagram handler, then
 * into the record, then to the reply function, whose answer leaves through the same socket. The
 * record, the reply function and the stop flag are shared with the test under one mutex, which is
 * free while either function runs, so both may call sendTo().
 */
#include "tests/support/loopback_udp_relay.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <utility>

namespace testsupport {

namespace {
constexpr std::chrono::milliseconds kPoll{20};

sockaddr_in loopbackAddress(std::uint32_t address, std::uint16_t port) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(address);
  to.sin_port = htons(port);
  return to;
}
}  // namespace

LoopbackUdpRelay::LoopbackUdpRelay(std::size_t maxDatagrams)
    : LoopbackUdpRelay([maxDatagrams] {
        Options options;
        options.maxDatagrams = maxDatagrams;
        return options;
      }()) {}

LoopbackUdpRelay::LoopbackUdpRelay(Options options)
    : socket_(bindLoopback(SOCK_DGRAM, options.port, options.address)),
      maxDatagrams_(options.maxDatagrams),
      onDatagram_(std::move(options.onDatagram)) {
  if (!socket_) return;
  port_ = localPort(socket_.get());
  thread_ = std::thread([this] { run(); });
}

LoopbackUdpRelay::~LoopbackUdpRelay() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  // The lock is released first because run() takes it to see stop_.
  if (thread_.joinable()) thread_.join();
}

void LoopbackUdpRelay::setReply(Reply reply) {
  std::lock_guard lock(mutex_);
  reply_ = std::move(reply);
}

void LoopbackUdpRelay::echo() {
  setReply([](const Datagram& d) { return std::optional<engine::Bytes>(d.bytes); });
}

bool LoopbackUdpRelay::sendTo(std::uint16_t port, engine::ByteView bytes) {
  return sendTo(kLoopbackAddress, port, bytes);
}

bool LoopbackUdpRelay::sendTo(std::uint32_t address, std::uint16_t port, engine::ByteView bytes) {
  if (!socket_) return false;
  const sockaddr_in to = loopbackAddress(address, port);
  const ssize_t sent = ::sendto(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr*>(&to), sizeof to);
  // A failed send gives -1 and so false; an empty datagram gives 0 and counts as sent.
  return sent == static_cast<ssize_t>(bytes.size());
}

void LoopbackUdpRelay::run() {
  // Larger than any UDP payload over IPv4 (65507 bytes), so no datagram is cut short.
  engine::Bytes buffer(65536);
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
    }
    if (!waitReady(socket_.get(), POLLIN, kPoll)) continue;
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t n = ::recvfrom(socket_.get(), buffer.data(), buffer.size(), MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr*>(&from), &length);
    // Zero is a valid empty datagram here, not an end of stream, and is recorded.
    if (n < 0) continue;
    Datagram d{engine::Bytes(buffer.begin(), buffer.begin() + n), ntohs(from.sin_port), ntohl(from.sin_addr.s_addr)};
    if (onDatagram_) onDatagram_(d);
    Reply reply;
    {
      std::lock_guard lock(mutex_);
      // With maxDatagrams 2, the third datagram has reached onDatagram_ but is neither recorded
      // nor answered.
      if (datagrams_.size() >= maxDatagrams_) continue;
      datagrams_.push_back(d);
      reply = reply_;
      changed_.notify_all();
    }
    if (!reply) continue;
    // An empty optional sends nothing, while one holding zero bytes sends an empty datagram.
    if (std::optional<engine::Bytes> answer = reply(d)) sendTo(d.fromAddress, d.fromPort, *answer);
  }
}

bool LoopbackUdpRelay::waitForDatagrams(std::size_t count, std::chrono::milliseconds cap) {
  std::unique_lock lock(mutex_);
  // Counts recorded datagrams, so a count above maxDatagrams_ can only time out.
  return changed_.wait_for(lock, cap, [&] { return datagrams_.size() >= count; });
}

std::vector<LoopbackUdpRelay::Datagram> LoopbackUdpRelay::datagrams() const {
  std::lock_guard lock(mutex_);
  return datagrams_;
}

}  // namespace testsupport
