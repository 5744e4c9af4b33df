#pragma once
// Text: a string drawn in a rectangle with a font. A component owned by its object; the font is a
// shared resource. text()/setText() are virtual so a subclass may translate or convert on the
// way. Headless metrics: without a font each UTF-16 unit advances 0.5 x size and a line is
// 1.2 x size high; with a font, its own metrics. A text without a font uses Font::fallback()
// when a backend installed one.

#include <string>
#include <vector>

#include "engine/render/font.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {
class TypeRegistry;
}

namespace engine::ui {

void registerUiTypes(TypeRegistry& registry);

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

class Text : public Graphic {
 public:
  render::FontPtr font;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool bestFit = false;  // largest size in [minSize, maxSize] that fits the rectangle
  int minSize = 10;
  int maxSize = 40;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  float lineSpacing = 1.0f;

  virtual std::string text() const { return text_; }
  virtual void setText(std::string value) { text_ = std::move(value); }

  // What is shown: markup removed when richText.
  std::string visibleText() const;
  // Lines after wrapping to the rectangle's width (Wrap) or at line breaks only (Overflow).
  std::vector<std::string> lines() const { return layoutLines(resolvedFontSize()); }
  // The size drawn: fontSize, or the best fit.
  int resolvedFontSize() const;
  // Unwrapped width of the widest line and the height of its lines, at the drawn size.
  float preferredWidth() const;
  float preferredHeight() const;

  // Metrics at a size.
  float lineHeight(float size) const;
  float measure(std::string_view line, float size) const;

 protected:
  friend void registerUiTypes(TypeRegistry& registry);
  std::vector<std::string> layoutLines(int size) const;
  std::string text_;
};

}  // namespace engine::ui
