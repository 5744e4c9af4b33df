/*
 * Pins down the byte format of ZRFile and its behaviour on bad input, on disk and inside ZRJSon
 * documents. Values go in through the Put methods and come back through the matching Get methods,
 * which share one position, so a test rewinds with Seek before it reads what it wrote. Other tests
 * start from hand-written bytes to reach states that writing cannot produce. A capture sink
 * replaces the log for each test, because several failures show up as a log line and not as an
 * exception.
 */
#include "foundation/storage/ZRFile.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <memory>

#include "engine/codec/zlib.hpp"
#include "engine/core/log.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "tests/foundation/ScratchFolder.hpp"
#include "tests/foundation/TestBytes.hpp"

namespace {

// Swaps the global log sink for a fresh one per test, so counts start at zero, and puts the
// previous one back afterwards so later tests log as before.
class ZRFileTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = engine::log::setSink(sink_); }
  void TearDown() override { engine::log::setSink(previous_); }

  std::shared_ptr<engine::log::CaptureSink> sink_ = std::make_shared<engine::log::CaptureSink>();
  std::shared_ptr<engine::log::Sink> previous_;
};

TEST_F(ZRFileTest, WritesTheseBytes) {
  struct Case {
    const char* name;
    std::function<void(ZRFile&)> write;
    const char* bytes;
  };
  // Numbers are little-endian. PutString stores a 16-bit count and PutStringLong a 32-bit one,
  // both counting UTF-8 bytes and not characters: two Korean letters give 6. PutBuffer with an
  // offset and length writes the raw bytes with no count. PutByte and PutChar keep just the low 8
  // bits, so 0x1FF becomes FF and U+AC00 becomes 00.
  const Case cases[] = {
      {"PutInt32(1)", [](ZRFile& f) { f.PutInt32(1); }, "01 00 00 00"},
      {"PutInt16(-2)", [](ZRFile& f) { f.PutInt16(-2); }, "FE FF"},
      {"PutString(abc)", [](ZRFile& f) { f.PutString("abc"); }, "03 00 61 62 63"},
      {"PutString(가나)", [](ZRFile& f) { f.PutString("가나"); }, "06 00 EA B0 80 EB 82 98"},
      {"PutStringLong(ab)", [](ZRFile& f) { f.PutStringLong("ab"); }, "02 00 00 00 61 62"},
      {"PutBuffer(empty)", [](ZRFile& f) { f.PutBuffer(engine::Bytes{}); }, "00 00 00 00"},
      {"PutBuffer(1 2)", [](ZRFile& f) { f.PutBuffer(engine::Bytes{1, 2}); }, "02 00 00 00 01 02"},
      {"PutBuffer(raw)", [](ZRFile& f) { f.PutBuffer(engine::Bytes{1, 2, 3, 4}, 1, 2); }, "02 03"},
      {"PutByte(0x1FF)", [](ZRFile& f) { f.PutByte(0x1FF); }, "FF"},
      {"PutChar(가)", [](ZRFile& f) { f.PutChar(u'가'); }, "00"},
      {"PutUInt16", [](ZRFile& f) { f.PutUInt16(0xABCD); }, "CD AB"},
      {"PutUInt32", [](ZRFile& f) { f.PutUInt32(0x01020304); }, "04 03 02 01"},
      {"PutInt64(-1)", [](ZRFile& f) { f.PutInt64(-1); }, "FF FF FF FF FF FF FF FF"},
      {"PutUInt64", [](ZRFile& f) { f.PutUInt64(0x0102030405060708); }, "08 07 06 05 04 03 02 01"},
      {"PutFloat(1)", [](ZRFile& f) { f.PutFloat(1.0f); }, "00 00 80 3F"},
      {"PutDouble(-2)", [](ZRFile& f) { f.PutDouble(-2.0); }, "00 00 00 00 00 00 00 C0"},
  };
  for (const Case& c : cases) {
    // A new stream for each case, so ToArray() holds the output of that one call.
    ZRFile file;
    c.write(file);
    EXPECT_EQ(file.ToArray(), HexBytes(c.bytes)) << c.name;
  }
}

