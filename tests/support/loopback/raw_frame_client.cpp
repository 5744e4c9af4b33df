/*
 * Each reader loops on fill(), which appends what one recv yields to buffer_, until enough bytes
 * are there, then cuts them off the front. Bytes past the cut stay for the next read, so frames
 * that arrive together or in pieces come out one by one. Once ended_ is set nothing more is
 * received, but buffered bytes can still be read.
 */
#include "tests/support/loopback/raw_frame_client.hpp"

#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>

namespace testsupport::loopback {

RawFrameClient::RawFrameClient(std::uint16_t port, std::chrono::milliseconds cap, std::uint32_t from)
    : fd_(connectLoopback(port, cap, from)) {}

bool RawFrameClient::send(engine::ByteView bytes) {
  return fd_ && sendAll(fd_.get(), bytes.data(), bytes.size(), Clock::now() + kDefaultCap);
}

bool RawFrameClient::fill(Clock::time_point deadline) {
  if (!fd_ || ended_) return false;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // The remainder is cut to whole milliseconds, so a deadline passed by less than 1 ms still polls
  // once.
  if (left.count() < 0 || !waitReady(fd_.get(), POLLIN, left)) return false;
  std::array<std::uint8_t, 64 * 1024> chunk{};
  const ssize_t n = ::recv(fd_.get(), chunk.data(), chunk.size(), MSG_DONTWAIT);
  // True sends the caller round its loop again; the deadline still bounds it.
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
  if (n <= 0) {
    ended_ = true;
    return false;
  }
  buffer_.insert(buffer_.end(), chunk.begin(), chunk.begin() + n);
  return true;
}

std::optional<engine::Bytes> RawFrameClient::readBytes(std::size_t n, std::chrono::milliseconds cap) {
  const Clock::time_point deadline = Clock::now() + cap;
  while (buffer_.size() < n) {
    if (!fill(deadline)) return std::nullopt;
  }
  engine::Bytes out(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
  return out;
}

std::optional<engine::Bytes> RawFrameClient::readBson(std::chrono::milliseconds cap) {
  const Clock::time_point deadline = Clock::now() + cap;
  while (buffer_.size() < 4) {
    if (!fill(deadline)) return std::nullopt;
  }
  // The length counts its own 4 bytes: 20 means a body of 16.
  const std::int32_t length = static_cast<std::int32_t>(readLe32(buffer_.data()));
  if (length < 4 || static_cast<std::uint32_t>(length) > kFrameCap) return std::nullopt;
  while (buffer_.size() < static_cast<std::size_t>(length)) {
    if (!fill(deadline)) return std::nullopt;
  }
  const engine::ByteView body(buffer_.data() + 4, static_cast<std::size_t>(length) - 4);
  std::optional<engine::Bytes> bson = inflate(body);
  // body points into buffer_, so this must follow inflate(). It runs even when inflating failed,
  // leaving the next frame at the front.
  buffer_.erase(buffer_.begin(), buffer_.begin() + length);
  return bson;
}

std::optional<Doc> RawFrameClient::readDoc(std::chrono::milliseconds cap) {
  const std::optional<engine::Bytes> bson = readBson(cap);
  if (!bson) return std::nullopt;
  return fromBson(*bson);
}

bool RawFrameClient::waitClosed(std::chrono::milliseconds cap) {
  const Clock::time_point deadline = Clock::now() + cap;
  while (!ended_) {
    // fill() is false at the end and at the cap alike; ended_ tells them apart.
    if (!fill(deadline) && !ended_) return false;
  }
  return true;
}

bool RawFrameClient::pending() {
  if (!buffer_.empty()) return true;
  return fd_ && !ended_ && waitReady(fd_.get(), POLLIN, std::chrono::milliseconds(0));
}

}  // namespace testsupport::loopback
