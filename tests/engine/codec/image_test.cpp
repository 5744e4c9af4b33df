#include "engine/codec/image.hpp"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/support/log_capture.hpp"

using testsupport::ScopedLogCapture;

namespace {

using engine::Bytes;
using engine::Color32;
using engine::log::Level;
namespace image = engine::image;

// Six distinct colours; index = y * 3 + x with y counted from the bottom row.
std::vector<Color32> sixPixels() {
  return {{255, 0, 0, 255}, {0, 255, 0, 200}, {0, 0, 255, 100},
          {10, 20, 30, 0},  {200, 100, 50, 255}, {1, 2, 3, 4}};
}

std::vector<Color32> gradient(int w, int h) {
  std::vector<Color32> p;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p.push_back(Color32(static_cast<std::uint8_t>(x * 255 / (w - 1)),
                          static_cast<std::uint8_t>(y * 255 / (h - 1)), 128, 255));
  return p;
}

void putBe32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

TEST(Image, PngRoundTripKeepsPixelsAndBottomLeftOrigin) {
  const auto pixels = sixPixels();
  const Bytes png = image::encodePng(3, 2, pixels);
  ASSERT_FALSE(png.empty());

  const auto back = image::decodeImage(png);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->pixels, pixels);

  // Read the file top row first, independently of our decoder: its first row must be our
  // upper row (y = 1), so pixel (0, 0) is the picture's bottom-left corner.
  png_image raw;
  std::memset(&raw, 0, sizeof raw);
  raw.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&raw, png.data(), png.size()));
  raw.format = PNG_FORMAT_RGBA;
  std::vector<Color32> topFirst(6);
  ASSERT_TRUE(png_image_finish_read(&raw, nullptr, topFirst.data(), 0, nullptr));
  EXPECT_EQ(topFirst[0], pixels[3]);
  EXPECT_EQ(topFirst[2], pixels[5]);
  EXPECT_EQ(topFirst[3], pixels[0]);
}

TEST(Image, JpgDecodeTakesItsSizeAndOrientation) {
  const int w = 17, h = 9;
  const Bytes jpg = image::encodeJpg(w, h, gradient(w, h));
  ASSERT_GE(jpg.size(), 3u);
  EXPECT_EQ(jpg[0], 0xFF);
  EXPECT_EQ(jpg[1], 0xD8);

  const auto back = image::decodeImage(jpg);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, w);
  EXPECT_EQ(back->height, h);
  ASSERT_EQ(back->pixels.size(), static_cast<std::size_t>(w * h));
  // Lossy, but the corners keep their gradient values: bottom-left dark, top-right bright.
  const Color32 bottomLeft = back->pixels.front();
  const Color32 topRight = back->pixels.back();
  EXPECT_LT(bottomLeft.r, 40);
  EXPECT_LT(bottomLeft.g, 40);
  EXPECT_GT(topRight.r, 215);
  EXPECT_GT(topRight.g, 215);
  EXPECT_EQ(topRight.a, 255);
}

TEST(Image, JpgQualityChangesTheSize) {
  const auto p = gradient(64, 64);
  EXPECT_LT(image::encodeJpg(64, 64, p, 10).size(), image::encodeJpg(64, 64, p, 95).size());
  EXPECT_FALSE(image::encodeJpg(64, 64, p, 500).empty());  // clamped, not refused
}

TEST(Image, OversizedHeadersAreRefusedBeforeDecoding) {
  ScopedLogCapture logs;

  // A PNG whose header claims 9000 x 1, with a valid header checksum.
  Bytes png = image::encodePng(1, 1, std::vector<Color32>{{1, 2, 3, 4}});
  ASSERT_GT(png.size(), 33u);
  putBe32(png, 16, 9000);  // IHDR width
  putBe32(png, 29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)));
  EXPECT_FALSE(image::decodeImage(png).has_value());

  // A JPG whose frame header claims 8193 rows.
  Bytes jpg = image::encodeJpg(8, 8, gradient(8, 8));
  bool patched = false;
  for (std::size_t i = 2; i + 8 < jpg.size(); ++i) {
    if (jpg[i] == 0xFF && (jpg[i + 1] == 0xC0 || jpg[i + 1] == 0xC2)) {
      jpg[i + 5] = 8193 >> 8;  // height, big-endian
      jpg[i + 6] = 8193 & 0xFF;
      patched = true;
      break;
    }
  }
  ASSERT_TRUE(patched);
  EXPECT_FALSE(image::decodeImage(jpg).has_value());

  EXPECT_EQ(logs->countContaining(Level::Warning, "larger than 8192"), 2);
}

TEST(Image, CorruptDataIsRefused) {
  ScopedLogCapture logs;
  const Bytes png = image::encodePng(3, 2, sixPixels());
  const Bytes jpg = image::encodeJpg(16, 16, gradient(16, 16));

  Bytes pngCut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  Bytes jpgCut(jpg.begin(), jpg.begin() + static_cast<long>(jpg.size() / 2));
  Bytes pngFlipped = png;
  pngFlipped[pngFlipped.size() / 2] ^= 0x5A;  // inside the image data: checksum fails
  const std::vector<Bytes> cases = {
      {}, engine::toBytes("not a picture at all"), Bytes(png.begin(), png.begin() + 8),
      pngCut, pngFlipped, Bytes(jpg.begin(), jpg.begin() + 3), jpgCut};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(image::decodeImage(cases[i]).has_value());
  }
  EXPECT_EQ(logs->count(Level::Warning), static_cast<int>(cases.size()));
}

TEST(Image, TgaHeaderAndBottomFirstBgraPixels) {
  const auto pixels = sixPixels();
  const Bytes tga = image::encodeTga(3, 2, pixels);
  ASSERT_EQ(tga.size(), 18u + 6 * 4);
  EXPECT_EQ(tga[0], 0);   // no id field
  EXPECT_EQ(tga[1], 0);   // no colour map
  EXPECT_EQ(tga[2], 2);   // uncompressed true colour
  EXPECT_EQ(tga[12] | (tga[13] << 8), 3);
  EXPECT_EQ(tga[14] | (tga[15] << 8), 2);
  EXPECT_EQ(tga[16], 32);
  EXPECT_EQ(tga[17], 8);  // 8 alpha bits, origin bottom-left
  // First stored pixel is our (0, 0) as B, G, R, A.
  EXPECT_EQ(tga[18], pixels[0].b);
  EXPECT_EQ(tga[20], pixels[0].r);
  EXPECT_EQ(tga[21], pixels[0].a);
  EXPECT_EQ(tga[18 + 5 * 4 + 3], pixels[5].a);
}

TEST(Image, EncodersRefuseMismatchedInput) {
  ScopedLogCapture logs;
  const auto pixels = sixPixels();
  EXPECT_TRUE(image::encodePng(2, 2, pixels).empty());
  EXPECT_TRUE(image::encodeJpg(0, 6, pixels).empty());
  EXPECT_TRUE(image::encodeTga(-3, -2, pixels).empty());
  EXPECT_EQ(logs->count(Level::Warning), 3);
}

}  // namespace