TEST_F(ZRFileTest, ReadsBackWhatItWrote) {
  ZRFile file;
  file.PutByte(200);
  // A one-byte character survives the round trip; one above 255 would lose its upper byte.
  file.PutChar(u'A');
  file.PutInt16(-12345);
  file.PutUInt16(65535);
  file.PutInt(-7);
  file.PutUInt32(4000000000u);
  file.PutInt64(-9000000000000000000);
  file.PutUInt64(18000000000000000000u);
  file.PutFloat(3.25f);
  file.PutDouble(-0.1);
  file.PutString("가나다");
  file.PutStringLong("long text");
  file.PutBuffer(engine::Bytes{9, 8, 7});
  file.PutBuffer(engine::Bytes{5, 5, 5});
  file.PutBuffer(engine::Bytes{6});
  // Writing leaves the position at the end.
  EXPECT_EQ(file.GetByte(), -1);
  // The end of the data is reported by value here, -1 seen as a 16-bit character, while the wider
  // reads throw.
  EXPECT_EQ(file.GetChar(), char16_t{0xFFFF});

  // The stream holds no type marks, so from here the reads must follow the order of the writes
  // exactly.
  file.Seek(0);
  EXPECT_EQ(file.GetByte(), 200);
  EXPECT_EQ(file.GetChar(), u'A');
  EXPECT_EQ(file.GetInt16(), -12345);
  EXPECT_EQ(file.GetUInt16(), 65535);
  EXPECT_EQ(file.GetInt32(), -7);
  EXPECT_EQ(file.GetUInt32(), 4000000000u);
  EXPECT_EQ(file.GetInt64(), -9000000000000000000);
  EXPECT_EQ(file.GetUInt64(), 18000000000000000000u);
  EXPECT_EQ(file.GetFloat(), 3.25f);
  EXPECT_EQ(file.GetDouble(), -0.1);
  EXPECT_EQ(file.GetString(), "가나다");
  EXPECT_EQ(file.GetStringLong(), "long text");
  EXPECT_EQ(file.GetBuffer(), (engine::Bytes{9, 8, 7}));
  // Steps over the three 5s together with their count, 4 + 3 = 7 bytes, so the next read meets the
  // last buffer.
  file.GetBufferSkip();
  // The filler shows how far the copy went: one byte is replaced and its neighbour stays 0xAA.
  std::uint8_t dest[4] = {0xAA, 0xAA, 0xAA, 0xAA};
  file.GetBufferByBuffer(dest);
  EXPECT_EQ(dest[0], 6);
  EXPECT_EQ(dest[1], 0xAA);
  // Reaching the exact end proves that no read took too many or too few bytes.
  EXPECT_EQ(file.GetPosition(), file.ToArray().size());
}

TEST_F(ZRFileTest, EmptyBufferReadsBackAsNothing) {
  ZRFile file;
  file.PutBuffer(engine::Bytes{});
  file.PutByte(42);
  file.Seek(0);
  // A stored length of 0 comes back as no value, not as an empty buffer, and just the 4 count
  // bytes are consumed.
  EXPECT_EQ(file.GetBuffer(), std::nullopt);
  EXPECT_EQ(file.GetPosition(), 4u);
  EXPECT_EQ(file.GetByte(), 42);

  // The other Buffer readers log a stored length of 0 and read nothing more.
  ZRFile skip(HexBytes("00 00 00 00 2A"));
  skip.GetBufferSkip();
  std::uint8_t dest[2] = {};
  // A count of -1 is handled like 0: one error line, nothing copied, and the position left on the
  // byte after the count.
  ZRFile into(HexBytes("FF FF FF FF 2A"));
  into.GetBufferByBuffer(dest);
  EXPECT_EQ(skip.GetByte(), 42);
  EXPECT_EQ(into.GetByte(), 42);
  EXPECT_EQ(sink_->countContaining(engine::log::Level::Error, "file error!!"), 2);
  // Without a destination not even the length is read.
  into.Seek(0);
  into.GetBufferByBuffer({});
  EXPECT_EQ(into.GetPosition(), 0u);
}

