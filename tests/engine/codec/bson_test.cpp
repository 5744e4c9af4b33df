/*
 * Pins the BSON codec to exact bytes and checks how it treats input it cannot accept. Small
 * helpers assemble documents by hand, from hex text or from raw members, so that the decoder is
 * also tested on bytes the encoder would refuse to write. The tests go from golden bytes and round
 * trips to nesting limits, truncation and malformed lengths, and then to invalid UTF-8, which
 * encode refuses but decode mends with a logged warning. The last test compares decoded trees with
 * those of nlohmann's own BSON reader.
 */
#include "engine/codec/bson.hpp"

#include "tests/support/log_capture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using engine::Bytes;
using engine::Json;
namespace bson = engine::bson;
using bson::IntWidth;

// Spaces are skipped between bytes and digits are then taken two at a time, so each byte must be
// written with both digits. An empty text gives an empty buffer.
Bytes hexBytes(std::string_view hex) {
  Bytes out;
  for (std::size_t i = 0; i < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    i += 2;
  }
  return out;
}

// Overwrites four bytes that must already exist; it does not grow the buffer. The value is copied
// in host order, which is BSON's order on a little-endian machine.
void put32(Bytes& b, std::size_t at, std::int32_t v) { std::memcpy(b.data() + at, &v, 4); }

// One of every type, in an order that is not alphabetical.
Json richDocument() {
  Json doc = Json::object();
  doc["zeta"] = 1.5;
  // The explicit length of 10 keeps the embedded NUL and what follows it; built from the bare
  // literal, the string would stop at the NUL. BSON strings carry a length, so this has to survive
  // the round trip.
  doc["str"] = std::string("h\xC3\xA9llo\0nul", 10);
  doc["doc"] = Json::object({{"y", -7}, {"x", Json::object()}});
  doc["arr"] = Json::array({1, "two", 3.25, Json::array(), Json::object({{"k", nullptr}})});
  doc["bin"] = Json::binary({0, 1, 2, 255}, 0);
  doc["bin80"] = Json::binary({9, 8}, 0x80);
  doc["t"] = true;
  doc["f"] = false;
  // An object with $date as its sole member and an int64 value is stored as a BSON date, in
  // milliseconds since 1970; the next member checks a negative one.
  doc["when"] = Json::object({{"$date", std::int64_t{1700000000123}}});
  doc["before1970"] = Json::object({{"$date", std::int64_t{-86400000}}});
  doc["nothing"] = nullptr;
  doc["i32"] = 2147483647;
  doc["i32min"] = std::numeric_limits<std::int32_t>::min();
  doc["i64"] = std::int64_t{1} << 40;
  doc["i64min"] = std::numeric_limits<std::int64_t>::min();
  doc["empty"] = "";
  return doc;
}

TEST(Bson, GoldenEmptyNestedDocument) {
  const Json doc = Json::parse(R"({"AI":{}})");
  // 0x0E = 14 bytes: 4 for the length, 1 for the type, 3 for "AI" with its NUL, 5 for the empty
  // inner document and 1 terminator. With no integers inside, the width policy changes nothing.
  const Bytes golden = hexBytes("0E 00 00 00 03 41 49 00 05 00 00 00 00 00");
  for (auto width : {IntWidth::Int64, IntWidth::Int32WhenFits}) EXPECT_EQ(bson::encode(doc, width), golden);
  EXPECT_EQ(bson::decode(golden), doc);
}

