// The map file reader and writer: a written file reads back whole and writes the same bytes;
// every malformed or cut-off file is refused with a reason.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "blockworld/ZRMapFile.hpp"
#include <nlohmann/json.hpp>

#include "engine/codec/json.hpp"
#include "foundation/lib/ZRLib.hpp"

using ZRVexalLib::ZRLib;

namespace {

// Fills a map so that a lost or swapped member shows. Block and light values come from the same
// index but wrap at different points: at i = 252 the block byte is 1 and the light byte 252, so
// reading one array as the other fails. The second prop and the second turret have empty names, to
// show that the reader keeps such entries.
ZRMapFile Sample(int w) {
  ZRMapFile f;
  f.Worldsize = w;
  f.Amp = 0.01f;
  f.StartPos = {12.5f, 40.0f, -3.25f};
  f.Yaw = 90.0f;
  f.ObjectDir = {{"Rock", {1, 2, 3}, {0, 45, 0}, {2, 2, 2}}, {"", {}, {}, {1, 1, 1}}};
  f.Blockdata.assign(ZRMapFile::CellCount(w), 0);
  f.Lightdata.assign(ZRMapFile::CellCount(w), 0);
  for (std::size_t i = 0; i < f.Blockdata.size(); i += 7) {
    f.Blockdata[i] = static_cast<std::uint8_t>(i % 251);
    f.Lightdata[i] = static_cast<std::uint8_t>(i % 255);
  }
  f.Turret = std::vector<TURRETINFO>{{"Turret_1", 3, 2, 1, {10, 20, 30}}, {"", 4, 1, 0, {}}};
  return f;
}

// Uses EXPECT because ASSERT can't be used in a function that returns a value. A failed save is
// reported and yields empty bytes.
engine::Bytes SaveOf(const ZRMapFile& f) {
  std::string error;
  std::optional<engine::Bytes> b = f.Save(error);
  EXPECT_TRUE(b) << error;
  return b.value_or(engine::Bytes{});
}

// The sample's document, for cases that damage single members.
engine::Json DocOf(const ZRMapFile& f) { return *ZRLib::ConvertJSon(SaveOf(f)); }

// Reverses DocOf, so an edited document takes the same packed form that Open reads.
engine::Bytes Pack(const engine::Json& doc) { return *ZRLib::ConvertBin(&doc); }

TEST(ZRMapFile, WrittenFileReadsBackAndWritesTheSameBytes) {
  const ZRMapFile f = Sample(16);
  const engine::Bytes bytes = SaveOf(f);
  std::string error;
  std::optional<ZRMapFile> back = ZRMapFile::Open(bytes, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Worldsize, 16);
  EXPECT_FLOAT_EQ(back->Amp, 0.01f);
  EXPECT_EQ(back->StartPos, f.StartPos);
  EXPECT_FLOAT_EQ(back->Yaw, 90.0f);
  ASSERT_EQ(back->ObjectDir.size(), 2u);
  EXPECT_EQ(back->ObjectDir[0].name, "Rock");
  EXPECT_EQ(back->ObjectDir[0].rot, (engine::Vec3{0, 45, 0}));
  EXPECT_EQ(back->ObjectDir[0].scale, (engine::Vec3{2, 2, 2}));
  EXPECT_EQ(back->Blockdata, f.Blockdata);
  EXPECT_EQ(back->Lightdata, f.Lightdata);
  ASSERT_TRUE(back->Turret);
  ASSERT_EQ(back->Turret->size(), 2u);  // the reader keeps empty names; the face drops them
  EXPECT_EQ((*back->Turret)[0].m_szname, "Turret_1");
  EXPECT_EQ((*back->Turret)[0].m_nNumber, 3);
  EXPECT_EQ((*back->Turret)[0].m_vPos, (engine::Vec3{10, 20, 30}));
  // The second save also covers what is not compared above, such as Rock's position {1, 2, 3}: if
  // the reader dropped it, these bytes would differ.
  EXPECT_EQ(SaveOf(*back), bytes);

  // The turret section is the little-endian record stream.
  const engine::Bytes section = ZRMapFile::WriteTurrets({{"A", 1, 2, 3, {0, 0, 0}}});
  // A 4-byte count of 1, a 2-byte name length of 1, the letter, the integers 1, 2 and 3 in 4 bytes
  // each, then 12 bytes of position: 31 in all.
  const engine::Bytes expected = {1, 0, 0, 0, 1, 0, 'A', 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(section, expected);
}

TEST(ZRMapFile, MalformedFilesAreRefused) {
  const ZRMapFile f = Sample(8);
  const engine::Bytes good = SaveOf(f);
  using Damage = std::function<void(engine::Json&)>;
  auto bytes = [](std::size_t n) { return engine::Json::binary(engine::Bytes(n, 0), 0); };
  // By the record layout checked above, the two sample turrets take 4 + 34 + 26 = 64 bytes.
  // Dropping one leaves a count of 2 with the second position a byte short.
  engine::Bytes cutTurret = ZRMapFile::WriteTurrets(*f.Turret);
  cutTurret.pop_back();
  // Each row gives a name, the damage and a text the error must contain. Width 16 is valid in
  // itself, but the arrays hold 8 * 8 * 64 = 4096 cells where 16384 are needed, so the error must
  // name Blockdata. The two bad turret counts are 2147483647, with only two bytes after it, and
  // -1.
  const std::vector<std::tuple<const char*, Damage, const char*>> cases = {
      {"no width", [](engine::Json& d) { d.erase("Worldsize"); }, "Worldsize"},
      {"width 0", [](engine::Json& d) { d["Worldsize"] = 0; }, "Worldsize"},
      {"negative width", [](engine::Json& d) { d["Worldsize"] = -8; }, "Worldsize"},
      {"width too large", [](engine::Json& d) { d["Worldsize"] = 4096; }, "Worldsize"},
      {"fractional width", [](engine::Json& d) { d["Worldsize"] = 8.5; }, "Worldsize"},
      {"width as text", [](engine::Json& d) { d["Worldsize"] = "8"; }, "Worldsize"},
      {"width larger than the arrays", [](engine::Json& d) { d["Worldsize"] = 16; }, "Blockdata"},
      {"no block data", [](engine::Json& d) { d.erase("Blockdata"); }, "Blockdata"},
      {"block data one short", [&](engine::Json& d) { d["Blockdata"] = bytes(8 * 8 * 64 - 1); }, "Blockdata"},
      {"block data one long", [&](engine::Json& d) { d["Blockdata"] = bytes(8 * 8 * 64 + 1); }, "Blockdata"},
      {"block data as text", [](engine::Json& d) { d["Blockdata"] = "cells"; }, "Blockdata"},
      {"no light data", [](engine::Json& d) { d.erase("Lightdata"); }, "Lightdata"},
      {"light data short", [&](engine::Json& d) { d["Lightdata"] = bytes(100); }, "Lightdata"},
      {"props not a list", [](engine::Json& d) { d["ObjectDir"] = 3; }, "ObjectDir"},
      {"prop not an object", [](engine::Json& d) { d["ObjectDir"].push_back(7); }, "ObjectDir"},
      {"turrets not bytes", [](engine::Json& d) { d["Turret"] = engine::Json::array(); }, "Turret"},
      {"turret section cut", [&](engine::Json& d) { d["Turret"] = engine::Json::binary(cutTurret, 0); }, "turret"},
      {"turret count beyond the section",
       [](engine::Json& d) { d["Turret"] = engine::Json::binary(engine::Bytes{0xFF, 0xFF, 0xFF, 0x7F, 0, 0}, 0); },
       "turret"},
      {"negative turret count",
       [](engine::Json& d) { d["Turret"] = engine::Json::binary(engine::Bytes{0xFF, 0xFF, 0xFF, 0xFF}, 0); }, "turret"},
  };
  for (const auto& [name, damage, reason] : cases) {
    SCOPED_TRACE(name);
    // Damage edits the document in place, so each case starts from a fresh one and carries a
    // single fault.
    engine::Json doc = DocOf(f);
    damage(doc);
    std::string error;
    EXPECT_FALSE(ZRMapFile::Open(Pack(doc), error));
    // The search is case-sensitive: a Turret member of the wrong type must be reported as
    // "Turret", a bad record stream as "turret".
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }

  // Damage to the bytes themselves: cut anywhere, corrupted, not a compressed document at all.
  engine::Bytes flipped = good;
  // XOR with a nonzero value is sure to change the byte, whatever it held.
  flipped[flipped.size() / 2] ^= 0x5A;
  // These go to Open without Pack. The last row is validly compressed, so it has to be refused for
  // its content and not for its compression.
  const std::vector<std::tuple<const char*, engine::Bytes>> raw = {
      {"empty", {}},
      {"first half", engine::Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"last byte missing", engine::Bytes(good.begin(), good.end() - 1)},
      {"corrupted", flipped},
      {"plain text", engine::Bytes{'m', 'a', 'p', ' ', 'f', 'i', 'l', 'e', ' ', 'v', '1'}},
      {"compressed non-document", ZRLib::compressByte(engine::Bytes(64, 0xAB))},
  };
  for (const auto& [name, b] : raw) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(ZRMapFile::Open(b, error));
    EXPECT_FALSE(error.empty());
  }

  // The writer checks sizes too: 4095 light bytes for 4096 cells must not be saved.
  ZRMapFile bad = Sample(8);
  bad.Lightdata.pop_back();
  std::string error;
  EXPECT_FALSE(bad.Save(error));
}

}  // namespace
