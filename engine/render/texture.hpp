#pragma once
// Texture: an 8-bit RGBA picture held on the CPU, origin bottom-left. A resource shared through
// shared_ptr by materials, sprites and UI images; it dies with its last holder. Backends
// re-upload when version() changes: apply() after pixel writes and readPixels(); loadImage() and
// resize() bump it themselves.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"

namespace engine::render {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
 public:
  // Sides outside 1..kMaxSize log a warning and are clamped. Content starts (0, 0, 0, 0).
  static constexpr int kMaxSize = 8192;
  Texture(int width, int height, bool mipmaps = false);
  virtual ~Texture() = default;

  std::string name;
  FilterMode filter = FilterMode::Bilinear;
  WrapMode wrap = WrapMode::Clamp;

  int width() const { return width_; }
  int height() const { return height_; }
  bool mipmaps() const { return mipmaps_; }

  // Outside the picture, coordinates clamp to the edge (or wrap with WrapMode::Repeat).
  Color pixel(int x, int y) const;
  Color32 pixel32(int x, int y) const;
  // Writes outside the picture are ignored.
  void setPixel(int x, int y, const Color& c);
  void setPixel32(int x, int y, Color32 c);
  // Row-major from the bottom row. A span of the wrong length logs and changes nothing.
  std::vector<Color> pixels() const;
  void setPixels(std::span<const Color> values);
  std::vector<Color32> pixels32() const { return data_; }
  void setPixels32(std::span<const Color32> values);
  // The stored pixels, for backends and encoders.
  std::span<const Color32> data() const { return data_; }

  // Publishes pixel writes to the backend.
  void apply() { ++version_; }
  std::uint64_t version() const { return version_; }
  // New size, content (0, 0, 0, 0).
  void resize(int width, int height);

  // Replaces size and content with a decoded PNG or JPG; false (content kept) on failure.
  bool loadImage(ByteView bytes);
  Bytes encodePng() const;
  Bytes encodeJpg(int quality = 75) const;
  Bytes encodeTga() const;

  // Copies `source` of the active render target (the screen when none) to (dx, dy) here.
  // The source is clipped to the target; destination pixels not read keep their values.
  void readPixels(const RectInt& source, int dx, int dy);

 protected:
  std::vector<Color32>& mutableData() { return data_; }

 private:
  int width_ = 1;
  int height_ = 1;
  bool mipmaps_ = false;
  std::vector<Color32> data_;
  std::uint64_t version_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine::render