TEST_F(ZRFileTest, ShortFixedReadsAndBadCountsFail) {
  struct Case {
    const char* name;
    engine::Bytes bytes;
    std::function<void(ZRFile&)> read;
  };
  // Numbers need all their bytes, and counts must be plausible. Read as signed values, 00 80 is
  // -32768 and FF FF FF FF is -1. 01 00 00 01 is 16,777,217, one more than the padding limit.
  // Buffers with a stored count are not padded, so a count beyond the data throws.
  const Case cases[] = {
      {"GetInt16 with 1 byte", HexBytes("01"), [](ZRFile& f) { f.GetInt16(); }},
      {"GetInt32 with 3 bytes", HexBytes("01 02 03"), [](ZRFile& f) { f.GetInt32(); }},
      {"GetUInt64 with 7 bytes", HexBytes("01 02 03 04 05 06 07"), [](ZRFile& f) { f.GetUInt64(); }},
      {"GetDouble with 0 bytes", HexBytes(""), [](ZRFile& f) { f.GetDouble(); }},
      {"GetString with a 1-byte count", HexBytes("05"), [](ZRFile& f) { f.GetString(); }},
      {"GetString with a negative count", HexBytes("00 80 61 62"), [](ZRFile& f) { f.GetString(); }},
      {"GetStringLong with a negative count", HexBytes("FF FF FF FF"), [](ZRFile& f) { f.GetStringLong(); }},
      // Padding stops at 16 MiB, the inflate cap.
      {"GetStringLong counting 16 MiB + 1 with 2 left", HexBytes("01 00 00 01 61 62"),
       [](ZRFile& f) { f.GetStringLong(); }},
      {"GetBuffer(16 MiB + 1) with 2 left", HexBytes("01 02"), [](ZRFile& f) { f.GetBuffer(0x01000001); }},
      {"GetBuffer(-1)", HexBytes("01 02"), [](ZRFile& f) { f.GetBuffer(-1); }},
      {"GetBuffer counting 5 with 1 left", HexBytes("05 00 00 00 01"), [](ZRFile& f) { f.GetBuffer(); }},
      {"GetBufferSkip past the end", HexBytes("03 00 00 00 01"), [](ZRFile& f) { f.GetBufferSkip(); }},
      {"GetBufferByBuffer past the end", HexBytes("03 00 00 00 01"),
       [](ZRFile& f) {
         // Roomy enough for the 3 bytes announced, so the exception can come just from the source
         // running out.
         std::uint8_t dest[8];
         f.GetBufferByBuffer(dest);
       }},
      {"GetBufferByBuffer beyond its destination", HexBytes("03 00 00 00 01 02 03"),
       [](ZRFile& f) {
         // The source has all 3 bytes this time; the read must refuse because they do not fit into
         // 2, and not write past the array.
         std::uint8_t dest[2];
         f.GetBufferByBuffer(dest);
       }},
      {"the field after a padded text", HexBytes("05 00 61 62"),
       [](ZRFile& f) {
         // The padded read itself succeeds and stops at the end of the data, which leaves nothing
         // for the number after it.
         f.GetString();
         f.GetInt32();
       }},
  };
  for (const Case& c : cases) {
    ZRFile file(c.bytes);
    EXPECT_THROW(c.read(file), ZRDataError) << c.name;
  }
}

TEST_F(ZRFileTest, ShortTextsAndRawRunsArePaddedWithZeros) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    const char* bytes;
    std::function<engine::Bytes(ZRFile&)> read;
    engine::Bytes expected;
  };
  // Compares texts as bytes, so the zeros inside them count. The expected literals use the s
  // suffix for the same reason: a plain C string would end at the first zero.
  auto text = [](std::string s) { return engine::Bytes(s.begin(), s.end()); };
  // Texts and raw runs with a known length are filled up to that length: 5 announced with 2
  // present gives "ab" and three zeros.
  const Case cases[] = {
      {"GetString counting 5 with 2 left", "05 00 61 62", [&](ZRFile& f) { return text(f.GetString()); },
       text("ab\0\0\0"s)},
      {"GetString with nothing after its count", "03 00", [&](ZRFile& f) { return text(f.GetString()); },
       text("\0\0\0"s)},
      {"GetStringLong counting 10 with 2 left", "0A 00 00 00 61 62",
       [&](ZRFile& f) { return text(f.GetStringLong()); }, text("ab\0\0\0\0\0\0\0\0"s)},
      {"GetBuffer(3) with 2 left", "01 02", [](ZRFile& f) { return f.GetBuffer(3); }, HexBytes("01 02 00")},
      {"GetBuffer(2) at the end", "", [](ZRFile& f) { return f.GetBuffer(2); }, HexBytes("00 00")},
  };
  for (const Case& c : cases) {
    // The position must end at the size of the real data; the padding exists in the result and is
    // not counted as read.
    ZRFile file(HexBytes(c.bytes));
    EXPECT_EQ(c.read(file), c.expected) << c.name;
    // The read stops at the end of the data.
    EXPECT_EQ(file.GetPosition(), HexBytes(c.bytes).size()) << c.name;
    EXPECT_EQ(file.GetByte(), -1) << c.name;
  }

  // Exactly 16 MiB is still padded.
  ZRFile atLimit(HexBytes("00 00 00 01 61"));
  // The count bytes 00 00 00 01 are 0x01000000, or 16,777,216, so one real byte is followed by
  // almost 16 MiB of zeros.
  const std::string padded = atLimit.GetStringLong();
  ASSERT_EQ(padded.size(), std::size_t{16} << 20);
  EXPECT_EQ(padded.front(), 'a');
  // Searching from index 1 skips the real byte; finding nothing means the rest is all zeros.
  EXPECT_EQ(padded.find_first_not_of('\0', 1), std::string::npos);
}

