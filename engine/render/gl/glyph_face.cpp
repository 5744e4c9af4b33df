/*
 * Opens a font through FreeType and turns code points into advances, line metrics and coverage
 * bitmaps packed in one atlas. load() must succeed before anything else, since the other methods
 * use the face held in Impl. Measuring works in unscaled design units, while glyph() sets a pixel
 * size on that shared face, renders, and caches the result. A glyph that finds no room makes
 * resetAtlas() drop the whole cache, after which packing starts again from the top left corner.
 */
#include "engine/render/gl/glyph_face.hpp"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "engine/core/log.hpp"

namespace engine::render::gl {

struct GlyphFace::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // setSize() stores at least 64 here, so the initial 0 matches no request and the first call
  // reaches FreeType.
  FT_F26Dot6 size = 0;  // 26.6 pixels per em currently set
  ~Impl() {
    // The face goes first because FT_Done_FreeType also destroys the faces still open in its
    // library.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

std::shared_ptr<GlyphFace> GlyphFace::load(const std::shared_ptr<const Bytes>& data) {
  if (!data || data->empty()) return nullptr;
  // The constructor is private, so std::make_shared could not call it. On the early returns below,
  // dropping f lets ~Impl release what was opened.
  std::shared_ptr<GlyphFace> f(new GlyphFace());
  f->impl_ = std::make_unique<Impl>();
  f->data_ = data;
  if (FT_Init_FreeType(&f->impl_->library) != 0) {
    log::warn("GlyphFace: FreeType did not start");
    return nullptr;
  }
  if (FT_New_Memory_Face(f->impl_->library, reinterpret_cast<const FT_Byte*>(data->data()),
                         static_cast<FT_Long>(data->size()), 0, &f->impl_->face) != 0 ||
      !FT_IS_SCALABLE(f->impl_->face)) {
    log::warn("GlyphFace: FreeType refused the font (not a scalable TrueType or OpenType face)");
    return nullptr;
  }
  FT_Face face = f->impl_->face;
  // The floor of 16 keeps a zero em size from reaching the divisions here and in advance().
  f->unitsPerEm_ = std::max<float>(16.0f, face->units_per_EM);
  f->ascender_ = static_cast<float>(face->ascender) / f->unitsPerEm_;
  // FreeType counts the descender as negative below the baseline: -200 units in an em of 1000
  // become 0.2.
  f->descender_ = -static_cast<float>(face->descender) / f->unitsPerEm_;
  f->atlas_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  return f;
}

GlyphFace::~GlyphFace() = default;

float GlyphFace::ascent(float size) const { return ascender_ * size; }
float GlyphFace::descent(float size) const { return descender_ * size; }

FontMetrics GlyphFace::metrics() {
  FontMetrics m;
  m.ascent = ascender_;
  m.descent = descender_;
  const float height = static_cast<float>(impl_->face->height) / unitsPerEm_;
  // With an em of 1000, height 1200, ascender 800 and descender -200 leave a gap of 0.2.
  m.lineGap = std::max(0.0f, height - ascender_ - descender_);
  m.advance = advance(0, U'n', 1.0f);
  return m;
}

bool GlyphFace::hasGlyph(char32_t cp) const { return FT_Get_Char_Index(impl_->face, cp) != 0; }

bool GlyphFace::setSize(float size) {
  const float clamped = std::clamp(size, 1.0f, static_cast<float>(kMaxPixelSize));
  const FT_F26Dot6 s = static_cast<FT_F26Dot6>(std::lround(clamped * 64.0f));
  if (s == impl_->size) return true;
  // At 72 dpi a point equals a pixel, and width 0 means the same as the height. The size is
  // recorded only on success, so a failed one is tried again.
  if (FT_Set_Char_Size(impl_->face, 0, s, 72, 72) != 0) return false;
  impl_->size = s;
  return true;
}

float GlyphFace::advance(char32_t previous, char32_t cp, float size) {
  // Written as a negation so that NaN is rejected along with zero and negative sizes.
  if (!(size > 0.0f) || !std::isfinite(size)) return 0.0f;
  if (cp == '\n' || cp == '\r') return 0.0f;
  const FT_UInt index = FT_Get_Char_Index(impl_->face, cp);
  // Missing glyphs advance like the box drawn for them.
  if (index == 0) return std::round(size * 0.6f);
  // Design units scale linearly: no hinting, so measuring matches at every size.
  FT_Fixed units = 0;
  if (FT_Get_Advance(impl_->face, index, FT_LOAD_NO_SCALE, &units) != 0) return size * 0.5f;
  // In an em of 1000, 600 units at size 20 give 12 pixels. The size set on the face plays no part.
  float a = static_cast<float>(units) * size / unitsPerEm_;
  if (previous != 0 && FT_HAS_KERNING(impl_->face)) {
    const FT_UInt prev = FT_Get_Char_Index(impl_->face, previous);
    FT_Vector k{};
    if (prev != 0 && FT_Get_Kerning(impl_->face, prev, index, FT_KERNING_UNSCALED, &k) == 0) {
      a += static_cast<float>(k.x) * size / unitsPerEm_;
    }
  }
  return a;
}

void GlyphFace::resetAtlas() {
  std::fill(atlas_.begin(), atlas_.end(), std::uint8_t{0});
  glyphs_.clear();
  // Coordinates start at 1 to leave an empty border along the top and left edges.
  shelfX_ = shelfY_ = 1;
  shelfHeight_ = 0;
  ++resets_;
  ++atlasVersion_;
  log::info("GlyphFace: glyph atlas full; starting over");
}

// Fills a shelf from left to right and opens a new one below the tallest bitmap when the row is
// full. One empty pixel separates neighbours: a 10 by 12 bitmap lands at (1, 1) and the next one
// at x = 12. False leaves x and y untouched.
bool GlyphFace::place(int w, int h, int& x, int& y) {
  if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
  if (shelfX_ + w + 1 > kAtlasSize) {
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = 1;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + 1 > kAtlasSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const GlyphFace::Glyph& GlyphFace::glyph(char32_t cp, int pixelSize) {
  const int px = std::clamp(pixelSize, 1, kMaxPixelSize);
  // The size fits the low 8 bits because kMaxPixelSize is 200; 'A' (65) at 20 pixels gives 65 *
  // 256 + 20 = 16660. Raising that limit above 255 would make keys collide.
  const std::uint64_t key = (static_cast<std::uint64_t>(cp) << 8) | static_cast<std::uint64_t>(px);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  Glyph g;
  const FT_UInt index = FT_Get_Char_Index(impl_->face, cp);
  std::vector<std::uint8_t> bitmap;
  if (index == 0) {
    // A hollow box from the baseline to about the cap height.
    g.missing = true;
    g.advance = std::round(px * 0.6f);
    g.width = std::max(3, static_cast<int>(std::lround(px * 0.45f)));
    g.height = std::max(3, static_cast<int>(std::lround(px * 0.7f)));
    g.left = std::max(0, static_cast<int>(std::lround(px * 0.075f)));
    g.top = g.height;
    const int line = std::max(1, px / 14);
    bitmap.assign(static_cast<std::size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
      for (int x = 0; x < g.width; ++x) {
        const bool edge = x < line || y < line || x >= g.width - line || y >= g.height - line;
        if (edge) bitmap[static_cast<std::size_t>(y) * g.width + x] = 255;
      }
    }
  } else if (setSize(static_cast<float>(px)) &&
             FT_Load_Glyph(impl_->face, index, FT_LOAD_DEFAULT) == 0 &&
             FT_Render_Glyph(impl_->face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
    const FT_GlyphSlot slot = impl_->face->glyph;
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    bitmap.assign(static_cast<std::size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
      // Rows are copied one by one because pitch, the step between rows, can differ from the
      // width.
      const unsigned char* row = slot->bitmap.buffer + static_cast<std::ptrdiff_t>(y) * slot->bitmap.pitch;
      std::copy_n(row, g.width, bitmap.begin() + static_cast<std::ptrdiff_t>(y) * g.width);
    }
  } else {
    // The empty glyph is still cached below, so the warning does not repeat until a reset.
    log::warn("GlyphFace: FreeType could not rasterise U+" + std::to_string(static_cast<unsigned>(cp)));
  }

  // Glyphs without pixels, such as a space, take no atlas room but keep their advance.
  if (g.width > 0 && g.height > 0) {
    int x = 0, y = 0;
    if (!place(g.width, g.height, x, y)) {
      resetAtlas();
      if (!place(g.width, g.height, x, y)) g.width = g.height = 0;  // larger than the atlas
    }
    if (g.width > 0) {
      g.x = x;
      g.y = y;
      for (int row = 0; row < g.height; ++row) {
        std::copy_n(bitmap.begin() + static_cast<std::ptrdiff_t>(row) * g.width, g.width,
                    atlas_.begin() + static_cast<std::ptrdiff_t>(y + row) * kAtlasSize + x);
      }
      ++atlasVersion_;
    }
  }
  // Growth of an unordered_map leaves references to its elements valid, so this one holds until
  // resetAtlas() clears the map.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine::render::gl
