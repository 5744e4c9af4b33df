#include "engine/codec/zlib.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include <zlib.h>

#include "tests/support/log_capture.hpp"

using testsupport::ScopedLogCapture;

namespace {

using engine::Bytes;
using engine::log::Level;
namespace zlib = engine::zlib;

// Compressible but not trivial: short words with a slowly changing counter.
Bytes sampleData(std::size_t size) {
  Bytes out;
  out.reserve(size);
  std::uint32_t x = 12345;
  while (out.size() < size) {
    x = x * 1103515245u + 12345u;
    const char* words[] = {"block ", "ship ", "engine ", "42 ", "\x01\x02\x03 "};
    for (const char* c = words[(x >> 16) % 5]; *c && out.size() < size; ++c) out.push_back(static_cast<std::uint8_t>(*c));
    if ((x >> 8) % 7 == 0 && out.size() < size) out.push_back(static_cast<std::uint8_t>(x >> 24));
  }
  return out;
}

TEST(Zlib, RoundTripsOneMebibyteAtSeveralLevels) {
  const Bytes data = sampleData(1 << 20);
  for (int level : {-1, 0, 1, 9}) {
    SCOPED_TRACE(level);
    const Bytes packed = zlib::deflate(data, level);
    ASSERT_FALSE(packed.empty());
    EXPECT_EQ(packed[0], 0x78);  // zlib header, 32 KiB window
    const auto back = zlib::inflate(packed);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, data);
  }
}

