// Date texts from server replies and stored values.
#include <cstdint>

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/datetime.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

// Text that parses goes on to one-second arithmetic and formatting; other text ends at the parse.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  // The view has no terminator; its length alone bounds the parse.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto t = engine::DateTime::parse(text)) {
    (void)(*t + engine::TimeSpan::fromSeconds(1));
    (void)t->format("yyyy/MM/dd HH:mm:ss");
  }
  return 0;
}
