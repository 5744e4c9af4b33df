#pragma once
// A raw TCP client for tests of the loopback servers: writes bytes as they stand and reads frames
// back with its own cutter. Every wait is capped. Not thread-safe; one test thread owns it.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/core/bytes.hpp"
#include "tests/support/loopback/frame.hpp"
#include "tests/support/posix_socket.hpp"

namespace testsupport::loopback {

class RawFrameClient {
 public:
  static constexpr std::chrono::milliseconds kDefaultCap{3000};

  // `from`: the client's own address (host order), for a test that plays another host.
  explicit RawFrameClient(std::uint16_t port, std::chrono::milliseconds cap = kDefaultCap,
                          std::uint32_t from = kLoopbackAddress);

  bool connected() const { return static_cast<bool>(fd_); }
  bool send(engine::ByteView bytes);
  bool sendDoc(const Doc& doc) { return send(frame(doc)); }
  // The next frame's inflated BSON bytes, or nothing when none is complete within `cap`, the
  // stream ended, or the frame is malformed.
  std::optional<engine::Bytes> readBson(std::chrono::milliseconds cap = kDefaultCap);
  std::optional<Doc> readDoc(std::chrono::milliseconds cap = kDefaultCap);
  // Exactly `n` raw bytes.
  std::optional<engine::Bytes> readBytes(std::size_t n, std::chrono::milliseconds cap = kDefaultCap);
  // Reads (and keeps) until the server ends the stream; false when it is still open after `cap`.
  bool waitClosed(std::chrono::milliseconds cap = kDefaultCap);
  // Whether bytes have arrived that were not read yet, without waiting.
  bool pending();
  void close() { fd_.reset(); }

 private:
  // Receives once into buffer_ within the deadline; false at the end of the stream or the cap.
  bool fill(Clock::time_point deadline);

  Fd fd_;
  engine::Bytes buffer_;
  bool ended_ = false;
};

}  // namespace testsupport::loopback
