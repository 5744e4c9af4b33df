#pragma once
// AirConsoleLine: how the aircraft tool's console line (AirPlaneEdit::Submit) splits into words,
// shared with zrtool's ship scripts, which take the same lines.

#include <string>
#include <string_view>
#include <vector>

namespace AirConsoleLine {

// Splits at every single space: two spaces in a row give an empty word. Never empty.
std::vector<std::string> Words(std::string_view text);

}  // namespace AirConsoleLine
