#pragma once
// The loopback address server: greets every connection with {"Func": "Connectok", "IP": <the
// game server's host>}, then waits for the client to close, at most kLinger, and closes it.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/loopback/event_log.hpp"
#include "tests/support/loopback/frame.hpp"
#include "tests/support/loopback/scheduler.hpp"
#include "tests/support/loopback_tcp_server.hpp"

namespace testsupport::loopback {

class AddressServer {
 public:
  static constexpr std::chrono::milliseconds kLinger{5000};

  // The scheduler must stop before the server is destroyed.
  AddressServer(std::uint16_t port, std::size_t maxConnections, std::string gameHost, Scheduler& scheduler,
                EventLog& log);
  ~AddressServer();
  AddressServer(const AddressServer&) = delete;
  AddressServer& operator=(const AddressServer&) = delete;

  bool listening() const { return tcp_ && tcp_->listening(); }
  std::uint16_t port() const { return tcp_ ? tcp_->port() : 0; }
  std::size_t connectionCount() const;
  // Waits until connection `conn` is closed, by either side.
  bool waitForClosed(std::size_t conn, std::chrono::milliseconds cap = std::chrono::milliseconds(3000)) const;

 private:
  void onAccept(std::size_t conn);
  void onPeerClose(std::size_t conn);
  void close(std::size_t conn, const std::string& why);

  Scheduler& scheduler_;
  EventLog& log_;
  const engine::Bytes greeting_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<bool> open_;  // guarded by mutex_
  std::unique_ptr<LoopbackTcpServer> tcp_;
};

}  // namespace testsupport::loopback
