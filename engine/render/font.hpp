#pragma once
// Font: a typeface handle with its name and line metrics. A resource shared through shared_ptr
// by text components; it dies with its last holder. Headless, text is measured from the metrics
// (every character one average advance); a GPU backend rasterises from the kept file bytes.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/bytes.hpp"

namespace engine::render {

// Vertical and horizontal metrics as fractions of the font size (the em). A plain value.
struct FontMetrics {
  float ascent = 0.8f;   // above the baseline
  float descent = 0.2f;  // below the baseline, positive
  float lineGap = 0.0f;
  float advance = 0.5f;  // average character advance
};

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
  // Width of one line of UTF-8 text: code points times the average advance.
  float measure(std::string_view utf8, float size) const;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine::render
