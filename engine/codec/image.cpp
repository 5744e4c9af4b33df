#include "engine/codec/image.hpp"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

#include "engine/core/log.hpp"

namespace engine::image {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool isPng(ByteView d) {
  return d.size() >= 8 && std::memcmp(d.data(), kPngSignature, 8) == 0;
}
bool isJpg(ByteView d) { return d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

std::string sizeText(long long w, long long h) { return std::to_string(w) + " x " + std::to_string(h); }

bool checkInput(const char* what, int width, int height, std::size_t count, int maxSide) {
  if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
    log::warn(std::string(what) + ": bad picture size " + sizeText(width, height));
    return false;
  }
  if (count != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    log::warn(std::string(what) + ": " + std::to_string(count) + " pixels given for " +
              sizeText(width, height));
    return false;
  }
  return true;
}

// ---- PNG through libpng's simplified API, which reports errors instead of jumping ----

// Deflate writes at most 258 bytes per two bits (a longest match with one-bit length and
// distance codes), so no zlib stream inflates more than 1032 times its size. Measured against
// this: a one-colour 1024 x 1024 RGBA PNG from encodePng takes 6,519 bytes where 4,064 are
// needed; a one-bit grey 2048 x 2048 one deflated at zlib's best, 590 where 508 are.
constexpr std::uint64_t kDeflateMaxRatio = 1032;

// The fewest bytes the image data of a PNG inflates to: its packed samples, leaving out the
// filter bytes and the padding that interlacing and row ends add. Reads bit depth and colour
// type from the header chunk, which libpng has already checked is first and well formed.
std::uint64_t pngRawBytes(ByteView data, std::uint64_t width, std::uint64_t height) {
  const std::uint64_t depth = data[24];
  std::uint64_t channels = 1;  // grey and palette
  switch (data[25]) {
    case 2: channels = 3; break;  // RGB
    case 4: channels = 2; break;  // grey and alpha
    case 6: channels = 4; break;  // RGBA
    default: break;
  }
  return width * height * depth * channels / 8;
}

std::optional<Image> decodePng(ByteView data) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) {
    log::warn(std::string("decodeImage: bad PNG: ") + png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  if (png.width > static_cast<png_uint_32>(kMaxDecodeSize) ||
      png.height > static_cast<png_uint_32>(kMaxDecodeSize)) {
    log::warn("decodeImage: PNG of " + sizeText(png.width, png.height) + " is larger than " +
              std::to_string(kMaxDecodeSize) + " on a side; refused");
    png_image_free(&png);
    return std::nullopt;
  }
  if (const std::uint64_t raw = pngRawBytes(data, png.width, png.height); raw > data.size() * kDeflateMaxRatio) {
    log::warn("decodeImage: PNG of " + sizeText(png.width, png.height) + " needs " + std::to_string(raw) +
              " bytes of image data, more than " + std::to_string(data.size()) +
              " bytes of file can hold; refused");
    png_image_free(&png);
    return std::nullopt;
  }
  png.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = static_cast<int>(png.width);
  out.height = static_cast<int>(png.height);
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  // A negative stride stores the bottom row first.
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png));
  if (!png_image_finish_read(&png, nullptr, out.pixels.data(), stride, nullptr)) {
    log::warn(std::string("decodeImage: damaged PNG: ") + png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  return out;
}

// ---- JPG through libjpeg, whose errors longjmp back to the setjmp in the same function ----

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool cutOff;
};

void jpegErrorExit(j_common_ptr info) {
  auto* e = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, e->message);
  std::longjmp(e->jump, 1);
}

