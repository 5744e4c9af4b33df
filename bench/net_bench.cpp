// The game-server link's receive path: cutting frames out of the stream and reading each as a
// document (inflate + BSON), over 1,000 frames of about 1 KiB and over one 4-MiB block-restore
// frame; the same path through the connection manager, one frame per engine frame; and the
// BSON + zlib encoding of the block-restore document. Times are per frame.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/runtime.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/link/ZRSocketTransport.hpp"

namespace {

using engine::Bytes;
using engine::Json;

Bytes Frame(const Json& doc) {
  const Bytes body = *ZRVexalLib::ZRLib::ConvertBin(&doc, engine::bson::IntWidth::Int64);
  const auto total = static_cast<std::uint32_t>(body.size() + 4);
  Bytes f;
  for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(total >> (8 * i)));
  f.insert(f.end(), body.begin(), body.end());
  return f;
}

// A push of about 1 KiB of document: a list of cells, as the terrain pushes carry.
Json SmallPush(int n) {
  Json blocks = Json::array();
  for (int i = 0; i < 40; ++i) blocks.push_back(Json{{"x", (n * 7 + i) % 256}, {"y", i % 64}, {"z", (n + i * 3) % 256}, {"block", i % 9}});
  return Json{{"Msg", "NoPushOfThisName"}, {"blocks", blocks}};
}

// The room's terrain, 256 x 256 x 64 cells: ground up to a rolling height, air above.
Json RestoreDocument() {
  std::vector<std::uint8_t> cells(256u * 256u * 64u);
  for (int z = 0; z < 256; ++z) {
    for (int x = 0; x < 256; ++x) {
      const int h = 20 + (x * 13 + z * 7) % 17;
      for (int y = 0; y < 64; ++y) cells[(static_cast<std::size_t>(z) * 256 + x) * 64 + y] = y < h ? static_cast<std::uint8_t>(1 + (x ^ y ^ z) % 5) : 0;
    }
  }
  return Json{{"Msg", "RestoreBlockMap"}, {"BlockBuffer", Json::binary(std::move(cells))}};
}

Bytes Stream(int frames) {
  Bytes s;
  for (int i = 0; i < frames; ++i) {
    const Bytes f = Frame(SmallPush(i));
    s.insert(s.end(), f.begin(), f.end());
  }
  return s;
}

void CutAndRead(benchmark::State& state, const Bytes& stream, int frames) {
  for (auto _ : state) {
    Bytes buffer = stream;
    Bytes body;
    std::string why;
    std::size_t at = 0;
    int read = 0;
    while (ZRSocketManager::CutFrame(buffer, at, 16u << 20, body, why) == ZRSocketManager::Cut::Frame) {
      benchmark::DoNotOptimize(ZRSocketManager::DecodeFrame(body, why));
      ++read;
    }
    if (read != frames) state.SkipWithError("frames lost");
  }
  // Seconds per frame (printed with an SI prefix: "u" is microseconds).
  state.counters["per_frame"] = benchmark::Counter(static_cast<double>(frames) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CutAndRead_1000x1KiB(benchmark::State& state) {
  static const Bytes stream = Stream(1000);
  state.counters["stream_bytes"] = static_cast<double>(stream.size());
  CutAndRead(state, stream, 1000);
}
BENCHMARK(BM_CutAndRead_1000x1KiB)->Unit(benchmark::kMicrosecond);

void BM_CutAndRead_4MiBRestore(benchmark::State& state) {
  static const Bytes stream = Frame(RestoreDocument());
  state.counters["frame_bytes"] = static_cast<double>(stream.size());
  CutAndRead(state, stream, 1);
}
BENCHMARK(BM_CutAndRead_4MiBRestore)->Unit(benchmark::kMicrosecond);

void BM_EncodeRestoreDocument(benchmark::State& state) {
  static const Json doc = RestoreDocument();
  for (auto _ : state) benchmark::DoNotOptimize(ZRVexalLib::ZRLib::ConvertBin(&doc, engine::bson::IntWidth::Int64));
}
BENCHMARK(BM_EncodeRestoreDocument)->Unit(benchmark::kMicrosecond);

class NullWire : public ZRSocketTransport {
 public:
  bool IsConnected() const override { return true; }
  void Send(Bytes) override {}
  void Close() override {}
};

// Through the manager on a runtime: all 1,000 frames arrive at once and one is handled per
// engine frame (with the log line of each unknown push name once).
void BM_LinkDispatch_1000x1KiB(benchmark::State& state) {
  static const Bytes stream = Stream(1000);
  engine::Runtime rt;
  engine::Ref<engine::SceneObject> holder = engine::SceneObject::create("ZRSocketManager");
  auto& link = holder->addComponent<ZRSocketManager>();
  link.SetTransport(std::make_shared<NullWire>());
  link.m_nFrameCap = 16u << 20;
  rt.step();
  for (auto _ : state) {
    link.OnReceive(stream);
    rt.stepFrames(1000);
  }
  state.counters["per_frame"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::destroy(holder.get());
  rt.step();
}
BENCHMARK(BM_LinkDispatch_1000x1KiB)->Unit(benchmark::kMillisecond);

}  // namespace
