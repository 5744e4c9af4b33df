#pragma once
// A TCP client whose completions run on the network I/O thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/bytes.hpp"

namespace engine::net {

class IoService;

// One outgoing TCP connection at a time. Owned by its user; destroying it closes it, even while
// completions are in flight (they are dropped).
//
// Every connect() starts a new generation. Callbacks run on the I/O thread, one at a time per
// client, under the client's lock, and only for the current generation: after close() or a new
// connect() returns, nothing of an older generation is called back. Because close() and connect()
// wait for a running callback to finish, do not call them while holding a lock that a callback
// of the same client takes. Callbacks may themselves call send(), close() and connect().
class TcpClient {
 public:
  using OnConnect = std::function<void(bool ok, std::string error)>;
  using OnReceive = std::function<void(const std::uint8_t* data, std::size_t n)>;
  using OnClosed = std::function<void(std::string reason)>;
  using OnSent = std::function<void(bool ok)>;

  virtual ~TcpClient() = default;

  // Closes any current connection and connects to host:port (IPv4). The result arrives through
  // onConnect; failures (refused, unresolvable host, bad port) come there as (false, error) and
  // are never thrown. Then onReceive gets the bytes in order, in chunks of any size up to 1024,
  // and onClosed(reason) tells once that the peer closed or the connection failed. Returns the
  // new generation.
  virtual std::uint64_t connect(std::string host, std::uint16_t port, OnConnect onConnect,
                                OnReceive onReceive, OnClosed onClosed) = 0;
  // Queues every byte for sending, after the sends before it. `done(ok)` follows on the I/O thread
  // (false when not connected or the write failed); on a closed client the send is dropped with a
  // warning and `done` is not called.
  virtual void send(Bytes bytes, OnSent done = {}) = 0;
  // Shuts the connection down both ways and closes it. No callbacks follow, not even onClosed.
  virtual void close() = 0;
  // True from a successful onConnect until the connection is lost or closed.
  virtual bool connected() const = 0;
  // The generation of the last connect(); 0 before the first.
  virtual std::uint64_t generation() const = 0;
};

// The real client, on `service` (the process-wide ioService() by default).
std::unique_ptr<TcpClient> makeTcpClient();
std::unique_ptr<TcpClient> makeTcpClient(IoService& service);

}  // namespace engine::net
