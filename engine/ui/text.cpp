/*
 * Breaks the visible text into lines and measures them. layoutLines() takes the size as an
 * argument because resolvedFontSize() calls it to try sizes; calling back the other way would
 * recurse without end. The public measurements first resolve the size, then lay out or split the
 * text with it.
 */
#include "engine/ui/text.hpp"

#include <algorithm>

#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/rich_text.hpp"

namespace engine::ui {
namespace {

// An empty string still yields one empty line, so an empty text is one line high. "a\r\nb" gives
// "a" and "b".
std::vector<std::string> splitLines(const std::string& s) {
  std::vector<std::string> out;
  std::string line;
  for (char c : s) {
    if (c == '\n') {
      out.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line.push_back(c);
    }
  }
  out.push_back(line);
  return out;
}

// Bytes of the UTF-8 sequence starting with b (1 for stray continuation bytes).
std::size_t sequenceLength(unsigned char b) {
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string Text::visibleText() const {
  const std::string t = text();
  return richText ? richText::strip(t) : t;
}

float Text::lineHeight(float size) const {
  const render::Font* f = font ? font.get() : render::Font::fallback().get();
  const float base = f ? f->lineHeight(size) : 1.2f * size;
  // A lineSpacing of zero or less counts as 1. Without a font, size 10 and spacing 1.5 give 12 x
  // 1.5 = 18.
  return base * (lineSpacing > 0.0f ? lineSpacing : 1.0f);
}

float Text::measure(std::string_view line, float size) const {
  if (font) return font->measure(line, size);
  if (const render::FontPtr f = render::Font::fallback()) return f->measure(line, size);
  return 0.5f * size * static_cast<float>(text::utf16Length(line));
}

std::vector<std::string> Text::layoutLines(int size) const {
  std::vector<std::string> hard = splitLines(visibleText());
  const UiRect* r = object().rect();
  const float width = r ? r->size().x : 0.0f;
  // A rectangle without width can't guide wrapping, so it is treated like Overflow.
  if (horizontalOverflow == HorizontalOverflow::Overflow || width <= 0.0f) return hard;
  std::vector<std::string> out;
  for (const std::string& line : hard) {
    // Greedy: break after the last space that fits, else between characters.
    std::string current;
    std::size_t lastSpace = std::string::npos;
    for (std::size_t i = 0; i < line.size();) {
      // Steps by whole UTF-8 sequences so a break never splits one; the min stops a truncated
      // sequence at the end of the line.
      const std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(line[i])),
                                     line.size() - i);
      std::string next = current + line.substr(i, n);
      // An empty current accepts its character however wide it is; otherwise a width below one
      // character would retry forever. With room for five equal characters, "ab cdef" overflows at
      // "e": "ab" is pushed, "cd" carries over, and the result is "ab" and "cdef".
      if (!current.empty() && measure(next, static_cast<float>(size)) > width + 1e-3f) {
        if (lastSpace != std::string::npos) {
          out.push_back(current.substr(0, lastSpace));
          current = current.substr(lastSpace + 1);
        } else {
          out.push_back(current);
          current.clear();
        }
        lastSpace = std::string::npos;
        continue;  // retry this character on the new line
      }
      // The size before appending is the index the space gets in current.
      if (line[i] == ' ') lastSpace = current.size();
      current = std::move(next);
      i += n;
    }
    out.push_back(current);
  }
  return out;
}

int Text::resolvedFontSize() const {
  if (!bestFit) return fontSize;
  const UiRect* r = object().rect();
  if (!r) return fontSize;
  const Vec2 box = r->size();
  // Swapped limits are tolerated: minSize 20 and maxSize 10 make both ends 10.
  const int lo = std::max(1, std::min(minSize, maxSize));
  const int hi = std::max(lo, maxSize);
  for (int size = hi; size > lo; --size) {
    const std::vector<std::string> ls = layoutLines(size);
    float widest = 0.0f;
    for (const std::string& l : ls) widest = std::max(widest, measure(l, static_cast<float>(size)));
    const float height = lineHeight(static_cast<float>(size)) * static_cast<float>(ls.size());
    if (widest <= box.x + 1e-3f && height <= box.y + 1e-3f) return size;
  }
  // The smallest size is returned untested, so the text may still not fit at it.
  return lo;
}

float Text::preferredWidth() const {
  const float size = static_cast<float>(resolvedFontSize());
  float widest = 0.0f;
  // Splits at line breaks only, while preferredHeight() counts wrapped lines and so depends on the
  // rectangle's present width.
  for (const std::string& l : splitLines(visibleText())) widest = std::max(widest, measure(l, size));
  return widest;
}

float Text::preferredHeight() const {
  const int size = resolvedFontSize();
  return lineHeight(static_cast<float>(size)) * static_cast<float>(layoutLines(size).size());
}

}  // namespace engine::ui
