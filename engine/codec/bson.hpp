#pragma once
// BSON documents to and from Json values.
//
// Types: double 0x01, string 0x02, document 0x03, array 0x04, binary 0x05 (subtype kept),
// undefined 0x06 (read as null), bool 0x08, UTC date-time 0x09, null 0x0A, int32 0x10,
// int64 0x12. A date-time is held as the object {"$date": <int64 ms since 1970>}.

#include <stdexcept>

#include "engine/codec/json.hpp"
#include "engine/core/bytes.hpp"

namespace engine::bson {

// How encode writes integers. Readers accept both widths.
enum class IntWidth {
  Int64,          // every integer as int64 (0x12)
  Int32WhenFits,  // int32 (0x10) when the value fits, else int64
};

// Thrown by encode and decode for a value or byte string they cannot represent.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Deepest nesting of documents and arrays, the top-level document counting as 1.
inline constexpr int kMaxDepth = 100;

// Encodes an object. Throws Error if `object` is not an object, nests deeper than kMaxDepth,
// has a member name containing NUL, a member name or string that is not well-formed UTF-8
// (the error names the member's path), holds a discarded value, a binary subtype above 255, or
// grows past 2 GiB. Unsigned integers above INT64_MAX are written as doubles.
Bytes encode(const Json& object, IntWidth width);

// Decodes one document that fills `bytes` exactly. Throws Error on any malformed input:
// a length that does not fit the bytes left, a missing NUL, an unknown type, a bool other
// than 0 or 1, nesting deeper than kMaxDepth, or bytes after the document. Array keys are
// not checked; elements are taken in order. A member name or string that is not well-formed
// UTF-8 is taken with U+FFFD for each invalid sequence (one warning per document), so whatever
// decodes also prints and encodes again. A repeated member name (compared as mended) keeps its
// first position and its last value. Binaries always carry their subtype (0 included).
Json decode(ByteView bytes);
// Decodes the document at the start of `bytes` as decode does, but ignores any bytes after
// its end.
Json decodeFirst(ByteView bytes);

}  // namespace engine::bson
