#pragma once
// Small POSIX socket helpers shared by the loopback servers.

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace testsupport {

using Clock = std::chrono::steady_clock;

// Owns one file descriptor; closes it on destruction.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd();
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  Fd& operator=(Fd&& other) noexcept;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release();
  void reset();
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

inline constexpr std::uint32_t kLoopbackAddress = 0x7F000001;  // 127.0.0.1, host order

// A socket of `type` (SOCK_STREAM, SOCK_DGRAM) bound to 127.0.0.1:`port` (0: the system picks),
// non-blocking, listening for streams. Empty on failure, e.g. when a given port is taken. A test
// that plays another host of the loopback net gives another `address` (127.0.0.2, host order).
Fd bindLoopback(int type, std::uint16_t port = 0, std::uint32_t address = kLoopbackAddress);
// A non-blocking stream socket connected to 127.0.0.1:`port`, or empty when the connection is
// refused or not made within `cap`; its own end on `from` (host order) with a port the system picks.
Fd connectLoopback(std::uint16_t port, std::chrono::milliseconds cap, std::uint32_t from = kLoopbackAddress);
std::uint16_t localPort(int fd);
// Polls one fd for `events` up to `timeout`; true when ready.
bool waitReady(int fd, short events, std::chrono::milliseconds timeout);
// Sends every byte on a non-blocking stream socket, waiting for room until `deadline`.
bool sendAll(int fd, const std::uint8_t* data, std::size_t n, Clock::time_point deadline);

}  // namespace testsupport
