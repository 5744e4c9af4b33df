// The loopback servers' own frame codec, and the greetings as bytes on the wire.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/loopback/loopback_fixture.hpp"
#include "tests/support/loopback/frame.hpp"

namespace testsupport::loopback {
namespace {

// Holds the loopback servers' greetings and frame codec against bytes put together by hand.
// cstring, document and cat build BSON without going through the codec under test, so an error in
// the writer can't hide in the expected value. The greeting tests read from live servers; the
// frame tests call the codec functions directly.
engine::Bytes cstring(const std::string& s) {
  engine::Bytes out(s.begin(), s.end());
  out.push_back(0);
  return out;
}

// A document around hand-made elements, with its length in front and its NUL at the end.
engine::Bytes document(const engine::Bytes& elements) {
  engine::Bytes out;
  // The length counts itself and the closing NUL, hence 4 + 1 more than the elements. An empty
  // document is 5 bytes long.
  writeLe32(out, static_cast<std::uint32_t>(elements.size() + 5));
  out.insert(out.end(), elements.begin(), elements.end());
  out.push_back(0);
  return out;
}

engine::Bytes cat(std::initializer_list<engine::Bytes> parts) {
  engine::Bytes out;
  for (const engine::Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(LoopbackGreeting, GameServerGreetsEveryConnectionWithTheFixtureBytes) {
  // {"Func": "Connectok"} as BSON, written out by hand.
  const engine::Bytes fixture = {0x19, 0x00, 0x00, 0x00, 0x02, 'F', 'u', 'n', 'c', 0x00, 0x0A, 0x00, 0x00,
                                 0x00, 'C',  'o',  'n',  'n',  'e', 'c', 't', 'o', 'k', 0x00, 0x00};
  auto servers = startServers();
  ASSERT_TRUE(servers);
  // A second connection shows that the greeting isn't sent just once per server.
  for (int i = 0; i < 2; ++i) {
    RawFrameClient client(servers->ports().game);
    ASSERT_TRUE(client.connected());
    EXPECT_EQ(client.readBson(), fixture) << "connection " << i;
  }
}

TEST(LoopbackGreeting, AddressServerNamesTheGameHostThenClosesTheConnection) {
  auto servers = startServers();
  ASSERT_TRUE(servers);
  // This client keeps its end open after the greeting, so the close has to come from the server.
  // The wait allows 3 s beyond the linger time.
  RawFrameClient client(servers->ports().address);
  ASSERT_TRUE(client.connected());
  const std::optional<Doc> greeting = client.readDoc();
  ASSERT_TRUE(greeting);
  EXPECT_EQ(greeting->dump(), R"({"Func":"Connectok","IP":"127.0.0.1"})");
  // The client stays: the server gives up on it after its 5 s.
  EXPECT_TRUE(client.waitClosed(AddressServer::kLinger + std::chrono::milliseconds(3000)));
  EXPECT_TRUE(servers->log().contains("address connection 0: the client did not close within 5 s"));

  // A client that closes first is let go at once.
  RawFrameClient second(servers->ports().address);
  ASSERT_TRUE(second.readDoc());
  second.close();
  // Waiting for the server to finish with the connection comes before the look at its log, which
  // is written on the server's side.
  EXPECT_TRUE(servers->address().waitForClosed(1));
  EXPECT_TRUE(servers->log().contains("address connection 1: closed by the client"));
}

TEST(LoopbackFrame, WritesIntegersAsInt32WhereTheyFit) {
  // 7 gets type 0x10 with four bytes. 5000000000 is 0x12A05F200, too large for 32 bits, so it gets
  // type 0x12 with eight bytes, low byte first.
  const std::optional<engine::Bytes> bson = toBson(Doc{{"a", 7}, {"b", 5000000000LL}});
  const engine::Bytes expected = document(cat({{0x10}, cstring("a"), {7, 0, 0, 0},  //
                                               {0x12}, cstring("b"), {0x00, 0xF2, 0x05, 0x2A, 0x01, 0, 0, 0}}));
  EXPECT_EQ(bson, expected);
}

TEST(LoopbackFrame, ReaderTakesDateTimesAndRefusesWhatDoesNotFit) {
  const engine::Bytes ms = {0xE8, 0x03, 0, 0, 0, 0, 0, 0};  // 1000
  // This document is the first level, so the loop starts at 1 and adds kMaxDepth - 1 more, which
  // lands exactly on the limit. The wrapper after it goes one level over.
  engine::Bytes deep = document(cat({{0x10}, cstring("n"), {1, 0, 0, 0}}));
  for (int depth = 1; depth < kMaxDepth; ++depth) deep = document(cat({{0x03}, cstring("d"), deep}));
  engine::Bytes tooDeep = document(cat({{0x03}, cstring("d"), deep}));

  // Wrapped by the same loop bounds as the bytes above, so that the text has the same depth.
  std::string deepJson = R"({"n":1})";
  for (int depth = 1; depth < kMaxDepth; ++depth) deepJson = R"({"d":)" + deepJson + "}";

  struct Case {
    const char* what;
    engine::Bytes bytes;
    std::string json;  // "refused" when nothing is read
  };
  // The oversized lengths are 0x40, or 64, far more than the few bytes that follow. The cases
  // share one check, in which an empty result is compared as the text "refused".
  const std::vector<Case> cases = {
      {"a date-time reads as its milliseconds", document(cat({{0x09}, cstring("t"), ms})), R"({"t":1000})"},
      {"undefined reads as null", document(cat({{0x06}, cstring("u")})), R"({"u":null})"},
      {"a date-time inside an array", document(cat({{0x04}, cstring("a"), document(cat({{0x09}, cstring("0"), ms}))})),
       R"({"a":[1000]})"},
      {"100 levels", deep, deepJson},
      {"101 levels", tooDeep, "refused"},
      {"a string longer than the document", document(cat({{0x02}, cstring("s"), {0x40, 0, 0, 0}, cstring("x")})),
       "refused"},
      {"a binary longer than the document", document(cat({{0x05}, cstring("b"), {0x40, 0, 0, 0, 0}})), "refused"},
      {"an unknown type", document(cat({{0x7F}, cstring("x")})), "refused"},
      {"bytes after the document", cat({document({}), {0}}), "refused"},
      {"a length past the end", {0x40, 0, 0, 0, 0}, "refused"},
  };
  for (const Case& c : cases) {
    const std::optional<Doc> doc = fromBson(c.bytes);
    EXPECT_EQ(doc ? doc->dump() : "refused", c.json) << c.what;
  }
}

TEST(LoopbackFrame, MalformedFramesBreakTheRuleTheyAreNamedFor) {
  // The length is read as a signed number so that four 0xFF bytes compare as -1.
  const auto head = [](Malformed kind) {
    const engine::Bytes bytes = malformedFrame(kind);
    return static_cast<std::int32_t>(readLe32(bytes.data()));
  };
  EXPECT_EQ(head(Malformed::Length2), 2);
  EXPECT_EQ(head(Malformed::LengthMinus1), -1);
  EXPECT_EQ(head(Malformed::OverCap), static_cast<std::int32_t>(kFrameCap) + 1);

  const engine::Bytes badZlib = malformedFrame(Malformed::BadZlib);
  // This frame's length is right, so only its content can be the reason for a refusal. The length
  // includes its own four bytes, which is why the content starts at offset 4.
  EXPECT_EQ(readLe32(badZlib.data()), badZlib.size());
  EXPECT_FALSE(inflate(engine::ByteView(badZlib).subspan(4)));

  const engine::Bytes notBson = malformedFrame(Malformed::NotBson);
  EXPECT_EQ(readLe32(notBson.data()), notBson.size());
  const std::optional<engine::Bytes> inflated = inflate(engine::ByteView(notBson).subspan(4));
  // The content has to inflate first, since this frame is meant to fail one step later, when it is
  // read as BSON. ASSERT ends the test here because the next line uses the value.
  ASSERT_TRUE(inflated);
  EXPECT_FALSE(fromBson(*inflated));
}

TEST(LoopbackFrame, InflateRefusesBrokenTruncatedTrailedAndOversizedStreams) {
  const engine::Bytes data(1000, 'a');
  const engine::Bytes z = deflate(data);
  EXPECT_EQ(inflate(z), data);
  // Three bytes short, the stream never reaches its end, and what was inflated up to there is not
  // handed out.
  EXPECT_FALSE(inflate(engine::ByteView(z).first(z.size() - 3))) << "truncated";
  engine::Bytes trailed = z;
  trailed.push_back(0);
  EXPECT_FALSE(inflate(trailed)) << "bytes after the stream";
  // The data is 1000 bytes long, so a cap of 999 is the largest that must still refuse it.
  EXPECT_FALSE(inflate(z, 999)) << "inflates past the cap";
  EXPECT_FALSE(inflate({})) << "empty";
}

}  // namespace
}  // namespace testsupport::loopback
