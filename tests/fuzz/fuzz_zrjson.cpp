// Documents from their binary form (ZRJSon::SetData) and from JSON text, then the typed getters
// every reader uses. The input is the inflated BSON; the harness compresses it, so mutations
// reach the document rather than the zlib block (the block itself is fuzz_inflate's).
#include <cstdint>

#include <nlohmann/json.hpp>
#include <string>

#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const engine::ByteView in = fuzz::View(data, size);
  ZRJSon doc;
  try {
    doc.SetData(in);  // raw bytes as they might arrive
  } catch (const ZRDataError&) {
  }
  try {
    doc.SetData(ZRVexalLib::ZRLib::compressByte(in));
  } catch (const ZRDataError&) {
    return 0;
  }
  if (const std::shared_ptr<engine::Json>& obj = doc.GetObject(); obj != nullptr && obj->is_object()) {
    for (const auto& [key, value] : obj->items()) {
      (void)doc.GetInt(key);
      (void)doc.GetFloat(key);
      (void)doc.GetString(key);
      (void)doc.GetTime(key);
      try {
        (void)doc.GetBytes(key);
      } catch (const ZRDataError&) {
      }
    }
    (void)doc.ToString();
    try {
      (void)doc.ToArray();  // decoding mends texts that are not UTF-8, so this encodes
    } catch (const ZRDataError&) {
    }
  }
  ZRJSon text;
  try {
    (void)text.LoadString(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const ZRDataError&) {
  }
  return 0;
}
