/*
 * Decodes UTF-8 and measures text, either through a face made by the installed loader or from
 * average metrics. Process-wide state holds the loader, its generation number and the fallback
 * font. Each font remembers the generation its face was made under, so changing the loader makes
 * old faces stale without visiting any font.
 */
#include "engine/render/font.hpp"

namespace engine::render {
namespace {

struct FaceState {
  FontFaceLoader loader;
  std::uint64_t generation = 1;
  std::shared_ptr<Font> fallback;
};

FaceState& state() {
  static FaceState s;
  return s;
}

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    int n = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    // Bytes that cannot start a sequence, such as 0x80, 0xC0 or 0xFF, leave n at 0 and end as
    // U+FFFD. For C3 A9, n is 1 and cp starts at 3, then (3 << 6) | 0x29 gives U+00E9.
    if (b >= 0xC2 && b <= 0xDF) n = 1, cp = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) n = 2, cp = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4) n = 3, cp = b & 0x07;
    bool ok = n > 0;
    for (int k = 1; ok && k <= n; ++k) {
      if (i + k >= s.size()) {
        ok = false;
        break;
      }
      const unsigned char c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if (ok && ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
               (cp >= 0xD800 && cp <= 0xDFFF))) {
      ok = false;
    }
    if (ok) {
      out.push_back(cp);
      i += static_cast<std::size_t>(n) + 1;
    } else {
      out.push_back(0xFFFD);
      ++i;
    }
  }
  return out;
}

std::shared_ptr<FontFace> Font::face() const {
  FaceState& s = state();
  if (!s.loader || !data || data->empty()) return nullptr;
  if (faceLoader_ != s.generation) {
    // Stored before the loader runs, so a null result is remembered too. Generations start at 1
    // and faceLoader_ at 0, which makes the first call load.
    faceLoader_ = s.generation;
    face_ = s.loader(data);
  }
  return face_;
}

float Font::measure(std::string_view utf8, float size) const {
  if (std::shared_ptr<FontFace> f = face()) {
    float width = 0.0f;
    char32_t previous = 0;
    for (char32_t cp : decodeUtf8(utf8)) {
      width += f->advance(previous, cp, size);
      previous = cp;
    }
    return width;
  }
  std::size_t codePoints = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++codePoints;  // continuation bytes do not start a character
  }
  return static_cast<float>(codePoints) * metrics.advance * size;
}

void Font::setFaceLoader(FontFaceLoader loader) {
  FaceState& s = state();
  s.loader = std::move(loader);
  ++s.generation;
}

std::shared_ptr<Font> Font::fallback() { return state().fallback; }
void Font::setFallback(std::shared_ptr<Font> font) { state().fallback = std::move(font); }

}  // namespace engine::render
