#pragma once
// The game server's frame, written and read with nlohmann's BSON and zlib directly, so that the
// client's own codec is checked against a second one: a 4-byte little-endian total length L that
// counts itself, then a zlib stream of one BSON document.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/bytes.hpp"

namespace testsupport::loopback {

// Documents keep their members in insertion order, as the client's do.
using Doc = nlohmann::ordered_json;

// The client's limits: 4 <= L <= kFrameCap, and a body that inflates to at most kInflateCap bytes.
inline constexpr std::uint32_t kFrameCap = 16u << 20;
inline constexpr std::size_t kInflateCap = std::size_t{16} << 20;
// Deepest nesting of documents and arrays that the reader accepts, the top level counting as 1.
inline constexpr int kMaxDepth = 100;

engine::Bytes deflate(engine::ByteView bytes);
// The whole zlib stream inflated, or nothing when it is broken, truncated, followed by more bytes
// or inflates to more than `cap` bytes.
std::optional<engine::Bytes> inflate(engine::ByteView bytes, std::size_t cap = kInflateCap);

// nlohmann's writer: integers go out as int32 where they fit, else int64. Nothing for a value
// that is not an object or that BSON cannot hold.
std::optional<engine::Bytes> toBson(const Doc& doc);
// One document that fills `bytes` exactly. A UTC date-time (0x09) reads as its milliseconds since
// 1970 and "undefined" (0x06) as null; nesting beyond kMaxDepth, an unknown type or any length that
// does not fit is refused (nothing).
std::optional<Doc> fromBson(engine::ByteView bytes);

// The frame of a document; empty when toBson refuses it.
engine::Bytes frame(const Doc& doc);
// A frame around an already compressed body.
engine::Bytes frameAround(engine::ByteView body);

// Frames the client must refuse.
enum class Malformed {
  Length2,       // L = 2
  LengthMinus1,  // L = -1
  OverCap,       // L = kFrameCap + 1
  BadZlib,       // a body that does not inflate
  NotBson,       // a body that inflates to bytes that are not a BSON document
};
engine::Bytes malformedFrame(Malformed kind);
// "length2", "length-1", "overCap", "badZlib", "notBson".
std::optional<Malformed> malformedFromName(std::string_view name);
std::string_view malformedName(Malformed kind);

// "2024-05-06T07:08:09Z": how the loopback sends date-times.
std::string isoUtc(std::chrono::system_clock::time_point at);

// Cuts frames out of a byte stream by the client's rules.
class FrameCutter {
 public:
  struct Cut {
    enum class Kind { Incomplete, Frame, Refused } kind = Kind::Incomplete;
    Doc doc;            // Frame
    std::string error;  // Refused: why, for the log
  };

  void append(engine::ByteView bytes);
  // The next complete frame, Incomplete while its bytes have not all arrived, or Refused: the
  // stream cannot be resynchronised after that, so the caller closes the connection.
  Cut next();
  std::size_t buffered() const { return buffer_.size() - at_; }

 private:
  engine::Bytes buffer_;
  std::size_t at_ = 0;  // bytes of buffer_ already cut
};

std::uint32_t readLe32(const std::uint8_t* p);
void writeLe32(engine::Bytes& out, std::uint32_t value);

}  // namespace testsupport::loopback
