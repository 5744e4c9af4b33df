// The ship document: the one writer, the ship and building readers, the legacy ship file, and
// documents that arrive malformed.
#include "world/object/ZRShipDocument.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/world/ShipFixture.hpp"
#include "engine/codec/zlib.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "foundation/storage/ZRMemoryStream.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/ship/ZRShoot.hpp"

namespace {

using engine::Json;
using engine::SceneObject;
using engine::Vec3;
using shiptest::Block;
using shiptest::DocBytes;
using shiptest::Ship;

ZRJSon Decode(const engine::Bytes& bytes) { return ZRJSon(bytes); }

void ExpectNear(const Vec3& got, const Vec3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

engine::Bytes BlockOf(const ZRJSon& doc) { return doc.GetBytes("block").value_or(engine::Bytes{}); }

TEST_F(Ship, TheWriterPutsEachCellAtItsOffsetAndCropsA64WideObject) {
  ZRBuildObject& b = Make<ZRBuildObject>("Writer");
  b.SELLWIDTH = 32;
  b.SetBlock(1, 2, 3, 256, 5, 7);
  const ZRJSon doc = Decode(b.GetJSonByte());
  const engine::Bytes block = BlockOf(doc);
  ASSERT_EQ(block.size(), 131072u);
  // The block runs z fastest, then x, then y, unlike the cell keys, which run x, then y, then z.
  // Cell (1, 2, 3) is entry 3 + 32 + 2048 = 2083, and with four bytes each it starts at 8332.
  const std::size_t at = 4 * (3 + 32 * 1 + 1024 * 2);
  ASSERT_EQ(at, 8332u);
  // A cell is stored as item low byte, shape, item high byte, colour. Item 256 is 0x0100, so its
  // low byte is 0 and its high byte 1, which is why just three bytes of the whole block are
  // nonzero.
  EXPECT_EQ((std::array<int, 4>{block[at], block[at + 1], block[at + 2], block[at + 3]}), (std::array<int, 4>{0x00, 0x05, 0x01, 0x07}));
  std::size_t nonzero = 0;
  for (std::uint8_t v : block) nonzero += v != 0 ? 1 : 0;
  EXPECT_EQ(nonzero, 3u);
  EXPECT_EQ(doc.GetInt("SELLWIDTH"), 32);
  EXPECT_EQ(doc.GetInt("Colorversion"), 1);

  // 64 wide: the middle 32 columns in x and z and the lowest 32 layers.
  ZRBuildObject& wide = Make<ZRBuildObject>("Wide");
  wide.SELLWIDTH = 64;
  wide.SetBlock(16, 0, 47, 9, 0, 0);   // kept as (0, 0, 31)
  wide.SetBlock(47, 31, 16, 8, 0, 0);  // kept as (31, 31, 0)
  // Each of these cells lies one step outside the kept window on one axis: x at 15 and 48, z at 15
  // and 48, y at 32. A crop that is off by one would let one of them through.
  for (const auto& [x, y, z] : {std::array<int, 3>{15, 0, 20}, {48, 0, 20}, {20, 0, 15}, {20, 0, 48}, {20, 32, 20}}) {
    wide.SetBlock(x, y, z, 5, 0, 0);
  }
  ZRAirObject& back = NewShip("Back");
  back.SetBuffer(wide.GetJSonByte());
  ASSERT_TRUE(back.LoadJSon());
  EXPECT_EQ(CellsOf(back), (Cells{{{0, 0, 31}, {9, 0, 0}}, {{31, 31, 0}, {8, 0, 0}}}));
}

TEST_F(Ship, AnEmptyShipWritesAZeroBlockEmptyListsAndNoInfoUnlessItHasAPanel) {
  ZRAirObject& s = NewShip("Empty");
  const Json written = *Decode(s.GetJSonByte()).GetObject();
  std::vector<std::string> keys;
  for (const auto& [k, v] : written.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"SELLWIDTH", "Colorversion", "block", "ObjectArray", "HeightDelta", "MeshArray"}));
  // 32 * 32 * 32 cells of four bytes make 131072, so an empty ship still writes a full-sized
  // block.
  EXPECT_EQ(BlockOf(Decode(s.GetJSonByte())), engine::Bytes(131072, 0));
  EXPECT_TRUE(written["ObjectArray"].empty());
  EXPECT_TRUE(written["MeshArray"].empty());

