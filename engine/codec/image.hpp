#pragma once
// PNG and JPG decoding, PNG, JPG and TGA encoding of 8-bit RGBA pictures.
// Pixels are stored row by row from the bottom row up (origin bottom-left), as textures hold
// them; the codecs flip to and from the files' top-first order.

#include <optional>
#include <span>
#include <vector>

#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"

namespace engine {

// A decoded picture. A plain value: owned by whoever holds it.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;  // width * height, bottom row first
};

namespace image {

// Pictures wider or taller than this are refused before any pixel is decoded.
inline constexpr int kMaxDecodeSize = 8192;

// Decodes a PNG or a JPG (told apart by their signatures) into RGBA. Grey, palette and
// 16-bit PNGs are converted; JPGs come out opaque. Returns nullopt with a warning saying why
// for unknown formats, damaged or cut-off data (any libjpeg corrupt-data warning included),
// arithmetic-coded JPGs, sides above kMaxDecodeSize, and a declared size the byte count cannot
// hold; the last two are refused from the header, before the pixels are allocated. Never throws.
std::optional<Image> decodeImage(ByteView data);

// Each returns empty bytes with a warning when the size is not positive or pixels does not
// hold width * height values. Never throw.
Bytes encodePng(int width, int height, std::span<const Color32> pixels);
// Baseline JPG, alpha dropped; quality is clamped into 1..100.
Bytes encodeJpg(int width, int height, std::span<const Color32> pixels, int quality = 75);
// Uncompressed 32-bit TGA (BGRA, 8 alpha bits), bottom-left origin. Sides up to 65535.
Bytes encodeTga(int width, int height, std::span<const Color32> pixels);

inline Bytes encodePng(const Image& i) { return encodePng(i.width, i.height, i.pixels); }
inline Bytes encodeJpg(const Image& i, int quality = 75) {
  return encodeJpg(i.width, i.height, i.pixels, quality);
}
inline Bytes encodeTga(const Image& i) { return encodeTga(i.width, i.height, i.pixels); }

}  // namespace image
}  // namespace engine
