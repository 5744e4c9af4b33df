// BSON + zlib against zlib alone on the same bytes, for a ~1 MiB game-like document; the zlib
// streams against zlib's own calls at the same level, on that document and on a map file's shape.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/codec/bson.hpp"
#include "engine/codec/zlib.hpp"

namespace {

using engine::Bytes;
using engine::Json;
namespace bson = engine::bson;
namespace zlib = engine::zlib;

// A ship-and-player-like document: thousands of members mixing ints, strings, doubles,
// nested objects and arrays, plus one binary block map.
Json gameDocument() {
  // A fixed seed makes the document the same on every run, so timings of different runs compare.
  // The unsigned state wraps modulo 2^32, and the shift drops its low eight bits, which repeat
  // with short periods in such a generator; each draw is therefore a 24-bit value, 0 to 16777215.
  std::uint32_t x = 200000;
  auto next = [&x] {
    x = x * 1664525u + 1013904223u;
    return x >> 8;
  };
  Json doc = Json::object();
  doc["Version"] = 3;
  doc["Name"] = "Player";
  doc["Created"] = Json::object({{"$date", std::int64_t{1700000000000}}});
  Json ships = Json::array();
  for (int s = 0; s < 500; ++s) {
    Json ship = Json::object();
    ship["Id"] = s;
    ship["Name"] = "Ship " + std::to_string(s);
    ship["Level"] = static_cast<int>(next() % 50);
    // Widened before the multiplication, because 16777215 * 1000 does not fit 32 bits. Draws up to
    // 2147483 still give a product within int32, about one in eight, so under Int32WhenFits this
    // member exercises both integer widths.
    ship["Exp"] = static_cast<std::int64_t>(next()) * 1000;
    ship["Speed"] = (next() % 10000) / 100.0;
    ship["Colorversion"] = 2;
    Json parts = Json::array();
    for (int p = 0; p < 24; ++p) {
      // Elements of a braced list are evaluated left to right, so the draws for Kind, Pos, Rot and
      // Hp come in a fixed order. Adding or moving a draw changes every later value of the
      // document.
      parts.push_back(Json::object({{"Kind", static_cast<int>(next() % 40)},
                                    {"Pos", Json::array({static_cast<int>(next() % 32), static_cast<int>(next() % 32),
                                                         static_cast<int>(next() % 32)})},
                                    {"Rot", static_cast<int>(next() % 4) * 90},
                                    {"Hp", (next() % 1000) / 10.0}}));
    }
    ship["Parts"] = std::move(parts);
    ships.push_back(std::move(ship));
  }
  doc["Ships"] = std::move(ships);
  Json settings = Json::object();
  for (int i = 0; i < 2000; ++i) settings["Key" + std::to_string(i)] = static_cast<int>(next() % 100000);
  doc["Settings"] = std::move(settings);
  std::vector<std::uint8_t> blocks(96 * 1024);
  // About seven bytes in eight are zero; the others take a second draw and keep its low byte. That
  // gives the compressor long runs of zeros broken by noise.
  for (auto& b : blocks) b = (next() % 8 == 0) ? static_cast<std::uint8_t>(next()) : 0;
  doc["BlockMap"] = Json::binary(std::move(blocks), 0);
  return doc;
}

// Members are initialised in declaration order and each is computed from the one before it: the
// document, its BSON, then the packed BSON. Keep that order.
struct Fixture {
  Json doc = gameDocument();
  Bytes bsonBytes = bson::encode(doc, bson::IntWidth::Int32WhenFits);
  Bytes packed = zlib::deflate(bsonBytes);
};

// Built on the first call and then shared. The benchmarks call it before their timed loop, so the
// setup is not measured, and the library's repeated calls of a benchmark function do not build it
// again.
const Fixture& fixture() {
  static const Fixture f;
  return f;
}

// The rate counts BSON bytes before compression, as in the other benchmarks on this document, so
// their bytes per second can be compared directly.
void BM_BsonEncodeZlib(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    Bytes packed = zlib::deflate(bson::encode(f.doc, bson::IntWidth::Int32WhenFits));
    benchmark::DoNotOptimize(packed.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bsonBytes.size()));
  state.counters["bson_bytes"] = static_cast<double>(f.bsonBytes.size());
  state.counters["zlib_bytes"] = static_cast<double>(f.packed.size());
}

void BM_BsonDecodeInflate(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    // The inflated buffer is a temporary that lives until decode returns. The tree is destroyed at
    // the end of each iteration, so its teardown is timed too.
    Json doc = bson::decode(*zlib::inflate(f.packed));
    benchmark::DoNotOptimize(doc.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bsonBytes.size()));
}

void BM_ZlibDeflateOnly(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    Bytes packed = zlib::deflate(f.bsonBytes);
    benchmark::DoNotOptimize(packed.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bsonBytes.size()));
}

void BM_ZlibInflateOnly(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    auto bytes = zlib::inflate(f.packed);
    benchmark::DoNotOptimize(bytes->data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bsonBytes.size()));
}

