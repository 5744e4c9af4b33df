// TcpClient on asio. Each connect() makes a Connection (socket, resolver, write queue) that the
// handlers keep alive; the client's shared state outlives the client while handlers hold it.
#include <asio/bind_executor.hpp>
#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/strand.hpp>
#include <asio/write.hpp>

#include <array>
#include <atomic>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/net/io_context.hpp"
#include "engine/net/tcp_client.hpp"

namespace engine::net {

namespace {

using asio::ip::tcp;

constexpr std::size_t kReadSize = 1024;
// The limit is 67,108,864 bytes per connection, compared with queuedBytes, which includes the
// message now being written.
constexpr std::size_t kMaxQueuedBytes = 64u << 20;  // refuse sends beyond this backlog
constexpr std::size_t kMaxHostLength = 253;

struct Callbacks {
  TcpClient::OnConnect onConnect;
  TcpClient::OnReceive onReceive;
  TcpClient::OnClosed onClosed;
};

// One generation's connection. Touched only on the client's strand.
struct Connection {
  Connection(asio::io_context& context, std::uint64_t gen)
      : generation(gen), socket(context), resolver(context) {}
  const std::uint64_t generation;
  tcp::socket socket;
  tcp::resolver resolver;
  // Part of the connection because async_read_some fills it after startRead has returned. The
  // pointer handed to onReceive is good only until that callback returns, since the next read
  // reuses the array.
  std::array<std::uint8_t, kReadSize> buffer{};
  // The running async_write points into the front element. Appending to a deque keeps references
  // to its elements valid, so queueSend may add messages while a write is under way.
  std::deque<std::pair<Bytes, TcpClient::OnSent>> writes;  // front is being written
  std::size_t queuedBytes = 0;
  bool writing = false;
  bool open = false;  // connected and not yet lost or closed
};

// Two guards split this state: the strand serialises `current` and the connections, while
// callbackMutex orders callbacks against connect() and close() from other threads. Posted work
// carries its generation number, and a number that differs from `live` marks it as stale.
struct ClientState : std::enable_shared_from_this<ClientState> {
  explicit ClientState(asio::io_context& context)
      : context(context), strand(asio::make_strand(context)) {}

  // Only a reference, so the context has to outlive this state and the handlers that hold it.
  asio::io_context& context;
  asio::strand<asio::io_context::executor_type> strand;

  // Held while a callback runs, and while connect() and close() switch generations.
  std::recursive_mutex callbackMutex;
  std::shared_ptr<Callbacks> callbacks;   // guarded by callbackMutex
  // If connect() returned 3, close() leaves this at 3 and sets `live` to 0. The next connect()
  // gives 4, so late handlers of 3 can never match again.
  std::atomic<std::uint64_t> generation{0};  // last connect(); written under callbackMutex
  std::atomic<std::uint64_t> live{0};        // generation allowed to call back; 0 once closed
  std::atomic<bool> connected{false};

  std::shared_ptr<Connection> current;  // strand only

  bool isCurrent(const std::shared_ptr<Connection>& conn) const {
    return current == conn && conn->generation == live.load();
  }

  // Calls `fn(callbacks)` under the lock if `gen` is still live. Returns whether it ran.
  template <class Fn>
  bool deliver(std::uint64_t gen, Fn&& fn) {
    // close() takes the same lock, so from another thread it waits for a running callback, and
    // none of that generation starts after it returns. The mutex is recursive so that a callback
    // may call connect() or close() itself.
    std::lock_guard lock(callbackMutex);
    // A closed client has `live` at 0, so without the first test a generation of 0 would count as
    // live.
    if (gen == 0 || live.load() != gen || !callbacks) return false;
    std::shared_ptr<Callbacks> cb = callbacks;  // survives a connect() made inside the callback
    // An exception stops here instead of unwinding through the handler into the thread that runs
    // the io_context. The callback still counts as having run.
    try {
      fn(*cb);
    } catch (const std::exception& e) {
      log::error(std::string("TcpClient: a callback threw: ") + e.what());
    } catch (...) {
      log::error("TcpClient: a callback threw a non-standard exception");
    }
    return true;
  }

  // Closing the socket makes pending operations complete with an error. Their handlers hold the
  // Connection by shared_ptr, so it stays valid until the last one has run. The error_code
  // overloads keep a socket that never connected from throwing.
  static void shutDown(Connection& conn) {
    asio::error_code ignored;
    conn.resolver.cancel();
    if (conn.socket.is_open()) {
      conn.socket.shutdown(tcp::socket::shutdown_both, ignored);
      conn.socket.close(ignored);
    }
    // Queued writes stay with the connection: an aborted write still owns its buffer until its
    // handler runs, and every write handler drops out once `open` is false.
    conn.open = false;
  }

