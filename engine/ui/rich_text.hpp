#pragma once
// Rich text markup: <color=#rrggbb[aa]> or a colour name, <b>, <i>, <size=n> and their closing
// tags, plus the entities &lt; &gt; &amp;. Anything else, malformed tags included, is literal
// text. Pure functions.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine::ui::richText {

// One stretch of text with one style.
struct Run {
  std::string text;
  std::optional<Color> color;  // none: the graphic's colour
  bool bold = false;
  bool italic = false;
  int size = 0;  // 0: the component's size
};

// The text with every recognised tag removed and the entities decoded.
std::string strip(std::string_view markup);
// Text that strip() (and the renderer) shows exactly as given: '&', '<' and '>' become entities.
// Use it on untrusted text (other players' names and chat) before putting it into markup.
std::string escape(std::string_view plain);
// Styled runs in order; an unclosed tag lasts to the end, a stray closing tag is ignored.
std::vector<Run> parse(std::string_view markup);

}  // namespace engine::ui::richText
