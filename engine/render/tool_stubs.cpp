/*
 * Keeps a square grid of height fractions and answers height queries in world space. Samples are
 * stored row by row along z, at z * resolution + x, and setHeights() clamps them to 0..1.
 * heightAt() turns a world position into grid coordinates, reads the four surrounding samples
 * through heightFraction() and blends them.
 */
#include "engine/render/tool_stubs.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::render {

TerrainField::TerrainField() : heights_(static_cast<std::size_t>(resolution_) * resolution_, 0.0f) {}

void TerrainField::setResolution(int samples) {
  if (samples < 2 || samples > kMaxResolution) {
    log::warn("TerrainField: resolution " + std::to_string(samples) + " clamped into 2.." +
              std::to_string(kMaxResolution));
  }
  resolution_ = math::clamp(samples, 2, kMaxResolution);
  heights_.assign(static_cast<std::size_t>(resolution_) * resolution_, 0.0f);
}

void TerrainField::setHeights(int x0, int z0, const std::vector<std::vector<float>>& grid) {
  for (std::size_t z = 0; z < grid.size(); ++z) {
    // Computed in 64 bits so that a corner near the int limits cannot overflow before the range
    // test.
    const std::int64_t sz = std::int64_t{z0} + static_cast<std::int64_t>(z);
    if (sz < 0 || sz >= resolution_) continue;
    for (std::size_t x = 0; x < grid[z].size(); ++x) {
      const std::int64_t sx = std::int64_t{x0} + static_cast<std::int64_t>(x);
      if (sx < 0 || sx >= resolution_) continue;
      heights_[static_cast<std::size_t>(sz * resolution_ + sx)] = math::clamp01(grid[z][x]);
    }
  }
}

float TerrainField::heightFraction(int x, int z) const {
  x = math::clamp(x, 0, resolution_ - 1);
  z = math::clamp(z, 0, resolution_ - 1);
  return heights_[static_cast<std::size_t>(z) * resolution_ + x];
}

float TerrainField::heightAt(float x, float z) const {
  const Vec3 origin = transform().position();
  // Samples sit on the cell corners, so 33 samples span 32 cells. With size.x = 100, a point 50
  // units from the origin gives fx = 16.
  const float cells = static_cast<float>(resolution_ - 1);
  const float fx = size.x != 0.0f ? math::clamp01((x - origin.x) / size.x) * cells : 0.0f;
  const float fz = size.z != 0.0f ? math::clamp01((z - origin.z) / size.z) * cells : 0.0f;
  const int ix = static_cast<int>(std::floor(fx));
  const int iz = static_cast<int>(std::floor(fz));
  const float tx = fx - ix, tz = fz - iz;
  // On the far edge ix + 1 is one past the last sample; heightFraction() clamps it back.
  const float h0 = math::lerpUnclamped(heightFraction(ix, iz), heightFraction(ix + 1, iz), tx);
  const float h1 = math::lerpUnclamped(heightFraction(ix, iz + 1), heightFraction(ix + 1, iz + 1), tx);
  return origin.y + math::lerpUnclamped(h0, h1, tz) * size.y;
}

}  // namespace engine::render
