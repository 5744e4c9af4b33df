#pragma once
// RenderTarget: a texture cameras draw into. Headless its colour buffer is the texture's own CPU
// pixels, which the null backend clears and paint hooks fill. A resource shared through
// shared_ptr (cameras, materials); if it dies while active, the screen becomes active again.

#include <span>

#include "engine/render/texture.hpp"

namespace engine::render {

class RenderTarget : public Texture {
 public:
  RenderTarget(int width, int height, int depthBits = 24);
  ~RenderTarget() override;

  int depthBits() const { return depthBits_; }
  // The headless colour buffer, row-major from the bottom row.
  std::span<Color32> cpuPixels() { return mutableData(); }
  std::span<const Color32> cpuPixels() const { return data(); }
  // Fills the colour buffer.
  void fill(Color32 c);

  // The target Texture::readPixels reads from; null means the screen. Raw pointer: the
  // caller keeps the target alive while it is active.
  static RenderTarget* active();
  static void setActive(RenderTarget* target);

 private:
  int depthBits_;
};

using RenderTargetPtr = std::shared_ptr<RenderTarget>;

}  // namespace engine::render
