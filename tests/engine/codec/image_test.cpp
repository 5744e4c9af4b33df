#include "engine/codec/image.hpp"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "tests/support/log_capture.hpp"

using testsupport::ScopedLogCapture;

namespace {

using engine::Bytes;
using engine::Color32;
using engine::log::Level;
namespace image = engine::image;

constexpr std::uint8_t kPngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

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

// Appends a PNG chunk with its checksum.
void pngChunk(Bytes& out, const char* type, const Bytes& body) {
  const std::size_t at = out.size();
  out.resize(at + 12 + body.size());
  putBe32(out, at, static_cast<std::uint32_t>(body.size()));
  std::memcpy(out.data() + at + 4, type, 4);
  if (!body.empty()) std::memcpy(out.data() + at + 8, body.data(), body.size());
  putBe32(out, at + 8 + body.size(), static_cast<std::uint32_t>(crc32(0, out.data() + at + 4, 4 + body.size())));
}

// A one-bit grey PNG of one colour, deflated at zlib's best: the densest picture PNG holds.
Bytes flatOneBitPng(std::uint32_t side) {
  Bytes raw(static_cast<std::size_t>(side) * (1 + (side + 7) / 8), 0);  // filter 0, black rows
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes idat(size);
  EXPECT_EQ(compress2(idat.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9), Z_OK);
  idat.resize(size);
  Bytes ihdr(13, 0);
  putBe32(ihdr, 0, side);
  putBe32(ihdr, 4, side);
  ihdr[8] = 1;  // bit depth; colour type 0 (grey)
  Bytes png(std::begin(kPngSig), std::end(kPngSig));
  pngChunk(png, "IHDR", ihdr);
  pngChunk(png, "IDAT", idat);
  pngChunk(png, "IEND", {});
  return png;
}

enum class Coding { Huffman, Progressive, Arithmetic };

// A one-colour grey JPG with libjpeg's optimised Huffman tables, sequential or progressive
// (about the fewest bytes a JPG of that size takes), or arithmetic-coded.
Bytes flatGreyJpg(int side, Coding coding) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(side);
  info.image_height = static_cast<JDIMENSION>(side);
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  info.optimize_coding = coding != Coding::Arithmetic;
  if (coding == Coding::Progressive) jpeg_simple_progression(&info);
  info.arith_code = coding == Coding::Arithmetic;
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(side), 77);
  while (info.next_scanline < info.image_height) {
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// Offset of the first marker `code` (FF code), or 0.
std::size_t findMarker(const Bytes& jpg, std::uint8_t code) {
  for (std::size_t i = 2; i + 1 < jpg.size(); ++i) {
    if (jpg[i] == 0xFF && jpg[i + 1] == code) return i;
  }
  return 0;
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

TEST(Image, DeclaredSizesTheBytesCannotHoldAreRefusedBeforeThePixelsExist) {
  ScopedLogCapture logs;

  // A small PNG whose header claims 8192 x 8192 RGBA, header checksum made good.
  Bytes png = image::encodePng(2, 2, std::vector<Color32>(4, Color32(9, 9, 9, 255)));
  putBe32(png, 16, 8192);
  putBe32(png, 20, 8192);
  putBe32(png, 29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)));
  EXPECT_FALSE(image::decodeImage(png).has_value());
  EXPECT_EQ(logs->countContaining(Level::Warning, "PNG of 8192 x 8192 needs 268435456 bytes of image data"), 1);

  // A JPG of a few hundred bytes whose frame header claims 8192 x 8192.
  Bytes jpg = image::encodeJpg(8, 8, gradient(8, 8));
  const std::size_t sof = findMarker(jpg, 0xC0);
  ASSERT_NE(sof, 0u);
  for (std::size_t at : {sof + 5, sof + 7}) {  // height, then width, big-endian
    jpg[at] = 8192 >> 8;
    jpg[at + 1] = 8192 & 0xFF;
  }
  ASSERT_LT(jpg.size(), 1000u);
  EXPECT_FALSE(image::decodeImage(jpg).has_value());
  EXPECT_EQ(logs->countContaining(Level::Warning, "JPG of 8192 x 8192 cannot come from " +
                                                      std::to_string(jpg.size()) + " bytes; refused"),
            1);

  // An arithmetic coder packs a flat picture into a few bytes, so no such bound holds for it.
  const Bytes arithmetic = flatGreyJpg(256, Coding::Arithmetic);
  EXPECT_FALSE(image::decodeImage(arithmetic).has_value());
  EXPECT_EQ(logs->countContaining(Level::Warning, "arithmetic-coded JPG; refused"), 1);
  EXPECT_EQ(logs->count(Level::Warning), 3);
}

