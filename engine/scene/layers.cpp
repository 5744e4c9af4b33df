/*
 * Keeps one table of 32 layer names, filled on first use, and searches it linearly to turn names
 * into indices and bit masks.
 */
#include "engine/scene/layers.hpp"

#include <array>

#include "engine/core/log.hpp"

namespace engine {
namespace {

std::array<std::string, 32>& names() {
  static std::array<std::string, 32> table = [] {
    std::array<std::string, 32> t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    return t;
  }();
  return table;
}

}  // namespace

void Layers::setName(int index, std::string name) {
  if (index < 0 || index > 31) {
    log::warn("Layers::setName: index " + std::to_string(index) + " is outside 0..31");
    return;
  }
  names()[static_cast<std::size_t>(index)] = std::move(name);
}

std::string Layers::name(int index) {
  if (index < 0 || index > 31) return {};
  return names()[static_cast<std::size_t>(index)];
}

int Layers::fromName(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match the first of
  // them, such as slot 3.
  if (name.empty()) return -1;
  const auto& t = names();
  for (std::size_t i = 0; i < t.size(); ++i) {
    // The lowest index wins when two layers share a name.
    if (t[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::uint32_t Layers::layerMask(std::initializer_list<std::string_view> list) {
  std::uint32_t mask = 0;
  for (std::string_view n : list) {
    int i = fromName(n);
    if (i < 0) {
      log::warn("Layers::layerMask: unknown layer \"" + std::string(n) + "\"");
      continue;
    }
    // Water and UI under their built-in indices give (1 << 4) | (1 << 5) = 48; the unsigned 1
    // keeps the shift to bit 31 well defined.
    mask |= 1u << i;
  }
  return mask;
}

void Layers::reset() {
  auto& t = names();
  for (auto& s : t) s.clear();
  t[0] = "Default";
  t[1] = "TransparentFX";
  t[2] = "Ignore Raycast";
  t[4] = "Water";
  t[5] = "UI";
}

}  // namespace engine
