#pragma once
// kit2::TextInput: the engine text input under the second toolkit's names. A component owned by
// its object.

#include "engine/ui/text_input.hpp"

namespace engine::ui::kit2 {

class TextInput : public ui::TextInput {
 public:
  bool isSelected() const { return isFocused(); }
  void setSelected(bool selected) { selected ? focus() : blur(); }
};

}  // namespace engine::ui::kit2
