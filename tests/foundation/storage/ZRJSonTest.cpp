/*
 * Checks the JSON document class from three sides: typed getters that answer a default instead of
 * failing, loading from text and bytes, and the local save file. Both fixtures capture the log, so
 * tests can count warnings and errors as well as compare values. The file tests reach the same
 * files through SaveLocal and LoadLocal and through raw streams, which pins the layout on disk. A
 * rejected load, whether it returns false or throws, must leave the earlier members in place.
 */
#include "foundation/storage/ZRJSon.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/codec/zlib.hpp"
#include "engine/core/log.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "tests/foundation/ScratchFolder.hpp"
#include "tests/foundation/TestBytes.hpp"

namespace {

// Routes the log into a capture sink for the length of one test, so log counts start at zero each
// time.
class ZRJSonTest : public ::testing::Test {
 protected:
  // setSink hands back the sink it replaces, and TearDown needs that value. A derived fixture that
  // overrides SetUp has to call this one too.
  void SetUp() override { previous_ = engine::log::setSink(sink_); }
  void TearDown() override { engine::log::setSink(previous_); }

  std::shared_ptr<engine::log::CaptureSink> sink_ = std::make_shared<engine::log::CaptureSink>();
  std::shared_ptr<engine::log::Sink> previous_;
};

TEST_F(ZRJSonTest, FreshAndAbsentDocumentsAnswerEmpty) {
  ZRJSon fresh;
  // This document wraps a null pointer and has no object behind it, yet its getters must answer
  // just like those of a fresh document.
  ZRJSon absent(std::shared_ptr<engine::Json>{});
  for (const ZRJSon* doc : {&fresh, &absent}) {
    EXPECT_FALSE(doc->IsLoad());
    EXPECT_EQ(doc->GetInt("any"), 0);
    EXPECT_EQ(doc->GetFloat("any"), 0.0f);
    EXPECT_EQ(doc->GetString("any"), "");
    EXPECT_EQ(doc->GetBytes("any"), std::nullopt);
    EXPECT_EQ(doc->GetJson("any"), nullptr);
    EXPECT_EQ(doc->GetTime("any").ticks, 0);
  }
  EXPECT_EQ(absent.ToArray(), std::nullopt);
  EXPECT_EQ(absent.GetStream(), nullptr);
  EXPECT_EQ(absent.ToString(), "");
}

TEST_F(ZRJSonTest, AddKeepsOneMemberInItsFirstPlace) {
  ZRJSon doc;
  doc.Add("a", 1);
  doc.Add("b", "two");
  // Adding an existing name replaces the value but keeps its position, so "a" stays ahead of "b"
  // in the text.
  doc.Add("a", 2);
  EXPECT_EQ(doc.ToString(), R"({"a":2,"b":"two"})");
  EXPECT_TRUE(doc.IsLoad());
  doc.Close();
  EXPECT_FALSE(doc.IsLoad());
}

TEST_F(ZRJSonTest, GettersReadMemberTexts) {
  ZRJSon doc;
  ASSERT_TRUE(doc.LoadString(
      R"({"text12":"12","int":12,"whole":12.0,"half":1.5,"flag":true,"none":null,"word":"x","obj":{"k":1},"big":5000000000})"));
  struct Case {
    const char* key;
    std::int32_t asInt;
    float asFloat;
    const char* asString;
  };
  // A whole value reads as an int even when written 12.0, but 1.5 gives 0 instead of being cut to
  // 1. 5000000000 is above the int32 maximum of 2147483647, so GetInt gives 0 while the float and
  // string getters still return it. A true flag has the text "True" and counts as 0, not 1.
  const Case cases[] = {
      {"text12", 12, 12.0f, "12"}, {"int", 12, 12.0f, "12"},      {"whole", 12, 12.0f, "12"},
      {"half", 0, 1.5f, "1.5"},    {"flag", 0, 0.0f, "True"},     {"none", 0, 0.0f, ""},
      {"word", 0, 0.0f, "x"},      {"obj", 0, 0.0f, R"({"k":1})"}, {"big", 0, 5e9f, "5000000000"},
      {"missing", 0, 0.0f, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(doc.GetInt(c.key), c.asInt) << c.key;
    EXPECT_EQ(doc.GetFloat(c.key), c.asFloat) << c.key;
    EXPECT_EQ(doc.GetString(c.key), c.asString) << c.key;
  }
  ASSERT_NE(doc.GetJson("obj"), nullptr);
  EXPECT_EQ((*doc.GetJson("obj"))["k"], 1);
  EXPECT_EQ(doc.GetBytes("none"), std::nullopt);
  // A null member means no bytes, while a member of the wrong kind is an error.
  EXPECT_THROW(doc.GetBytes("word"), ZRDataError);
}

TEST_F(ZRJSonTest, GetTimeReadsDatesAndDateTexts) {
  ZRJSon doc;
  doc.Add("date", engine::DateTime::fromFields(2024, 3, 7, 9, 5, 0));
  doc.Add("iso", "2024-03-07T09:05:00Z");
  // 18:05 at +09:00 is 09:05 UTC, so this names the same instant as the other three dates.
  doc.Add("offset", "2024-03-07T18:05:00+09:00");
  doc.Add("slashes", "2024/03/07 09:05:00");
  doc.Add("word", "soon");
  doc.Add("number", 5);
  const engine::DateTime expected = engine::DateTime::fromFields(2024, 3, 7, 9, 5, 0);
  for (const char* key : {"date", "iso", "offset", "slashes"}) EXPECT_EQ(doc.GetTime(key), expected) << key;
  EXPECT_EQ(doc.GetTime("word").ticks, 0);
  EXPECT_EQ(doc.GetTime("number").ticks, 0);
  // The two warnings come from "word" and "number"; the four readable dates must add none.
  EXPECT_EQ(sink_->countContaining(engine::log::Level::Warning, "no date-time"), 2);
  EXPECT_EQ(ZRJSon::GetTime(doc.GetObject().get(), "date"), expected);
}

TEST_F(ZRJSonTest, StaticGettersOnAnyToken) {
  const engine::Json message = engine::Json::parse(R"({"n":"7","f":2.5,"empty":"","sub":{"x":1},"when":""})");
  // A token that is not an object has no members, so the static getters must answer the default
  // for it rather than throw.
  const engine::Json emptyText = "";
  const engine::Json array = engine::Json::parse("[1]");
  EXPECT_EQ(ZRJSon::GetInt(&message, "n"), 7);
  EXPECT_EQ(ZRJSon::GetInt(nullptr, "n"), 0);
  EXPECT_EQ(ZRJSon::GetInt(&emptyText, "n"), 0);
  EXPECT_EQ(ZRJSon::GetInt(&array, "n"), 0);
  EXPECT_EQ(ZRJSon::GetFloat(&message, "f"), 2.5f);
  EXPECT_EQ(ZRJSon::GetFloat(nullptr, "f"), 0.0f);
  EXPECT_EQ(ZRJSon::GetString(&message, "sub"), R"({"x":1})");
  EXPECT_EQ(ZRJSon::GetString(&message, "missing"), "");
  EXPECT_NE(ZRJSon::GetJson(&message, "sub"), nullptr);
  // GetJson treats an empty text as no member, although "empty" exists in the message.
  EXPECT_EQ(ZRJSon::GetJson(&message, "empty"), nullptr);
  EXPECT_EQ(ZRJSon::GetJson(nullptr, "sub"), nullptr);
  EXPECT_EQ(ZRJSon::GetTime(&message, "when").ticks, 0);
  EXPECT_EQ(ZRJSon::GetTime(&emptyText, "when").ticks, 0);

  // Only null and "" have an empty text; an empty object's text is "{}".
  const engine::Json holders = engine::Json::parse(R"({"null":null,"obj":{},"arr":[],"zero":0})");
  const engine::Json null = nullptr;
  EXPECT_EQ(ZRJSon::GetJson(&holders, "null"), nullptr);
  for (const char* key : {"obj", "arr", "zero"}) EXPECT_NE(ZRJSon::GetJson(&holders, key), nullptr) << key;
  EXPECT_EQ(ZRJSon::GetInt(&holders, "zero"), 0);
  EXPECT_EQ(ZRJSon::GetInt(&null, "n"), 0);
  EXPECT_EQ(ZRJSon::GetTime(&null, "when").ticks, 0);
  EXPECT_EQ(ZRJSon::GetTime(&holders, "null").ticks, 0);
  EXPECT_EQ(sink_->count(engine::log::Level::Warning), 0);  // empty texts are no failed dates
}

TEST_F(ZRJSonTest, LoadStringAndSharedObjects) {
  ZRJSon doc;
  doc.Add("keep", 1);
  // Empty text is refused with false, while malformed text and a top level that is not an object
  // throw. The "keep" member shows that neither way touches the document.
  EXPECT_FALSE(doc.LoadString(""));
  EXPECT_EQ(doc.GetInt("keep"), 1);
  EXPECT_THROW(doc.LoadString("{broken"), ZRDataError);
  EXPECT_THROW(doc.LoadString("[1,2]"), ZRDataError);
  EXPECT_EQ(doc.GetInt("keep"), 1);
  // The parser accepts member names without quotes, which strict JSON forbids.
  ASSERT_TRUE(doc.LoadString("{Limit:30,Sort:{Ranking:1}}"));
  EXPECT_EQ(doc.GetInt("Limit"), 30);

  // A document around a message shares it.
  auto message = std::make_shared<engine::Json>(engine::Json::object());
  ZRJSon around(message);
  around.Add("Result", "ok");
  // Reads through the original pointer: if the document held a copy, this member would be missing.
  EXPECT_EQ((*message)["Result"], "ok");
}

TEST_F(ZRJSonTest, BinaryFormRoundTripsAndReadsInt64Documents) {
  ZRJSon doc;
  doc.Add("n", 1);
  doc.Add("list", engine::Json::array({1, "two", 3.5}));
  ZRJSon back(*doc.ToArray());
  EXPECT_EQ(*back.GetObject(), *doc.GetObject());
  EXPECT_EQ(back.GetStream()->Data(), *doc.ToArray());

  // A server frame's document writes every integer as int64.
  const ZRJSon server(ZRVexalLib::ZRLib::compressByte(HexBytes("10000000 12 6100 0100000000000000 00")));
  // GetInt has to accept the wider stored type when the value fits its 32-bit result.
  EXPECT_EQ(server.GetInt("a"), 1);
  // The first document is the object; bytes after it are ignored.
  const ZRJSon trailing(ZRVexalLib::ZRLib::compressByte(HexBytes("0C000000 10 6100 01000000 00 FFFF 05000000 00")));
  EXPECT_EQ(trailing.ToString(), R"({"a":1})");
  // Bytes that inflate to nothing decode to no object.
  const ZRJSon nothing(HexBytes("789c4b040000620062"));
  // The constructor ends with a null object here, but LoadLocal must return false when the same
  // bytes are its inner block, as the "tinyinner" case shows.
  EXPECT_EQ(nothing.GetObject(), nullptr);
}

// Adds a scratch folder for the local files. GoogleTest builds a new fixture object for each test,
// so no test sees the files of another.
class ZRJSonLocal : public ZRJSonTest {
 protected:
  ScratchFolder scratch_;
};

TEST_F(ZRJSonLocal, SaveLocalLoadLocalRoundTripsEveryKind) {
  ZRJSon doc;
  doc.Add("int", 42);
  doc.Add("big", std::int64_t{5000000000});
  doc.Add("float", 1.25);
  doc.Add("text", "한국어");
  doc.Add("nested", engine::Json{{"inner", engine::Json{{"deep", engine::Json::array({1, 2, 3})}}}});
  doc.Add("array", engine::Json::array({engine::Json::object(), "x", nullptr, true}));
  doc.Add("bytes", engine::Bytes{0, 1, 2, 255});
  // This is 2024-03-07 09:05:00 UTC in milliseconds.
  doc.Add("when", engine::DateTime::fromUnixMillis(1709802300000));
  doc.SaveLocal("user_file");

  ZRJSon loaded;
  ASSERT_TRUE(loaded.LoadLocal("user_file"));
  // Compares the whole objects, so a kind that changed on its way through the file shows up even
  // where no getter below reads it.
  EXPECT_EQ(*loaded.GetObject(), *doc.GetObject());
  EXPECT_EQ(loaded.GetBytes("bytes"), (engine::Bytes{0, 1, 2, 255}));
  EXPECT_EQ(loaded.GetTime("when"), engine::DateTime::fromUnixMillis(1709802300000));
  EXPECT_EQ(loaded.GetString("big"), "5000000000");
}

TEST_F(ZRJSonLocal, FileHoldsABufferOfAnInnerBlock) {
  ZRJSon doc;
  doc.Add("a", 1);
  doc.SaveLocal("layout");
  std::ifstream in(scratch_.persistent() / "layout", std::ios::binary);
  // The extra parentheses around the first iterator keep this line from being parsed as a function
  // declaration.
  const engine::Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(file.size(), 2u);
  EXPECT_EQ(file[0], 0x78);
  // A zlib stream starts with two bytes that, read as one big-endian number, divide by 31. For
  // 0x78 0x9C that is 120 * 256 + 156 = 30876 = 31 * 996.
  EXPECT_EQ((file[0] * 256 + file[1]) % 31, 0);

  const std::optional<engine::Bytes> outer = engine::zlib::inflate(file);
  ASSERT_TRUE(outer);
  ZRFile stream(*outer);
  const std::int32_t n = stream.GetInt32();
  // The count takes the first 4 bytes and covers all the rest, so nothing may follow the inner
  // block.
  EXPECT_EQ(static_cast<std::size_t>(n), outer->size() - 4);
  // GetInt32 has already moved past the count, so GetBuffer is given the length and reads from the
  // block's first byte.
  const engine::Bytes inner = stream.GetBuffer(n);
  EXPECT_EQ(inner[0], 0x78);
  // Local documents write integers as int32 where they fit.
  EXPECT_EQ(engine::zlib::inflate(inner), HexBytes("0C000000 10 6100 01000000 00"));
}

TEST_F(ZRJSonLocal, FailedLoadsKeepTheMembers) {
  // Writes raw bytes past SaveLocal, which would wrap them in the normal layout.
  const auto write = [this](const char* name, const engine::Bytes& bytes) {
    std::ofstream out(scratch_.persistent() / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  write("empty", {});
  write("corrupt", HexBytes("789c ffffffffffffffffffffff"));
  ZRFile shortContent;
  // Two bytes of content are fewer than the four that the count needs.
  shortContent.PutInt16(1);
  shortContent.Save((scratch_.persistent() / "short").string());
  ZRFile emptyBuffer;
  emptyBuffer.PutBuffer(engine::Bytes{});
  emptyBuffer.Save((scratch_.persistent() / "emptybuffer").string());
  ZRFile tinyInner;
  tinyInner.PutBuffer(HexBytes("789c4b040000620062"));
  tinyInner.Save((scratch_.persistent() / "tinyinner").string());
  ZRFile corruptInner;
  corruptInner.PutBuffer(HexBytes("789c ffffffffffffffffffffff"));
  corruptInner.Save((scratch_.persistent() / "corruptinner").string());

  ZRJSon doc;
  doc.Add("keep", 1);
  // An inner block that does not inflate is a failed load too, not a load of no object.
  for (const char* name : {"missing", "empty", "corrupt", "short", "emptybuffer", "tinyinner", "corruptinner"}) {
    // One document goes through all the cases, so a member lost in one of them would also show in
    // the next.
    EXPECT_FALSE(doc.LoadLocal(name)) << name;
    EXPECT_EQ(doc.GetInt("keep"), 1) << name;
  }

  ZRFile overlong;
  // The count promises 1000 bytes but only 4 follow. Unlike the cases above, this one throws
  // instead of returning false, and the members must still survive.
  overlong.PutInt32(1000);
  overlong.PutInt32(0);
  overlong.Save((scratch_.persistent() / "overlong").string());
  EXPECT_THROW(doc.LoadLocal("overlong"), ZRDataError);
  EXPECT_EQ(doc.GetInt("keep"), 1);
}

TEST_F(ZRJSonLocal, TextsThatAreNotUtf8AreNeverSaved) {
  ZRJSon good;
  good.Add("a", 1);
  good.SaveLocal("user");
  const auto fileBytes = [this] {
    std::ifstream in(scratch_.persistent() / "user", std::ios::binary);
    return engine::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // The baseline: each refused save below targets this same file and must leave it byte for byte
  // as it was.
  const engine::Bytes saved = fileBytes();

  struct Case {
    const char* what;
    std::string key;
    engine::Json value;
    const char* named;
  };
  // The last column is the place the error has to name. A bad value is named by its path, so the
  // second element of "parts" inside "ship" is "/ship/parts/1"; a bad member name is reported by
  // its parent instead.
  const Case cases[] = {
      {"a cut-off character in a value", "name", "\xEA\xB0", "\"/name\""},
      {"a stray continuation byte in a nested value", "ship", engine::Json{{"parts", {"ok", "\x80"}}},
       "\"/ship/parts/1\""},
      {"an overlong form in a member name", "k\xC0\xAF", 1, "member name under \"/\""},
  };
  for (const Case& c : cases) {
    ZRJSon bad;
    bad.Add(c.key, c.value);
    // Without this, errors of the earlier cases would add to the count, which must be exactly one
    // per save.
    sink_->clear();
    bad.SaveLocal("user");
    EXPECT_EQ(sink_->countContaining(engine::log::Level::Error, "not valid UTF-8"), 1) << c.what;
    EXPECT_EQ(sink_->countContaining(engine::log::Level::Error, c.named), 1) << c.what;
    EXPECT_EQ(fileBytes(), saved) << c.what;
  }
  ZRJSon loaded;
  ASSERT_TRUE(loaded.LoadLocal("user"));
  EXPECT_EQ(loaded.GetInt("a"), 1);
}

TEST_F(ZRJSonLocal, NamesStayInsideThePersistentFolder) {
  ZRJSon doc;
  doc.Add("a", 1);
  for (const char* name : {"../escape", "sub/file", "", "..", "a\\b"}) {
    doc.SaveLocal(name);
    EXPECT_FALSE(doc.LoadLocal(name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "escape"));
  EXPECT_TRUE(std::filesystem::is_empty(scratch_.persistent()));
  // Five names, each refused once by SaveLocal and once by LoadLocal, make 10 errors.
  EXPECT_EQ(sink_->countContaining(engine::log::Level::Error, "not a plain file name"), 10);
}

TEST_F(ZRJSonLocal, SaveAndSaveFileWriteNothing) {
  ZRJSon doc;
  doc.Add("a", 1);
  // Both calls report success although no file appears, so their result says nothing about stored
  // data. SaveLocal is the call that writes.
  EXPECT_TRUE(doc.SaveFile("Ship_1.bytes"));
  EXPECT_TRUE(doc.Save((scratch_.persistent() / "Ship_2").string()));
  EXPECT_TRUE(std::filesystem::is_empty(scratch_.persistent()));
  // A relative name would land in the working directory, so that is checked too, with and without
  // the extension.
  EXPECT_FALSE(std::filesystem::exists("Ship_1.bytes"));
  EXPECT_FALSE(std::filesystem::exists("Ship_1"));
}

}  // namespace
