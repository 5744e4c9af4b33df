// BSON decode of server and file bytes: whole documents and a first document with a tail. What
// decodes prints (texts that are not UTF-8 are mended in decoding) and encodes again to the same
// document.
#include <cstdint>
#include <string>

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
    std::string text;
    try {
      text = doc.dump();
    } catch (const nlohmann::json::exception&) {
      __builtin_trap();  // a decoded text that does not print
    }
    try {
      const engine::Bytes again = engine::bson::encode(doc, engine::bson::IntWidth::Int64);
      if (engine::bson::decode(again).dump() != text) __builtin_trap();
    } catch (const engine::bson::Error&) {
      __builtin_trap();  // a decoded document that does not encode
    }
  }
  return 0;
}
