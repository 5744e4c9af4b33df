/*
 * Turns documents into length-prefixed zlib frames and back. Writing goes through toBson, deflate
 * and frameAround; reading goes through FrameCutter, inflate and fromBson, and each of these
 * reading steps refuses bad input by returning a value instead of throwing. It also makes
 * deliberately broken frames and formats times as UTC text.
 */
#include "tests/support/loopback/frame.hpp"

#include <zlib.h>

#include <array>
#include <ctime>
#include <limits>
#include <utility>

namespace testsupport::loopback {

// Built from single bytes, so neither alignment nor the machine's byte order matters; the caller
// guarantees four readable bytes.
std::uint32_t readLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void writeLe32(engine::Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

engine::Bytes deflate(engine::ByteView bytes) {
  // compressBound gives the worst case; compress2 then replaces size with the length really
  // written, to which the buffer is cut.
  uLongf size = ::compressBound(static_cast<uLong>(bytes.size()));
  engine::Bytes out(size);
  if (::compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
    return {};
  }
  out.resize(size);
  return out;
}

std::optional<engine::Bytes> inflate(engine::ByteView bytes, std::size_t cap) {
  z_stream z{};
  if (::inflateInit(&z) != Z_OK) return std::nullopt;
  // zlib declares next_in without const but does not write to the input.
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  engine::Bytes out;
  std::array<std::uint8_t, 64 * 1024> chunk{};
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = chunk.data();
    z.avail_out = static_cast<uInt>(chunk.size());
    rc = ::inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    const std::size_t produced = chunk.size() - z.avail_out;
    // Tested before the chunk is added, so the output never grows past cap, however far the stream
    // would expand.
    if (out.size() + produced > cap) {
      rc = Z_MEM_ERROR;
      break;
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
    // No progress with input left means the stream is truncated.
    if (rc == Z_OK && produced == 0 && z.avail_in == 0) {
      rc = Z_BUF_ERROR;
      break;
    }
  }
  // Both conditions are needed: the stream reached its own end, and no input follows it.
  const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
  ::inflateEnd(&z);
  if (!whole) return std::nullopt;
  return out;
}

namespace {

// Walks one BSON document of at most `n` bytes at `p`, checking every length against what is
// left, and rewrites the two types nlohmann's reader lacks into ones of the same payload size:
// date-time (0x09, 8 bytes) into int64 (0x12), undefined (0x06, none) into null (0x0A).
// Returns the document's length, or 0 when it is malformed.
std::size_t walkDocument(std::uint8_t* p, std::size_t n, int depth) {
  // The smallest document is 5 bytes, a 4-byte length and the closing NUL, so a return of 0 cannot
  // be mistaken for a valid length.
  if (depth > kMaxDepth || n < 5) return 0;
  const std::uint32_t length = readLe32(p);
  if (length < 5 || length > n || p[length - 1] != 0) return 0;
  const std::size_t end = length - 1;
  std::size_t at = 4;
  while (at < end) {
    // A reference into the buffer, so assigning to it below rewrites the type byte in place.
    std::uint8_t& type = p[at++];
    while (at < end && p[at] != 0) ++at;
    if (at >= end) return 0;
    ++at;  // the name's NUL
    // What remains for the value, without the document's closing NUL; the cases compare against it
    // before reading a length of their own.
    const std::size_t left = end - at;
    std::size_t size = 0;
    switch (type) {
      case 0x09:
        type = 0x12;
        size = 8;
        break;
      case 0x01:
      case 0x11:
      case 0x12:
        size = 8;
        break;
      case 0x10:
        size = 4;
        break;
      case 0x08:
        size = 1;
        break;
      case 0x06:
        type = 0x0A;
        size = 0;
        break;
      case 0x0A:
        size = 0;
        break;
      // The count includes the text's NUL: "hi" has count 3 and takes 4 + 3 = 7 bytes.
      case 0x02: {
        if (left < 4) return 0;
        const std::uint32_t count = readLe32(p + at);
        if (count < 1 || count > left - 4 || p[at + 4 + count - 1] != 0) return 0;
        size = 4 + std::size_t{count};
        break;
      }
      // The count leaves out the subtype byte, hence 5 bytes of header: 10 bytes of data take 15.
      case 0x05: {
        if (left < 5) return 0;
        const std::uint32_t count = readLe32(p + at);
        if (count > left - 5) return 0;
        size = 5 + std::size_t{count};
        break;
      }
      case 0x03:
      case 0x04:
        size = walkDocument(p + at, left, depth + 1);
        if (size == 0) return 0;
        break;
      // The size of any other type is not known here, so the walk cannot step over it.
      default:
        return 0;
    }
    if (size > left) return 0;
    at += size;
  }
  return at == end ? length : 0;
}

}  // namespace

std::optional<engine::Bytes> toBson(const Doc& doc) {
  if (!doc.is_object()) return std::nullopt;
  try {
    return Doc::to_bson(doc);
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

std::optional<Doc> fromBson(engine::ByteView bytes) {
  // The walk rewrites type bytes, so it works on a copy and leaves the caller's bytes alone.
  engine::Bytes copy(bytes.begin(), bytes.end());
  // Empty input passes this comparison as 0 == 0 and is refused by the parser below.
  if (walkDocument(copy.data(), copy.size(), 1) != copy.size()) return std::nullopt;
  Doc doc = Doc::from_bson(copy, /*strict=*/true, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  return doc;
}

engine::Bytes frameAround(engine::ByteView body) {
  engine::Bytes out;
  out.reserve(body.size() + 4);
  // The length counts its own four bytes: a body of 10 bytes is announced as 14.
  writeLe32(out, static_cast<std::uint32_t>(body.size() + 4));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

engine::Bytes frame(const Doc& doc) {
  const std::optional<engine::Bytes> bson = toBson(doc);
  if (!bson) return {};
  return frameAround(deflate(*bson));
}

engine::Bytes malformedFrame(Malformed kind) {
  engine::Bytes out;
  switch (kind) {
    case Malformed::Length2:
      writeLe32(out, 2);
      break;
    case Malformed::LengthMinus1:
      // All bits set is -1 for a reader that takes the length as a signed number.
      writeLe32(out, 0xFFFFFFFFu);
      break;
    case Malformed::OverCap:
      // Only the length: a client refuses the frame before its body could arrive.
      writeLe32(out, kFrameCap + 1);
      break;
    case Malformed::BadZlib: {
      const engine::Bytes body = {0x78, 0x9C, 0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x11, 0x22};
      out = frameAround(body);
      break;
    }
    case Malformed::NotBson: {
      // A document whose length field claims more than the bytes that follow.
      const engine::Bytes notBson = {0x40, 0x00, 0x00, 0x00, 0x0A, 'x', 0x00, 0x00};
      out = frameAround(deflate(notBson));
      break;
    }
  }
  return out;
}

namespace {
constexpr std::array<std::pair<Malformed, std::string_view>, 5> kMalformedNames{{
    {Malformed::Length2, "length2"},
    {Malformed::LengthMinus1, "length-1"},
    {Malformed::OverCap, "overCap"},
    {Malformed::BadZlib, "badZlib"},
    {Malformed::NotBson, "notBson"},
}};
}  // namespace

std::optional<Malformed> malformedFromName(std::string_view name) {
  for (const auto& [kind, text] : kMalformedNames) {
    if (text == name) return kind;
  }
  return std::nullopt;
}

std::string_view malformedName(Malformed kind) {
  for (const auto& [k, text] : kMalformedNames) {
    if (k == kind) return text;
  }
  return "?";
}

std::string isoUtc(std::chrono::system_clock::time_point at) {
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm utc{};
  ::gmtime_r(&t, &utc);
  std::array<char, 32> text{};
  const std::size_t n = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
  // strftime returns the length without the NUL, 20 characters for a four-digit year.
  return std::string(text.data(), n);
}

void FrameCutter::append(engine::ByteView bytes) {
  // Drop what was cut before growing, so a long-lived connection keeps only its unread bytes.
  if (at_ > 0 && at_ >= buffer_.size() / 2) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(at_));
    at_ = 0;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

FrameCutter::Cut FrameCutter::next() {
  Cut cut;
  if (buffered() < 4) return cut;
  const std::int32_t length = static_cast<std::int32_t>(readLe32(buffer_.data() + at_));
  // The signed test comes first, so the cast to unsigned only sees positive lengths.
  if (length < 4 || static_cast<std::uint32_t>(length) > kFrameCap) {
    cut.kind = Cut::Kind::Refused;
    cut.error = "frame length " + std::to_string(length) + " outside 4.." + std::to_string(kFrameCap);
    return cut;
  }
  // Nothing is consumed here; the next call reads the same length again once more bytes are in.
  if (buffered() < static_cast<std::size_t>(length)) return cut;
  // A view into buffer_, valid only until the next append. A length of exactly 4 gives an empty
  // body, which inflate refuses.
  const engine::ByteView body(buffer_.data() + at_ + 4, static_cast<std::size_t>(length) - 4);
  // The frame counts as cut before its body is decoded, so buffered() no longer includes it even
  // when the body is refused.
  at_ += static_cast<std::size_t>(length);
  const std::optional<engine::Bytes> bson = inflate(body);
  if (!bson) {
    cut.kind = Cut::Kind::Refused;
    cut.error = "frame body of " + std::to_string(body.size()) +
                " bytes does not inflate within " + std::to_string(kInflateCap) + " bytes";
    return cut;
  }
  std::optional<Doc> doc = fromBson(*bson);
  if (!doc) {
    cut.kind = Cut::Kind::Refused;
    cut.error = "frame body of " + std::to_string(bson->size()) + " bytes is not one BSON document";
    return cut;
  }
  cut.kind = Cut::Kind::Frame;
  cut.doc = std::move(*doc);
  return cut;
}

}  // namespace testsupport::loopback
