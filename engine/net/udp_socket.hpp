#pragma once
// A UDP socket that sends from the port it receives on.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/bytes.hpp"

namespace engine::net {

// Owned by its user; destroying it calls close(). Sends leave from the bound socket, so a peer
// that answers to the sender's address reaches the receiver. Datagrams arrive on a receiver thread
// that polls with a 100 ms time-out, so close() returns within about 100 ms.
// bind(), sendTo() and close() may be called from any thread.
class UdpSocket {
 public:
  using OnDatagram = std::function<void(Bytes bytes, std::string fromAddress, std::uint16_t fromPort)>;

  UdpSocket() = default;
  ~UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  // Binds to `port` (0 = any free port) on `localAddress`, a numeric IPv4 address ("0.0.0.0" for
  // every interface, "127.0.0.1" for loopback only). False (logged) on failure or if already bound.
  bool bind(std::uint16_t port = 0, std::string_view localAddress = "0.0.0.0");
  bool bound() const;
  // The bound port; 0 when not bound.
  std::uint16_t localPort() const;
  // Why the last bind() failed; empty after a successful one.
  std::string lastError() const;

  // Sends one datagram (at most 65507 bytes) to address:port; `address` is resolved with
  // resolveIPv4. False (logged) when not bound, the address is bad or the send failed.
  bool sendTo(std::string_view address, std::uint16_t port, ByteView bytes);

  // Starts the receiver thread; `onDatagram` runs on it, once per datagram. False if not bound or
  // already receiving.
  bool startReceiving(OnDatagram onDatagram);

  // Stops and joins the receiver thread, then closes the socket. When called from inside
  // onDatagram it only stops the thread; the socket closes at the next close() or destruction.
  void close();

 private:
  void receiveLoop();

  mutable std::mutex mutex_;  // guards fd_, port_, lastError_ and receiver_
  int fd_ = -1;
  std::uint16_t port_ = 0;
  std::string lastError_;
  std::thread receiver_;
  std::atomic<bool> stop_{false};
  OnDatagram onDatagram_;  // set before the receiver starts, read only by it
};

}  // namespace engine::net
