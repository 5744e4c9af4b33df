/*
 * Greets each accepted connection and tracks whether it is still open, in one flag per connection
 * guarded by mutex_. The accept handler sets the flag and queues two scheduler tasks, the greeting
 * and the kLinger time-out. Whichever comes first, the client's close or the time-out, clears the
 * flag, logs and wakes waitForClosed; the other then finds the flag cleared and does nothing.
 */
#include "tests/support/loopback/address_server.hpp"

#include <utility>

namespace testsupport::loopback {

AddressServer::AddressServer(std::uint16_t port, std::size_t maxConnections, std::string gameHost,
                             Scheduler& scheduler, EventLog& log)
    : scheduler_(scheduler), log_(log), greeting_(frame(Doc{{"Func", "Connectok"}, {"IP", std::move(gameHost)}})) {
  LoopbackTcpServer::Options tcp;
  tcp.maxConnections = maxConnections;
  tcp.port = port;
  tcp.keepReceived = false;
  tcp.maxQueuedBytes = std::size_t{1} << 20;  // the greeting; closed connections let their sockets go
  tcp.onAccept = [this](std::size_t conn) { onAccept(conn); };
  tcp.onPeerClose = [this](std::size_t conn) { onPeerClose(conn); };
  tcp_ = std::make_unique<LoopbackTcpServer>(std::move(tcp));
}

AddressServer::~AddressServer() {
  // Join the thread before the pointer goes: its handlers use tcp_.
  if (tcp_) tcp_->stop();
  tcp_.reset();
}

std::size_t AddressServer::connectionCount() const {
  std::lock_guard lock(mutex_);
  return open_.size();
}

bool AddressServer::waitForClosed(std::size_t conn, std::chrono::milliseconds cap) const {
  std::unique_lock lock(mutex_);
  // An index not accepted yet counts as not closed, so the wait may begin before the client has
  // connected; false means the cap ran out.
  return changed_.wait_for(lock, cap, [&] { return conn < open_.size() && !open_[conn]; });
}

void AddressServer::onAccept(std::size_t conn) {
  {
    std::lock_guard lock(mutex_);
    while (open_.size() <= conn) open_.push_back(true);
  }
  log_.line("address connection " + std::to_string(conn) + ": accepted");
  scheduler_.after(std::chrono::milliseconds(0), [this, conn] {
    {
      std::lock_guard lock(mutex_);
      // Skips the greeting when the client has already gone. The index is in range because
      // onAccept added the entry before queuing this task, and entries are never removed.
      if (!open_[conn]) return;
    }
    tcp_->send(conn, greeting_);
  });
  scheduler_.after(kLinger, [this, conn] { close(conn, "the client did not close within 5 s"); });
}

void AddressServer::onPeerClose(std::size_t conn) {
  std::lock_guard lock(mutex_);
  if (conn >= open_.size() || !open_[conn]) return;
  open_[conn] = false;
  log_.line("address connection " + std::to_string(conn) + ": closed by the client");
  changed_.notify_all();
}

void AddressServer::close(std::size_t conn, const std::string& why) {
  std::lock_guard lock(mutex_);
  if (conn >= open_.size() || !open_[conn]) return;
  open_[conn] = false;
  log_.line("address connection " + std::to_string(conn) + ": " + why + "; closing it");
  tcp_->drop(conn);
  changed_.notify_all();
}

}  // namespace testsupport::loopback
