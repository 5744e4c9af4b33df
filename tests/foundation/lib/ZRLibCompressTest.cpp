/*
 * Checks the compression layer from the inside out: raw zlib blocks first, then BSON packed in
 * such blocks, then plain records copied as bytes. Blocks go through compress and uncompress calls
 * in a stream form and a byte form, and ConvertBin and ConvertJSon put BSON encoding on top of
 * them. Unusable blocks come back as null or nullopt, while BSON that is present but malformed
 * throws ZRDataError. Expected bytes are written out by hand, so that an encoder and decoder
 * sharing the same mistake cannot agree with each other.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/codec/zlib.hpp"
#include "engine/core/log.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "tests/foundation/TestBytes.hpp"

using ZRVexalLib::ZRLib;

namespace {

// The BSON fixtures below put spaces between their fields and count on HexBytes to skip them.
engine::Bytes Hex(std::string_view hex) { return HexBytes(hex); }

// Swaps the global log sink for a capturing one during each test. Googletest builds a new fixture
// object per test, so the captured lines start empty each time.
class ZRLibCompress : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = engine::log::setSink(sink_); }
  void TearDown() override { engine::log::setSink(previous_); }

  std::shared_ptr<engine::log::CaptureSink> sink_ = std::make_shared<engine::log::CaptureSink>();
  // The sink that was active before the test; TearDown must put it back or later tests would log
  // into this one.
  std::shared_ptr<engine::log::Sink> previous_;
};

TEST_F(ZRLibCompress, BlocksUnderTenBytesAreRefused) {
  // Valid zlib streams of "a" (9 bytes) and "ab" (10 bytes), made by Python's zlib.
  const engine::Bytes nine = Hex("789c4b040000620062");
  const engine::Bytes ten = Hex("789c4b4c0200012600c4");
  ASSERT_EQ(nine.size(), 9u);
  ASSERT_EQ(ten.size(), 10u);
  EXPECT_EQ(ZRLib::Uncompress(nine, 0), nullptr);
  const std::shared_ptr<ZRMemoryStream> inflated = ZRLib::Uncompress(ten, 0);
  ASSERT_NE(inflated, nullptr);
  EXPECT_EQ(inflated->Data(), engine::toBytes("ab"));
  // The stream is handed over rewound, so a caller reads from the first inflated byte.
  EXPECT_EQ(inflated->Position(), 0u);

  // An empty payload compresses to 8 bytes, so it does not come back.
  const std::shared_ptr<ZRMemoryStream> empty = ZRLib::compress({}, 0);
  // These 8 bytes are a 2-byte zlib header, 2 bytes for an empty deflate block and the 4-byte
  // checksum, which is under the limit of ten.
  EXPECT_EQ(empty->Length(), 8u);
  EXPECT_EQ(ZRLib::Uncompress(empty->Data(), 0), nullptr);
}

TEST_F(ZRLibCompress, CutOffAndCorruptBlocksGiveNothingAtOnce) {
  const engine::Bytes payload = engine::toBytes(std::string(5000, 'x') + "tail");
  const engine::Bytes block = ZRLib::compressByte(payload);
  ASSERT_EQ(ZRLib::UncompressByte(block, 0, block.size()), payload);

  engine::Bytes cut(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(block.size() / 2));
  engine::Bytes badHeader = block;
  // The low four bits of the first byte name the method and must be 8 for deflate; 0x79 makes them
  // 9.
  badHeader[0] = 0x79;
  engine::Bytes badChecksum = block;
  // The stream ends with its checksum, so the data still inflates and only the final comparison
  // fails.
  badChecksum.back() ^= 0x01;
  // The header is valid, but the first deflate bits are all ones, which selects the reserved block
  // type 3.
  engine::Bytes badData = Hex("789cffffffffffffffffffff");
  // The time limit catches a decoder that keeps looping on input from which it can make no more
  // progress.
  const auto start = std::chrono::steady_clock::now();
  for (const engine::Bytes* bad : {&cut, &badHeader, &badChecksum, &badData}) {
    EXPECT_EQ(ZRLib::Uncompress(*bad, 0), nullptr);
    EXPECT_EQ(ZRLib::UncompressByte(*bad, 0, bad->size()), std::nullopt);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // Four blocks went through two calls each, yet four lines are expected: one per bad block
  // carries this text, not one per call.
  EXPECT_EQ(sink_->countContaining(engine::log::Level::Error, "UncompressByte"), 4);
}

TEST_F(ZRLibCompress, RangesAreCheckedAgainstTheArray) {
  const engine::Bytes block = ZRLib::compressByte(engine::toBytes("payload"));
  engine::Bytes framed = Hex("01020304");
  framed.insert(framed.end(), block.begin(), block.end());
  EXPECT_EQ(ZRLib::UncompressByte(framed, 4, block.size()), engine::toBytes("payload"));
  EXPECT_EQ(ZRLib::Uncompress(framed, 4)->Data(), engine::toBytes("payload"));
  // compress takes an offset too: it packs everything from byte 4 on, here the already compressed
  // block, and must match packing that block directly.
  EXPECT_EQ(ZRLib::compress(framed, 4)->Data(), ZRLib::compressByte(block));

  // An empty range, a range that ends 4 bytes past the array, and a start beyond the end are all
  // refused without reading.
  EXPECT_EQ(ZRLib::UncompressByte(framed, 0, 0), std::nullopt);
  EXPECT_EQ(ZRLib::UncompressByte(framed, 4, framed.size()), std::nullopt);
  EXPECT_EQ(ZRLib::UncompressByte(framed, framed.size() + 1, 1), std::nullopt);
  EXPECT_EQ(ZRLib::Uncompress(framed, framed.size() + 1), nullptr);
}

// BSON written by hand from the published format, not by the code under test.
struct BsonFixture {
  const char* json;
  const char* int32Bson;
  const char* int64Bson;
};

// Lengths are little-endian and count themselves and the closing zero. For {"a":1} that is 4
// length + 1 type + 2 name + 4 value + 1 end = 12, or 0C; the 64-bit value makes it 16.
// -5000000000 does not fit in 32 bits, so it is type 12 in both columns.
const BsonFixture kFixtures[] = {
    {R"({"AI":{}})", "0E000000 03 414900 05000000 00 00", "0E000000 03 414900 05000000 00 00"},
    {R"({"a":1})", "0C000000 10 6100 01000000 00", "10000000 12 6100 0100000000000000 00"},
    {R"({"a":-5000000000})", "10000000 12 6100 000EFAD5FEFFFFFF 00", "10000000 12 6100 000EFAD5FEFFFFFF 00"},
    {R"({"f":1.5})", "10000000 01 6600 000000000000F83F 00", "10000000 01 6600 000000000000F83F 00"},
    {R"({"s":"가"})", "10000000 02 7300 04000000 EAB08000 00", "10000000 02 7300 04000000 EAB08000 00"},
    {R"({"l":[7]})", "14000000 04 6C00 0C000000 10 3000 07000000 00 00",
     "18000000 04 6C00 10000000 12 3000 0700000000000000 00 00"},
    {R"({"t":true,"n":null})", "0C000000 08 7400 01 0A 6E00 00", "0C000000 08 7400 01 0A 6E00 00"},
};

TEST_F(ZRLibCompress, ConvertBinWritesTheseBsonBytes) {
  for (const BsonFixture& f : kFixtures) {
    const engine::Json value = engine::Json::parse(f.json);
    const auto local = ZRLib::ConvertBin(&value);
    ASSERT_TRUE(local) << f.json;
    // Compared after inflating, because different zlib builds may pack the same bytes differently.
    EXPECT_EQ(engine::zlib::inflate(*local), Hex(f.int32Bson)) << f.json;
    const auto server = ZRLib::ConvertBin(&value, engine::bson::IntWidth::Int64);
    EXPECT_EQ(engine::zlib::inflate(*server), Hex(f.int64Bson)) << f.json;

    // Either width reads back as the same value.
    for (const char* bson : {f.int32Bson, f.int64Bson}) {
      const auto back = ZRLib::ConvertJSon(ZRLib::compressByte(Hex(bson)));
      ASSERT_TRUE(back) << f.json;
      EXPECT_EQ(*back, value) << f.json;
    }
  }
}

TEST_F(ZRLibCompress, BinariesAndDatesHaveTheirBsonTypes) {
  ZRJSon doc;
  doc.Add("b", engine::Bytes{0x01, 0x02});
  doc.Add("d", engine::DateTime::fromUnixMillis(1000));
  // 1A is 26: 4 for the length, 10 for the binary field, 11 for the date and 1 for the end. The
  // date is 64-bit milliseconds, and E803 is 1000.
  const engine::Bytes expected = Hex("1A000000 05 6200 02000000 00 0102 09 6400 E803000000000000 00");
  EXPECT_EQ(engine::zlib::inflate(*doc.ToArray()), expected);

  const ZRJSon back(ZRLib::compressByte(expected));
  EXPECT_EQ(back.GetBytes("b"), (engine::Bytes{0x01, 0x02}));
  EXPECT_EQ(back.GetTime("d"), engine::DateTime::fromUnixMillis(1000));
}

TEST_F(ZRLibCompress, AbsentAndMalformedValues) {
  // Absent input, a null pointer or an empty block, is an ordinary nullopt. A top-level array
  // throws, since a BSON root has to be a document.
  EXPECT_EQ(ZRLib::ConvertBin(nullptr), std::nullopt);
  EXPECT_EQ(ZRLib::ConvertJSon({}), std::nullopt);
  const engine::Json array = engine::Json::parse("[1,2]");
  EXPECT_THROW(ZRLib::ConvertBin(&array), ZRDataError);
  // A length that passes the end.
  EXPECT_THROW(ZRLib::ConvertJSon(ZRLib::compressByte(Hex("FF000000 10 6100 01000000 00"))), ZRDataError);
  // The first document is the value: bytes after it, even a second document, are ignored.
  EXPECT_EQ(ZRLib::ConvertJSon(ZRLib::compressByte(Hex("05000000 00 00"))), engine::Json::object());
  EXPECT_EQ(ZRLib::ConvertJSon(ZRLib::compressByte(Hex("0C000000 10 6100 01000000 00 0C000000 10 6200 02000000 00"))),
            engine::Json::parse(R"({"a":1})"));
}

TEST(ZRLibRaw, PlainRecordsCopyTheirBytes) {
  struct Record {
    std::int32_t a;
    float b;
  };
  const engine::Bytes bytes = ZRLib::RawSerializeEx(Record{7, 2.5f});
  ASSERT_EQ(bytes.size(), sizeof(Record));
  const std::optional<Record> back = ZRLib::RawDeserializeEx<Record>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->a, 7);
  EXPECT_EQ(back->b, 2.5f);
  // One byte short of a whole record gives no value rather than a partly filled one.
  EXPECT_FALSE(ZRLib::RawDeserializeEx<Record>(engine::ByteView(bytes).first(sizeof(Record) - 1)));
}

}  // namespace
