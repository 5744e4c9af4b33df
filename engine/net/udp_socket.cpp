/*
 * Sends and receives datagrams through one bound IPv4 socket. bind() creates the descriptor and
 * must come before sendTo() and startReceiving(). The receiver thread copies the descriptor once,
 * then alternates between a short poll and a non-blocking read, handing each datagram to the
 * callback. close() raises stop_, joins that thread and only then releases the descriptor; mutex_
 * guards the shared state but is not held during callbacks.
 */
#include "engine/net/udp_socket.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>

#include "engine/core/log.hpp"
#include "engine/net/resolve.hpp"

namespace engine::net {

namespace {

// 65535 bytes of IPv4 packet less a 20-byte IP header and an 8-byte UDP header.
constexpr std::size_t kMaxDatagram = 65507;   // largest IPv4 UDP payload
constexpr int kPollMilliseconds = 100;        // bounds how long close() waits for the receiver
constexpr int kMaxConsecutiveErrors = 100;    // a socket failing this often is given up

std::string errnoText() { return std::strerror(errno); }

}  // namespace

UdpSocket::~UdpSocket() { close(); }

bool UdpSocket::bind(std::uint16_t port, std::string_view localAddress) {
  std::lock_guard lock(mutex_);
  if (fd_ >= 0) {
    lastError_ = "already bound";
    log::warn("UdpSocket: bind on a socket that is already bound");
    return false;
  }
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(port);
  // inet_pton needs a terminated string. The cut bounds what gets logged; dotted IPv4 text has at
  // most 15 characters.
  const std::string address(localAddress.substr(0, 64));
  if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1) {
    lastError_ = "'" + address + "' is not a numeric IPv4 address";
    log::warn("UdpSocket: bind address " + lastError_);
    return false;
  }
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    lastError_ = errnoText();
    log::warn("UdpSocket: socket() failed: " + lastError_);
    return false;
  }
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    // Taken before the descriptor is closed, since that call may overwrite errno.
    lastError_ = errnoText();
    log::warn("UdpSocket: bind to " + address + ":" + std::to_string(port) + " failed: " + lastError_);
    ::close(fd);
    return false;
  }
  // With port 0 the system picks the port, so the real one is read back for localPort().
  sockaddr_in actual{};
  socklen_t length = sizeof actual;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&actual), &length);
  fd_ = fd;
  port_ = ntohs(actual.sin_port);
  lastError_.clear();
  stop_ = false;
  return true;
}

bool UdpSocket::bound() const {
  std::lock_guard lock(mutex_);
  return fd_ >= 0;
}

std::uint16_t UdpSocket::localPort() const {
  std::lock_guard lock(mutex_);
  return port_;
}

std::string UdpSocket::lastError() const {
  std::lock_guard lock(mutex_);
  return lastError_;
}

bool UdpSocket::sendTo(std::string_view address, std::uint16_t port, ByteView bytes) {
  if (bytes.size() > kMaxDatagram) {
    log::warn("UdpSocket: datagram of " + std::to_string(bytes.size()) +
              " bytes is over the 65507-byte limit; not sent");
    return false;
  }
  if (port == 0) {
    log::warn("UdpSocket: sendTo port 0");
    return false;
  }
  std::string numeric;
  // Resolved before taking the lock, because a slow look-up would otherwise hold up close() and
  // the other members.
  if (!resolveIPv4(address, numeric)) return false;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  ::inet_pton(AF_INET, numeric.c_str(), &to.sin_addr);

  // Held across sendto so that close() cannot release the descriptor in the middle of a send.
  std::lock_guard lock(mutex_);
  if (fd_ < 0) {
    log::warn("UdpSocket: sendTo on an unbound socket");
    return false;
  }
  const ssize_t sent = ::sendto(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr*>(&to), sizeof to);
  // An empty datagram is valid: 0 bytes sent equals size 0, so it counts as success.
  if (sent != static_cast<ssize_t>(bytes.size())) {
    log::warn("UdpSocket: sendTo " + numeric + ":" + std::to_string(port) + " failed: " +
              (sent < 0 ? errnoText() : std::string("short send")));
    return false;
  }
  return true;
}

bool UdpSocket::startReceiving(OnDatagram onDatagram) {
  std::lock_guard lock(mutex_);
  // receiver_ stays joinable even after its loop has ended by itself, so receiving can start again
  // only after close() and a new bind().
  if (fd_ < 0 || receiver_.joinable()) {
    log::warn(fd_ < 0 ? "UdpSocket: startReceiving on an unbound socket"
                      : "UdpSocket: startReceiving called twice");
    return false;
  }
  onDatagram_ = std::move(onDatagram);
  stop_ = false;
  receiver_ = std::thread([this] { receiveLoop(); });
  return true;
}

void UdpSocket::receiveLoop() {
  int fd = -1;
  {
    std::lock_guard lock(mutex_);
    fd = fd_;  // stays open until this thread is joined
  }
  Bytes buffer(kMaxDatagram + 1);
  int errors = 0;
  while (!stop_.load()) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, kPollMilliseconds);
    // On a time-out, `continue` goes back to the stop_ test, which is how a silent socket notices
    // close().
    if (ready == 0 || stop_.load()) continue;
    if (ready < 0) {
      if (errno == EINTR) continue;
      log::error("UdpSocket: poll failed: " + errnoText());
      return;
    }
    sockaddr_in from{};
    socklen_t length = sizeof from;
    // Poll can report a socket readable and the read still find nothing; without MSG_DONTWAIT the
    // thread could then block past close().
    const ssize_t n = ::recvfrom(fd, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr*>(&from), &length);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      // Only failures with no datagram received between them add up: 99 errors and then one
      // datagram start the count again at 0.
      if (++errors >= kMaxConsecutiveErrors) {
        log::error("UdpSocket: receiving keeps failing (" + errnoText() + "); receiver stops");
        return;
      }
      continue;
    }
    errors = 0;
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
    if (!onDatagram_) continue;
    try {
      // n may be 0, which for UDP is an empty datagram and not an end of stream, so it is
      // delivered as empty bytes.
      onDatagram_(Bytes(buffer.begin(), buffer.begin() + n), text, ntohs(from.sin_port));
    } catch (const std::exception& e) {
      log::error(std::string("UdpSocket: onDatagram threw: ") + e.what());
    } catch (...) {
      log::error("UdpSocket: onDatagram threw a non-standard exception");
    }
  }
}

void UdpSocket::close() {
  std::thread receiver;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    // A thread cannot join itself. With stop_ set, the loop ends once the running callback
    // returns.
    if (receiver_.joinable() && receiver_.get_id() == std::this_thread::get_id()) return;
    // Joined without the lock, because the receiver takes mutex_ when it starts and a callback may
    // be inside sendTo(), which takes it too.
    receiver = std::move(receiver_);
  }
  if (receiver.joinable()) receiver.join();
  std::lock_guard lock(mutex_);
  // Closed only after the join: a released descriptor number can be reused at once, and the
  // receiver would then be reading someone else's file.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  port_ = 0;
}

}  // namespace engine::net
