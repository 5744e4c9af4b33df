#pragma once
// GlyphFace: a FreeType face over a font file's bytes with a glyph atlas filled on demand. The
// atlas is one 8-bit coverage picture; glyphs are packed in shelves, keyed by code point and
// pixel size. A code point the font lacks gets a hollow box of its own. Shared by the fonts made
// from the same bytes (through Font::face()); main thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/bytes.hpp"
#include "engine/render/font.hpp"

namespace engine::render::gl {

class GlyphFace : public FontFace {
 public:
  static constexpr int kAtlasSize = 1024;
  static constexpr int kMaxPixelSize = 200;

  struct Glyph {
    bool missing = false;  // drawn as a box
    int x = 0, y = 0;      // atlas position (top-left of the bitmap, rows top down)
    int width = 0, height = 0;
    int left = 0;  // pen to the bitmap's left edge
    int top = 0;   // baseline to the bitmap's top edge, up
    float advance = 0.0f;
  };

  // Null (with a warning) when FreeType refuses the bytes.
  static std::shared_ptr<GlyphFace> load(const std::shared_ptr<const Bytes>& data);
  ~GlyphFace() override;

  float advance(char32_t previous, char32_t cp, float size) override;
  bool hasGlyph(char32_t cp) const;
  // The glyph at a whole pixel size (clamped to 1..kMaxPixelSize), rasterised into the atlas on
  // first use. When the atlas is full it starts over (glyphs fetched before are stale).
  const Glyph& glyph(char32_t cp, int pixelSize);
  // Ascent and descent of the face at a pixel size, in pixels (descent positive).
  float ascent(float size) const;
  float descent(float size) const;
  // The face's line metrics as fractions of the em (the average advance is that of 'n').
  FontMetrics metrics();

  // The atlas, rows top down, and a counter that moves when it changes.
  const std::vector<std::uint8_t>& atlas() const { return atlas_; }
  std::uint64_t atlasVersion() const { return atlasVersion_; }
  // Counts restarts of a full atlas.
  int atlasResets() const { return resets_; }

 private:
  GlyphFace() = default;
  bool setSize(float size);
  bool place(int w, int h, int& x, int& y);
  void resetAtlas();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<const Bytes> data_;  // FreeType reads the bytes in place
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::vector<std::uint8_t> atlas_;
  std::uint64_t atlasVersion_ = 0;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  int resets_ = 0;
  float unitsPerEm_ = 1000.0f;
  float ascender_ = 0.8f, descender_ = 0.2f;  // fractions of the em
};

}  // namespace engine::render::gl
