// The game-server stream: bytes as reads deliver them, cut into frames and dispatched by
// ZRSocketManager (OnReceive, then a frame per update). With the first input byte odd the rest
// is taken as raw stream bytes in reads of varying length; with it even, as BSON documents the
// harness compresses and frames itself, so mutations reach the dispatcher and its handlers.
#include <cstdint>

#include <nlohmann/json.hpp>
#include <memory>

#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/ZRSocketManager.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

namespace {

class Wire : public ZRSocketTransport {
 public:
  bool IsConnected() const override { return connected; }
  void Send(engine::Bytes) override {}
  void Close() override { connected = false; }
  bool connected = true;
};

void PutFrame(engine::Bytes& out, engine::ByteView body) {
  const engine::Bytes z = ZRVexalLib::ZRLib::compressByte(body);
  const auto total = static_cast<std::uint32_t>(z.size() + 4);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(total >> (8 * i)));
  out.insert(out.end(), z.begin(), z.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Rt();
  if (size == 0) return 0;
  engine::Ref<engine::SceneObject> holder = engine::SceneObject::create("ZRSocketManager");
  auto& link = holder->addComponent<ZRSocketManager>();
  auto wire = std::make_shared<Wire>();
  link.SetTransport(wire);
  link.m_bLogined = true;
  int replies = 0;
  link.AskServerFile(5, [&](const engine::Json&) { ++replies; }, "Face");
  link.UseCoin(1, 5, [&](const engine::Json&) { ++replies; }, "Earn");
  fuzz::Rt().stepFrames(2);
  const engine::ByteView in = fuzz::View(data + 1, size - 1);
  if (data[0] & 1) {
    std::size_t at = 0;
    std::size_t step = 1 + data[0] / 2;
    while (at < in.size()) {
      const std::size_t n = std::min(step, in.size() - at);
      link.OnReceive(in.subspan(at, n));
      at += n;
      step = step * 3 % 251 + 1;
    }
  } else {
    // Documents split at the byte 0xFF 0xFE pair, each framed.
    engine::Bytes stream;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 <= in.size(); ++i) {
      if (i + 1 == in.size() || (in[i] == 0xFF && in[i + 1] == 0xFE)) {
        const std::size_t end = i + 1 == in.size() ? in.size() : i;
        PutFrame(stream, in.subspan(start, end - start));
        start = end + 2;
        ++i;
      }
    }
    link.OnReceive(stream);
  }
  for (int i = 0; i < 8 && wire->connected; ++i) fuzz::Rt().stepFrames(1);
  engine::destroy(holder.get());
  fuzz::Rt().stepFrames(1);
  return 0;
}