  // With an information panel its local position is written, between the height and the meshes.
  SceneObject* panel = SceneObject::create("InfoUI", s.m_gTempdir.get()).get();
  panel->transform().setLocalPosition({1.5f, 12, -2});
  ZRObject::g_kServices.UnitPanel = [panel](ZRObject&) { return panel; };
  const Json withPanel = *Decode(s.GetJSonByte()).GetObject();
  ASSERT_TRUE(withPanel.contains("Info"));
  EXPECT_EQ(withPanel["Info"], (Json{{"x", 1.5}, {"y", 12.0}, {"z", -2.0}}));
  EXPECT_EQ(std::next(withPanel.begin(), 5).key(), "Info");
}

TEST_F(Ship, AWrittenShipReadsBackWithItsCellsHeightMountsAndMeshes) {
  // The document names its mounts and meshes by template, so both templates must exist before the
  // read: mounts come from Turret/ and meshes from Templates/.
  ASSERT_TRUE(h.content.writeTemplate(
      "Turret/Gun", Json{{"format", "engine-template/1"}, {"root", {{"name", "Gun"}, {"components", Json::array({{{"type", "ZRShoot"}}})}}}}));
  ASSERT_TRUE(h.content.writeTemplate("Templates/Fin", Json{{"format", "engine-template/1"}, {"root", {{"name", "Fin"}}}}));

  ZRAirObject& s = NewShip("Source");
  s.SetBlock(0, 0, 0, shiptest::HULL, 0, 3);
  s.SetBlock(31, 31, 31, shiptest::BLASTER, 26, 8);
  s.SetBlock(4, 1, 9, 300, 255, 255);
  s.m_HeightDelta = 2.5f;
  SceneObject* gun = resources->GetTurret("Gun").get();
  gun->setParent(s.m_gTempdir.get(), false);
  gun->transform().setLocalPosition({1, 2, 3});
  gun->transform().setLocalEuler({0, 90, 0});
  gun->transform().setLocalScale({2, 2, 2});
  SceneObject* fin = SceneObject::create("Fin", s.m_gMeshDir.get()).get();
  fin->transform().setLocalPosition({-4, 0, 1});

  ZRAirObject& copy = NewShip("Copy");
  // Reading lowers the object by the document's HeightDelta: 10 - 2.5 = 7.5, and the second read
  // takes off 2.5 more, down to 5.
  copy.transform().setLocalPosition({0, 10, 0});
  copy.SetBuffer(s.GetJSonByte());
  ASSERT_TRUE(copy.LoadJSon());
  EXPECT_EQ(CellsOf(copy), CellsOf(s));
  EXPECT_FLOAT_EQ(copy.m_HeightDelta, 2.5f);
  EXPECT_FLOAT_EQ(copy.transform().localPosition().y, 7.5f);
  EXPECT_FALSE(copy.m_kJSon.IsLoad());  // the reader consumed the document
  EXPECT_EQ(copy.m_szName, "Copy");

  ASSERT_EQ(copy.m_gTempdir->childCount(), 1);
  const SceneObject* mount = copy.m_gTempdir->child(0);
  EXPECT_EQ(mount->name(), "Gun");
  EXPECT_NE(mount->getComponent<ZRShoot>(), nullptr);
  ExpectNear(mount->transform().localPosition(), Vec3(1, 2, 3));
  ExpectNear(mount->transform().localEuler(), Vec3(0, 90, 0));
  ExpectNear(mount->transform().localScale(), Vec3(2, 2, 2));
  ASSERT_EQ(copy.m_gMeshDir->childCount(), 1);
  EXPECT_EQ(copy.m_gMeshDir->child(0)->name(), "Fin");
  EXPECT_EQ(copy.m_gMeshDir->child(0)->transform().localPosition(), Vec3(-4, 0, 1));

  // A second read of the same document lowers the object again.
  copy.SetBuffer(s.GetJSonByte());
  ASSERT_TRUE(copy.LoadJSon());
  EXPECT_FLOAT_EQ(copy.transform().localPosition().y, 5.0f);
}

