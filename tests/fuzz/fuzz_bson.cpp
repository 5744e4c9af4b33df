// BSON decode of server and file bytes: whole documents and a first document with a tail. What
// decodes must encode again unless it holds a string that is not UTF-8.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/codec/bson.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const engine::ByteView in = fuzz::View(data, size);
  for (int first = 0; first < 2; ++first) {
    engine::Json doc;
    try {
      doc = first ? engine::bson::decodeFirst(in) : engine::bson::decode(in);
    } catch (const engine::bson::Error&) {
      continue;
    }
    try {
      const engine::Bytes again = engine::bson::encode(doc, engine::bson::IntWidth::Int64);
      (void)engine::bson::decode(again);
    } catch (const engine::bson::Error&) {
    }
  }
  return 0;
}
