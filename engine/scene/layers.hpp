#pragma once
// Layers: the 32 named object layers and masks over them. Process-wide table, main thread only.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::uint32_t kAllLayers = ~0u;
inline constexpr std::uint32_t kDefaultLayers = ~(1u << 2);

class Layers {
 public:
  // Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
  // Out-of-range indices log a warning.
  static void setName(int index, std::string name);
  static std::string name(int index);  // "" when unnamed
  static int fromName(std::string_view name);  // -1 when unknown
  // Bits of the named layers; unknown names log a warning and add nothing.
  static std::uint32_t layerMask(std::initializer_list<std::string_view> names);
  // Back to the built-in names only.
  static void reset();
};

}  // namespace engine
