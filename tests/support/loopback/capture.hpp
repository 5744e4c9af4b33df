#pragma once
// Writes what the loopback servers send to the game client, one file each, as seeds for the
// frame and datagram fuzz harnesses: "frame-00000.bin" (a whole frame as sent on a game
// connection) and "datagram-00000.bin" (a position datagram the relay passed on). At most
// `maxEach` files of each kind; later ones are counted as skipped. Thread-safe.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/bytes.hpp"
#include "tests/support/loopback/frame.hpp"

namespace testsupport::loopback {

class Capture {
 public:
  static constexpr std::size_t kMaxEach = 100000;

  // Nothing, with `error` set, when the folder cannot be made.
  static std::unique_ptr<Capture> open(const std::filesystem::path& folder, std::size_t maxEach, std::string& error);

  void frame(engine::ByteView bytes) { write("frame", frames_, bytes); }
  void datagram(engine::ByteView bytes) { write("datagram", datagrams_, bytes); }
  // {"frames", "datagrams", "skipped"}
  Doc report() const;

 private:
  Capture(std::filesystem::path folder, std::size_t maxEach) : folder_(std::move(folder)), maxEach_(maxEach) {}
  void write(const char* kind, std::size_t& count, engine::ByteView bytes);

  const std::filesystem::path folder_;
  const std::size_t maxEach_;
  mutable std::mutex mutex_;
  std::size_t frames_ = 0;     // guarded by mutex_
  std::size_t datagrams_ = 0;  // guarded by mutex_
  std::size_t skipped_ = 0;    // guarded by mutex_ (and files that could not be written)
};

}  // namespace testsupport::loopback
