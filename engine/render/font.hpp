#pragma once
// Font: a typeface handle with its name and line metrics. A resource shared through shared_ptr
// by text components; it dies with its last holder. Headless, text is measured from the metrics
// (every character one average advance). When a backend that rasterises text installs a face
// loader, a font with file bytes measures with its face's real advances and kerning instead.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bytes.hpp"

namespace engine::render {

// Vertical and horizontal metrics as fractions of the font size (the em). A plain value.
struct FontMetrics {
  float ascent = 0.8f;   // above the baseline
  float descent = 0.2f;  // below the baseline, positive
  float lineGap = 0.0f;
  float advance = 0.5f;  // average character advance
};

// The glyph metrics of a loaded font file; made by the installed face loader, shared by the
// fonts made from the same bytes.
class FontFace {
 public:
  virtual ~FontFace() = default;
  // Advance of cp at size (pixels per em), plus the kerning between previous and cp
  // (previous 0: none).
  virtual float advance(char32_t previous, char32_t cp, float size) = 0;
};

// Makes a face from font file bytes; null when the bytes are not a usable font.
using FontFaceLoader = std::function<std::shared_ptr<FontFace>(const std::shared_ptr<const Bytes>&)>;

class Font {
 public:
  Font() = default;
  Font(std::string name_, FontMetrics metrics_) : name(std::move(name_)), metrics(metrics_) {}

  std::string name;
  FontMetrics metrics;
  // The font file (TrueType or OpenType); empty for a described font.
  std::shared_ptr<const Bytes> data;

  // Baseline to baseline at the given size.
  float lineHeight(float size) const {
    return (metrics.ascent + metrics.descent + metrics.lineGap) * size;
  }
  // Width of one line of UTF-8 text: the face's advances and kerning when there is a face,
  // else code points times the average advance.
  float measure(std::string_view utf8, float size) const;
  // The face of data through the installed loader; null headless, for a described font, or
  // when the loader refused the bytes (tried once per loader).
  std::shared_ptr<FontFace> face() const;

  // Installs (or with an empty function removes) the process-wide face loader.
  static void setFaceLoader(FontFaceLoader loader);
  // The font texts without a font of their own are measured and drawn with; null headless.
  static std::shared_ptr<Font> fallback();
  static void setFallback(std::shared_ptr<Font> font);

 private:
  mutable std::shared_ptr<FontFace> face_;
  mutable std::uint64_t faceLoader_ = 0;  // loader generation face_ was made with
};

using FontPtr = std::shared_ptr<Font>;

// Code points of UTF-8 text; a malformed sequence gives one U+FFFD and decoding goes on after
// its first byte.
std::vector<char32_t> decodeUtf8(std::string_view utf8);

}  // namespace engine::render