TEST(Zlib, EmptyInputRoundTrips) {
  const Bytes packed = zlib::deflate({});
  EXPECT_EQ(packed, (Bytes{0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));  // zlib's own bytes
  const auto back = zlib::inflate(packed);
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(back->empty());
}

TEST(Zlib, BadLevelFallsBackToDefault) {
  ScopedLogCapture log;
  const Bytes data = sampleData(4096);
  EXPECT_EQ(zlib::deflate(data, 42), zlib::deflate(data, -1));
  EXPECT_EQ(log->countContaining(Level::Warning, "level 42"), 1);
}

TEST(Zlib, EveryCutOffPrefixFails) {
  ScopedLogCapture log;
  const Bytes packed = zlib::deflate(sampleData(1 << 20));
  ASSERT_GT(packed.size(), 1000u);
  // Every short prefix, every prefix near the end (cuts inside the checksum), and a sample between.
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n < 64; ++n) lengths.push_back(n);
  for (std::size_t n = 64; n < packed.size() - 64; n += packed.size() / 97) lengths.push_back(n);
  for (std::size_t n = packed.size() - 64; n < packed.size(); ++n) lengths.push_back(n);
  for (std::size_t n : lengths) {
    const Bytes prefix(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(zlib::inflate(prefix).has_value()) << "prefix of " << n << " bytes";
  }
  EXPECT_EQ(log->count(Level::Warning), static_cast<int>(lengths.size()));
  EXPECT_GE(log->countContaining(Level::Warning, "cut off"), static_cast<int>(lengths.size()) - 2);
}

TEST(Zlib, OutputCapIsEnforced) {
  ScopedLogCapture log;
  const Bytes data(100000, 7);
  const Bytes packed = zlib::deflate(data);
  EXPECT_TRUE(zlib::inflate(packed, data.size()).has_value());  // exactly at the cap
  EXPECT_FALSE(zlib::inflate(packed, data.size() - 1).has_value());
  EXPECT_FALSE(zlib::inflate(packed, 0).has_value());
  EXPECT_EQ(log->countContaining(Level::Warning, "cap"), 2);

  // The default cap is 16 MiB.
  const Bytes big(zlib::kDefaultMaxOut + 1, 0);
  EXPECT_FALSE(zlib::inflate(zlib::deflate(big)).has_value());
  const Bytes fits(zlib::kDefaultMaxOut, 0);
  EXPECT_TRUE(zlib::inflate(zlib::deflate(fits)).has_value());
}

TEST(Zlib, DamagedStreamsFail) {
  const Bytes data = sampleData(50000);
  const Bytes packed = zlib::deflate(data);
  struct Case {
    const char* name;
    std::size_t offset;
    std::uint8_t xorWith;
    const char* logged;
  };
  const Case cases[] = {
      {"header method", 0, 0x01, "header"},
      {"header check bits", 1, 0x01, "header"},
      {"checksum last byte", packed.size() - 1, 0x01, "check"},
      {"checksum first byte", packed.size() - 4, 0x80, "check"},
      {"body", packed.size() / 2, 0xFF, "bad data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture log;
    Bytes damaged = packed;
    damaged[c.offset] ^= c.xorWith;
    EXPECT_FALSE(zlib::inflate(damaged).has_value());
    EXPECT_EQ(log->count(Level::Warning), 1);
    EXPECT_EQ(log->countContaining(Level::Warning, c.logged), 1);
  }
}

TEST(Zlib, NotZlibAtAllFails) {
  ScopedLogCapture log;
  const Bytes text = engine::toBytes("plain text, not a zlib stream");
  EXPECT_FALSE(zlib::inflate(text).has_value());
  EXPECT_EQ(log->count(Level::Warning), 1);
}

TEST(Zlib, TrailingBytesAreIgnoredWithAWarning) {
  ScopedLogCapture log;
  const Bytes data = sampleData(3000);
  Bytes packed = zlib::deflate(data);
  packed.insert(packed.end(), {1, 2, 3});
  const auto back = zlib::inflate(packed);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, data);
  EXPECT_EQ(log->countContaining(Level::Warning, "ignoring 3 bytes"), 1);
}

TEST(Zlib, PrefixInflatesOnlyTheBytesAskedFor) {
  ScopedLogCapture log;
  const Bytes data = sampleData(200000);
  const Bytes packed = zlib::deflate(data);
  // A stream far past any cap still gives its head; a short one all it holds.
  const std::vector<std::tuple<std::size_t, std::size_t>> cases = {{0, 0}, {19, 19}, {70000, 70000}, {300000, 200000}};
  for (const auto& [n, size] : cases) {
    const auto head = zlib::inflatePrefix(packed, n);
    ASSERT_TRUE(head.has_value()) << n;
    EXPECT_EQ(head->size(), size) << n;
    EXPECT_TRUE(std::equal(head->begin(), head->end(), data.begin())) << n;
  }
  // A cut-off stream gives the true head it holds, shorter than the whole.
  const Bytes cut(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
  const auto head = zlib::inflatePrefix(cut, data.size());
  ASSERT_TRUE(head.has_value());
  EXPECT_GT(head->size(), 1000u);
  EXPECT_LT(head->size(), data.size());
  EXPECT_TRUE(std::equal(head->begin(), head->end(), data.begin()));
  EXPECT_EQ(log->count(Level::Warning), 0);

  // A bad header, or damage inside the head, is refused.
  Bytes header = packed;
  header[0] ^= 0x01;
  Bytes body = zlib::deflate(sampleData(50000));  // the body damage DamagedStreamsFail meets as bad data
  body[body.size() / 2] ^= 0xFF;
  EXPECT_FALSE(zlib::inflatePrefix(header, 10).has_value());
  EXPECT_FALSE(zlib::inflatePrefix(body, 50000).has_value());
  EXPECT_EQ(log->count(Level::Warning), 2);
}

// Our streams against zlib's own coder, both ways, at every level and at sizes around the
// inflater's first room (64 KiB and 64 times the input) and past it.
TEST(Zlib, StreamsMatchZlibBothWays) {
  ScopedLogCapture log;
  const Bytes runs(300000, 9);  // grows far more than fourfold
  for (const Bytes& data : {Bytes{}, sampleData(1), sampleData(1023), sampleData(1024), sampleData(65536), sampleData(65537), sampleData(1 << 20), runs}) {
    for (int level : {-1, 0, 1, 6, 9}) {
      SCOPED_TRACE(testing::Message() << data.size() << " bytes, level " << level);
      // Ours, read by zlib.
      const Bytes ours = zlib::deflate(data, level);
      ASSERT_FALSE(ours.empty());
      Bytes back(data.size() + 1);
      uLongf backSize = static_cast<uLongf>(back.size());
      ASSERT_EQ(uncompress(back.data(), &backSize, ours.data(), static_cast<uLong>(ours.size())), Z_OK);
      back.resize(backSize);
      EXPECT_EQ(back, data);
      // zlib's, read by us.
      uLongf size = compressBound(static_cast<uLong>(data.size()));
      Bytes theirs(size);
      ASSERT_EQ(compress2(theirs.data(), &size, data.data(), static_cast<uLong>(data.size()), level), Z_OK);
      theirs.resize(size);
      const auto mine = zlib::inflate(theirs);
      ASSERT_TRUE(mine.has_value());
      EXPECT_EQ(*mine, data);
    }
  }
  EXPECT_EQ(log->count(Level::Warning), 0);
}

// A stated length only sizes the output: whether it is right, short, long or past the cap, the
// stream inflates to the same bytes, and the cap and the refusals stand.
TEST(Zlib, AStatedLengthGivesTheSameBytesAndRefusals) {
  const Bytes data = sampleData(200000);
  const Bytes packed = zlib::deflate(data);
  Bytes trailing = packed;
  trailing.insert(trailing.end(), {1, 2});
  Bytes damaged = packed;
  damaged[damaged.size() / 2] ^= 0xFF;
  const std::size_t n = data.size();
  struct Case {
    const Bytes* stream;
    std::size_t cap, expected;
    bool inflates;
    const char* logged;  // the one warning, or none
  };
  const Case cases[] = {
      {&packed, zlib::kDefaultMaxOut, n, true, nullptr},
      {&packed, zlib::kDefaultMaxOut, n - 1, true, nullptr},
      {&packed, zlib::kDefaultMaxOut, 1, true, nullptr},
      {&packed, zlib::kDefaultMaxOut, n + 5000, true, nullptr},
      {&packed, n, n, true, nullptr},
      {&packed, n, n + 1, true, nullptr},  // past the cap: not used
      {&packed, n - 1, n - 1, false, "cap"},
      {&packed, n - 1, 100, false, "cap"},
      {&trailing, zlib::kDefaultMaxOut, n, true, "ignoring 2 bytes"},
      {&damaged, zlib::kDefaultMaxOut, n, false, "bad data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cap " << c.cap << ", expected " << c.expected);
    ScopedLogCapture log;
    const auto out = zlib::inflate(*c.stream, c.cap, c.expected);
    ASSERT_EQ(out.has_value(), c.inflates);
    if (out) {
      EXPECT_EQ(*out, data);
    }
    EXPECT_EQ(log->count(Level::Warning), c.logged ? 1 : 0);
    if (c.logged) {
      EXPECT_EQ(log->countContaining(Level::Warning, c.logged), 1);
    }
  }
}

// A stream with a preset dictionary, as zlib writes it, is refused for the dictionary.
TEST(Zlib, PresetDictionaryStreamIsRefused) {
  ScopedLogCapture log;
  const Bytes data = sampleData(5000);
  const char dict[] = "block ship engine";
  z_stream zs{};
  ASSERT_EQ(deflateInit(&zs, 6), Z_OK);
  ASSERT_EQ(deflateSetDictionary(&zs, reinterpret_cast<const Bytef*>(dict), sizeof dict - 1), Z_OK);
  Bytes packed(deflateBound(&zs, static_cast<uLong>(data.size())));
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = packed.data();
  zs.avail_out = static_cast<uInt>(packed.size());
  ASSERT_EQ(::deflate(&zs, Z_FINISH), Z_STREAM_END);
  packed.resize(zs.total_out);
  deflateEnd(&zs);
  EXPECT_FALSE(zlib::inflate(packed).has_value());
  EXPECT_EQ(log->countContaining(Level::Warning, "dictionary"), 1);
}

}  // namespace
