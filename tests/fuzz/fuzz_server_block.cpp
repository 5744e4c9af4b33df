// The server's block map (ZRFaceMap::ServerBlock) and restore buffer (RestoreBlock) on a face of
// the server's width. The first input byte picks: 0 the rest is the compressed map as the
// world reply carries it; 1 the rest is the map's start, which the harness pads to the full size
// and compresses; 2 the rest is a restore buffer.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/codec/zlib.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "tests/fuzz/FaceSetup.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ZRFaceMap& face = fuzz::Face(ZRFaceMap::kServerWidth);
  if (size == 0) return 0;
  ZRGlobal::g_bSingleGame = false;
  const engine::ByteView in = fuzz::View(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      face.ServerBlock(in);
      break;
    case 1: {
      engine::Bytes map(ZRFaceMap::ServerMapSize(), 0);
      std::copy_n(in.begin(), std::min(in.size(), map.size()), map.begin());
      face.ServerBlock(engine::zlib::deflate(map, 1));
      break;
    }
    case 2:
      face.RestoreBlock(in);
      break;
  }
  for (int i : {0, 1, 255, 256}) (void)face.GetServerBlock(i, i % 64, i);
  ZRGlobal::g_bSingleGame = true;
  return 0;
}