TEST_F(ZRFileTest, FixedStreamsDoNotGrow) {
  // A stream built from bytes keeps its size of 2.
  ZRFile file(HexBytes("01 02"));
  file.PutByte(9);  // overwrites in place
  // One byte is left and four are needed. The write is refused as a whole, so the 02 stays, and
  // one error is logged.
  file.PutInt32(5);
  EXPECT_EQ(file.ToArray(), HexBytes("09 02"));
  EXPECT_EQ(sink_->countContaining(engine::log::Level::Error, "read-only stream"), 1);
}

TEST_F(ZRFileTest, WritesThatWouldEndBeyondTheLargestStreamAreRefused) {
  // Near the top of size_t, adding the length wraps around: (top - 1) + 4 becomes 2, which would
  // look like a write that fits into this 2-byte stream. The check must therefore not rely on that
  // sum.
  const std::size_t top = std::numeric_limits<std::size_t>::max();
  struct Case {
    const char* name;
    bool growable;
    std::size_t position;
  };
  const Case cases[] = {
      {"growable, near the top of size_t", true, top - 1},
      {"growable, at the top of size_t", true, top},
      {"growable, past the length limit", true, ZRMemoryStream::kMaxLength - 1},
      {"fixed, near the top of size_t", false, top - 1},
  };
  for (const Case& c : cases) {
    ZRMemoryStream stream(HexBytes("01 02"), c.growable);
    stream.SetPosition(c.position);
    sink_->clear();
    // A refused write reports false and changes neither the data nor the position.
    EXPECT_FALSE(stream.Write(HexBytes("AA BB CC DD"))) << c.name;
    EXPECT_EQ(stream.Data(), HexBytes("01 02")) << c.name;
    EXPECT_EQ(stream.Position(), c.position) << c.name;
    // Just the growable stream logs this reason; a fixed one would not grow in the first place.
    EXPECT_EQ(sink_->countContaining(engine::log::Level::Error, "would grow the stream beyond"), c.growable ? 1 : 0)
        << c.name;
  }

  // Through the byte stream: one log line that says why, and nothing written.
  ZRFile file;
  // Seek accepts a position far beyond the end; the trouble shows up when something is written
  // there.
  file.Seek(top - 2);
  sink_->clear();
  file.PutInt32(7);
  EXPECT_TRUE(file.ToArray().empty());
  EXPECT_EQ(sink_->count(engine::log::Level::Error), 1);
  EXPECT_EQ(sink_->countContaining(engine::log::Level::Error, "would grow the stream beyond"), 1);
}

TEST_F(ZRFileTest, LongStringsAreCutAtACharacter) {
  std::string text;
  // Three bytes each make 33,000, more than the 32,767 a signed 16-bit count can hold.
  for (int i = 0; i < 11000; ++i) text += "가";
  ZRFile file;
  file.PutString(text);
  file.Seek(0);
  const std::string back = file.GetString();
  // 32,767 / 3 leaves 10,922 whole characters, or 32,766 bytes. Cutting at the limit itself would
  // split a character and leave broken UTF-8.
  EXPECT_EQ(back.size(), 32766u);
  EXPECT_EQ(back, text.substr(0, 32766));
  EXPECT_EQ(sink_->count(engine::log::Level::Warning), 1);
}