TEST(Image, TheMostCompressedRealPicturesStillDecode) {
  ScopedLogCapture logs;
  const std::vector<Color32> flat(1024 * 1024, Color32(40, 120, 200, 255));
  struct Case {
    const char* name;
    Bytes file;
    int side;
  };
  const Case cases[] = {
      {"one-colour RGBA PNG", image::encodePng(1024, 1024, flat), 1024},
      {"one-colour JPG", image::encodeJpg(1024, 1024, flat), 1024},
      {"one-bit PNG at zlib's best", flatOneBitPng(2048), 2048},
      {"grey JPG, optimised tables", flatGreyJpg(2048, Coding::Huffman), 2048},
      {"grey JPG, progressive", flatGreyJpg(2048, Coding::Progressive), 2048},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.file.size()) + " bytes");
    const auto back = image::decodeImage(c.file);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, c.side);
    EXPECT_EQ(back->pixels.size(), static_cast<std::size_t>(c.side) * c.side);
  }
  EXPECT_EQ(logs->count(Level::Warning), 0);
}

TEST(Image, JpgCorruptDataWarningsAreRefusals) {
  // Noise compresses badly, so most of the file is scan data.
  std::vector<Color32> noise;
  std::uint32_t seed = 1;
  for (int i = 0; i < 64 * 64; ++i) {
    seed = seed * 1664525u + 1013904223u;
    noise.push_back(Color32(static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                            static_cast<std::uint8_t>(seed >> 8), 255));
  }
  const Bytes jpg = image::encodeJpg(64, 64, noise);
  const std::size_t scan = findMarker(jpg, 0xDA);
  ASSERT_NE(scan, 0u);
  ASSERT_GT(jpg.size() - scan, 2000u);

  // Cut inside the scan, the end marker appended: libjpeg warns and would fill the rest grey.
  Bytes cutWithEnd(jpg.begin(), jpg.begin() + static_cast<long>(scan + (jpg.size() - scan) / 2));
  if (cutWithEnd.back() == 0xFF) cutWithEnd.pop_back();
  cutWithEnd.push_back(0xFF);
  cutWithEnd.push_back(0xD9);
  // A restart marker where none belongs.
  Bytes strayMarker = jpg;
  strayMarker[scan + (jpg.size() - scan) / 2] = 0xFF;
  strayMarker[scan + (jpg.size() - scan) / 2 + 1] = 0xD3;
  // Bytes between the end of the header tables and the scan.
  Bytes extraneous(jpg.begin(), jpg.begin() + static_cast<long>(scan));
  extraneous.insert(extraneous.end(), {0x12, 0x34});
  extraneous.insert(extraneous.end(), jpg.begin() + static_cast<long>(scan), jpg.end());

  struct Case {
    const char* name;
    const Bytes& file;
    const char* warning;
  };
  const Case cases[] = {
      {"cut-off scan with the end marker", cutWithEnd, "bad JPG: Corrupt JPEG data: premature end of data segment; refused"},
      {"stray marker", strayMarker, "bad JPG: Corrupt JPEG data"},
      {"extraneous bytes", extraneous, "bad JPG: Corrupt JPEG data: 2 extraneous bytes before marker 0xda; refused"},
  };
  ASSERT_TRUE(image::decodeImage(jpg).has_value());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture logs;
    EXPECT_FALSE(image::decodeImage(c.file).has_value());
    EXPECT_EQ(logs->countContaining(Level::Warning, c.warning), 1);
    EXPECT_EQ(logs->count(Level::Warning), 1);
  }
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
