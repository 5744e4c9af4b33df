/*
 * Builds a height field by scanning a square picture and raising a cone at each pixel whose colour
 * matches the key table. SetArray drives the work: GetRaidus and GetHeight look the colour up
 * through KeyOf, and Fill merges the cone into m_fHeights. Merging by maximum makes the result
 * independent of the scan order.
 */
#include "tools/authoring/HeightAlgorithm.hpp"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/noise.hpp"

namespace {

struct Key {
  float r, g, b;
  int radius;
  float noise;  // 0: the pixel's alpha alone; else alpha · noise · this
};

constexpr std::array<Key, 7> kKeys{{
    {1.0f, 0.0f, 0.0f, 20, 0.0f},
    {0.5f, 0.0f, 0.0f, 10, 0.0f},
    {0.25f, 0.0f, 0.0f, 1, 0.0f},
    {1.0f, 1.0f, 0.0f, 20, 0.0f},
    {0.0f, 1.0f, 0.0f, 20, 1.0f},
    {0.0f, 0.5f, 0.0f, 10, 0.5f},
    {0.0f, 0.25f, 0.0f, 1, 0.25f},
}};

}  // namespace

int HeightAlgorithm::KeyOf(const engine::Color& colour) {
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    // The keys lie at least 0.25 apart, so at most one can be within 0.01 and the table order does
    // not matter. An 8-bit 128 reads as about 0.502 and still matches 0.5.
    const float dr = colour.r - kKeys[i].r, dg = colour.g - kKeys[i].g, db = colour.b - kKeys[i].b;
    if (std::sqrt(dr * dr + dg * dg + db * db) <= 0.01f) return static_cast<int>(i);
  }
  return -1;
}

bool HeightAlgorithm::IsInside(int x, int y) const {
  // Both axes use m_nWidth because the field is square. The size test below also covers the state
  // before SetArray, when the width is 100 but m_fHeights is empty.
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nWidth) return false;
  return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) <
         m_fHeights.size();
}

void HeightAlgorithm::SetArray(std::span<const engine::Color> bdata, int dx, int dy) {
  m_fHeights.assign(bdata.size(), 0.0f);
  m_nWidth = dx;
  m_nHeight = dy;
  if (dx <= 0) return;
  // The casts come before the product, so a large dx does not overflow int.
  if (static_cast<std::size_t>(dx) * static_cast<std::size_t>(dx) > bdata.size()) {
    engine::log::warn("HeightAlgorithm: a picture of " + std::to_string(bdata.size()) + " pixels is not " +
                      std::to_string(dx) + " x " + std::to_string(dx) + "; no height is raised");
    return;
  }
  for (int y = 0; y < dx; ++y)
    for (int x = 0; x < dx; ++x) {
      const engine::Color colour = bdata[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * dx];
      const int r = GetRaidus(colour);
      if (r > 0) Fill(x, y, r, GetHeight(x, y, colour));
    }
}

float HeightAlgorithm::GetHeight(int x, int y) const {
  return IsInside(x, y) ? m_fHeights[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * m_nWidth] : 0.0f;
}

void HeightAlgorithm::SetHeight(int x, int y, float fval) {
  if (IsInside(x, y)) m_fHeights[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * m_nWidth] = fval;
}

engine::Color HeightAlgorithm::GetColor(int x, int y, std::span<const engine::Color> colours) const {
  if (x < 0 || y < 0 || x >= m_nWidth) return engine::Color{};
  const std::size_t i = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth);
  return i < colours.size() ? colours[i] : engine::Color{};
}

int HeightAlgorithm::GetRaidus(const engine::Color& colour) const {
  const int key = KeyOf(colour);
  return key < 0 ? 0 : kKeys[key].radius;
}

float HeightAlgorithm::GetHeight(int x, int y, const engine::Color& colour) const {
  const int key = KeyOf(colour);
  if (key < 0) return 0.0f;
  if (kKeys[key].noise == 0.0f) return colour.a;
  // With m_fAmp at 0 the noise is sampled at one point, and equal pixels get equal heights.
  const float n = engine::math::perlin(m_fAmp * static_cast<float>(x), m_fAmp * static_cast<float>(y));
  return colour.a * n * kKeys[key].noise;
}

void HeightAlgorithm::Fill(int sx, int sy, int nRadius, float fvalues) {
  if (fvalues == 0.0f || nRadius <= 0) return;
  for (int dy = -nRadius; dy <= nRadius; ++dy)
    for (int dx = -nRadius; dx <= nRadius; ++dx) {
      const int x = sx + dx, y = sy + dy;
      if (!IsInside(x, y)) continue;
      const int d = static_cast<int>(std::sqrt(static_cast<float>(dx * dx + dy * dy)));
      if (d > nRadius) continue;
      // Height 0.8 and radius 10 at offset (3, 4): d is 5 and v is 0.4. At d equal to the radius v
      // is 0, so a radius of 1 raises its own pixel alone.
      const float v = (1.0f - static_cast<float>(d) / static_cast<float>(nRadius)) * fvalues;
      float& cell = m_fHeights[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * m_nWidth];
      if (v > cell) cell = v;
    }
}
