/*
 * Converts between Key values and their names through one table indexed by the enum's value.
 */
#include "engine/input/key.hpp"

#include <array>

namespace engine::input {
namespace {

// The entries must follow the order of Key exactly. An extra name fails to compile, but a missing
// one shifts those after it and leaves the last entry empty.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8",
    "Digit9",
    "Return", "KeypadEnter", "Escape", "Backspace", "Delete", "Space", "Tab",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "LeftCommand", "RightCommand",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

}  // namespace

std::string_view keyName(Key key) {
  const auto i = static_cast<std::size_t>(key);
  return i < kKeyCount ? kNames[i] : kNames[0];
}

std::optional<Key> keyFromName(std::string_view name) {
  // Starts at 1, so the name "None" gives nullopt rather than Key::None.
  for (std::size_t i = 1; i < kKeyCount; ++i) {
    if (kNames[i] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

}  // namespace engine::input
