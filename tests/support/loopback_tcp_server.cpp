#include "tests/support/loopback_tcp_server.hpp"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

namespace testsupport {

namespace {
constexpr int kPollMilliseconds = 20;  // how soon the thread sees stop and stall changes
}

LoopbackTcpServer::LoopbackTcpServer(std::size_t maxConnections)
    : LoopbackTcpServer([maxConnections] {
        Options options;
        options.maxConnections = maxConnections;
        return options;
      }()) {}

LoopbackTcpServer::LoopbackTcpServer(Options options)
    : listener_(bindLoopback(SOCK_STREAM, options.port)),
      maxConnections_(options.maxConnections),
      keepReceived_(options.keepReceived),
      onAccept_(std::move(options.onAccept)),
      onPeerClose_(std::move(options.onPeerClose)),
      onData_(std::move(options.onData)) {
  if (!listener_) return;
  port_ = localPort(listener_.get());
  thread_ = std::thread([this] { run(); });
}

LoopbackTcpServer::~LoopbackTcpServer() { stop(); }

void LoopbackTcpServer::stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  if (thread_.joinable()) thread_.join();
}

std::shared_ptr<LoopbackTcpServer::Connection> LoopbackTcpServer::connection(std::size_t conn) const {
  std::lock_guard lock(mutex_);
  return conn < connections_.size() ? connections_[conn] : nullptr;
}

void LoopbackTcpServer::run() {
  std::array<std::uint8_t, 64 * 1024> buffer{};
  for (;;) {
    std::vector<pollfd> fds;
    std::vector<std::shared_ptr<Connection>> polled;
    bool listen = false;
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
      if (closeListener_ && listener_) {
        listener_.reset();
        changed_.notify_all();
      }
      if (listener_) {
        fds.push_back({listener_.get(), POLLIN, 0});
        listen = true;
      }
      for (const auto& c : connections_) {
        if (c->stalled || c->peerClosed || c->dropped ||
            (keepReceived_ && c->received.size() >= kMaxReceivedPerConnection)) {
          continue;
        }
        fds.push_back({c->fd.get(), POLLIN, 0});
        polled.push_back(c);
      }
    }
    const int ready = ::poll(fds.data(), fds.size(), kPollMilliseconds);
    if (ready <= 0) continue;

    std::size_t first = 0;
    if (listen) {
      first = 1;
      if ((fds[0].revents & POLLIN) != 0) {
        Fd accepted(::accept4(fds[0].fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (accepted) {
          const int one = 1;
          ::setsockopt(accepted.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
          std::size_t index = 0;
          bool kept = false;
          {
            std::lock_guard lock(mutex_);
            if (connections_.size() < maxConnections_) {
              auto c = std::make_shared<Connection>();
              c->fd = std::move(accepted);
              index = connections_.size();
              connections_.push_back(std::move(c));
              kept = true;
              changed_.notify_all();
            }
          }
          if (kept && onAccept_) onAccept_(index);
        }
      }
    }
    for (std::size_t i = first; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      const std::shared_ptr<Connection>& c = polled[i - first];
      const ssize_t n = ::recv(c->fd.get(), buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
      OnData onData;
      std::size_t index = 0;
      {
        std::lock_guard lock(mutex_);
        if (n <= 0) {
          c->peerClosed = true;
        } else {
          if (keepReceived_) c->received.insert(c->received.end(), buffer.begin(), buffer.begin() + n);
          onData = onData_;
        }
        while (index < connections_.size() && connections_[index] != c) ++index;
        changed_.notify_all();
      }
      if (n <= 0) {
        if (onPeerClose_) onPeerClose_(index);
      } else if (onData) {
        onData(index, engine::ByteView(buffer.data(), static_cast<std::size_t>(n)));
      }
    }
  }
}

bool LoopbackTcpServer::waitForConnections(std::size_t count, std::chrono::milliseconds cap) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, cap, [&] { return connections_.size() >= count; });
}

std::size_t LoopbackTcpServer::connectionCount() const {
  std::lock_guard lock(mutex_);
  return connections_.size();
}

bool LoopbackTcpServer::waitForBytes(std::size_t conn, std::size_t n, std::chrono::milliseconds cap) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, cap, [&] {
    return conn < connections_.size() && connections_[conn]->received.size() >= n;
  });
}

engine::Bytes LoopbackTcpServer::received(std::size_t conn) const {
  std::lock_guard lock(mutex_);
  return conn < connections_.size() ? connections_[conn]->received : engine::Bytes{};
}

bool LoopbackTcpServer::waitForPeerClose(std::size_t conn, std::chrono::milliseconds cap) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, cap, [&] {
    return conn < connections_.size() && connections_[conn]->peerClosed;
  });
}

bool LoopbackTcpServer::send(std::size_t conn, engine::ByteView bytes, std::chrono::milliseconds cap) {
  const std::shared_ptr<Connection> c = connection(conn);
  if (!c) return false;
  {
    std::lock_guard lock(mutex_);
    if (c->dropped) return false;
  }
  // The fd stays open while `c` lives: sockets close only when the server is destroyed.
  return sendAll(c->fd.get(), bytes.data(), bytes.size(), Clock::now() + cap);
}

void LoopbackTcpServer::drop(std::size_t conn) {
  const std::shared_ptr<Connection> c = connection(conn);
  if (!c) return;
  std::lock_guard lock(mutex_);
  if (c->dropped) return;
  c->dropped = true;
  ::shutdown(c->fd.get(), SHUT_RDWR);
  changed_.notify_all();
}

void LoopbackTcpServer::stall(std::size_t conn, bool stalled) {
  const std::shared_ptr<Connection> c = connection(conn);
  if (!c) return;
  std::lock_guard lock(mutex_);
  c->stalled = stalled;
}

void LoopbackTcpServer::closeListener() {
  std::unique_lock lock(mutex_);
  closeListener_ = true;
  // Wait (briefly) for the thread to close it, so a connect made after this call is refused.
  changed_.wait_for(lock, std::chrono::milliseconds(500), [&] { return !listener_ || stop_; });
}

void LoopbackTcpServer::setOnData(OnData onData) {
  std::lock_guard lock(mutex_);
  onData_ = std::move(onData);
}

}  // namespace testsupport