TEST_F(Ship, TheReadersTakeWidthAndCellSizeAsTheDocumentSays) {
  struct Case {
    const char* what;
    Json members;
    bool building;
    int width;
    Cells cells;
  };
  // Colorversion 1 means four bytes a cell; 2 or no value means three, without colour, so colour
  // reads 0. A missing or zero width falls back to 32. The building reader ignores the width
  // member and reads 64, which is why its block is built for 64 while the member says 32.
  const Case cases[] = {
      {"no width reads 32", {{"block", Json::binary(Block(32, 4, {{1, 2, 3, 256, 5, 7}}))}, {"Colorversion", 1}}, false, 32,
       {{{1, 2, 3}, {256, 5, 7}}}},
      {"width 0 reads 32", {{"SELLWIDTH", 0}, {"Colorversion", 1}, {"block", Json::binary(Block(32, 4, {{0, 0, 0, 9, 1, 2}}))}},
       false, 32, {{{0, 0, 0}, {9, 1, 2}}}},
      {"Colorversion 2 reads 3-byte cells without colour",
       {{"SELLWIDTH", 32}, {"Colorversion", 2}, {"block", Json::binary(Block(32, 3, {{5, 6, 7, 300, 4, 0}}))}}, false, 32,
       {{{5, 6, 7}, {300, 4, 0}}}},
      {"no Colorversion reads 3-byte cells", {{"block", Json::binary(Block(32, 3, {{31, 0, 0, 1, 0, 0}}))}}, false, 32,
       {{{31, 0, 0}, {1, 0, 0}}}},
      {"a 64-wide document is a 64-wide ship",
       {{"SELLWIDTH", 64}, {"Colorversion", 1}, {"block", Json::binary(Block(64, 4, {{63, 40, 2, 12, 0, 1}}))}}, false, 64,
       {{{63, 40, 2}, {12, 0, 1}}}},
      {"the building reader reads 64 wide whatever the width says",
       {{"SELLWIDTH", 32}, {"Colorversion", 1}, {"block", Json::binary(Block(64, 4, {{50, 60, 1, 4, 0, 0}}))}}, true, 64,
       {{{50, 60, 1}, {4, 0, 0}}}},
  };
  for (const Case& c : cases) {
    // LoadJSon is virtual, so the type made here picks the reader that the shared checks below run
    // through.
    ZRBuildObject* o = c.building ? &Make<ZRBuildObject>("Building") : &NewShip("Reader");
    o->SetBuffer(DocBytes(c.members));
    EXPECT_TRUE(o->LoadJSon()) << c.what;
    EXPECT_EQ(o->SELLWIDTH, c.width) << c.what;
    EXPECT_EQ(CellsOf(*o), c.cells) << c.what;
    // The body is shifted back by half the width, -16 or -32, which centres the cells on the
    // object.
    EXPECT_FLOAT_EQ(o->m_gBody->transform().localPosition().x, -static_cast<float>(c.width / 2)) << c.what;
  }
}

TEST_F(Ship, ADocumentWithoutMountsStillLoadsItsCellsAndMeshesAndSaysSo) {
  ASSERT_TRUE(h.content.writeTemplate("Templates/Fin", Json{{"format", "engine-template/1"}, {"root", {{"name", "Fin"}}}}));
  ZRAirObject& s = NewShip("NoMounts");
  // ObjectArray is left out altogether, which is tolerated and logged; a list of the wrong type is
  // refused, as the malformed cases show.
  s.SetBuffer(DocBytes({{"Colorversion", 1},
                        {"block", Json::binary(Block(32, 4, {{1, 1, 1, 10, 0, 0}}))},
                        {"MeshArray", Json::array({{{"Name", "Fin"}, {"PosX", 1}}, {{"Name", "Missing"}}})}}));
  EXPECT_TRUE(s.LoadJSon());
  EXPECT_EQ(s.GetBlockCount(), 1);
  EXPECT_EQ(s.m_gMeshDir->childCount(), 1);  // the missing template is skipped
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "error!!!! NoMounts"), 1);
}

