#pragma once
// Key: the keyboard keys the input state tracks. A plain enumeration.

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine::input {

enum class Key {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Return, KeypadEnter, Escape, Backspace, Delete, Space, Tab,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// "A", "Digit0", "Return", "UpArrow" ... ("None" for None and out-of-range values).
std::string_view keyName(Key key);
// The key with that name, exactly as keyName spells it; nullopt when unknown.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace engine::input
