#pragma once
// A transport double for the game-server connection: keeps every frame sent and lets a test
// answer through ZRSocketManager::OnReceive. Owned by the test (shared with the manager).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/core/bytes.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/link/ZRSocketTransport.hpp"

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

// A frame as the server sends it: the little-endian length (counting itself), then the document
// as BSON with 64-bit integers.
inline engine::Bytes Frame(const engine::Json& doc) {
  engine::Bytes body = *ZRVexalLib::ZRLib::ConvertBin(&doc, engine::bson::IntWidth::Int64);
  const auto total = static_cast<std::uint32_t>(body.size() + 4);
  engine::Bytes frame;
  for (int i = 0; i < 4; ++i) frame.push_back(static_cast<std::uint8_t>(total >> (8 * i)));
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

// The document of a sent frame; null when it does not read.
inline engine::Json Unframe(const engine::Bytes& frame) {
  if (frame.size() < 4) return engine::Json();
  return ZRVexalLib::ZRLib::ConvertJSon(engine::ByteView(frame).subspan(4)).value_or(engine::Json());
}

// The documents sent to that server file, in order.
inline std::vector<engine::Json> SentTo(const FakeSocketTransport& wire, std::string_view szFile) {
  std::vector<engine::Json> got;
  for (const engine::Bytes& f : wire.sent) {
    engine::Json doc = Unframe(f);
    if (doc.is_object() && doc.value("File", "") == szFile) got.push_back(std::move(doc));
  }
  return got;
}
