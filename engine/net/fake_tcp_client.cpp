/*
 * Simulates a TCP connection that the caller drives by hand. connect() only stores the callbacks
 * and a new generation, and the deliver methods then play the network's part by calling them
 * directly. Sends are recorded when connected and not set to fail. There is no locking here, so
 * calls from several threads need outside ordering.
 */
#include "engine/net/fake_tcp_client.hpp"

#include <algorithm>
#include <utility>

namespace engine::net {

std::uint64_t FakeTcpClient::connect(std::string host, std::uint16_t port, OnConnect onConnect,
                                     OnReceive onReceive, OnClosed onClosed) {
  ++generation_;
  live_ = generation_;
  connected_ = false;
  onConnect_ = std::move(onConnect);
  onReceive_ = std::move(onReceive);
  onClosed_ = std::move(onClosed);
  connects_.push_back({std::move(host), port, generation_});
  return generation_;
}

void FakeTcpClient::send(Bytes bytes, OnSent done) {
  if (!live()) return;  // the real client drops sends on a closed client too
  const bool ok = connected_ && !failSends_;
  if (ok) sent_.push_back(std::move(bytes));
  if (done) done(ok);
}

void FakeTcpClient::close() {
  ++closeCalls_;
  live_ = 0;
  connected_ = false;
  onConnect_ = {};
  onReceive_ = {};
  onClosed_ = {};
}

bool FakeTcpClient::deliverConnect(bool ok, std::string error) {
  if (!live()) return false;
  connected_ = ok;
  OnConnect cb = onConnect_;  // the callback may reconnect or close
  if (cb) cb(ok, std::move(error));
  return true;
}

bool FakeTcpClient::deliverReceive(ByteView bytes, std::size_t chunkSize) {
  if (!live() || !connected_) return false;
  const std::uint64_t gen = generation_;
  // A chunkSize of 0 means one piece, and at least 1 keeps the step from being zero. Ten bytes
  // with chunkSize 4 arrive as 4, 4 and 2.
  const std::size_t step = chunkSize == 0 ? std::max<std::size_t>(bytes.size(), 1) : chunkSize;
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    if (live_ != gen || !connected_) break;  // closed or reconnected by a callback
    OnReceive cb = onReceive_;
    if (cb) cb(bytes.data() + at, std::min(step, bytes.size() - at));
  }
  return true;
}

bool FakeTcpClient::deliverClose(std::string reason) {
  if (!live()) return false;
  // live_ is left alone, so a later send() is still answered, with done(false).
  connected_ = false;
  OnClosed cb = onClosed_;
  if (cb) cb(std::move(reason));
  return true;
}

Bytes FakeTcpClient::sentBytes() const {
  Bytes all;
  for (const Bytes& b : sent_) all.insert(all.end(), b.begin(), b.end());
  return all;
}

}  // namespace engine::net
