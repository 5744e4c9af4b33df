#pragma once
// A TcpClient that a test plays the network for.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/bytes.hpp"
#include "engine/net/tcp_client.hpp"

namespace engine::net {

// Owned by the test (or by the code under test through a TcpClient pointer). Nothing leaves the
// process: sends are recorded, and the test delivers connect results, received chunks and closes
// synchronously, on its own thread. Single-threaded; the generation rules match the real client
// (nothing reaches the callbacks of an older generation or after close()).
class FakeTcpClient : public TcpClient {
 public:
  struct ConnectCall {
    std::string host;
    std::uint16_t port = 0;
    std::uint64_t generation = 0;
  };

  std::uint64_t connect(std::string host, std::uint16_t port, OnConnect onConnect,
                        OnReceive onReceive, OnClosed onClosed) override;
  // Records the bytes and calls done(true) at once while connected (done(false) otherwise, or
  // when failSends(true) was set).
  void send(Bytes bytes, OnSent done = {}) override;
  void close() override;
  bool connected() const override { return connected_; }
  std::uint64_t generation() const override { return generation_; }

  // Each returns false (and calls nothing) when no connection attempt is live.
  bool deliverConnect(bool ok, std::string error = {});
  // Calls onReceive once per chunk of at most `chunkSize` bytes (0 = all in one call).
  bool deliverReceive(ByteView bytes, std::size_t chunkSize = 0);
  bool deliverClose(std::string reason = "closed by the peer");

  void failSends(bool fail) { failSends_ = fail; }
  const std::vector<Bytes>& sent() const { return sent_; }
  Bytes sentBytes() const;  // every send, concatenated
  void clearSent() { sent_.clear(); }
  const std::vector<ConnectCall>& connectCalls() const { return connects_; }
  int closeCalls() const { return closeCalls_; }

 private:
  bool live() const { return live_ != 0 && live_ == generation_; }

  OnConnect onConnect_;
  OnReceive onReceive_;
  OnClosed onClosed_;
  std::uint64_t generation_ = 0;
  std::uint64_t live_ = 0;
  bool connected_ = false;
  bool failSends_ = false;
  std::vector<Bytes> sent_;
  std::vector<ConnectCall> connects_;
  int closeCalls_ = 0;
};

}  // namespace engine::net
