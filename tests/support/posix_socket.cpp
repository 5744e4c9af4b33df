/*
 * Opens, connects and feeds non-blocking IPv4 sockets on the loopback net for the tests. A new
 * socket goes straight into an Fd, so a later step that fails can return an empty Fd and the
 * half-made socket is closed on the way out. A caller can bind port 0, learn the chosen port from
 * localPort and pass it to connectLoopback. Connecting and sending wait in waitReady, the first
 * under a cap, the second until a deadline.
 */
#include "tests/support/posix_socket.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace testsupport {

Fd::~Fd() { reset(); }

Fd& Fd::operator=(Fd&& other) noexcept {
  if (this != &other) {
    // The old descriptor is closed before the new one moves in; the self check keeps an object
    // from closing and losing its own.
    reset();
    fd_ = other.release();
  }
  return *this;
}

int Fd::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void Fd::reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

Fd bindLoopback(int type, std::uint16_t port, std::uint32_t address) {
  Fd fd(::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd) return {};
  // Streams may rebind a port in TIME_WAIT; datagram sockets would share a port with it.
  if (type == SOCK_STREAM) {
    const int one = 1;
    ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  }
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(address);
  local.sin_port = htons(port);
  if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) return {};
  if (type == SOCK_STREAM && ::listen(fd.get(), 16) != 0) return {};
  return fd;
}

Fd connectLoopback(std::uint16_t port, std::chrono::milliseconds cap, std::uint32_t from) {
  Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd) return {};
  if (from != kLoopbackAddress) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(from);
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) return {};
  }
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(port);
  if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
    if (errno != EINPROGRESS) return {};
    // POLLOUT says that the attempt has ended, not that it worked: a refused connection also wakes
    // the poll, and SO_ERROR holds the outcome.
    if (!waitReady(fd.get(), POLLOUT, cap)) return {};
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) return {};
  }
  const int one = 1;
  ::setsockopt(fd.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

std::uint16_t localPort(int fd) {
  sockaddr_in local{};
  socklen_t length = sizeof local;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) return 0;
  return ntohs(local.sin_port);
}

bool waitReady(int fd, short events, std::chrono::milliseconds timeout) {
  pollfd p{fd, events, 0};
  const int ready = ::poll(&p, 1, static_cast<int>(timeout.count()));
  // A hangup or error counts as ready, so the caller meets it in its next socket call instead of
  // waiting out the timeout.
  return ready > 0 && (p.revents & (events | POLLHUP | POLLERR)) != 0;
}

bool sendAll(int fd, const std::uint8_t* data, std::size_t n, Clock::time_point deadline) {
  std::size_t at = 0;
  while (at < n) {
    const ssize_t sent = ::send(fd, data + at, n - at, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      at += static_cast<std::size_t>(sent);
      continue;
    }
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
    // Rounds down to whole milliseconds, so 0.9 ms left already counts as expired.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    // The result doesn't matter: the loop tries the send again and checks the deadline itself, at
    // least every 50 ms or so.
    waitReady(fd, POLLOUT, std::min(left, std::chrono::milliseconds(50)));
  }
  return true;
}

}  // namespace testsupport
