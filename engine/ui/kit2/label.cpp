#include "engine/ui/kit2/label.hpp"

namespace engine::ui::kit2 {
namespace {
Label::Conversion& defaultFn() {
  static Label::Conversion fn;
  return fn;
}
}  // namespace

void Label::setDefaultConversion(Conversion fn) { defaultFn() = std::move(fn); }
const Label::Conversion& Label::defaultConversion() { return defaultFn(); }

void Label::setText(std::string value) {
  if (value.empty()) {
    text_.clear();
    return;
  }
  if (value == text_) return;
  const Conversion& fn = conversion ? conversion : defaultFn();
  std::string converted = fn ? fn(value) : std::move(value);
  std::string out;
  out.reserve(converted.size());
  for (std::size_t i = 0; i < converted.size(); ++i) {
    if (converted[i] == '\\' && i + 1 < converted.size() && converted[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(converted[i]);
    }
  }
  text_ = std::move(out);
}

}  // namespace engine::ui::kit2