  void startConnect(std::uint64_t gen, const std::string& host, std::uint16_t port) {
    // The old connection goes first, even when this attempt turns out to be stale, so at most one
    // is current.
    if (current) {
      shutDown(*current);
      current.reset();
    }
    // Two quick calls to connect() post generations 1 and 2. When 1 gets here `live` is already 2,
    // so it stops without opening a socket.
    if (live.load() != gen) return;  // closed or superseded before it began
    auto conn = std::make_shared<Connection>(context, gen);
    current = conn;
    if (host.empty() || host.size() > kMaxHostLength || port == 0) {
      failConnect(conn, "bad address '" + host.substr(0, kMaxHostLength) + ":" +
                            std::to_string(port) + "'");
      return;
    }
    auto self = shared_from_this();
    // Only IPv4 addresses are asked for. async_connect then tries the results in turn until one
    // accepts.
    conn->resolver.async_resolve(
        tcp::v4(), host, std::to_string(port),
        asio::bind_executor(strand, [self, conn, host, port](const asio::error_code& ec,
                                                             tcp::resolver::results_type results) {
          // Tested before `ec`, so an attempt cancelled by close() or a newer connect() ends
          // silently instead of being reported as a failure.
          if (!self->isCurrent(conn)) return;
          if (ec) {
            self->failConnect(conn, "cannot resolve '" + host + "': " + ec.message());
            return;
          }
          asio::async_connect(
              conn->socket, results,
              asio::bind_executor(self->strand, [self, conn, host, port](const asio::error_code& ec,
                                                                         const tcp::endpoint&) {
                if (!self->isCurrent(conn)) return;
                if (ec) {
                  self->failConnect(conn, "cannot connect to " + host + ":" +
                                              std::to_string(port) + ": " + ec.message());
                  return;
                }
                conn->open = true;
                asio::error_code ignored;
                conn->socket.set_option(tcp::no_delay(true), ignored);  // small game messages
                self->deliver(conn->generation, [&](Callbacks& cb) {
                  // Set inside deliver so that it happens under the lock and only for the live
                  // generation. Outside, it could overwrite the false just stored by a close() on
                  // another thread.
                  self->connected = true;
                  if (cb.onConnect) cb.onConnect(true, {});
                });
                // onConnect may have closed or reconnected the client, so both conditions are
                // tested again before reading starts.
                if (self->isCurrent(conn) && conn->open) self->startRead(conn);
              }));
        }));
  }

  // The failed connection stays in `current` with `open` false, so a later send() is answered with
  // done(false) until connect() or close() is called.
  void failConnect(const std::shared_ptr<Connection>& conn, std::string error) {
    shutDown(*conn);
    log::info("TcpClient: " + error);
    deliver(conn->generation, [&](Callbacks& cb) {
      connected = false;
      if (cb.onConnect) cb.onConnect(false, std::move(error));
    });
  }

  // One read is outstanding at a time, and the next starts after onReceive returns. A slow
  // callback therefore delays reading, and chunks arrive in order.
  void startRead(const std::shared_ptr<Connection>& conn) {
    auto self = shared_from_this();
    conn->socket.async_read_some(
        asio::buffer(conn->buffer),
        asio::bind_executor(strand, [self, conn](const asio::error_code& ec, std::size_t n) {
          if (!self->isCurrent(conn) || !conn->open) return;
          if (ec) {
            self->lose(conn, ec == asio::error::eof ? std::string("closed by the peer")
                                                    : "receive failed: " + ec.message());
            return;
          }
          self->deliver(conn->generation, [&](Callbacks& cb) {
            if (cb.onReceive) cb.onReceive(conn->buffer.data(), n);
          });
          if (self->isCurrent(conn) && conn->open) self->startRead(conn);
        }));
  }

  void queueSend(std::uint64_t gen, Bytes bytes, TcpClient::OnSent done) {
    const std::shared_ptr<Connection> conn = current;
    // A message sent under generation 1 that gets here after connect() made 2 is dropped, so it
    // cannot reach the new peer. Its `done` is not called.
    if (gen == 0 || !conn || conn->generation != gen || !isCurrent(conn)) return;  // stale: dropped
    // With 67,108,000 bytes queued, 864 more just fit, while 1,000 more are refused with
    // done(false). The backlog already accepted is left as it is.
    if (!conn->open || conn->queuedBytes + bytes.size() > kMaxQueuedBytes) {
      log::warn(conn->open ? "TcpClient: send refused, more than 64 MiB already queued"
                           : "TcpClient: send while not connected; refused");
      deliver(gen, [&](Callbacks&) {
        if (done) done(false);
      });
      return;
    }
    conn->queuedBytes += bytes.size();
    conn->writes.emplace_back(std::move(bytes), std::move(done));
    // While a write is running its handler picks up the new message. A second async_write on the
    // same socket could mix the bytes of two messages.
    if (!conn->writing) startWrite(conn);
  }

