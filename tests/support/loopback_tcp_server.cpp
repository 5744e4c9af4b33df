/*
 * Runs a scripted TCP server whose one background thread accepts, reads and, with a queue bound,
 * writes out what the queues hold. run() builds its poll set anew on each turn from the
 * connections' flags, so changes the test makes under the mutex steer it from the next turn on.
 * Connections are marked closed but never removed from the list, which keeps their indexes valid
 * for the server's life. Handlers are called on the server thread with the mutex free, so they can
 * call methods such as send(), which lock it.
 */
#include "tests/support/loopback_tcp_server.hpp"

#include <arpa/inet.h>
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
      maxQueuedBytes_(options.maxQueuedBytes),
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
  // A second call finds nothing to join, so the destructor may follow an explicit stop(). A
  // handler must not call this, since the thread would join itself.
  if (thread_.joinable()) thread_.join();
}

// Locks mutex_ itself, so callers fetch the pointer before they take the lock. The shared pointer
// keeps the Connection alive afterwards.
std::shared_ptr<LoopbackTcpServer::Connection> LoopbackTcpServer::connection(std::size_t conn) const {
  std::lock_guard lock(mutex_);
  return conn < connections_.size() ? connections_[conn] : nullptr;
}

std::size_t LoopbackTcpServer::openCount() const {
  std::size_t n = 0;
  // The || binds tighter than the ?:, so a connection closed by either side adds 0.
  for (const auto& c : connections_) n += c->peerClosed || c->dropped ? 0 : 1;
  return n;
}

