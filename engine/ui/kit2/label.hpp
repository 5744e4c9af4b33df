#pragma once
// kit2::Label: a Text whose setText converts: a non-empty text that differs from the held one
// goes through the conversion hook (its own, else the process-wide default) and then every
// two-character "\n" becomes a line break. An empty text clears it without the hook.
// A component owned by its object.

#include <functional>
#include <string>

#include "engine/ui/text.hpp"

namespace engine::ui::kit2 {

class Label : public ui::Text {
 public:
  using Conversion = std::function<std::string(const std::string&)>;
  Conversion conversion;

  void setText(std::string value) override;

  // Used by labels without a conversion of their own; empty: none.
  static void setDefaultConversion(Conversion fn);
  static const Conversion& defaultConversion();
};

}  // namespace engine::ui::kit2
