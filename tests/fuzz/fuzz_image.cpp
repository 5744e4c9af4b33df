// PNG and JPG decoding of pictures from the server and from files.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/codec/image.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  if (auto img = engine::image::decodeImage(fuzz::View(data, size))) {
    if (img->width <= 0 || img->height <= 0 ||
        img->pixels.size() != static_cast<std::size_t>(img->width) * static_cast<std::size_t>(img->height)) {
      __builtin_trap();
    }
  }
  return 0;
}