bool LoopbackTcpServer::flush(Connection& c) {
  while (c.queueAt < c.queue.size()) {
    const ssize_t sent = ::send(c.fd.get(), c.queue.data() + c.queueAt, c.queue.size() - c.queueAt,
                                MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      c.queueAt += static_cast<std::size_t>(sent);
      continue;
    }
    // A full socket is no failure: the rest stays queued, and run() polls for POLLOUT until it is
    // gone.
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
    return false;
  }
  if (c.queueAt == c.queue.size()) {
    c.queue.clear();
    c.queueAt = 0;
  } else if (c.queueAt >= c.queue.size() / 2) {
    // Dropping the written front only once it is at least half the queue keeps the copying small.
    // With 1000 bytes and queueAt 600, the last 400 move to the front; with queueAt 400 nothing
    // moves yet.
    c.queue.erase(c.queue.begin(), c.queue.begin() + static_cast<std::ptrdiff_t>(c.queueAt));
    c.queueAt = 0;
  }
  return true;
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
      // Closed here rather than in closeListener(), because this thread polls the descriptor
      // without holding the lock.
      if (closeListener_ && listener_) {
        listener_.reset();
        changed_.notify_all();
      }
      if (listener_) {
        fds.push_back({listener_.get(), POLLIN, 0});
        listen = true;
      }
      for (const auto& c : connections_) {
        // Only this thread closes sockets, so no fd it polls or reads is reused under it.
        if (maxQueuedBytes_ > 0 && !c->released && (c->peerClosed || c->dropped)) {
          // What the client sent last is read away first: a close over unread bytes resets the
          // stream, and the client could lose what it had not read yet.
          while (::recv(c->fd.get(), buffer.data(), buffer.size(), MSG_DONTWAIT) > 0) {
          }
          c->fd.reset();
          // Swapping with an empty temporary frees the memory, which clear() would keep. The
          // received bytes stay readable.
          engine::Bytes().swap(c->queue);
          c->queueAt = 0;
          c->released = true;
        }
        if (c->released) continue;
        short events = 0;
        // The size is tested before a read, so a record can pass the limit by up to one buffer.
        // While reading is off, the client's close is not seen by a read either, so
        // waitForPeerClose() may time out on a stalled connection.
        if (!(c->stalled || c->peerClosed || c->dropped ||
              (keepReceived_ && c->received.size() >= kMaxReceivedPerConnection))) {
          events |= POLLIN;
        }
        if (!c->dropped && !c->peerClosed && c->queueAt < c->queue.size()) events |= POLLOUT;
        // poll() reports hang-ups and errors even for an entry that asks for no events, so an idle
        // closed socket left in the set would make this loop spin.
        if (events == 0) continue;
        fds.push_back({c->fd.get(), events, 0});
        polled.push_back(c);
      }
    }
    const int ready = ::poll(fds.data(), fds.size(), kPollMilliseconds);
    if (ready <= 0) continue;

    std::size_t first = 0;
    if (listen) {
      // With the listener in front, fds[1] belongs to polled[0]; without it, fds[0] does.
      first = 1;
      if ((fds[0].revents & POLLIN) != 0) {
        sockaddr_in peer{};
        socklen_t peerLength = sizeof peer;
        Fd accepted(::accept4(fds[0].fd, reinterpret_cast<sockaddr*>(&peer), &peerLength, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (accepted) {
          const int one = 1;
          ::setsockopt(accepted.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
          std::size_t index = 0;
          bool kept = false;
          {
            std::lock_guard lock(mutex_);
            // Over the limit, `accepted` is not moved from and closes as it goes out of scope,
            // without an index or a handler call. With a limit of 2 and connections 0 and 1 open,
            // a third is turned away; once 0 has closed, the next one gets index 2.
            if (openCount() < maxConnections_) {
              auto c = std::make_shared<Connection>();
              c->fd = std::move(accepted);
              c->peerAddress = peer.sin_family == AF_INET ? ntohl(peer.sin_addr.s_addr) : 0;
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
      if ((fds[i].revents & POLLOUT) != 0) {
        bool failed = false;
        std::size_t index = 0;
        {
          std::lock_guard lock(mutex_);
          // The flags are read again because drop() may have run since the poll set was built.
          if (!c->dropped && !c->peerClosed && !flush(*c)) {
            failed = true;
            c->peerClosed = true;
            while (index < connections_.size() && connections_[index] != c) ++index;
            changed_.notify_all();
          }
        }
        if (failed) {
          if (onPeerClose_) onPeerClose_(index);
          // Skips the read below, which would find the same dead socket and report the close a
          // second time.
          continue;
        }
      }
      // Hang-ups and errors go through recv() too, whose 0 or failure marks the connection closed.
      if ((fds[i].events & POLLIN) == 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      const ssize_t n = ::recv(c->fd.get(), buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
      OnData onData;
      std::size_t index = 0;
      {
        std::lock_guard lock(mutex_);
        if (n <= 0) {
          // A client that only shuts down its sending side also ends up here and counts as closed.
          c->peerClosed = true;
        } else {
          if (keepReceived_) c->received.insert(c->received.end(), buffer.begin(), buffer.begin() + n);
          // Copied under the lock and called without it, so setOnData() can replace the handler
          // while the old one runs.
          onData = onData_;
        }
        while (index < connections_.size() && connections_[index] != c) ++index;
        // Waiters wake before the handler runs, so waitForBytes() can return while onData is still
        // at work on the same chunk.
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
  // An index not accepted yet is waited for as well. With keepReceived false the record stays
  // empty, so any n above 0 times out.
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
  if (maxQueuedBytes_ > 0) {
    std::lock_guard lock(mutex_);
    if (c->dropped || c->peerClosed || c->released) return false;
    // Only unwritten bytes count. With a bound of 1000, a queue of 900 and queueAt 300, 600 are
    // waiting: 400 more fit, while 401 are refused whole.
    if (c->queue.size() - c->queueAt + bytes.size() > maxQueuedBytes_) return false;
    c->queue.insert(c->queue.end(), bytes.begin(), bytes.end());
    // Written here as far as the socket takes it; the thread writes the rest as room comes.
    return flush(*c);
  }
  {
    // Held only for the check, since sendAll() may wait up to `cap` and the server thread needs
    // the lock meanwhile.
    std::lock_guard lock(mutex_);
    if (c->dropped) return false;
  }
  // The fd stays open while `c` lives: sockets close only when the server is destroyed.
  return sendAll(c->fd.get(), bytes.data(), bytes.size(), Clock::now() + cap);
}

std::size_t LoopbackTcpServer::queuedBytes(std::size_t conn) const {
  const std::shared_ptr<Connection> c = connection(conn);
  if (!c) return 0;
  std::lock_guard lock(mutex_);
  return c->queue.size() - c->queueAt;
}

std::uint32_t LoopbackTcpServer::peerAddress(std::size_t conn) const {
  const std::shared_ptr<Connection> c = connection(conn);
  if (!c) return 0;
  std::lock_guard lock(mutex_);
  return c->peerAddress;
}

void LoopbackTcpServer::drop(std::size_t conn) {
  const std::shared_ptr<Connection> c = connection(conn);
  if (!c) return;
  std::lock_guard lock(mutex_);
  if (c->dropped) return;
  // run() stops polling a dropped connection, so bytes still in its queue are never written.
  c->dropped = true;
  ::shutdown(c->fd.get(), SHUT_RDWR);
  changed_.notify_all();
}

void LoopbackTcpServer::stall(std::size_t conn, bool stalled) {
  const std::shared_ptr<Connection> c = connection(conn);
  if (!c) return;
  std::lock_guard lock(mutex_);
  // A read already under way can still record one more chunk after this returns.
  c->stalled = stalled;
}

void LoopbackTcpServer::closeListener() {
  std::unique_lock lock(mutex_);
  // The wait below gives up mutex_, which lets run() take it and close the socket. Called from a
  // handler it would block the very thread it waits for, until the time runs out.
  closeListener_ = true;
  // Wait (briefly) for the thread to close it, so a connect made after this call is refused.
  changed_.wait_for(lock, std::chrono::milliseconds(500), [&] { return !listener_ || stop_; });
}

void LoopbackTcpServer::setOnData(OnData onData) {
  std::lock_guard lock(mutex_);
  onData_ = std::move(onData);
}

}  // namespace testsupport