// Trace messages are dropped. Every warning but two about unknown metadata versions reports
// damaged data (a cut-off file, a scan that ends early, a bad code, a missing restart marker);
// libjpeg would go on and fill the rest of the picture grey, so each is a refusal.
void jpegEmitMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  info->err->num_warnings++;
  const int code = info->err->msg_code;
  if (code == JWRN_ADOBE_XFORM || code == JWRN_JFIF_MAJOR) return;
  auto* e = reinterpret_cast<JpegError*>(info->err);
  e->cutOff = code == JWRN_JPEG_EOF;
  jpegErrorExit(info);
}

// The fewest bits the scans of a sound JPG can take. Huffman codes are at least one bit long, and
// every 8 x 8 block of every component is coded: in a sequential scan with a DC code and at
// least one AC code (the end of block), in a progressive file with at least its DC code (AC
// scans may cover thousands of empty blocks with one run code). Measured against this: a
// one-colour 1024 x 1024 picture from encodeJpg takes 17,013 bytes where 6,144 are needed; a
// grey 2048 x 2048 one with optimised tables, 16,544 where 16,384 are.
std::uint64_t jpegMinScanBits(const jpeg_decompress_struct& info) {
  std::uint64_t blocks = 0;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& comp = info.comp_info[c];
    blocks += static_cast<std::uint64_t>(comp.width_in_blocks) * comp.height_in_blocks;
  }
  return blocks * (info.progressive_mode ? 1 : 2);
}

void jpegQuiet(j_common_ptr, int) {}

// Decoding refuses damaged data at the first warning; encoding has none worth stopping for.
void initError(JpegError& e, bool decoding) {
  jpeg_std_error(&e.mgr);
  e.mgr.error_exit = jpegErrorExit;
  e.mgr.emit_message = decoding ? jpegEmitMessage : jpegQuiet;
  e.message[0] = '\0';
  e.cutOff = false;
}

enum class JpegResult { Ok, Failed, TooLarge, TooFewBytes, Arithmetic, CutOff };

// Fills *out, owned by the caller, so nothing with a destructor lives in this frame across the
// jump. On Failed the reason is in err->message.