TEST_F(Ship, MalformedDocumentsAreRefusedAndTheShipStaysAsItWas) {
  // This block is valid for 32 wide and four-byte cells, so in the cases that use it another
  // member is what gets the document refused.
  const Json cell = Json::binary(Block(32, 4, {{2, 2, 2, 10, 0, 0}}));
  auto mount = [](const std::string& id) { return Json::array({{{"ID", id}, {"PosX", 0}}}); };
  struct Case {
    const char* what;
    Json members;
  };
  // Sizes must match exactly: 131072 bytes are needed, and one less or one more is refused, as is
  // 131072 where three-byte cells need 32768 * 3 = 98304. Names with a slash, a backslash or a
  // NUL, or just "..", are refused, so an entry names a template and not a path. The NUL name is
  // built with its length, 5, because a plain literal would end at "Gun". One bad entry refuses
  // the whole document, cells included.
  const Case cases[] = {
      {"a short block", {{"Colorversion", 1}, {"block", Json::binary(engine::Bytes(131071, 0))}}},
      {"a long block", {{"Colorversion", 1}, {"block", Json::binary(engine::Bytes(131073, 0))}}},
      {"3-byte cells in a 4-byte block", {{"Colorversion", 2}, {"block", cell}}},
      {"no block", {{"SELLWIDTH", 32}, {"Colorversion", 1}}},
      {"a block that is text", {{"Colorversion", 1}, {"block", "abc"}}},
      {"width 65", {{"SELLWIDTH", 65}, {"Colorversion", 1}, {"block", cell}}},
      {"width -1", {{"SELLWIDTH", -1}, {"Colorversion", 1}, {"block", cell}}},
      {"a huge width", {{"SELLWIDTH", 1 << 20}, {"Colorversion", 1}, {"block", cell}}},
      {"a mount up a folder", {{"Colorversion", 1}, {"block", cell}, {"ObjectArray", mount("../Gun")}}},
      {"a mount in a subfolder", {{"Colorversion", 1}, {"block", cell}, {"ObjectArray", mount("a/Gun")}}},
      {"a mount with a backslash", {{"Colorversion", 1}, {"block", cell}, {"ObjectArray", mount("a\\Gun")}}},
      {"a mount with NUL", {{"Colorversion", 1}, {"block", cell}, {"ObjectArray", mount(std::string("Gun\0x", 5))}}},
      {"a mesh up a folder", {{"Colorversion", 1}, {"block", cell}, {"MeshArray", Json::array({{{"Name", ".."}}})}}},
      {"mounts that are no list", {{"Colorversion", 1}, {"block", cell}, {"ObjectArray", 7}}},
      {"a mount that is no object", {{"Colorversion", 1}, {"block", cell}, {"ObjectArray", Json::array({3})}}},
      {"too many mounts", {{"Colorversion", 1}, {"block", cell}, {"ObjectArray", Json(std::vector<Json>(1025, Json{{"ID", "Gun"}}))}}},
  };
  ZRAirObject& s = NewShip("Kept");
  // The ship owns one cell before the first bad document, so a reader that cleared the map before
  // finishing its checks would be caught.
  s.SetBlock(1, 1, 1, shiptest::HULL, 0, 0);
  int refused = 0;
  for (const Case& c : cases) {
    s.SetBuffer(DocBytes(c.members));
    // The bytes do decode, so the refusal comes from the reader and not from the decoder.
    EXPECT_TRUE(s.m_kJSon.IsLoad()) << c.what;
    EXPECT_FALSE(s.LoadJSon()) << c.what;
    // A refused document is dropped as well, so it cannot be read a second time.
    EXPECT_FALSE(s.m_kJSon.IsLoad()) << c.what;
    EXPECT_EQ(CellsOf(s), (Cells{{{1, 1, 1}, {shiptest::HULL, 0, 0}}})) << c.what;
    EXPECT_EQ(s.SELLWIDTH, 32) << c.what;
    EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "the ship document is refused"), ++refused) << c.what;
  }
  EXPECT_FLOAT_EQ(s.transform().localPosition().y, 0.0f);

  // The building reader refuses a block that is not 64^3 cells.
  ZRBuildObject& b = Make<ZRBuildObject>("Building");
  b.SetBuffer(DocBytes({{"Colorversion", 1}, {"block", cell}}));
  EXPECT_FALSE(b.LoadJSon());
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "the building document is refused"), 1);
}