// Adds a scratch folder to the log capture, so each test saves and loads under paths of its own.
class ZRFileOnDisk : public ZRFileTest {
 protected:
  std::string PathOf(const std::string& name) const { return (scratch_.path() / name).string(); }
  // Writes the bytes exactly as given, without going through Save, to plant files that Save would
  // not produce.
  void WriteRaw(const std::string& name, const engine::Bytes& bytes) const {
    std::ofstream out(PathOf(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  ScratchFolder scratch_;
};

TEST_F(ZRFileOnDisk, ShortSaveOverALongFileLoadsItsOwnBytes) {
  ZRFile big;
  // The multiplier spreads the values over several bytes, so the saved file stays large enough for
  // the size check below.
  for (int i = 0; i < 250; ++i) big.PutInt32(i * 7919);  // 1,000 bytes that compress poorly
  big.Save(PathOf("data"));
  const auto bigSize = std::filesystem::file_size(PathOf("data"));

  ZRFile small;
  for (int i = 0; i < 10; ++i) small.PutByte(i);
  small.Save(PathOf("data"));
  // The second save must replace the whole file; a leftover tail of the long one would keep the
  // old size.
  EXPECT_LT(std::filesystem::file_size(PathOf("data")), bigSize);

  ZRFile loaded;
  ASSERT_TRUE(loaded.Load(PathOf("data")));
  EXPECT_EQ(loaded.ToArray(), HexBytes("00 01 02 03 04 05 06 07 08 09"));
  // Load rewinds, so reading can begin without a Seek.
  EXPECT_EQ(loaded.GetPosition(), 0u);
  // The loaded stream grows as it is written.
  loaded.Seek(10);
  // Position 10 is the end of the loaded data, so this write has to extend the stream, unlike one
  // built from fixed bytes.
  loaded.PutByte(10);
  EXPECT_EQ(loaded.ToArray().size(), 11u);
}

TEST_F(ZRFileOnDisk, UnloadableFilesGiveFalseAndKeepTheStream) {
  WriteRaw("empty", {});
  WriteRaw("nine", HexBytes("789c4b040000620062"));
  WriteRaw("corrupt", HexBytes("789c ffffffffffffffffffffffff"));
  ZRFile file;
  // 77 is 4D 00 00 00. These bytes must still be there after each failed load, so a caller can
  // carry on with what it had.
  file.PutInt32(77);
  for (const char* name : {"missing", "empty", "nine", "corrupt"}) {
    EXPECT_FALSE(file.Load(PathOf(name))) << name;
    EXPECT_EQ(file.ToArray(), HexBytes("4D 00 00 00")) << name;
  }
  // A folder is not a file.
  EXPECT_FALSE(file.Load(scratch_.path().string()));
}

TEST_F(ZRFileOnDisk, SaveToAMissingFolderIsLogged) {
  ZRFile file;
  file.PutInt32(1);
  // Save returns normally and the failure appears just as a warning. Its wording is matched here,
  // so changing the message means changing this test.
  file.Save(PathOf("no/such/folder/file"));
  EXPECT_EQ(sink_->countContaining(engine::log::Level::Warning, "Failed to deserialize a file "), 1);
}

TEST_F(ZRFileTest, DocumentMembersAndDocuments) {
  ZRJSon doc;
  ZRFile file;
  file.PutInt16(300);
  file.PutString("x");
  file.Save(doc, "Blob");
  file.Save(doc, "Blob");  // replaces, does not add
  // Two saves under one name leave a single member; a second entry would make it unclear which one
  // Load returns.
  EXPECT_EQ(doc.GetObject()->size(), 1u);

  ZRFile reader;
  // An absent member is an ordinary outcome and gives false, whereas one that exists but holds no
  // bytes throws, as the end of this test shows.
  EXPECT_FALSE(reader.Load(doc, "Other"));
  ASSERT_TRUE(reader.Load(doc, "Blob"));
  // Loading from a document leaves the position at the start too, as no Seek comes before this
  // read.
  EXPECT_EQ(reader.GetInt16(), 300);
  EXPECT_EQ(reader.GetString(), "x");

  doc.Add("Name", "ship");
  ZRFile binary;
  binary.ImportJSon(doc);
  // Importing adds no header or count of its own: the stream equals the document's own bytes, and
  // exporting turns them back into an equal object.
  EXPECT_EQ(binary.ToArray(), *doc.ToArray());
  ZRJSon copy;
  binary.ExportJSon(copy);
  EXPECT_EQ(*copy.GetObject(), *doc.GetObject());

  doc.Add("Text", "not bytes");
  EXPECT_THROW(reader.Load(doc, "Text"), ZRDataError);
}

TEST_F(ZRFileTest, AroundAStreamSharesIt) {
  auto stream = std::make_shared<ZRMemoryStream>();
  ZRFile a(stream);
  ZRFile b(stream);
  a.PutInt16(5);
  // The position belongs to the shared stream, and a's write left it after the two bytes, so b has
  // to rewind before it can read them.
  b.Seek(0);
  EXPECT_EQ(b.GetInt16(), 5);
  EXPECT_EQ(a.GetStream(), stream);
}

}  // namespace
