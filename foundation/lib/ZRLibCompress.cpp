// ZRLib's compressed blocks and the binary form of JSON values.

#include <nlohmann/json.hpp>

#include "engine/codec/zlib.hpp"
#include "engine/core/log.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/lib/ZRLib.hpp"

namespace ZRVexalLib {

namespace {

// Shorter arrays count as no block: an empty payload deflates to 8 bytes, every real one to more.
constexpr std::size_t kMinBlockBytes = 10;

// Cuts the view to what starts at nOffset, borrowing the caller's bytes without a copy. The bound
// is tested first because subspan past the end is undefined. An offset equal to the size passes
// quietly and also gives an empty range. who only names the caller in the log line.
engine::ByteView FromOffset(engine::ByteView input, std::size_t nOffset, const char* who) {
  if (nOffset > input.size()) {
    engine::log::warn(std::string("ZRLib::") + who + ": offset " + std::to_string(nOffset) + " is beyond the " +
                      std::to_string(input.size()) + " bytes given; the range is empty");
    return {};
  }
  return input.subspan(nOffset);
}

}  // namespace

std::shared_ptr<ZRMemoryStream> ZRLib::compress(engine::ByteView input, std::size_t nOffset) {
  return std::make_shared<ZRMemoryStream>(engine::zlib::deflate(FromOffset(input, nOffset, "compress")), true);
}

engine::Bytes ZRLib::compressByte(engine::ByteView input) { return engine::zlib::deflate(input); }

std::shared_ptr<ZRMemoryStream> ZRLib::Uncompress(engine::ByteView input, std::size_t nOffset) {
  // Measures the whole array, before nOffset is applied. With 12 bytes and an offset of 8 the call
  // goes on, and inflate judges the 4 bytes left.
  if (input.size() < kMinBlockBytes) return nullptr;
  std::optional<engine::Bytes> inflated = engine::zlib::inflate(FromOffset(input, nOffset, "Uncompress"));
  if (!inflated) return nullptr;
  return std::make_shared<ZRMemoryStream>(std::move(*inflated), true);
}

std::optional<engine::Bytes> ZRLib::UncompressByte(engine::ByteView input, std::size_t nStart, std::size_t nLength) {
  if (nLength == 0) return std::nullopt;
  // Written as a subtraction so that a huge nLength cannot wrap the sum; the first test keeps size
  // - nStart from going below zero. Of 20 bytes with nStart 12, a length of 8 passes and 9 is
  // refused.
  if (nStart > input.size() || nLength > input.size() - nStart) {
    engine::log::error("ZRLib::UncompressByte: " + std::to_string(nLength) + " bytes from " + std::to_string(nStart) +
                       " lie outside the " + std::to_string(input.size()) + " bytes given; nothing inflated");
    return std::nullopt;
  }
  std::optional<engine::Bytes> inflated = engine::zlib::inflate(input.subspan(nStart, nLength));
  if (!inflated) {
    engine::log::error("ZRLib::UncompressByte: the compressed block does not inflate; nothing read");
    return std::nullopt;
  }
  return inflated;
}

std::optional<engine::Bytes> ZRLib::ConvertBin(const engine::Json* JData, engine::bson::IntWidth width) {
  if (JData == nullptr) return std::nullopt;
  engine::Bytes bson;
  try {
    bson = engine::bson::encode(*JData, width);
  } catch (const engine::bson::Error& e) {
    // Rethrown as ZRDataError so callers need not know the codec's own exception type.
    throw ZRDataError(std::string("ZRLib::ConvertBin: the value has no BSON form: ") + e.what());
  }
  // The result is built before the temporary stream is released at the end of this statement.
  return compress(bson, 0)->Data();
}

std::optional<engine::Json> ZRLib::ConvertJSon(engine::ByteView bdata) {
  // Too short an array and a corrupt block both end here as nothing; only bytes that inflate but
  // are not valid BSON reach the throw below.
  std::shared_ptr<ZRMemoryStream> inflated = Uncompress(bdata, 0);
  if (!inflated) return std::nullopt;
  try {
    // The first document is the value; bytes after it are not part of it.
    return engine::bson::decodeFirst(inflated->Data());
  } catch (const engine::bson::Error& e) {
    throw ZRDataError(std::string("ZRLib::ConvertJSon: the BSON does not decode: ") + e.what());
  }
}

}  // namespace ZRVexalLib
