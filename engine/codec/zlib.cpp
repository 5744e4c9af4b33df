#include "engine/codec/zlib.hpp"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <new>
#include <string>

#include "engine/core/log.hpp"

namespace engine::zlib {
namespace {

// Inflate drains through a small fixed buffer so the cap is checked every 1 KiB.
constexpr std::size_t kDrainSize = 1024;

// Inputs shorter than this are packed by zlib itself.
constexpr std::size_t kSmallInput = 1024;

// The first room of a whole-buffer inflate without a stated length: 64 times the input (a map
// file packs about 32:1, a document 5:1), at least 64 KiB.
constexpr std::size_t kRoomPerInput = 64;
constexpr std::size_t kMinRoom = std::size_t{64} << 10;

// Owns an initialised inflate state; ends it on every return path.
class InflateStream {
 public:
  InflateStream() { ok_ = inflateInit(&zs_) == Z_OK; }
  ~InflateStream() {
    if (ok_) inflateEnd(&zs_);
  }
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;

  bool ok() const { return ok_; }
  z_stream& get() { return zs_; }

 private:
  z_stream zs_{};
  bool ok_ = false;
};

std::optional<Bytes> refuse(const std::string& why) {
  log::warn("zlib::inflate: " + why);
  return std::nullopt;
}

struct CompressorFree {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorFree {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// Whole-buffer coders are kept per thread: making one costs more than packing a small buffer.
libdeflate_compressor* compressor(int level) {
  thread_local std::array<std::unique_ptr<libdeflate_compressor, CompressorFree>, 10> coders;
  auto& c = coders[static_cast<std::size_t>(level)];
  if (!c) c.reset(libdeflate_alloc_compressor(level));
  return c.get();
}

libdeflate_decompressor* decompressor() {
  thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> d(libdeflate_alloc_decompressor());
  return d.get();
}

// The streaming inflater: the reference for every refusal and its message.
std::optional<Bytes> inflateStreaming(ByteView data, std::size_t maxOut);

}  // namespace

Bytes deflate(ByteView data, int level) {
  if (level < -1 || level > 9) {
    log::warn("zlib::deflate: level " + std::to_string(level) + " is outside -1..9; using the default");
    level = -1;
  }
  // Small buffers keep zlib's own bytes: callers tell blocks apart by their length (an empty
  // payload packs to 8 bytes), and the whole-buffer coder gains nothing there.
  if (data.size() < kSmallInput) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    const int rc = compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level);
    if (rc != Z_OK) {
      log::error("zlib::deflate: compress2 failed with code " + std::to_string(rc));
      return {};
    }
    out.resize(size);
    return out;
  }
  if (level == -1) level = 6;  // zlib's default
  libdeflate_compressor* c = compressor(level);
  if (c == nullptr) {
    log::error("zlib::deflate: could not allocate the compressor (out of memory)");
    return {};
  }
  Bytes out(libdeflate_zlib_compress_bound(c, data.size()));
  const std::size_t size = libdeflate_zlib_compress(c, data.data(), data.size(), out.data(), out.size());
  if (size == 0) {
    log::error("zlib::deflate: the stream did not fit its bound");
    return {};
  }
  out.resize(size);
  return out;
}

std::optional<Bytes> inflate(ByteView data, std::size_t maxOut, std::size_t expected) {
  // Whole-buffer inflate. Any failure (damage, cut-off, over the cap) is left to the streaming
  // inflater, which says exactly why.
  libdeflate_decompressor* d = data.empty() ? nullptr : decompressor();
  if (d == nullptr) return inflateStreaming(data, maxOut);
  auto run = [&](std::uint8_t* room, std::size_t size, std::size_t& produced) {
    std::size_t in = 0;
    const libdeflate_result rc = libdeflate_zlib_decompress_ex(d, data.data(), data.size(), room, size, &in, &produced);
    if (rc == LIBDEFLATE_SUCCESS && in < data.size()) {
      log::warn("zlib::inflate: ignoring " + std::to_string(data.size() - in) + " bytes after the end of the stream");
    }
    return rc;
  };
  std::size_t produced = 0;
  // The length the caller read from the data: straight into the result.
  if (expected > 0 && expected <= maxOut) {
    Bytes out(expected);
    const libdeflate_result rc = run(out.data(), out.size(), produced);
    if (rc == LIBDEFLATE_SUCCESS) {
      out.resize(produced);
      return out;
    }
    if (rc != LIBDEFLATE_INSUFFICIENT_SPACE || expected == maxOut) return inflateStreaming(data, maxOut);
  }
  // Otherwise a room that is never zero-filled (pages it does not reach are never touched),
  // growing fourfold up to the cap; the result is copied out of it once.
  std::size_t room = data.size() > maxOut / kRoomPerInput ? maxOut : kRoomPerInput * data.size();
  room = std::min(maxOut, std::max(room, kMinRoom));
  for (;;) {
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[room]);
    if (!buffer) break;
    const libdeflate_result rc = run(buffer.get(), room, produced);
    if (rc == LIBDEFLATE_SUCCESS) return Bytes(buffer.get(), buffer.get() + produced);
    if (rc != LIBDEFLATE_INSUFFICIENT_SPACE || room == maxOut) break;
    room = maxOut / 4 < room ? maxOut : 4 * room;
  }
  return inflateStreaming(data, maxOut);
}