TEST_F(Ship, ARefusedOrUndecodableDocumentGivesTheStarterShipAndNeverEndsTheLoad) {
  // Without a starter ship the load ends with nothing.
  ZRAirObject& lone = Make<ZRAirObject>("Visitor");
  // Nothing can stand in here, as no starter file has been written yet; the load must still reach
  // its end.
  lone.SetBuffer(DocBytes({{"SELLWIDTH", 99}, {"block", Json::binary(engine::Bytes(4, 0))}}));
  lone.Create(7);
  h.step(4);
  EXPECT_TRUE(lone.IsLoad());
  EXPECT_EQ(lone.GetBlockCount(), 0);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "the starter ship AirCraft/chobo_1 is missing"), 1);

  ZRBuildObject& starter = Make<ZRBuildObject>("Starter");
  starter.SELLWIDTH = 32;
  starter.SetBlock(3, 0, 3, shiptest::HULL, 0, 0);
  ASSERT_TRUE(h.content.writeBytes("AirCraft/chobo_1.bytes", starter.GetJSonByte()));
  // The visitor has just looked for the starter file in vain. Remembered misses are cleared so
  // that the file written above is looked up afresh.
  engine::Resources::current()->clearMisses();
  const engine::Bytes refused = DocBytes({{"Colorversion", 1}, {"block", Json::binary(engine::Bytes(100, 0))},
                                          {"ObjectArray", Json::array({{{"ID", "../../etc"}}})}});
  const engine::Bytes notZlib(64, 0x5A);
  // This one inflates correctly and fails only as BSON, while notZlib fails one layer earlier.
  const engine::Bytes notBson = engine::zlib::deflate(engine::Bytes{0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4, 5, 6, 7, 8});
  ZRAirObject& refusedShip = Make<ZRAirObject>("Refused");
  refusedShip.SetBuffer(refused);
  refusedShip.Create(8);
  h.step(4);
  EXPECT_TRUE(refusedShip.IsLoad());
  EXPECT_EQ(CellsOf(refusedShip), (Cells{{{3, 0, 3}, {shiptest::HULL, 0, 0}}}));

  // Bytes that do not even decode leave the holder empty; the ship's own file is read, here
  // a refused one, so the starter ship stands in again.
  ASSERT_TRUE(h.content.writeBytes("AirCraft/Garbled.bytes", refused));
  for (const engine::Bytes& bytes : {notZlib, notBson}) {
    ZRAirObject& garbled = Make<ZRAirObject>("Garbled");
    garbled.SetBuffer(bytes);
    EXPECT_FALSE(garbled.m_kJSon.IsLoad());
    // Load finishes within the call, so no frames are stepped before the checks.
    garbled.Load("Garbled");
    EXPECT_TRUE(garbled.IsLoad());
    EXPECT_EQ(garbled.GetBlockCount(), 1);
  }
}