TEST(Bson, IntegerWidthPolicy) {
  const Json five = Json::parse(R"({"a":5})");
  // The widths differ in type byte and size: 0x12 with eight value bytes makes 16 in all, 0x10
  // with four makes 12.
  EXPECT_EQ(bson::encode(five, IntWidth::Int64), hexBytes("10 00 00 00 12 61 00 05 00 00 00 00 00 00 00 00"));
  EXPECT_EQ(bson::encode(five, IntWidth::Int32WhenFits), hexBytes("0C 00 00 00 10 61 00 05 00 00 00 00"));

  // Type byte of member "a" (offset 4) for values at and past the int32 edges.
  struct Case {
    Json value;
    std::uint8_t int64Type;
    std::uint8_t fitsType;
  };
  // Int32WhenFits narrows by value, so 2147483647 takes 0x10 and 2147483648 takes 0x12. An
  // unsigned value beyond the int64 range, such as 1 << 63, becomes a double (0x01) under either
  // policy, and 2.0 stays a double although it is a whole number.
  const Case cases[] = {
      {Json(std::int64_t{2147483647}), 0x12, 0x10},
      {Json(std::int64_t{2147483648}), 0x12, 0x12},
      {Json(std::int64_t{-2147483648}), 0x12, 0x10},
      {Json(std::int64_t{-2147483649}), 0x12, 0x12},
      {Json(std::uint64_t{7}), 0x12, 0x10},
      {Json(std::uint64_t{std::numeric_limits<std::int64_t>::max()}), 0x12, 0x12},
      {Json(std::uint64_t{1} << 63), 0x01, 0x01},
      {Json(2.0), 0x01, 0x01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    const Json doc = Json::object({{"a", c.value}});
    const Bytes wide = bson::encode(doc, IntWidth::Int64);
    const Bytes narrow = bson::encode(doc, IntWidth::Int32WhenFits);
    EXPECT_EQ(wide[4], c.int64Type);
    EXPECT_EQ(narrow[4], c.fitsType);
    // Holds for 1 << 63 as well, because a power of two is exact as a double.
    EXPECT_EQ(bson::decode(wide)["a"], c.value);
    EXPECT_EQ(bson::decode(narrow)["a"], c.value);
  }
  // A huge unsigned value comes back as the nearest double.
  const Json huge = Json::object({{"a", std::numeric_limits<std::uint64_t>::max()}});
  const Json back = bson::decode(bson::encode(huge, IntWidth::Int64));
  ASSERT_TRUE(back["a"].is_number_float());
  // 2^64 - 1 has more significant bits than a double can keep and rounds up to 2^64.
  EXPECT_EQ(back["a"].get<double>(), 18446744073709551616.0);
}

TEST(Bson, EveryTypeRoundTripsInOrder) {
  const Json doc = richDocument();
  for (auto width : {IntWidth::Int64, IntWidth::Int32WhenFits}) {
    const Json back = bson::decode(bson::encode(doc, width));
    EXPECT_EQ(back, doc);
    // The replace handler stops dump from throwing on a damaged string, so a bad round trip shows
    // up as a text difference.
    EXPECT_EQ(back.dump(-1, ' ', false, Json::error_handler_t::replace),
              doc.dump(-1, ' ', false, Json::error_handler_t::replace));  // same member order
    EXPECT_EQ(back["bin80"].get_binary().subtype(), 0x80u);
  }
}

TEST(Bson, TypeCodesOnTheWire) {
  const Json doc = Json::parse(R"({"d":{"$date":5},"n":null,"b":true,"s":"x","a":[1]})");
  const Bytes bytes = bson::encode(doc, IntWidth::Int32WhenFits);
  // 0x2F = 47 = 4 + 11 (date) + 3 (null) + 4 (bool) + 9 (string) + 15 (array) + 1. The string's
  // length of 2 counts its NUL, and the array is a document whose first key is the text "0".
  EXPECT_EQ(bytes, hexBytes("2F 00 00 00"
                            "09 64 00 05 00 00 00 00 00 00 00"
                            "0A 6E 00"
                            "08 62 00 01"
                            "02 73 00 02 00 00 00 78 00"
                            "04 61 00 0C 00 00 00 10 30 00 01 00 00 00 00"
                            "00"));
}

TEST(Bson, OnlyAnExactDateObjectIsADate) {
  // A second member, a string, a fraction, a number beyond int64 and a different name: each of
  // these keeps the object an ordinary embedded document, type 0x03.
  const char* notDates[] = {
      R"({"$date":5,"x":1})",
      R"({"$date":"2020"})",
      R"({"$date":1.5})",
      R"({"$date":18446744073709551615})",
      R"({"date":5})",
  };
  for (const char* text : notDates) {
    SCOPED_TRACE(text);
    const Json doc = Json::object({{"v", Json::parse(text)}});
    const Bytes bytes = bson::encode(doc, IntWidth::Int64);
    EXPECT_EQ(bytes[4], 0x03);
  }
}

TEST(Bson, DecodesUndefinedAndLooseArrayKeys) {
  // {"u": undefined, "a": ["x" under key "7", 1 under key "b"]}
  const Bytes bytes = hexBytes("20 00 00 00"
                               "06 75 00"
                               "04 61 00 15 00 00 00"
                               "02 37 00 02 00 00 00 78 00"
                               "10 62 00 01 00 00 00"
                               "00"
                               "00");
  // Undefined (0x06) is read as null. Array elements are taken in the order they stand, and their
  // keys "7" and "b" have no effect on position.
  EXPECT_EQ(bson::decode(bytes), Json::parse(R"({"u":null,"a":["x",1]})"));
}

// A document of int32 members, repeated names allowed.
Bytes intDocument(const std::vector<std::pair<std::string, std::int32_t>>& members) {
  // Reserves the length field, which can be filled in only once the whole document has been
  // appended.
  Bytes out(4, 0);
  for (const auto& [key, value] : members) {
    out.push_back(0x10);
    out.insert(out.end(), key.begin(), key.end());
    out.push_back(0);
    // Makes room first, since put32 writes over existing bytes; the value then goes into the last
    // four.
    out.resize(out.size() + 4);
    put32(out, out.size() - 4, value);
  }
  out.push_back(0);
  put32(out, 0, static_cast<std::int32_t>(out.size()));
  return out;
}

TEST(Bson, RepeatedNameKeepsFirstPositionAndLastValue) {
  EXPECT_EQ(bson::decode(intDocument({{"a", 1}, {"b", 2}, {"a", 3}})).dump(), R"({"a":3,"b":2})");

  // Past the small-object scan as well.
  std::vector<std::pair<std::string, std::int32_t>> members;
  // Assigning to an existing key of this ordered object changes the value and keeps the place, so
  // expected follows the same rule the decoder must: k3 stays fourth and ends up as 99.
  Json expected = Json::object();
  for (int i = 0; i < 40; ++i) {
    members.emplace_back("k" + std::to_string(i), i);
    expected["k" + std::to_string(i)] = i;
  }
  members.emplace_back("k3", 99);
  members.emplace_back("k30", 77);
  expected["k3"] = 99;
  expected["k30"] = 77;
  EXPECT_EQ(bson::decode(intDocument(members)).dump(), expected.dump());
}

// A BSON root must be a document, so an array, a number and a null are refused. The remaining
// cases are a name with a NUL inside, which would end the name early on the wire, a binary subtype
// of 256, which does not fit its single byte, and a discarded value, which has no BSON type.
TEST(Bson, EncodeRefusesWhatBsonCannotHold) {
  EXPECT_THROW(bson::encode(Json::array({1}), IntWidth::Int64), bson::Error);
  EXPECT_THROW(bson::encode(Json(3), IntWidth::Int64), bson::Error);
  EXPECT_THROW(bson::encode(Json(nullptr), IntWidth::Int64), bson::Error);
  EXPECT_THROW(bson::encode(Json::object({{std::string("a\0b", 3), 1}}), IntWidth::Int64), bson::Error);
  EXPECT_THROW(bson::encode(Json::object({{"a", Json::binary({1}, 256)}}), IntWidth::Int64), bson::Error);
  EXPECT_THROW(bson::encode(Json::object({{"a", Json(Json::value_t::discarded)}}), IntWidth::Int64), bson::Error);
}

// The innermost empty object counts as a level, so depth 1 is {} and depth 2 is {"a":{}}.
Json nestedObjects(int depth) {
  Json doc = Json::object();
  for (int i = 1; i < depth; ++i) doc = Json::object({{"a", std::move(doc)}});
  return doc;
}

// `depth` documents each holding the next under "a", built by hand so encode's own limit is not involved.
Bytes nestedBytes(int depth) {
  Bytes out = hexBytes("05 00 00 00 00");
  for (int i = 1; i < depth; ++i) {
    // A blank length, the type byte for an embedded document and the name "a" with its NUL.
    // Together with the terminator this adds 8 bytes a level, so depth 100 comes to 5 + 99 * 8 =
    // 797 bytes.
    Bytes outer = hexBytes("00 00 00 00 03 61 00");
    outer.insert(outer.end(), out.begin(), out.end());
    outer.push_back(0);
    put32(outer, 0, static_cast<std::int32_t>(outer.size()));
    out = std::move(outer);
  }
  return out;
}

TEST(Bson, NestingIsLimitedTo100) {
  // Both directions are tested right at the limit: 100 levels pass in encode and in decode, and
  // 101 throw in both.
  EXPECT_EQ(bson::encode(nestedObjects(100), IntWidth::Int64), nestedBytes(100));
  EXPECT_EQ(bson::decode(nestedBytes(100)), nestedObjects(100));
  EXPECT_THROW(bson::encode(nestedObjects(101), IntWidth::Int64), bson::Error);
  EXPECT_THROW(bson::decode(nestedBytes(101)), bson::Error);
  // Arrays count as well: an object around 99 nested arrays is 100 deep.
  Json arrays = Json::array();
  // Starts from one array and wraps it 98 times, giving 99; the object around them makes 100. The
  // extra array in the second check makes 101.
  for (int i = 1; i < 99; ++i) arrays = Json::array({std::move(arrays)});
  EXPECT_NO_THROW(bson::encode(Json::object({{"a", arrays}}), IntWidth::Int64));
  EXPECT_THROW(bson::encode(Json::object({{"a", Json::array({arrays})}}), IntWidth::Int64), bson::Error);
}

TEST(Bson, TruncationAtEveryOffsetThrows) {
  // Uses the document with one member of every kind, so the cuts fall inside each sort of value as
  // well as between members.
  const Json doc = richDocument();
  const Bytes full = bson::encode(doc, IntWidth::Int32WhenFits);
  for (std::size_t n = 0; n < full.size(); ++n) {
    // An exact-size heap copy, so a read past it shows up under a memory checker.
    Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(bson::decode(cut), bson::Error) << "prefix of " << n << " bytes";
    // With the outer length patched to fit, the inner lengths must catch the cut. A cut just
    // after a whole member is then a valid shorter document: it must hold exactly those members.
    if (n >= 5) {
      // The last byte kept becomes the terminator and the length is set to n, so the outer frame
      // looks whole. Five bytes is the smallest document, which is why shorter cuts are skipped.
      cut.back() = 0;
      put32(cut, 0, static_cast<std::int32_t>(n));
      // Two results are acceptable: a bson::Error, swallowed below, or a shorter document that
      // passes the comparison.
      try {
        const Json shorter = bson::decode(cut);
        ASSERT_LT(shorter.size(), doc.size()) << "patched prefix of " << n << " bytes";
        // Walks both documents side by side, which works because decode keeps the member order of
        // the bytes.
        auto original = doc.begin();
        for (auto it = shorter.begin(); it != shorter.end(); ++it, ++original) {
          EXPECT_EQ(it.key(), original.key());
          EXPECT_EQ(it.value(), original.value());
        }
      } catch (const bson::Error&) {
      }
    }
  }
}

TEST(Bson, MalformedInputThrows) {
  struct Case {
    // Not just a label for failures: the loop compares it with "bytes after the document" to leave
    // that case out of the decodeFirst check, so the two texts must stay the same.
    const char* name;
    const char* hex;
  };
  // The first four are real BSON types that this decoder does not take. In the string that
  // swallows the terminator, length 3 covers 78 00 00 and ends in a proper NUL, but nothing is
  // left to close the document. "Nested length past parent" does the same with an inner document
  // of 6 bytes, and "key without NUL" ends its name on the document's own terminator.
  const Case cases[] = {
      {"empty", ""},
      {"object id", "14 00 00 00 07 61 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 00"},
      {"timestamp", "10 00 00 00 11 61 00 00 00 00 00 00 00 00 00 00"},
      {"decimal128", "18 00 00 00 13 61 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
      {"min key", "08 00 00 00 FF 61 00 00"},
      {"length too large", "0D 00 00 00 0A 61 00 00"},
      {"length too small", "07 00 00 00 0A 61 00 00"},
      {"length below 5", "04 00 00 00 00"},
      {"negative length", "F8 FF FF FF 0A 61 00 00"},
      {"bytes after the document", "05 00 00 00 00 00"},
      {"missing terminator", "08 00 00 00 0A 61 00 01"},
      {"string without NUL", "0E 00 00 00 02 61 00 02 00 00 00 78 79 00"},
      {"string length zero", "0D 00 00 00 02 61 00 00 00 00 00 00 00"},
      {"string length negative", "0E 00 00 00 02 61 00 FF FF FF FF 78 00 00"},
      {"string length too large", "0E 00 00 00 02 61 00 05 00 00 00 78 00 00"},
      {"string length int32 max", "0E 00 00 00 02 61 00 FF FF FF 7F 78 00 00"},
      {"string swallowing the terminator", "0E 00 00 00 02 61 00 03 00 00 00 78 00 00"},
      {"key without NUL", "08 00 00 00 0A 61 62 00"},
      {"bool 2", "09 00 00 00 08 61 00 02 00"},
      {"binary length negative", "0E 00 00 00 05 61 00 FF FF FF FF 00 00 00"},
      {"binary length too large", "0E 00 00 00 05 61 00 02 00 00 00 00 01 00"},
      {"nested length too large", "0E 00 00 00 03 61 00 08 00 00 00 00 00 00"},
      {"nested length past parent", "0D 00 00 00 03 61 00 06 00 00 00 00 00"},
      {"int32 short", "0A 00 00 00 10 61 00 01 00 00"},
      {"double short", "0E 00 00 00 01 61 00 00 00 00 00 00 00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(bson::decode(hexBytes(c.hex)), bson::Error);
    // decodeFirst refuses the same, bar bytes after a whole document.
    if (std::string_view(c.name) != "bytes after the document") {
      EXPECT_THROW(bson::decodeFirst(hexBytes(c.hex)), bson::Error);
    }
  }
}

TEST(Bson, DecodeFirstIgnoresBytesAfterTheFirstDocument) {
  EXPECT_EQ(bson::decodeFirst(hexBytes("05 00 00 00 00 00")), Json::object());
  // The first length, 0x0C, covers twelve bytes; the second document after them is not read.
  EXPECT_EQ(bson::decodeFirst(hexBytes("0C 00 00 00 10 61 00 01 00 00 00 00 0C 00 00 00 10 62 00 02 00 00 00 00")),
            Json::parse(R"({"a":1})"));
  // The trailing byte need not even begin a valid document.
  EXPECT_EQ(bson::decodeFirst(hexBytes("0C 00 00 00 10 61 00 01 00 00 00 00 FF")), Json::parse(R"({"a":1})"));
}

TEST(Bson, EncodeRefusesTextsThatAreNotUtf8AndNamesWhere) {
  struct Case {
    const char* name;
    Json doc;
    // A part of the expected message. The first case gives it in full: in "x\xEA\xB0" the bad
    // sequence starts at offset 1, after the x. A bad string is located by its own path, array
    // index included, and a bad member name by the path of the object that holds it.
    const char* says;
  };
  const Case cases[] = {
      {"cut-off character", Json::object({{"a", "x\xEA\xB0"}}),
       "string at \"/a\" is not valid UTF-8 (byte 0xEA at offset 1)"},
      {"stray continuation byte", Json::object({{"a", "\x80"}}), "string at \"/a\""},
      {"overlong slash", Json::object({{"a", "\xC0\xAF"}}), "string at \"/a\""},
      {"surrogate", Json::object({{"a", "\xED\xA0\x80"}}), "string at \"/a\""},
      {"above U+10FFFF", Json::object({{"a", "\xF4\x90\x80\x80"}}), "string at \"/a\""},
      {"nested in an array", Json::object({{"ship", Json::object({{"parts", Json::array({"ok", "\xFF"})}})}}),
       "string at \"/ship/parts/1\""},
      {"member name", Json::object({{"ok", Json::object({{"k\xFF", 1}})}}),
       "member name under \"/ok\" is not valid UTF-8 (byte 0xFF at offset 1 of the name)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto width : {IntWidth::Int64, IntWidth::Int32WhenFits}) {
      // A plain try block instead of EXPECT_THROW, because the message has to be inspected as well
      // as the type.
      try {
        bson::encode(c.doc, width);
        // Reached only if encode returned without throwing.
        ADD_FAILURE() << "encoded";
      } catch (const bson::Error& e) {
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      }
    }
  }
  // Well-formed texts pass, U+FFFD and four-byte characters included.
  EXPECT_NO_THROW(bson::encode(Json::object({{"\xEA\xB0\x80", "\xEF\xBF\xBD \xF0\x9F\x9A\x80"}}), IntWidth::Int64));
}

// One member of a hand-built document: its type byte, name and value bytes, written as they are.
struct RawMember {
  std::uint8_t type;
  std::string name;
  Bytes value;
};

// Writes names and values without checking them and fixes only the outer length, so it can carry
// invalid UTF-8 that encode would refuse. Its result can also serve as the value of another
// member, which is how nested cases are built.
Bytes rawDocument(const std::vector<RawMember>& members) {
  Bytes out(4, 0);
  for (const RawMember& m : members) {
    out.push_back(m.type);
    out.insert(out.end(), m.name.begin(), m.name.end());
    out.push_back(0);
    out.insert(out.end(), m.value.begin(), m.value.end());
  }
  out.push_back(0);
  put32(out, 0, static_cast<std::int32_t>(out.size()));
  return out;
}

RawMember rawString(std::string name, std::string_view text) {
  Bytes value(4, 0);
  // BSON counts the closing NUL in a string's length, so "ok" is written with length 3.
  put32(value, 0, static_cast<std::int32_t>(text.size() + 1));
  value.insert(value.end(), text.begin(), text.end());
  value.push_back(0);
  return {0x02, std::move(name), std::move(value)};
}

RawMember rawInt(std::string name, std::int32_t v) {
  Bytes value(4, 0);
  put32(value, 0, v);
  return {0x10, std::move(name), std::move(value)};
}

TEST(Bson, DecodeMendsTextsThatAreNotUtf8) {
  const std::string fffd = "\xEF\xBF\xBD";
  // 23 members in all, so that names are also merged in an object too large for the small-object
  // scan. \xFF and \xFE both turn into U+FFFD, leaving one member with the last value, 2, while k3
  // keeps its place and takes 33.
  std::vector<RawMember> many;
  Json manyMended = Json::object();
  for (int i = 0; i < 20; ++i) {
    many.push_back(rawInt("k" + std::to_string(i), i));
    manyMended["k" + std::to_string(i)] = i;
  }
  many.push_back(rawInt("\xFF", 1));
  many.push_back(rawInt("k3", 33));
  many.push_back(rawInt("\xFE", 2));
  manyMended["k3"] = 33;
  manyMended[fffd] = 2;

  struct Case {
    const char* name;
    Bytes bytes;
    Json mended;
    // Counts texts, not replacement characters: a string that receives four U+FFFD is still one.
    // Zero means that no warning may be logged.
    int texts;  // how many texts needed mending
  };
  // A cut-off but so far valid sequence turns into one U+FFFD, so "x\xEA\xB0" gets a single one.
  // Bytes that cannot belong together are replaced one by one: two for the overlong slash, three
  // for the surrogate and four above U+10FFFF. In "names mended alike" the first name is U+FFFD
  // already, so three members merge but only two texts were mended.
  const Case cases[] = {
      {"stray byte", rawDocument({rawString("a", "\xFF")}), Json{{"a", fffd}}, 1},
      {"cut-off character", rawDocument({rawString("a", "x\xEA\xB0")}), Json{{"a", "x" + fffd}}, 1},
      {"overlong slash", rawDocument({rawString("a", "\xC0\xAF")}), Json{{"a", fffd + fffd}}, 1},
      {"surrogate", rawDocument({rawString("a", "\xED\xA0\x80!")}), Json{{"a", fffd + fffd + fffd + "!"}}, 1},
      {"above U+10FFFF", rawDocument({rawString("a", "\xF4\x90\x80\x80")}), Json{{"a", fffd + fffd + fffd + fffd}}, 1},
      {"member name", rawDocument({rawString("k\xFF", "v"), rawInt("ok", 1)}), Json{{"k" + fffd, "v"}, {"ok", 1}}, 1},
      {"nested in an array",
       rawDocument({{0x03, "ship", rawDocument({{0x04, "parts", rawDocument({rawString("0", "ok"), rawString("1", "\x80")})}})}}),
       Json{{"ship", {{"parts", {"ok", fffd}}}}}, 1},
      // Names that differ only in their invalid bytes are one name once mended.
      {"names mended alike", rawDocument({rawInt(fffd, 0), rawInt("x", 9), rawInt("\xFF", 1), rawInt("\xFE", 2)}),
       Json{{fffd, 2}, {"x", 9}}, 2},
      {"names mended alike past the scan", rawDocument(many), manyMended, 2},
      {"well-formed", rawDocument({rawString("\xEA\xB0\x80", fffd + " \xF0\x9F\x9A\x80")}),
       Json{{"\xEA\xB0\x80", fffd + " \xF0\x9F\x9A\x80"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the counts below start from zero.
    testsupport::ScopedLogCapture log;
    const Json doc = bson::decode(c.bytes);
    EXPECT_EQ(doc, c.mended);
    std::string text;
    // dump throws on invalid UTF-8 by default, so getting through it shows that no bad text is
    // left.
    EXPECT_NO_THROW(text = doc.dump());
    EXPECT_EQ(text, c.mended.dump());  // member order as well
    // encode would refuse bad text, so this shows the mended tree can be written again. The inner
    // decode reads text that is already valid and adds no warning to the count.
    EXPECT_EQ(bson::decode(bson::encode(doc, IntWidth::Int64)), c.mended);
    EXPECT_EQ(bson::decodeFirst(c.bytes), c.mended);
    // One line per decoded document (two decodes here), however many texts it mended.
    const std::string says = "invalid UTF-8 in " + std::to_string(c.texts) + " member name(s) or string(s)";
    EXPECT_EQ(log->countContaining(engine::log::Level::Warning, says), c.texts > 0 ? 2 : 0);
    // Makes sure that nothing else was logged as a problem beside the expected lines.
    EXPECT_EQ(log.problems(), c.texts > 0 ? 2 : 0);
  }
  // The line gives the offset of the first mended text: the string's bytes after its length.
  testsupport::ScopedLogCapture log;
  bson::decode(rawDocument({rawString("a", "\xFF"), rawString("b", "\xFF")}));
  // Offset 11 = 4 (document length) + 1 (type) + 2 ("a" and its NUL) + 4 (string length).
  EXPECT_EQ(log->countContaining(engine::log::Level::Warning, "in 2 member name(s) or string(s), the first at offset 11;"), 1);
}

// Pass 0x04 as type for an array; its bytes are laid out like a document's, so the members then
// need index names.
RawMember rawDoc(std::string name, const std::vector<RawMember>& members, std::uint8_t type = 0x03) {
  return {type, std::move(name), rawDocument(members)};
}

// Objects of every size around the repeated-name scan's limit, nested in arrays and objects,
// with repeated names whose values are documents: the decoded tree is the one nlohmann's own
// reader builds from the same bytes (it keeps a repeated name's first position and last value
// too), member order included.
TEST(Bson, LargeDocumentsDecodeAsTheReferenceReaderDoes) {
  // A fixed seed, so one build generates the same document on every run and a failure can be
  // repeated.
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // Drops the low bits, which repeat with short periods in such a generator, and leaves a number
    // below 2^24.
    return seed >> 8;
  };
  Json big = Json::object();
  for (int size : {0, 1, 2, 15, 16, 17, 31, 64, 2000}) {
    Json object = Json::object();
    for (int i = 0; i < size; ++i) {
      // The random part can repeat, so the index at the end keeps the names within one object
      // distinct.
      const std::string key =
          std::string("m").append(std::to_string(next() % 100000)).append("_").append(std::to_string(i));
      switch (next() % 6) {
        case 0:
          // Subtracting 2^23 centres the range on zero, so negative int32 values occur too.
          object[key] = static_cast<int>(next()) - (1 << 23);
          break;
        case 1:
          // Values below 2^24 shifted by 20 reach almost 2^44, so from 2048 upwards they no longer
          // fit in an int32.
          object[key] = static_cast<std::int64_t>(next()) << 20;
          break;
        case 2:
          object[key] = (next() % 100000) / 7.0;
          break;
        case 3:
          object[key] = std::string(next() % 40, static_cast<char>('a' + next() % 26));
          break;
        case 4:
          object[key] = Json::array({i, Json::object({{"k", i}}), Json::array(), nullptr, true});
          break;
        default:
          object[key] = Json::binary(std::vector<std::uint8_t>(next() % 50, 7), next() % 3);
          break;
      }
    }
    // This line copies the object and the next one moves it away, so their order matters. The
    // first push_back turns the missing "list" into an array.
    big[std::string("size").append(std::to_string(size))] = object;
    big["list"].push_back(std::move(object));
  }
  const Bytes encoded = bson::encode(big, IntWidth::Int32WhenFits);

  std::vector<RawMember> wide;
  for (int i = 0; i < 40; ++i) {
    // 40 documents share 23 names, so w0 to w16 come twice and the second replaces the first.
    // Inside each, "i" occurs twice as well, once with i and later with -i.
    wide.push_back(rawDoc(std::string("w").append(std::to_string(i % 23)),
                          {rawInt("i", i), rawDoc("again", {rawInt("i", i)}), rawInt("i", -i)}));
  }
  // Here repeats change the kind of a value too: "x" goes from a number to a document, "b" from an
  // array to 9, and the second "a" replaces a whole subtree that had already been read.
  const Bytes repeated = rawDocument({
      rawDoc("a", {rawInt("x", 1), rawDoc("x", {rawInt("y", 2), rawInt("y", 3)}), rawInt("z", 4)}),
      rawDoc("b", {rawInt("0", 5), rawDoc("1", {rawInt("k", 6), rawInt("k", 7)}), rawInt("9", 8)}, 0x04),
      rawDoc("a", {rawString("s", "last")}),
      rawDoc("wide", wide),
      rawInt("b", 9),
  });

  const std::pair<const char*, Bytes> cases[] = {{"objects of every size", encoded}, {"repeated names", repeated}};
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const Json doc = bson::decode(bytes);
    const Json reference = Json::from_bson(bytes);
    EXPECT_EQ(doc, reference);
    // Comparing the texts covers member order at every level as well.
    EXPECT_EQ(doc.dump(), reference.dump());
  }
  // Only the encoded case has a source tree to compare with; the hand-built one relies on the
  // reference reader alone.
  EXPECT_EQ(bson::decode(encoded).dump(), big.dump());
}

}  // namespace
