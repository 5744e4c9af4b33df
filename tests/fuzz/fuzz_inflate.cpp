// zlib inflate of compressed blocks: the whole stream under a small cap, and a header prefix.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/codec/zlib.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const engine::ByteView in = fuzz::View(data, size);
  constexpr std::size_t kCap = 1u << 20;
  if (auto out = engine::zlib::inflate(in, kCap)) {
    if (out->size() > kCap) __builtin_trap();
  }
  const std::size_t n = size > 0 ? data[0] : 0;
  if (auto head = engine::zlib::inflatePrefix(in, n)) {
    if (head->size() > n) __builtin_trap();
  }
  return 0;
}