TEST_F(Ship, TheLegacyFileAddsItsCellsByVersionAndRefusesCountsPastItsEnd) {
  // Packs a cell into one word from the low end: five bits of x, four of y, five of z, eight of
  // item, then the shape at bit 22. For example (1, 2, 3) with item 1 and shape 2 is 1 + 64 + 1536
  // + 16384 + 8388608 = 8406593. With four bits y ends at 15, hence the corner (31, 15, 31) below.
  auto pack = [](int x, int y, int z, int item, int shape) {
    return static_cast<std::uint32_t>(x | (y << 5) | (z << 9) | (item << 14) | (shape << 22));
  };
  // Marks a file that stops right after its version; no case uses this value as a real count.
  constexpr int kNoCount = INT32_MIN;
  auto file = [](int version, int count, std::initializer_list<std::uint32_t> cells) {
    ZRFile f;
    f.PutInt32(version);
    if (count != kNoCount) f.PutInt32(count);
    for (std::uint32_t c : cells) f.PutUInt32(c);
    return std::make_shared<ZRMemoryStream>(f.ToArray(), false);
  };
  // Old item 1 is "hull", 2 "Blaster", 3 a one-letter name (no item), 9 has no row.
  const std::initializer_list<std::uint32_t> cells = {pack(1, 2, 3, 1, 2), pack(31, 15, 31, 2, 5), pack(4, 4, 4, 9, 3),
                                                     pack(5, 5, 5, 3, 7)};
  struct Case {
    const char* what;
    std::shared_ptr<ZRMemoryStream> stream;
    bool result;
    Cells cells;
    int warnings;
  };
  // Shapes are translated on the way in: 2 becomes 26, 5 becomes 29, 3 becomes 28 and 7 becomes 0.
  // Version 200 stores a cell whose old item is unknown with item 0, while 104 leaves it out; 105
  // adds nothing and still counts as success. A count of 5 needs 20 bytes where 16 are left. The
  // count 0x7FFFFFFF times four does not fit in 32 bits, so a check that multiplied in 32 bits
  // could let it through.
  const Case cases[] = {
      {"version 200 keeps every cell",
       file(200, 4, cells),
       true,
       {{{1, 2, 3}, {shiptest::HULL, 26, 0}}, {{31, 15, 31}, {shiptest::BLASTER, 29, 0}}, {{4, 4, 4}, {0, 28, 0}}, {{5, 5, 5}, {0, 0, 0}}},
       0},
      {"version 104 drops cells without an item",
       file(104, 4, cells),
       true,
       {{{1, 2, 3}, {shiptest::HULL, 26, 0}}, {{31, 15, 31}, {shiptest::BLASTER, 29, 0}}},
       0},
      {"another version reads nothing", file(105, 4, cells), true, {}, 0},
      {"a count past the end", file(200, 5, cells), false, {}, 1},
      {"a negative count", file(200, -5, cells), false, {}, 1},
      {"a huge count", file(200, 0x7FFFFFFF, {}), false, {}, 1},
      {"no count", file(200, kNoCount, {}), false, {}, 1},
      {"no version", std::make_shared<ZRMemoryStream>(engine::Bytes{200, 0}, false), false, {}, 1},
      {"no stream", nullptr, false, {}, 1},
  };
  for (const Case& c : cases) {
    ZRAirObject& s = NewShip("Old");
    const int before = h.log().count(engine::log::Level::Warning);
    EXPECT_EQ(s.LoadOldFile(c.stream), c.result) << c.what;
    EXPECT_EQ(CellsOf(s), c.cells) << c.what;
    EXPECT_EQ(h.log().count(engine::log::Level::Warning) - before, c.warnings) << c.what;
  }
  // Takes 4 bits from bit 22 up; without the mask the ten bits left there would give 1023.
  EXPECT_EQ(ZRAirObject::ConvertInt(0xFFFFFFFFu, 4, 22), 15);
  EXPECT_EQ(ZRAirObject::ConvetShape(6), 26);
  EXPECT_EQ(ZRAirObject::ConvetShape(1), 0);
}

// FNV-1a over raw bytes: xor a byte in, then multiply. The running value is passed in and
// returned, so calls can be chained over several buffers.
std::uint64_t Fnv(std::uint64_t h, const void* data, std::size_t n) {
  const auto* b = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}

// The length is hashed first, so an element that moves from the end of one vector to the start of
// the next changes the result. An empty vector stops after its length, since its data pointer may
// be null. Elements are hashed as raw memory, so T must have no padding bytes.
template <class T>
std::uint64_t Fnv(std::uint64_t h, const std::vector<T>& v) {
  const std::uint64_t n = v.size();
  h = Fnv(h, &n, sizeof n);
  return v.empty() ? h : Fnv(h, v.data(), v.size() * sizeof(T));
}

