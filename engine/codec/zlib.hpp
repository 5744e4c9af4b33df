#pragma once
// zlib streams (RFC 1950): compression, and a bounded inflate that refuses damaged,
// cut-off or oversized streams.

#include <cstddef>
#include <optional>

#include "engine/core/bytes.hpp"

namespace engine::zlib {

// Largest output inflate accepts by default; a peer's frame must not grow without bound.
inline constexpr std::size_t kDefaultMaxOut = std::size_t{16} << 20;

// Compresses `data` into one complete zlib stream. `level` is -1 (zlib's default, 6) or 0..9;
// other values are logged and replaced by the default. Returns empty only if zlib fails
// (out of memory), which is logged.
Bytes deflate(ByteView data, int level = -1);

// Inflates one zlib stream. Returns nullopt, with a warning saying why, on a bad header,
// bad data, a checksum mismatch, a preset-dictionary stream, a stream cut off before its end
// marker (including empty input), or output larger than `maxOut`. Bytes after the end marker
// are ignored with a warning: the stream itself is complete and checksummed. Never throws.
std::optional<Bytes> inflate(ByteView data, std::size_t maxOut = kDefaultMaxOut);

}  // namespace engine::zlib
