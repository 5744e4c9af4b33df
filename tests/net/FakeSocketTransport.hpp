#pragma once
// A transport double for the game-server connection: keeps every frame sent and lets a test
// answer through ZRSocketManager::OnReceive. Owned by the test (shared with the manager).

#include <vector>

#include "engine/core/bytes.hpp"
#include "net/ZRSocketTransport.hpp"

class FakeSocketTransport : public ZRSocketTransport {
 public:
  bool IsConnected() const override { return connected; }
  void Send(engine::Bytes frame) override { sent.push_back(std::move(frame)); }
  void Close() override {
    connected = false;
    ++closes;
  }

  bool connected = true;
  int closes = 0;
  std::vector<engine::Bytes> sent;
};
