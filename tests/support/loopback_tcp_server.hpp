#pragma once
// A TCP server on 127.0.0.1 that a test scripts: accept, read what arrives, answer, push,
// drop a connection, stall.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/bytes.hpp"
#include "tests/support/posix_socket.hpp"

namespace testsupport {

// Listens on 127.0.0.1 with a port the system picks (or a given one), and holds up to
// `maxConnections` open connections at a time (one over that is closed at once; closed ones make
// room). A thread records what each connection receives; the test waits on that with a cap and
// writes back through send(). Connections are numbered 0, 1, ... in accept order. The destructor
// stops the thread, joins it and closes every socket.
//
// With `maxQueuedBytes` set, send() never waits: it appends to the connection's queue, which the
// thread writes out as the client reads, and fails once the queue would pass that bound; and a
// connection's socket and queue are released as soon as it is closed by either side.
class LoopbackTcpServer {
 public:
  static constexpr std::chrono::milliseconds kDefaultCap{3000};
  static constexpr std::size_t kMaxReceivedPerConnection = 16u << 20;  // reading stops beyond this

  // Runs on the server thread after `chunk` was recorded for connection `conn`; it may call send().
  using OnData = std::function<void(std::size_t conn, engine::ByteView chunk)>;
  // Runs on the server thread when connection `conn` was accepted, or when its client closed it.
  using OnConnection = std::function<void(std::size_t conn)>;

  // Everything a server built on this one sets before the thread starts, so that no connection
  // is accepted before its handlers are in place.
  struct Options {
    std::size_t maxConnections = 16;
    std::uint16_t port = 0;     // 0: the system picks
    bool keepReceived = true;   // false: received() stays empty and reading never stops
    std::size_t maxQueuedBytes = 0;  // 0: send() writes on the caller's thread, waiting for room
    OnConnection onAccept;
    OnData onData;
    OnConnection onPeerClose;
  };

  explicit LoopbackTcpServer(std::size_t maxConnections = 16);
  explicit LoopbackTcpServer(Options options);
  ~LoopbackTcpServer();
  LoopbackTcpServer(const LoopbackTcpServer&) = delete;
  LoopbackTcpServer& operator=(const LoopbackTcpServer&) = delete;

  bool listening() const { return port_ != 0; }
  std::uint16_t port() const { return port_; }

  // Waits until `count` connections were accepted in all.
  bool waitForConnections(std::size_t count, std::chrono::milliseconds cap = kDefaultCap);
  std::size_t connectionCount() const;
  // Waits until connection `conn` has received at least `n` bytes in all.
  bool waitForBytes(std::size_t conn, std::size_t n, std::chrono::milliseconds cap = kDefaultCap);
  engine::Bytes received(std::size_t conn) const;
  // Waits until the client closed its end of `conn` (end of stream or a reset).
  bool waitForPeerClose(std::size_t conn, std::chrono::milliseconds cap = kDefaultCap);

  // Writes every byte to `conn` (an answer or an unsolicited push), waiting for room up to `cap`;
  // with a queue bound, queues them instead (`cap` unused) and fails when they would pass it.
  bool send(std::size_t conn, engine::ByteView bytes, std::chrono::milliseconds cap = kDefaultCap);
  // Bytes queued for `conn` and not yet written; 0 without a queue bound.
  std::size_t queuedBytes(std::size_t conn) const;
  // The client's IPv4 address of `conn`, in host order (0x7F000001 for 127.0.0.1); 0 if unknown.
  std::uint32_t peerAddress(std::size_t conn) const;
  // Shuts `conn` down both ways: the client sees the end of the stream.
  void drop(std::size_t conn);
  // Stops (or resumes) reading `conn`, so the client's sends back up once the buffers fill.
  void stall(std::size_t conn, bool stalled = true);
  // Stops accepting and closes the listening socket: new connections are refused.
  void closeListener();
  // Stops the thread and joins it, so no handler runs after it returns; the sockets stay open
  // until destruction. A server built on this one calls it before its own state goes.
  void stop();

  void setOnData(OnData onData);

 private:
  struct Connection {
    Fd fd;
    engine::Bytes received;
    engine::Bytes queue;         // bytes waiting to be written, from queueAt on
    std::size_t queueAt = 0;
    std::uint32_t peerAddress = 0;
    bool stalled = false;
    bool peerClosed = false;
    bool dropped = false;
    bool released = false;  // socket closed and queue freed
  };

  void run();
  // Writes what the socket takes of `c`'s queue without waiting; false on a socket error. With mutex_ held.
  bool flush(Connection& c);
  std::size_t openCount() const;  // with mutex_ held
  std::shared_ptr<Connection> connection(std::size_t conn) const;

  Fd listener_;
  std::uint16_t port_ = 0;
  const std::size_t maxConnections_;
  const bool keepReceived_;
  const std::size_t maxQueuedBytes_;
  const OnConnection onAccept_;
  const OnConnection onPeerClose_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::shared_ptr<Connection>> connections_;  // guarded by mutex_
  OnData onData_;                                         // guarded by mutex_
  bool closeListener_ = false;                            // guarded by mutex_
  bool stop_ = false;                                     // guarded by mutex_
  std::thread thread_;
};

}  // namespace testsupport
