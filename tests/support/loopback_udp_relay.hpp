#pragma once
// A UDP endpoint on 127.0.0.1 that records datagrams and can answer their senders.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/bytes.hpp"
#include "tests/support/posix_socket.hpp"

namespace testsupport {

// Binds 127.0.0.1 with a port the system picks (or a given one). A thread records up to
// `maxDatagrams` datagrams with the sender's port (later ones are not recorded) and, if a reply
// function is set, answers each recorded one to its sender; an `onDatagram` handler sees every
// datagram. The destructor stops and joins the thread.
class LoopbackUdpRelay {
 public:
  static constexpr std::chrono::milliseconds kDefaultCap{3000};

  struct Datagram {
    engine::Bytes bytes;
    std::uint16_t fromPort = 0;
    std::uint32_t fromAddress = kLoopbackAddress;  // host order
  };
  // Returns the answer to send back to the datagram's sender, or nothing.
  using Reply = std::function<std::optional<engine::Bytes>(const Datagram&)>;
  // Runs on the relay's thread for every datagram that arrives; it may call sendTo().
  using OnDatagram = std::function<void(const Datagram&)>;

  // Set before the thread starts, so that no datagram arrives before its handler is in place.
  struct Options {
    std::size_t maxDatagrams = 10000;
    std::uint16_t port = 0;  // 0: the system picks
    OnDatagram onDatagram;
    std::uint32_t address = kLoopbackAddress;  // host order; a test may play 127.0.0.2
  };

  explicit LoopbackUdpRelay(std::size_t maxDatagrams = 10000);
  explicit LoopbackUdpRelay(Options options);
  ~LoopbackUdpRelay();
  LoopbackUdpRelay(const LoopbackUdpRelay&) = delete;
  LoopbackUdpRelay& operator=(const LoopbackUdpRelay&) = delete;

  bool bound() const { return port_ != 0; }
  std::uint16_t port() const { return port_; }

  void setReply(Reply reply);
  // Answers every datagram with its own bytes.
  void echo();
  // Sends one datagram from the relay's socket to 127.0.0.1:port (or address:port, host order).
  bool sendTo(std::uint16_t port, engine::ByteView bytes);
  bool sendTo(std::uint32_t address, std::uint16_t port, engine::ByteView bytes);

  bool waitForDatagrams(std::size_t count, std::chrono::milliseconds cap = kDefaultCap);
  std::vector<Datagram> datagrams() const;

 private:
  void run();

  Fd socket_;
  std::uint16_t port_ = 0;
  const std::size_t maxDatagrams_;
  const OnDatagram onDatagram_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Datagram> datagrams_;  // guarded by mutex_
  Reply reply_;                      // guarded by mutex_
  bool stop_ = false;                // guarded by mutex_
  std::thread thread_;
};

}  // namespace testsupport
