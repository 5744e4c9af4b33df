// The game-server stream: bytes as reads deliver them, cut into frames and dispatched by
// ZRSocketManager on a greeted connection over a fake TCP client (a frame per update). With the
// first input byte odd the rest is taken as raw stream bytes in reads of varying length; with it
// even, as BSON documents the harness compresses and frames itself, so mutations reach the
// dispatcher and its handlers. A broken stream takes the lost-connection path, whose quit is
// dropped before the next input.
#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>
#include <memory>

#include "engine/codec/bson.hpp"
#include "engine/net/fake_tcp_client.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

namespace {

void PutFrame(engine::Bytes& out, engine::ByteView body) {
  const engine::Bytes z = ZRVexalLib::ZRLib::compressByte(body);
  const auto total = static_cast<std::uint32_t>(z.size() + 4);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(total >> (8 * i)));
  out.insert(out.end(), z.begin(), z.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Runtime& rt = fuzz::Rt();
  if (size == 0) return 0;
  engine::net::FakeTcpClient* tcp = nullptr;
  ZRSocketManager::g_MakeClient = [&tcp] {
    auto c = std::make_unique<engine::net::FakeTcpClient>();
    tcp = c.get();
    return c;
  };
  engine::Ref<engine::SceneObject> holder = engine::SceneObject::create("ZRSocketManager");
  auto& link = holder->addComponent<ZRSocketManager>();
  // A small cap keeps what one input may buffer small.
  link.m_nFrameCap = 64u << 10;
  link.Connect("fuzz.example");
  if (tcp == nullptr) return 0;
  tcp->deliverConnect(true);
  {
    engine::Bytes hello;
    const engine::Json greeting{{"Func", "Connectok"}};
    const engine::Bytes bson = engine::bson::encode(greeting, engine::bson::IntWidth::Int64);
    PutFrame(hello, bson);
    tcp->deliverReceive(hello);
  }
  rt.stepFrames(1);
  link.m_bLogined = true;
  int replies = 0;
  link.AskServerFile(5, [&](const engine::Json&) { ++replies; }, "Face");
  link.UseCoin(1, 5, [&](const engine::Json&) { ++replies; }, "Earn");
  rt.stepFrames(2);
  const engine::ByteView in = fuzz::View(data + 1, size - 1);
  engine::Bytes stream;
  if (data[0] & 1) {
    stream.assign(in.begin(), in.end());
  } else {
    // Documents split at the byte 0xFF 0xFE pair, each framed.
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 <= in.size(); ++i) {
      if (i + 1 == in.size() || (in[i] == 0xFF && in[i + 1] == 0xFE)) {
        const std::size_t end = i + 1 == in.size() ? in.size() : i;
        PutFrame(stream, in.subspan(start, end - start));
        start = end + 2;
        ++i;
      }
    }
  }
  // Reads of varying length, a frame stepped between some of them. The lost path frees the
  // client, so it is only used while the manager still holds a connected one.
  std::size_t at = 0;
  std::size_t step = 1 + data[0] / 2;
  while (at < stream.size() && link.IsConnected()) {
    const std::size_t n = std::min(step, stream.size() - at);
    tcp->deliverReceive(engine::ByteView(stream).subspan(at, n));
    at += n;
    if (step % 3 == 0) rt.stepFrames(1);
    step = step * 3 % 251 + 1;
  }
  for (int i = 0; i < 8; ++i) rt.stepFrames(1);
  engine::destroy(holder.get());
  rt.stepFrames(1);
  rt.cancelScheduledQuit();
  ZRSocketManager::g_MakeClient = nullptr;
  return 0;
}
