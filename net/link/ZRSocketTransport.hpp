#pragma once
// ZRSocketTransport: the byte pipe under the game-server connection. The connection manager
// holds it (shared) and sends whole frames through it; the transport hands every received
// chunk to ZRSocketManager::OnReceive, from any thread. Implemented over a TCP client in the
// game and by test doubles in tests.

#include "engine/core/bytes.hpp"

class ZRSocketTransport {
 public:
  virtual ~ZRSocketTransport() = default;
  // A connection is open and can send.
  virtual bool IsConnected() const = 0;
  // Queues one whole frame for sending.
  virtual void Send(engine::Bytes frame) = 0;
  // Closes the connection; nothing more is received.
  virtual void Close() = 0;
};