  void startWrite(const std::shared_ptr<Connection>& conn) {
    conn->writing = true;
    auto self = shared_from_this();
    asio::async_write(
        conn->socket, asio::buffer(conn->writes.front().first),
        asio::bind_executor(strand, [self, conn](const asio::error_code& ec, std::size_t) {
          conn->writing = false;
          if (!self->isCurrent(conn) || !conn->open || conn->writes.empty()) return;
          // Taken out of the queue before `done` runs, so lose() cannot report the same message
          // again when this write has failed.
          auto item = std::move(conn->writes.front());
          conn->writes.pop_front();
          conn->queuedBytes -= item.first.size();
          self->deliver(conn->generation, [&](Callbacks&) {
            if (item.second) item.second(!ec);
          });
          if (ec) {
            if (self->isCurrent(conn) && conn->open) self->lose(conn, "send failed: " + ec.message());
            return;
          }
          if (self->isCurrent(conn) && conn->open && !conn->writes.empty()) self->startWrite(conn);
        }));
  }

  // The connection failed or the peer closed it: unsent data is reported, then onClosed.
  void lose(const std::shared_ptr<Connection>& conn, std::string reason) {
    // This clears `open` before any callback runs, so the handler of an aborted write returns
    // early and leaves its message to the loop below.
    shutDown(*conn);
    std::vector<TcpClient::OnSent> unsent;
    // When a read fails during a write, the front message is still queued and is reported here
    // too.
    for (auto& item : conn->writes) unsent.push_back(std::move(item.second));
    for (auto& done : unsent) {
      // Each call checks the generation again: if one `done` reconnects, the remaining ones and
      // onClosed are skipped.
      deliver(conn->generation, [&](Callbacks&) {
        if (done) done(false);
      });
    }
    deliver(conn->generation, [&](Callbacks& cb) {
      connected = false;
      if (cb.onClosed) cb.onClosed(std::move(reason));
    });
  }
};

class AsioTcpClient final : public TcpClient {
 public:
  explicit AsioTcpClient(IoService& service)
      : state_(std::make_shared<ClientState>(ioContextOf(service))) {}
  ~AsioTcpClient() override { close(); }

  std::uint64_t connect(std::string host, std::uint16_t port, OnConnect onConnect,
                        OnReceive onReceive, OnClosed onClosed) override {
    std::shared_ptr<Callbacks> old;
    std::uint64_t gen = 0;
    {
      // The number, `live` and the callbacks change under one lock, so deliver never pairs a
      // generation with another one's callbacks.
      std::lock_guard lock(state_->callbackMutex);
      gen = state_->generation.load() + 1;
      state_->generation = gen;
      state_->live = gen;
      state_->connected = false;
      // Moved to a local declared outside the locked block, so whatever the old callbacks captured
      // is destroyed after this lock is released.
      old = std::move(state_->callbacks);
      state_->callbacks = std::make_shared<Callbacks>(
          Callbacks{std::move(onConnect), std::move(onReceive), std::move(onClosed)});
    }
    asio::post(state_->strand, [s = state_, gen, host = std::move(host), port] {
      s->startConnect(gen, host, port);
    });
    return gen;
  }

  void send(Bytes bytes, OnSent done) override {
    // Read at the time of the call, which ties the bytes to the connection the caller had then.
    const std::uint64_t gen = state_->live.load();
    if (gen == 0) {
      log::warn("TcpClient: send on a closed client; dropped");
      return;
    }
    asio::post(state_->strand, [s = state_, gen, bytes = std::move(bytes),
                                done = std::move(done)]() mutable {
      s->queueSend(gen, std::move(bytes), std::move(done));
    });
  }

  void close() override {
    std::shared_ptr<Callbacks> old;
    std::uint64_t gen = 0;
    {
      std::lock_guard lock(state_->callbackMutex);
      gen = state_->live.load();
      state_->live = 0;
      state_->connected = false;
      old = std::move(state_->callbacks);
    }
    if (gen == 0) return;
    asio::post(state_->strand, [s = state_, gen] {
      // A newer connect() may already have replaced the connection by the time this runs; the
      // comparison keeps it from being shut down.
      if (s->current && s->current->generation == gen) {
        ClientState::shutDown(*s->current);
        s->current.reset();
      }
    });
  }

  bool connected() const override { return state_->connected.load(); }
  std::uint64_t generation() const override { return state_->generation.load(); }

 private:
  std::shared_ptr<ClientState> state_;
};

}  // namespace

std::unique_ptr<TcpClient> makeTcpClient() { return makeTcpClient(ioService()); }

std::unique_ptr<TcpClient> makeTcpClient(IoService& service) {
  return std::make_unique<AsioTcpClient>(service);
}

}  // namespace engine::net
