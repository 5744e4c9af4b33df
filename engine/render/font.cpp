#include "engine/render/font.hpp"

namespace engine::render {

float Font::measure(std::string_view utf8, float size) const {
  std::size_t codePoints = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++codePoints;  // continuation bytes do not start a character
  }
  return static_cast<float>(codePoints) * metrics.advance * size;
}

}  // namespace engine::render
