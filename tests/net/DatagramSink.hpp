#pragma once
// Receives datagrams on loopback; a one-byte datagram marks the end of a batch.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/bytes.hpp"
#include "engine/net/udp_socket.hpp"
#include "net/udp/ZRUdpManager.hpp"

class DatagramSink {
 public:
  DatagramSink() {
    EXPECT_TRUE(socket_.bind(0, "127.0.0.1"));
    socket_.startReceiving([this](engine::Bytes bytes, std::string, std::uint16_t) {
      std::lock_guard<std::mutex> lock(mutex_);
      got_.push_back(std::move(bytes));
    });
  }
  std::uint16_t port() const { return socket_.localPort(); }
  // Every datagram before the end mark that `sender` sends now.
  std::vector<engine::Bytes> Take(ZRUDP& sender) {
    const std::array<std::uint8_t, 1> mark{0xEE};
    sender.Send(engine::ByteView(mark.data(), mark.size()));
    for (int i = 0; i < 500; ++i) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!got_.empty() && got_.back().size() == 1) {
          std::vector<engine::Bytes> out(got_.begin(), got_.end() - 1);
          got_.clear();
          return out;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the end mark did not arrive";
    return {};
  }

 private:
  engine::net::UdpSocket socket_;
  std::mutex mutex_;
  std::vector<engine::Bytes> got_;
};
