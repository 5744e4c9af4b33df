#pragma once
// zlib streams (RFC 1950): compression, and a bounded inflate that refuses damaged,
// cut-off or oversized streams.

#include <cstddef>
#include <optional>

#include "engine/core/bytes.hpp"

namespace engine::zlib {

// Largest output inflate accepts by default; a peer's frame must not grow without bound.
inline constexpr std::size_t kDefaultMaxOut = std::size_t{16} << 20;

// Compresses `data` into one complete zlib stream (whole-buffer coder; any zlib reader reads it).
// Inputs under 1 KiB give zlib's own bytes (an empty input packs to 8 bytes).
// `level` is -1 (zlib's default, 6) or 0..9; other values are logged and replaced by the
// default. Returns empty only if the coder fails (out of memory), which is logged.
Bytes deflate(ByteView data, int level = -1);

// Inflates one zlib stream. Returns nullopt, with a warning saying why, on a bad header,
// bad data, a checksum mismatch, a preset-dictionary stream, a stream cut off before its end
// marker (including empty input), or output larger than `maxOut`. Bytes after the end marker
// are ignored with a warning: the stream itself is complete and checksummed. Whole-buffer decoder
// first; a stream it refuses goes through zlib's streaming inflater, which gives the reason.
// `expected`, when not 0, is the length the caller expects (one the data states, such as a
// document's own length): the output is sized to it first, and a stream that inflates to
// more is still read whole. Never throws.
std::optional<Bytes> inflate(ByteView data, std::size_t maxOut = kDefaultMaxOut, std::size_t expected = 0);

// The first `n` bytes a zlib stream inflates to (fewer when it holds fewer), inflating no
// further, so a reader can look at a header before it chooses the cap of the whole inflate.
// Returns nullopt, with a warning, on a bad header or on bad data met before those bytes; a
// stream cut off early gives what it produced. The checksum is not checked (the stream is not
// read to its end): the full inflate that follows checks it. Meant for a header of a few
// bytes: n bytes are set aside at once. Never throws.
std::optional<Bytes> inflatePrefix(ByteView data, std::size_t n);

}  // namespace engine::zlib
