#pragma once
// ZRInput: a text input field that tells the rest of the game whether text is being typed: IsFocus
// is true while the focused input field is a ZRInput. A scene component; main thread only.

#include "engine/ui/text_input.hpp"

class ZRInput : public engine::ui::TextInput {
 public:
  static bool IsFocus() { return dynamic_cast<ZRInput*>(engine::ui::TextInput::focused()) != nullptr; }
};
