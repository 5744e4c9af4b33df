// The JSON readers: strict and relaxed text from the server, files and preferences.
#include <cstdint>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/codec/json.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  (void)engine::json::parse(text, why);
  (void)engine::json::parseRelaxed(text);
  return 0;
}
