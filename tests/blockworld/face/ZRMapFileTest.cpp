// The map file reader and writer: a written file reads back whole and writes the same bytes;
// every malformed or cut-off file is refused with a reason.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "blockworld/face/ZRMapFile.hpp"
#include <nlohmann/json.hpp>

#include "engine/codec/bson.hpp"
#include "engine/codec/json.hpp"
#include "engine/codec/zlib.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRFile.hpp"

using ZRVexalLib::ZRLib;

namespace {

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

engine::Bytes SaveOf(const ZRMapFile& f) {
  std::string error;
  std::optional<engine::Bytes> b = f.Save(error);
  EXPECT_TRUE(b) << error;
  return b.value_or(engine::Bytes{});
}

// The sample's document, for cases that damage single members.
engine::Json DocOf(const ZRMapFile& f) { return *ZRLib::ConvertJSon(SaveOf(f)); }

engine::Bytes Pack(const engine::Json& doc) { return *ZRLib::ConvertBin(&doc); }

// Any document made into file bytes, its members in the order given.
engine::Bytes Deflated(const engine::Json& doc) {
  return engine::zlib::deflate(engine::bson::encode(doc, engine::bson::IntWidth::Int32WhenFits));
}

bool Says(const std::string& error, const std::string& what) { return error.find(what) != std::string::npos; }

TEST(ZRMapFile, WrittenFileReadsBackAndWritesTheSameBytes) {
  const ZRMapFile f = Sample(128);
  const engine::Bytes bytes = SaveOf(f);
  std::string error;
  std::optional<ZRMapFile> back = ZRMapFile::Open(bytes, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Worldsize, 128);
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
  EXPECT_EQ(SaveOf(*back), bytes);

  // The turret section is the little-endian record stream.
  const engine::Bytes section = ZRMapFile::WriteTurrets({{"A", 1, 2, 3, {0, 0, 0}}});
  const engine::Bytes expected = {1, 0, 0, 0, 1, 0, 'A', 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(section, expected);
}

TEST(ZRMapFile, MalformedFilesAreRefused) {
  const ZRMapFile f = Sample(128);
  const std::size_t kCells = ZRMapFile::CellCount(128);
  const engine::Bytes good = SaveOf(f);
  using Damage = std::function<void(engine::Json&)>;
  auto bytes = [](std::size_t n) { return engine::Json::binary(engine::Bytes(n, 0), 0); };
  engine::Bytes cutTurret = ZRMapFile::WriteTurrets(*f.Turret);
  cutTurret.pop_back();
  const std::vector<std::tuple<const char*, Damage, const char*>> cases = {
      {"no width", [](engine::Json& d) { d.erase("Worldsize"); }, "Worldsize"},
      {"width as text", [](engine::Json& d) { d["Worldsize"] = "128"; }, "Worldsize"},
      {"width larger than the arrays", [](engine::Json& d) { d["Worldsize"] = 256; }, "Blockdata"},
      {"no block data", [](engine::Json& d) { d.erase("Blockdata"); }, "Blockdata"},
      {"block data one short", [&](engine::Json& d) { d["Blockdata"] = bytes(kCells - 1); }, "Blockdata"},
      {"block data one long", [&](engine::Json& d) { d["Blockdata"] = bytes(kCells + 1); }, "Blockdata"},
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
    engine::Json doc = DocOf(f);
    damage(doc);
    std::string error;
    EXPECT_FALSE(ZRMapFile::Open(Pack(doc), error));
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }

  // Damage to the bytes themselves: cut anywhere, corrupted, not a compressed document at all.
  engine::Bytes flipped = good;
  flipped[flipped.size() / 2] ^= 0x5A;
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

  ZRMapFile bad = Sample(128);
  bad.Lightdata.pop_back();
  std::string error;
  EXPECT_FALSE(bad.Save(error));
}

TEST(ZRMapFile, OnlyWidthsTheFaceCanMeshAreRead) {
  // Whole chunk groups of 128 columns, one to eight of them to a side.
  std::vector<int> accepted;
  for (int w = -256; w <= 4096; ++w) {
    if (ZRMapFile::IsWidth(w)) accepted.push_back(w);
  }
  EXPECT_EQ(accepted, (std::vector<int>{128, 256, 384, 512, 640, 768, 896, 1024}));

  // Any other width, of any number type, is refused from the head of the file.
  const std::vector<engine::Json> refused = {0,    -128, 1,    64,    127,   129,  200,
                                             363,  1000, 1023, 1025,  1152,  4096, 128.5,
                                             -0.5, 1e9,  std::int64_t{1} << 40};
  for (const engine::Json& w : refused) {
    std::string error;
    EXPECT_FALSE(ZRMapFile::Open(Deflated({{"Worldsize", w}}), error)) << w.dump();
    EXPECT_TRUE(Says(error, "is not a width a face can mesh (a multiple of 128 from 128 to 1024)")) << error;
  }
  // The rest is never inflated: a file cut off after its head still names its width.
  const engine::Json cells = engine::Json::binary(engine::Bytes(std::size_t{1} << 20, 0), 0);
  for (int w : {200, 363, 1000}) {
    const engine::Bytes whole = Deflated({{"Worldsize", w}, {"Blockdata", cells}});
    const engine::Bytes cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
    std::string error;
    EXPECT_FALSE(ZRMapFile::Open(cut, error));
    EXPECT_TRUE(Says(error, "\"Worldsize\" " + std::to_string(w) + " is not a width a face can mesh")) << error;
  }
  // An accepted width, an integral double included, passes the head; these files then lack
  // their cells.
  for (const engine::Json& w : {engine::Json(128), engine::Json(256.0), engine::Json(std::int64_t{512}),
                                engine::Json(896), engine::Json(1024)}) {
    std::string error;
    EXPECT_FALSE(ZRMapFile::Open(Deflated({{"Worldsize", w}}), error));
    EXPECT_TRUE(Says(error, "\"Blockdata\" is missing")) << w.dump() << ": " << error;
  }
}

TEST(ZRMapFile, InflatingStopsWhereTheWidthSaysTheMapEnds) {
  // Both cell arrays and 8 MiB besides.
  EXPECT_EQ(ZRMapFile::MaxDocumentBytes(128), std::size_t{10} << 20);
  EXPECT_EQ(ZRMapFile::MaxDocumentBytes(256), std::size_t{16} << 20);
  EXPECT_EQ(ZRMapFile::MaxDocumentBytes(1024), std::size_t{136} << 20);

  const engine::Json pad = engine::Json::binary(engine::Bytes(std::size_t{11} << 20, 0), 0);
  std::string error;
  EXPECT_FALSE(ZRMapFile::Open(Deflated({{"Worldsize", 128}, {"pad", pad}}), error));
  EXPECT_TRUE(Says(error, "declares 11534")) << error;
  EXPECT_TRUE(Says(error, "more than the 10485760 a map of width 128 may take")) << error;
  // A width that allows that much reads on (and then misses its cells).
  EXPECT_FALSE(ZRMapFile::Open(Deflated({{"Worldsize", 256}, {"pad", pad}}), error));
  EXPECT_TRUE(Says(error, "\"Blockdata\" is missing")) << error;

  // A head that declares little over a stream that goes on is cut at the width's bound.
  engine::Bytes bson = engine::bson::encode(engine::Json{{"Worldsize", 128}}, engine::bson::IntWidth::Int32WhenFits);
  bson.resize(bson.size() + (std::size_t{11} << 20), 0);
  EXPECT_FALSE(ZRMapFile::Open(engine::zlib::deflate(bson), error));
  EXPECT_TRUE(Says(error, "does not inflate within the 10485760 bytes a map of width 128 may take")) << error;

  // Bytes after the document inside the stream are ignored, as after any document.
  engine::Bytes trailing = engine::bson::encode(DocOf(Sample(128)), engine::bson::IntWidth::Int32WhenFits);
  trailing.resize(trailing.size() + 100, 0x5A);
  EXPECT_TRUE(ZRMapFile::Open(engine::zlib::deflate(trailing), error)) << error;

  // A file whose width is not its first member is bounded by the widest face, and read.
  const ZRMapFile f = Sample(128);
  engine::Json doc = DocOf(f);
  doc.erase("Worldsize");
  doc["Worldsize"] = 128;
  std::optional<ZRMapFile> back = ZRMapFile::Open(Deflated(doc), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Worldsize, 128);
  EXPECT_EQ(back->Blockdata, f.Blockdata);
  // ...and its width is checked once decoded.
  doc["Worldsize"] = 200;
  EXPECT_FALSE(ZRMapFile::Open(Deflated(doc), error));
  EXPECT_TRUE(Says(error, "\"Worldsize\" 200 is not a width a face can mesh")) << error;
}

TEST(ZRMapFile, WriterRefusesWhatTheReaderWould) {
  for (int w : {0, -128, 1, 64, 200, 363, 1000, 1025, 2048}) {
    ZRMapFile f;
    f.Worldsize = w;
    std::string error;
    EXPECT_FALSE(f.Save(error)) << w;
    EXPECT_TRUE(Says(error, "the width " + std::to_string(w) + " is not a width a face can mesh")) << error;
  }
  // A document longer than its width allows: 300 turrets with names of 32,767 bytes.
  ZRMapFile f = Sample(128);
  f.Turret = std::vector<TURRETINFO>(300, TURRETINFO{std::string(ZRFile::kMaxStringBytes, 'T'), 1, 1, 0, {}});
  std::string error;
  EXPECT_FALSE(f.Save(error));
  EXPECT_TRUE(Says(error, "more than the 10485760 a map of width 128 may take")) << error;
  engine::Json doc = DocOf(Sample(128));
  doc["Turret"] = engine::Json::binary(ZRMapFile::WriteTurrets(*f.Turret), 0);
  EXPECT_FALSE(ZRMapFile::Open(Deflated(doc), error));
  EXPECT_TRUE(Says(error, "more than the 10485760 a map of width 128 may take")) << error;
}

}  // namespace
