/*
 * Stores a picture as one row-major array and moves data in and out of it: single pixels, whole
 * arrays, encoded images and blocks read back from a render target. Pixel (x, y) sits at y * width
 * + x, so the size and the array have to change together. The active render target is one
 * process-wide pointer, set through setActive() and consulted by readPixels() to choose its
 * source.
 */
#include "engine/render/texture.hpp"

#include <algorithm>
#include <string>

#include "engine/codec/image.hpp"
#include "engine/core/log.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/screen.hpp"

namespace engine::render {
namespace {

int checkedSide(int v, const char* what) {
  if (v < 1 || v > Texture::kMaxSize) {
    log::warn(std::string("Texture: ") + what + " " + std::to_string(v) + " clamped into 1.." +
              std::to_string(Texture::kMaxSize));
  }
  return math::clamp(v, 1, Texture::kMaxSize);
}

// Maps any coordinate into 0..n-1. The remainder of a negative number is negative in C++, hence
// the correction: for v = -1 and n = 4, m is -1 and the result is 3, the last pixel.
int wrapIndex(int v, int n, WrapMode mode) {
  if (mode == WrapMode::Repeat) {
    const int m = v % n;
    return m < 0 ? m + n : m;
  }
  return math::clamp(v, 0, n - 1);
}

// Not an owner: whoever makes a target active keeps it alive, and the target's destructor clears
// this pointer.
RenderTarget* gActive = nullptr;

}  // namespace

// Members are initialised in declaration order, so data_ is sized from the clamped sides and not
// from the raw arguments. The sides are widened before multiplying so the product is computed as a
// size_t.
Texture::Texture(int width, int height, bool mipmaps)
    : width_(checkedSide(width, "width")),
      height_(checkedSide(height, "height")),
      mipmaps_(mipmaps),
      data_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

Color32 Texture::pixel32(int x, int y) const {
  const int cx = wrapIndex(x, width_, wrap);
  const int cy = wrapIndex(y, height_, wrap);
  return data_[static_cast<std::size_t>(cy) * width_ + cx];
}

Color Texture::pixel(int x, int y) const { return pixel32(x, y).toColor(); }

void Texture::setPixel32(int x, int y, Color32 c) {
  // Reads clamp or wrap, but a write outside is dropped, as it would otherwise land on an edge
  // pixel or in another row.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  data_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Texture::setPixel(int x, int y, const Color& c) { setPixel32(x, y, c.toColor32()); }

std::vector<Color> Texture::pixels() const {
  std::vector<Color> out(data_.size());
  for (std::size_t i = 0; i < data_.size(); ++i) out[i] = data_[i].toColor();
  return out;
}

void Texture::setPixels(std::span<const Color> values) {
  if (values.size() != data_.size()) {
    log::warn("Texture '" + name + "': setPixels got " + std::to_string(values.size()) +
              " pixels for " + std::to_string(data_.size()) + "; ignored");
    return;
  }
  for (std::size_t i = 0; i < values.size(); ++i) data_[i] = values[i].toColor32();
}

void Texture::setPixels32(std::span<const Color32> values) {
  if (values.size() != data_.size()) {
    log::warn("Texture '" + name + "': setPixels32 got " + std::to_string(values.size()) +
              " pixels for " + std::to_string(data_.size()) + "; ignored");
    return;
  }
  std::copy(values.begin(), values.end(), data_.begin());
}

void Texture::resize(int width, int height) {
  width_ = checkedSide(width, "width");
  height_ = checkedSide(height, "height");
  data_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32{});
  ++version_;
}

bool Texture::loadImage(ByteView bytes) {
  // Decoding goes into a separate result first, so a failure leaves size, pixels and version
  // untouched.
  auto decoded = image::decodeImage(bytes);
  if (!decoded) return false;
  width_ = decoded->width;
  height_ = decoded->height;
  data_ = std::move(decoded->pixels);
  ++version_;
  return true;
}

Bytes Texture::encodePng() const { return image::encodePng(width_, height_, data_); }
Bytes Texture::encodeJpg(int quality) const {
  return image::encodeJpg(width_, height_, data_, quality);
}
Bytes Texture::encodeTga() const { return image::encodeTga(width_, height_, data_); }

void Texture::readPixels(const RectInt& source, int dx, int dy) {
  RenderSystem* system = RenderSystem::current();
  if (!system) {
    log::warn("Texture::readPixels: no render system; nothing read");
    return;
  }
  const RenderTarget* target = RenderTarget::active();
  // The clipping is done in 64 bits because source.x + source.width can exceed the int range.
  // After it, x0..x1 and y0..y1 is the half-open part of the source that lies on the target.
  const std::int64_t tw = target ? target->width() : Screen::width();
  const std::int64_t th = target ? target->height() : Screen::height();
  const std::int64_t x0 = std::max<std::int64_t>(source.x, 0);
  const std::int64_t y0 = std::max<std::int64_t>(source.y, 0);
  const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{source.x} + source.width, tw);
  const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{source.y} + source.height, th);
  if (x1 <= x0 || y1 <= y0) {
    log::warn("Texture::readPixels: source lies outside the " + std::to_string(tw) + " x " +
              std::to_string(th) + " target; nothing read");
    return;
  }
  const int cw = static_cast<int>(x1 - x0);
  const int ch = static_cast<int>(y1 - y0);
  std::vector<Color32> buffer(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch));
  system->backend().readTarget(target, RectInt(static_cast<int>(x0), static_cast<int>(y0), cw, ch),
                               buffer);
  // Clipping the source moves where its first pixel lands.
  const std::int64_t ox = std::int64_t{dx} + (x0 - source.x);
  // With source.x = -5 and dx = 10, x0 is 0 and ox is 15: the five columns cut off on the left
  // still take up their place in the destination. The vertical offset works the same way.
  const std::int64_t oy = std::int64_t{dy} + (y0 - source.y);
  for (int y = 0; y < ch; ++y) {
    const std::int64_t ty = oy + y;
    // The destination is clipped pixel by pixel, so a block that hangs over the edge of this
    // texture is copied in part.
    if (ty < 0 || ty >= height_) continue;
    for (int x = 0; x < cw; ++x) {
      const std::int64_t tx = ox + x;
      if (tx < 0 || tx >= width_) continue;
      data_[static_cast<std::size_t>(ty) * width_ + static_cast<std::size_t>(tx)] =
          buffer[static_cast<std::size_t>(y) * cw + x];
    }
  }
}

// ---- RenderTarget ----

RenderTarget::RenderTarget(int width, int height, int depthBits)
    : Texture(width, height, false), depthBits_(depthBits) {
  // Only 0, 16, 24 and 32 bits are accepted; 0 passes without a warning.
  if (depthBits != 0 && depthBits != 16 && depthBits != 24 && depthBits != 32) {
    log::warn("RenderTarget: depth of " + std::to_string(depthBits) + " bits; using 24");
    depthBits_ = 24;
  }
}

RenderTarget::~RenderTarget() {
  // Without this reset, active() would go on returning a pointer to a destroyed target.
  if (gActive == this) gActive = nullptr;
}

void RenderTarget::fill(Color32 c) {
  auto px = cpuPixels();
  std::fill(px.begin(), px.end(), c);
}

RenderTarget* RenderTarget::active() { return gActive; }
void RenderTarget::setActive(RenderTarget* target) { gActive = target; }

}  // namespace engine::render