// zlib's own whole-buffer calls on the same bytes at the same level: the baseline of the two above.
void BM_ZlibDeflateBaseline(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    // compressBound gives the worst-case packed size, so the output always has room. The call
    // overwrites size with the length actually written, hence the fresh value in each iteration.
    uLongf size = compressBound(static_cast<uLong>(f.bsonBytes.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, f.bsonBytes.data(), static_cast<uLong>(f.bsonBytes.size()), Z_DEFAULT_COMPRESSION);
    benchmark::DoNotOptimize(packed.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bsonBytes.size()));
}

void BM_ZlibInflateBaseline(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    Bytes bytes(f.bsonBytes.size());
    // uncompress takes the capacity in size and returns the written length there. The stream does
    // not carry its plain length, so the fixture's known size is used and the buffer never has to
    // grow.
    uLongf size = static_cast<uLongf>(bytes.size());
    uncompress(bytes.data(), &size, f.packed.data(), static_cast<uLong>(f.packed.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bsonBytes.size()));
}

// A map file's shape, which packs far tighter than a document: 4 MiB of 64-cell columns, solid
// to a height of 20..40 in a few ids, empty above (about 30:1).
struct MapFixture {
  MapFixture() {
    std::uint32_t x = 7;
    auto next = [&x] {
      x = x * 1664525u + 1013904223u;
      return x >> 8;
    };
    // 4 MiB is 4194304 bytes, or 65536 columns of 64 cells.
    plain.resize(std::size_t{4} << 20);
    int top = 30;
    for (std::size_t c = 0; c < plain.size() / 64; ++c) {
      // About one column in four moves the height by -1, 0 or 1, so neighbouring columns are
      // mostly alike and pack well. The cast to int comes before the subtraction; unsigned
      // arithmetic would wrap 0 - 1 to a huge value.
      if (next() % 4 == 0) top = std::clamp(top + static_cast<int>(next() % 3) - 1, 20, 40);
      for (int y = 0; y < 64; ++y) {
        // With top at 30, cells 0 to 25 get id 1, cells 26 to 28 get id 3, cell 29 gets id 2, and
        // cells 30 to 63 stay 0.
        const std::uint8_t id = y < top - 4 ? 1 : y < top - 1 ? 3 : 2;
        // Only solid cells draw a number, and about one in fifty of them becomes 226, which breaks
        // up the runs a little.
        plain[c * 64 + static_cast<std::size_t>(y)] = y < top ? (next() % 50 == 0 ? 226 : id) : 0;
      }
    }
    // Packed in the constructor body because plain must be filled first.
    packed = zlib::deflate(plain);
  }
  Bytes plain;
  Bytes packed;
};

const MapFixture& mapFixture() {
  static const MapFixture f;
  return f;
}

void BM_ZlibInflateMap(benchmark::State& state) {
  const MapFixture& f = mapFixture();
  for (auto _ : state) {
    // The second argument is 64 MiB, sixteen times the 4 MiB this stream unpacks to.
    auto bytes = zlib::inflate(f.packed, std::size_t{64} << 20);
    benchmark::DoNotOptimize(bytes->data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.plain.size()));
  // Plain bytes per packed byte, so a higher figure means a tighter stream.
  state.counters["ratio"] = static_cast<double>(f.plain.size()) / static_cast<double>(f.packed.size());
}

void BM_ZlibInflateMapBaseline(benchmark::State& state) {
  const MapFixture& f = mapFixture();
  for (auto _ : state) {
    Bytes bytes(f.plain.size());
    uLongf size = static_cast<uLongf>(bytes.size());
    uncompress(bytes.data(), &size, f.packed.data(), static_cast<uLong>(f.packed.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.plain.size()));
}

// The two halves of the BSON cost on their own, to show where the overhead goes.
void BM_BsonEncodeOnly(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    Bytes bytes = bson::encode(f.doc, bson::IntWidth::Int32WhenFits);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bsonBytes.size()));
}

void BM_BsonDecodeOnly(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    Json doc = bson::decode(f.bsonBytes);
    benchmark::DoNotOptimize(doc.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bsonBytes.size()));
}

// The same document without its date-time member, which nlohmann's reader does not take: our
// decode against nlohmann's on identical bytes into the same value type, the tree's teardown
// included in both.
const Bytes& plainBytes() {
  static const Bytes bytes = [] {
    Json doc = gameDocument();
    // The generator is not drawn for this member, so removing it leaves every other value as in
    // the fixture's document.
    doc.erase("Created");
    return bson::encode(doc, bson::IntWidth::Int32WhenFits);
  }();
  return bytes;
}

void BM_BsonDecodePlain(benchmark::State& state) {
  const Bytes& bytes = plainBytes();
  for (auto _ : state) {
    Json doc = bson::decode(bytes);
    benchmark::DoNotOptimize(doc.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Reads the very bytes BM_BsonDecodePlain reads, so the two rates differ only by the decoder.
void BM_NlohmannBsonDecode(benchmark::State& state) {
  const Bytes& bytes = plainBytes();
  for (auto _ : state) {
    Json doc = Json::from_bson(bytes);
    benchmark::DoNotOptimize(doc.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

// Benchmarks run and report in the order registered here, which keeps each baseline close to the
// case it is compared with. The unit changes only how times are shown.
BENCHMARK(BM_BsonEncodeZlib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BsonDecodeInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibDeflateOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflateOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibDeflateBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflateBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflateMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflateMapBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BsonEncodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BsonDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BsonDecodePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannBsonDecode)->Unit(benchmark::kMillisecond);