namespace {

std::optional<Bytes> inflateStreaming(ByteView data, std::size_t maxOut) {
  InflateStream stream;
  if (!stream.ok()) return refuse("could not initialise the inflater");
  z_stream& zs = stream.get();

  const std::uint8_t* next = data.data();
  std::size_t left = data.size();
  Bytes out;
  std::uint8_t buffer[kDrainSize];

  for (;;) {
    // avail_in is 32-bit; feed very large inputs in slices.
    if (zs.avail_in == 0 && left > 0) {
      const std::size_t slice = std::min<std::size_t>(left, UINT_MAX);
      zs.next_in = const_cast<Bytef*>(next);
      zs.avail_in = static_cast<uInt>(slice);
      next += slice;
      left -= slice;
    }
    zs.next_out = buffer;
    zs.avail_out = kDrainSize;
    const int rc = ::inflate(&zs, Z_NO_FLUSH);
    const std::size_t produced = kDrainSize - zs.avail_out;
    if (produced > maxOut - out.size()) {
      return refuse("output exceeds the cap of " + std::to_string(maxOut) + " bytes");
    }
    out.insert(out.end(), buffer, buffer + produced);

    switch (rc) {
      case Z_STREAM_END: {
        const std::size_t trailing = zs.avail_in + left;
        if (trailing > 0) {
          log::warn("zlib::inflate: ignoring " + std::to_string(trailing) +
                    " bytes after the end of the stream");
        }
        return out;
      }
      case Z_OK:
        break;
      case Z_BUF_ERROR:
        // No progress was possible: only "more input needed" once the output buffer had room.
        if (zs.avail_in == 0 && left == 0) {
          return refuse("stream is cut off after " + std::to_string(data.size()) + " bytes");
        }
        break;
      case Z_NEED_DICT:
        return refuse("stream needs a preset dictionary");
      case Z_DATA_ERROR:
        return refuse(std::string("bad data: ") + (zs.msg ? zs.msg : "unknown error"));
      case Z_MEM_ERROR:
        return refuse("out of memory");
      default:
        return refuse("inflate failed with code " + std::to_string(rc));
    }
    // Input used up with room left in the buffer and no end marker: the stream is cut off.
    if (zs.avail_in == 0 && left == 0 && zs.avail_out != 0) {
      return refuse("stream is cut off after " + std::to_string(data.size()) + " bytes");
    }
  }
}

}  // namespace

std::optional<Bytes> inflatePrefix(ByteView data, std::size_t n) {
  InflateStream stream;
  if (!stream.ok()) return refuse("could not initialise the inflater");
  z_stream& zs = stream.get();
  Bytes out(n);
  const std::uint8_t* next = data.data();
  std::size_t left = data.size();
  std::size_t produced = 0;
  while (produced < n) {
    if (zs.avail_in == 0 && left > 0) {
      const std::size_t slice = std::min<std::size_t>(left, UINT_MAX);
      zs.next_in = const_cast<Bytef*>(next);
      zs.avail_in = static_cast<uInt>(slice);
      next += slice;
      left -= slice;
    }
    const std::size_t room = std::min<std::size_t>(n - produced, UINT_MAX);
    zs.next_out = out.data() + produced;
    zs.avail_out = static_cast<uInt>(room);
    const int rc = ::inflate(&zs, Z_NO_FLUSH);
    produced += room - zs.avail_out;
    if (rc == Z_STREAM_END) break;
    if (rc == Z_NEED_DICT) return refuse("stream needs a preset dictionary");
    if (rc == Z_DATA_ERROR) return refuse(std::string("bad data: ") + (zs.msg ? zs.msg : "unknown error"));
    if (rc == Z_MEM_ERROR) return refuse("out of memory");
    if (rc != Z_OK && rc != Z_BUF_ERROR) return refuse("inflate failed with code " + std::to_string(rc));
    // Input used up before the bytes asked for: the stream is cut off, and this is all of it.
    if (zs.avail_in == 0 && left == 0 && zs.avail_out != 0) break;
  }
  out.resize(produced);
  return out;
}

}  // namespace engine::zlib