JpegResult decodeJpgInto(ByteView data, Image* out, JpegError* err) {
  jpeg_decompress_struct info;
  info.err = &err->mgr;
  if (setjmp(err->jump)) {
    jpeg_destroy_decompress(&info);
    return err->cutOff ? JpegResult::CutOff : JpegResult::Failed;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  out->width = static_cast<int>(info.image_width);
  out->height = static_cast<int>(info.image_height);
  if (info.image_width > static_cast<JDIMENSION>(kMaxDecodeSize) ||
      info.image_height > static_cast<JDIMENSION>(kMaxDecodeSize)) {
    jpeg_destroy_decompress(&info);
    return JpegResult::TooLarge;
  }
  // An adaptive arithmetic coder codes a large flat picture in a few bytes and reads a cut-off
  // scan as zeros without a warning, so neither the bound below nor the warnings would catch a
  // damaged one. Few decoders read such files and nothing we ship uses them.
  if (info.arith_code) {
    jpeg_destroy_decompress(&info);
    return JpegResult::Arithmetic;
  }
  if (jpegMinScanBits(info) > static_cast<std::uint64_t>(data.size()) * 8) {
    jpeg_destroy_decompress(&info);
    return JpegResult::TooFewBytes;
  }
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  out->width = static_cast<int>(info.output_width);
  out->height = static_cast<int>(info.output_height);
  out->pixels.resize(static_cast<std::size_t>(out->width) * static_cast<std::size_t>(out->height));
  while (info.output_scanline < info.output_height) {
    // File rows run top first; ours bottom first.
    const std::size_t row = info.output_height - 1 - info.output_scanline;
    JSAMPROW line = reinterpret_cast<JSAMPROW>(out->pixels.data() + row * info.output_width);
    jpeg_read_scanlines(&info, &line, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return JpegResult::Ok;
}

std::optional<Image> decodeJpg(ByteView data) {
  Image out;
  JpegError err;
  initError(err, true);
  switch (decodeJpgInto(data, &out, &err)) {
    case JpegResult::Ok:
      return out;
    case JpegResult::TooLarge:
      log::warn("decodeImage: JPG of " + sizeText(out.width, out.height) + " is larger than " +
                std::to_string(kMaxDecodeSize) + " on a side; refused");
      return std::nullopt;
    case JpegResult::TooFewBytes:
      log::warn("decodeImage: JPG of " + sizeText(out.width, out.height) + " cannot come from " +
                std::to_string(data.size()) + " bytes; refused");
      return std::nullopt;
    case JpegResult::Arithmetic:
      log::warn("decodeImage: arithmetic-coded JPG; refused");
      return std::nullopt;
    case JpegResult::CutOff:
      log::warn("decodeImage: JPG data ends early; refused");
      return std::nullopt;
    case JpegResult::Failed:
      break;
  }
  log::warn(std::string("decodeImage: bad JPG: ") + err.message + "; refused");
  return std::nullopt;
}

struct JpegOutput {
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
};

bool encodeJpgInto(int width, int height, const Color32* pixels, int quality, JpegOutput* out,
                   JpegError* err) {
  jpeg_compress_struct info;
  info.err = &err->mgr;
  if (setjmp(err->jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &out->buffer, &out->size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const std::size_t row = info.image_height - 1 - info.next_scanline;
    // libjpeg only reads the row; the cast drops const for its C signature.
    auto* line = reinterpret_cast<JSAMPROW>(const_cast<Color32*>(pixels + row * static_cast<std::size_t>(width)));
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

void putLe16(Bytes& b, std::size_t at, int v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

}  // namespace

std::optional<Image> decodeImage(ByteView data) {
  if (isPng(data)) return decodePng(data);
  if (isJpg(data)) return decodeJpg(data);
  log::warn("decodeImage: " + std::to_string(data.size()) +
            " bytes are neither a PNG nor a JPG; refused");
  return std::nullopt;
}

Bytes encodePng(int width, int height, std::span<const Color32> pixels) {
  if (!checkInput("encodePng", width, height, pixels.size(), 1 << 20)) return {};
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = PNG_FORMAT_RGBA;
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png));
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), stride, nullptr)) {
    log::error(std::string("encodePng: ") + png.message);
    png_image_free(&png);
    return {};
  }
  Bytes out(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, pixels.data(), stride, nullptr)) {
    log::error(std::string("encodePng: ") + png.message);
    png_image_free(&png);
    return {};
  }
  out.resize(size);
  return out;
}

Bytes encodeJpg(int width, int height, std::span<const Color32> pixels, int quality) {
  if (!checkInput("encodeJpg", width, height, pixels.size(), 65500)) return {};
  quality = math::clamp(quality, 1, 100);
  JpegOutput out;
  JpegError err;
  initError(err, false);
  const bool ok = encodeJpgInto(width, height, pixels.data(), quality, &out, &err);
  Bytes bytes;
  if (ok) {
    bytes.assign(out.buffer, out.buffer + out.size);
  } else {
    log::error(std::string("encodeJpg: ") + err.message);
  }
  std::free(out.buffer);
  return bytes;
}

Bytes encodeTga(int width, int height, std::span<const Color32> pixels) {
  if (!checkInput("encodeTga", width, height, pixels.size(), 65535)) return {};
  constexpr std::size_t kHeader = 18;
  Bytes out(kHeader + pixels.size() * 4, 0);
  out[2] = 2;  // uncompressed true colour
  putLe16(out, 12, width);
  putLe16(out, 14, height);
  out[16] = 32;
  out[17] = 8;  // 8 alpha bits; bits 4-5 clear: bottom-left origin, which is our row order
  std::size_t at = kHeader;
  for (const Color32& p : pixels) {
    out[at++] = p.b;
    out[at++] = p.g;
    out[at++] = p.r;
    out[at++] = p.a;
  }
  return out;
}

}  // namespace engine::image