// A full 64-wide document of mixed items, shapes and colours, as a remote player may send one:
// both readers load the same cells, and the body mesh each builds from them, as they always
// have (pinned by hashes of the cells and of the mesh's bytes).
TEST_F(Ship, AWide64DocumentLoadsTheSameCellsAndMesh) {
  constexpr int W = 64;
  engine::Bytes block(std::size_t{W} * W * W * 4, 0);
  // A fixed seed makes the same document on each run, which the pinned hashes depend on. The low
  // eight bits are dropped because in such a generator they repeat after short periods.
  std::uint32_t seed = 99;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  const int items[] = {0, 0, shiptest::HULL, shiptest::HULL, shiptest::HULL2, shiptest::ENGINE, shiptest::BLASTER, 300};
  const int shapes[] = {0, 0, 0, 0, 1, 2, 3, 9, 17, 26, 27, 28, 29, 33, 40};
  // Each cell takes three draws, in the order item, shape, colour. Reordering or skipping one
  // changes what follows, and with it the pinned hashes.
  for (std::size_t i = 0; i < block.size(); i += 4) {
    const int item = items[next() % 8];
    block[i] = static_cast<std::uint8_t>(item & 0xFF);
    block[i + 1] = static_cast<std::uint8_t>(shapes[next() % 15]);
    block[i + 2] = static_cast<std::uint8_t>(item >> 8);
    block[i + 3] = static_cast<std::uint8_t>(next() % 16);
  }
  const engine::Bytes doc = DocBytes({{"SELLWIDTH", W}, {"Colorversion", 1}, {"block", Json::binary(block)}});

  struct Case {
    const char* name;
    bool ship;
    std::uint64_t cells, mesh;
  };
  // Both readers must give equal cells, so they share the first hash; their meshes differ, so the
  // second is pinned for each.
  const Case cases[] = {
      {"the ship reader", true, 10145198668631863409ull, 17873824481276419999ull},
      {"the building reader", false, 10145198668631863409ull, 2594412054018252967ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZRBuildObject* b = nullptr;
    if (c.ship) {
      b = &NewShip(c.name);
    } else {
      b = &Make<ZRBuildObject>(c.name);
      b->CreatePower();
    }
    b->SetBuffer(doc);
    ASSERT_TRUE(b->LoadJSon());
    ASSERT_EQ(b->SELLWIDTH, W);
    ASSERT_TRUE(b->LoadMeshFunc());
    std::uint64_t cells = 1469598103934665603ull;
    // The hash follows the order in which GetData walks the cells, so a change in that order
    // alters it even when the cells are equal.
    for (const auto& [key, cell] : b->GetData()) {
      // Widening each value to 32 bits gives an array without padding, so no stray bytes enter the
      // hash.
      const std::uint32_t packed[] = {static_cast<std::uint32_t>(key), cell.nBlock, cell.nShape, cell.nColor};
      cells = Fnv(cells, packed, sizeof packed);
    }
    const auto* holder = b->m_gBody->getComponent<engine::render::MeshHolder>();
    ASSERT_TRUE(holder != nullptr && holder->mesh != nullptr);
    const engine::render::Mesh& m = *holder->mesh;
    std::uint64_t mesh = 1469598103934665603ull;
    mesh = Fnv(mesh, m.vertices);
    mesh = Fnv(mesh, m.normals);
    mesh = Fnv(mesh, m.uv);
    mesh = Fnv(mesh, m.uv2);
    mesh = Fnv(mesh, m.colors);
    mesh = Fnv(mesh, m.indices);
    // Of 64^3 = 262144 cells a quarter have item 0 and are not stored, even where their shape or
    // colour byte is set: 262144 * 6 / 8 = 196608.
    EXPECT_EQ(b->GetData().size(), 196608u);
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(mesh, c.mesh);
  }
}

}  // namespace
