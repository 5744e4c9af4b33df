// The ship builder and its zrtool sub-command: the source format, its refusals, and the shipped
// sample ships read by the game's ship reader against the sample item table.
#include "tools/ZRShipTool.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/files.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/register_types.hpp"
#include "tests/foundation/ScratchFolder.hpp"
#include "tools/ZRTool.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/register_types.hpp"

namespace {

// Wraps the tool's parser so that tests which expect success can leave out the error text. When
// why is given it is overwritten on success too.
std::optional<ZRShipTool::Source> Parse(const std::string& text, std::string* why = nullptr) {
  std::string error;
  std::optional<ZRShipTool::Source> s = ZRShipTool::Parse(text, error);
  if (why != nullptr) *why = error;
  return s;
}

// Numbers the cells of the 32-cube with x fastest, then y, then z: (14, 0, 16) is 14 + 32 * 512 =
// 16398. The expected maps use it to check the keys the parser makes.
int Key(int x, int y, int z) { return x + 32 * (y + 32 * z); }

TEST(ZRShipTool, RowsAreATopViewWithTheFrontFirstCentredOnTheCube) {
  // The widest row has 3 characters, so x starts at (32 - 3) / 2 = 14, and the two rows start z at
  // (32 - 2) / 2 = 15. In the layer at y 2 the empty first row still takes up z 16, which puts the
  // "#" of the second row at z 15; the space before it counts as a column, so its x is 15.
  const auto s = Parse(R"({"HeightDelta": 1.5,
      "palette": {"#": {"item": 110}, "W": {"item": 107, "shape": 28, "color": 3}},
      "layers": [{"y": 0, "rows": ["W..", "###"]}, {"y": 2, "rows": ["", " # "]}]})");
  ASSERT_TRUE(s);
  EXPECT_FLOAT_EQ(s->fHeightDelta, 1.5f);
  // Three columns and two rows: x from 14, z from 15; the first row is the front (z 16).
  std::map<int, std::array<int, 3>> cells;
  // Copying into int arrays gives values that compare as a whole. Shape and colour are 0 where the
  // palette leaves them out.
  for (const auto& [k, c] : s->kCells) cells[k] = {c.nBlock, c.nShape, c.nColor};
  EXPECT_EQ(cells, (std::map<int, std::array<int, 3>>{{Key(14, 0, 16), {107, 28, 3}},
                                                      {Key(14, 0, 15), {110, 0, 0}},
                                                      {Key(15, 0, 15), {110, 0, 0}},
                                                      {Key(16, 0, 15), {110, 0, 0}},
                                                      {Key(15, 2, 15), {110, 0, 0}}}));
  // A given origin replaces the centring, and the layer's y is added to it: 3 + 0 = 3. The cell
  // sits on two faces of the cube, x 0 and z 31, which are still inside.
  const auto placed = Parse(R"({"origin": [0, 3, 31], "palette": {"#": {"item": 1}}, "layers": [{"y": 0, "rows": ["#"]}]})");
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->kCells.begin()->first, Key(0, 3, 31));
}

TEST(ZRShipTool, AMalformedSourceIsRefusedWithItsReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // This is the body of a valid source without its braces. It has to parse, which shows that the
  // cases below are refused for their one change and not for the layout they share.
  const std::string ok = R"("palette": {"#": {"item": 110}}, "layers": [{"y": 0, "rows": ["#"]}])";
  // The numeric cases sit just past a limit: item 0 and 65536 around 1 to 65535, shape 256 after
  // 255, layer 32 after 31. In the origin case both numbers are valid alone, but 31 + 1 = 32
  // leaves the cube. "." cannot be a palette key because it marks an empty cell.
  const Case cases[] = {
      {"{", "not JSON"},
      {"[]", "not a JSON object"},
      {R"({"palette": {"#": {"item": 110}}, "layers": [{"y": 0, "rows": ["#"]}], "Heightdelta": 1})", "unknown member"},
      {R"({"palette": {"##": {"item": 110}}, "layers": [{"y": 0, "rows": ["#"]}]})", "one printable ASCII character"},
      {R"({"palette": {".": {"item": 110}}, "layers": [{"y": 0, "rows": ["#"]}]})", "one printable ASCII character"},
      {R"({"palette": {"#": {"item": 0}}, "layers": [{"y": 0, "rows": ["#"]}]})", "item id from 1 to 65535"},
      {R"({"palette": {"#": {"item": 65536}}, "layers": [{"y": 0, "rows": ["#"]}]})", "item id from 1 to 65535"},
      {R"({"palette": {"#": {"item": 1, "shape": 256}}, "layers": [{"y": 0, "rows": ["#"]}]})", "from 0 to 255"},
      {R"({"palette": {"#": {"item": 1, "colour": 2}}, "layers": [{"y": 0, "rows": ["#"]}]})", "unknown member"},
      {R"({"palette": {"#": {"item": 110}}, "layers": [{"y": 0, "rows": ["#x"]}]})", "'x' is not in the palette"},
      {R"({"palette": {"#": {"item": 110}}, "layers": [{"y": 0, "rows": ["#"]}, {"y": 0, "rows": ["#"]}]})", "given twice"},
      {R"({"palette": {"#": {"item": 110}}, "layers": [{"y": 32, "rows": ["#"]}]})", "a layer is"},
      {R"({"origin": [0, 31, 0], "palette": {"#": {"item": 110}}, "layers": [{"y": 1, "rows": ["#"]}]})", "outside the 32-cube"},
      {R"({"palette": {"#": {"item": 110}}, "layers": [{"y": 0, "rows": ["#################################"]}]})", "outside the 32-cube"},
      {R"({"palette": {"#": {"item": 110}}, "layers": []})", "\"layers\" is missing"},
      {R"({"palette": {"#": {"item": 110}}, "layers": [{"y": 0, "rows": ["..."]}]})", "no cell"},
      {R"({"HeightDelta": "low", "palette": {"#": {"item": 110}}, "layers": [{"y": 0, "rows": ["#"]}]})", "finite number"},
  };
  EXPECT_TRUE(Parse("{" + ok + "}"));
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(Parse(c.text, &why)) << c.text;
    // Only a part of the message is compared, so the tool may add details such as the position
    // without breaking the table.
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << " -> " << why;
  }
}

TEST(ZRShipTool, TheCommandWritesTheDocumentOrNothing) {
  ScratchFolder scratch;
  const std::filesystem::path src = scratch.path() / "ship.json";
  // The AirCraft folder is not made by the test, so the tool has to create it.
  const std::filesystem::path out = scratch.path() / "AirCraft" / "ship.bytes";
  const std::string text = R"({"palette": {"#": {"item": 110}}, "layers": [{"y": 0, "rows": ["##"]}]})";
  ASSERT_TRUE(engine::platform::files::writeAll(src, engine::Bytes(text.begin(), text.end())));
  std::ostringstream o;
  std::ostringstream e;
  EXPECT_EQ(ZRTool::Run({"ship", src.string(), out.string()}, o, e), 0) << e.str();
  const std::optional<engine::Bytes> bytes = engine::platform::files::readAll(out);
  ASSERT_TRUE(bytes);
  // The command has to write exactly what Build gives for the same source, which lets the ship
  // tests below use Build directly.
  EXPECT_EQ(*bytes, ZRShipTool::Build(*Parse(text)));

  const std::filesystem::path bad = scratch.path() / "bad.json";
  ASSERT_TRUE(engine::platform::files::writeAll(bad, engine::Bytes{'{'}));
  const std::filesystem::path none = scratch.path() / "none.bytes";
  EXPECT_EQ(ZRTool::Run({"ship", bad.string(), none.string()}, o, e), 1);
  EXPECT_FALSE(std::filesystem::exists(none));
  // The error stream is shared by the runs of this test, so the message is searched for and not
  // compared whole.
  EXPECT_NE(e.str().find("not JSON"), std::string::npos);
  EXPECT_EQ(ZRTool::Run({"ship", src.string()}, o, e), 2);
}

// The shipped ships against the shipped item table.
class SampleShips : public ::testing::Test {
 protected:
  // Fills the tables in the order the tests need: both managers first, then every sample sheet,
  // then ReceiveCSV. No test calls InitData; they read the array manager after this. A failed
  // ASSERT here makes the framework skip the test body.
  void SetUp() override {
    root = engine::SceneObject::create("ZRMainGame");
    store = &engine::SceneObject::create("Table", root.get())->addComponent<ZRTableManager>();
    data = &engine::SceneObject::create("Array", root.get())->addComponent<ZRArrayManager>();
    // The services are static and outlive a single test, so they are reset before the sheets come
    // in.
    ZRArrayManager::g_kServices = {};
    for (const auto& entry : std::filesystem::directory_iterator(ZR_SAMPLE_SHEETS)) {
      if (entry.path().extension() == ".tsv") {
        // The table gets the file name with its extension, while the tests look sheets up without
        // ".tsv".
        ASSERT_TRUE(store->LoadFile(entry.path().string(), entry.path().filename().string()));
      }
    }
    store->ReceiveCSV(engine::Json::object());
  }

  // The harness is declared first, so it is built before SetUp creates components and destroyed
  // after root has let go of them. The two raw pointers own nothing and are usable only while root
  // holds the objects.
  engine::test::Harness h{{{foundation::registerTypes, world::registerTypes}}};
  engine::Ref<engine::SceneObject> root;
  ZRTableManager* store = nullptr;
  ZRArrayManager* data = nullptr;
};

TEST_F(SampleShips, EveryShipReadsBackWholeWithKnownItemsAndAllItsPartKinds) {
  std::set<std::string> names;
  std::map<std::string, std::map<int, int>> colours;  // ship -> colour number -> cells
  for (const auto& entry : std::filesystem::directory_iterator(ZR_SAMPLE_SHIPS)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    names.insert(name);
    const std::optional<engine::Bytes> text = engine::platform::files::readAll(entry.path());
    ASSERT_TRUE(text) << name;
    std::string why;
    const auto source = Parse(std::string(text->begin(), text->end()), &why);
    ASSERT_TRUE(source) << name << ": " << why;

    ZRAirObject& ship = engine::SceneObject::create(name)->addComponent<ZRAirObject>();
    ship.CreatePower();
    // LoadJSon takes no argument, so the bytes have to be handed over before it is called.
    ship.SetBuffer(ZRShipTool::Build(*source));
    ASSERT_TRUE(ship.LoadJSon()) << name;
    // Equal counts show that the reader dropped no cell of the source.
    EXPECT_EQ(ship.GetBlockCount(), static_cast<int>(source->kCells.size())) << name;

    std::map<std::string, int> kinds;
    for (const auto& [key, cell] : ship.GetData()) {
      // The item comes back as a value, so an unknown id cannot show as a null pointer; the nID
      // has to be compared with the id asked for.
      const ZRStruct::GITEMDATA item = data->GetItemData(cell.nBlock);
      EXPECT_EQ(item.nID, cell.nBlock) << name << ": no item " << cell.nBlock;
      EXPECT_NE(data->GetBlockFromItem(cell.nBlock), 0) << name << ": item " << cell.nBlock << " draws no block";
      ++kinds[item.type];
      // A hull cell, or any cell that names a colour, shows a colour of "QRD_아이템 - 칼러".
      if (cell.nColor != 0 || item.type == "shipblock") {
        EXPECT_NE(data->GetColorItemID(cell.nColor), 0) << name << ": colour " << int{cell.nColor} << " has no row";
      }
      // Colour 0 is not tallied, so the scheme checks at the end see only colours a cell names. A
      // ship that names none gets no entry at all.
      if (cell.nColor != 0) ++colours[name][cell.nColor];
    }
    // Indexing adds a missing kind with count 0, so an absent part fails its check with the ship's
    // name. The kind checked for equality has to occur exactly once; the others have only a
    // minimum.
    EXPECT_GE(kinds["weapon"], 1) << name;
    EXPECT_GE(kinds["Buster"], 1) << name;
    EXPECT_EQ(kinds["코어엔진"], 1) << name;
    EXPECT_GE(kinds["Battery"], 1) << name;
    EXPECT_GE(kinds["shipblock"], 2) << name;
    // The hit points are read after CalPower, which has to come after the load so that it works on
    // the ship's cells.
    ship.CalPower();
    EXPECT_GT(ship.GetMaxHP(), 0) << name;
    EXPECT_TRUE(ship.DeleteAllowBlock()) << name;

    // One piece: every cell reaches the first through shared faces.
    std::set<int> seen{ship.GetData().begin()->first};
    std::vector<int> queue{ship.GetData().begin()->first};
    // The loop counts by index because push_back may move the vector's storage and would
    // invalidate iterators.
    for (std::size_t i = 0; i < queue.size(); ++i) {
      const int k = queue[i];
      for (const auto& n : ZRAirObject::vNormal) {
        const int x = ship.GetSellX(k) + n[0];
        const int y = ship.GetSellY(k) + n[1];
        const int z = ship.GetSellZ(k) + n[2];
        // The block is looked up by coordinates before a key is made. A neighbour can lie outside
        // the cube, and in the numbering of Key (-1, 1, 0) would give 31, the same as (31, 0, 0).
        // The insert succeeds once per cell, so no cell is queued twice and the loop ends.
        if (ship.GetBlock(x, y, z) != 0 && seen.insert(ship.GetKey(x, y, z)).second) queue.push_back(ship.GetKey(x, y, z));
      }
    }
    EXPECT_EQ(seen.size(), ship.GetData().size()) << name << " is in pieces";
  }
  EXPECT_TRUE(names.contains("chobo_1"));
  EXPECT_GE(names.size(), 3u);

  // The starter ship has a scheme of its own: at least two colours, its hull colour on no enemy,
  // and every enemy ship a colour set of its own.
  const std::map<int, int>& starter = colours["chobo_1"];
  EXPECT_GE(starter.size(), 2u);
  // The hull colour is the one on the most cells: with 40 cells of colour 3 and 12 of colour 5 it
  // is 3. On a tie the lowest colour number wins, as max_element keeps the first of equal
  // elements.
  const auto hull = std::max_element(starter.begin(), starter.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  ASSERT_NE(hull, starter.end());
  // The colour set is the key, so two ships with the same colours collide even when they use them
  // in different amounts.
  std::map<std::set<int>, std::string> sets;
  for (const auto& [name, counts] : colours) {
    if (!name.starts_with("NPC_S_")) continue;
    EXPECT_FALSE(counts.contains(hull->first)) << name << " wears the starter ship's hull colour";
    std::set<int> set;
    for (const auto& [colour, n] : counts) set.insert(colour);
    // When the set is already there, emplace changes nothing and returns the existing entry, which
    // gives the message the name of the other ship.
    const auto [at, fresh] = sets.emplace(set, name);
    EXPECT_TRUE(fresh) << name << " has the colours of " << at->second;
  }
  // Repeated sets add no entry and ships without a named colour never reach the loop, so 12
  // requires that many enemy ships with different sets.
  EXPECT_EQ(sets.size(), 12u);
}

// "zrtool ship" writes each cell's colour byte, and the game's ship reader reads it back.
TEST_F(SampleShips, TheStarterShipsCellsReadBackWithTheirColoursFromTheBuiltFile) {
  const std::filesystem::path src = std::filesystem::path(ZR_SAMPLE_SHIPS) / "chobo_1.json";
  const std::optional<engine::Bytes> text = engine::platform::files::readAll(src);
  ASSERT_TRUE(text);
  const auto source = Parse(std::string(text->begin(), text->end()));
  ASSERT_TRUE(source);
  ScratchFolder scratch;
  const std::filesystem::path out = scratch.path() / "AirCraft" / "chobo_1";
  std::ostringstream o;
  std::ostringstream e;
  ASSERT_EQ(ZRTool::Run({"ship", src.string(), out.string()}, o, e), 0) << e.str();
  const std::optional<engine::Bytes> bytes = engine::platform::files::readAll(out);
  ASSERT_TRUE(bytes);

  ZRAirObject& ship = engine::SceneObject::create("chobo_1")->addComponent<ZRAirObject>();
  ship.CreatePower();
  // The buffer comes from the written file here, not from Build, so the path through the command
  // and the disk is covered too.
  ship.SetBuffer(*bytes);
  ASSERT_TRUE(ship.LoadJSon());
  std::map<int, std::array<int, 3>> want;
  std::map<int, std::array<int, 3>> got;
  // Both maps are keyed by cell, so a moved, lost or extra cell shows up as well as a wrong item,
  // shape or colour.
  for (const auto& [k, c] : source->kCells) want[k] = {c.nBlock, c.nShape, c.nColor};
  for (const auto& [k, c] : ship.GetData()) got[k] = {c.nBlock, c.nShape, c.nColor};
  EXPECT_EQ(got, want);
}

// Units load "AirCraft/" + the name a sheet gives them: the server's drones ("CreateNpc") and the
// stages' enemies and bosses. Every such name has a source, so the content build makes its ship.
TEST_F(SampleShips, EveryShipASheetNamesHasASource) {
  struct Column {
    const char* sheet;
    const char* column;
  };
  // One sheet is listed twice because enemies and bosses have a column each.
  const Column columns[] = {{"드론 - 시트1", "name"}, {"몹 - 정보", "File"}, {"몹 - 정보", "BossFile"}};
  int named = 0;
  for (const Column& c : columns) {
    const ZRTableManager::ZRLoadCSV* sheet = store->GetTable(c.sheet);
    ASSERT_NE(sheet, nullptr) << c.sheet;
    for (const auto& [key, cells] : sheet->m_mkData) {
      // An empty name stops the test, as it would otherwise be looked up as a file called ".json".
      const std::string name = sheet->GetString(key, c.column);
      ASSERT_FALSE(name.empty()) << c.sheet << " " << key;
      ++named;
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(ZR_SAMPLE_SHIPS) / (name + ".json")))
          << c.sheet << " row " << key << " names the ship \"" << name << "\", which has no source";
    }
  }
  // This counts rows, not different ships: a name used by three rows counts three times. The
  // minimum keeps nearly empty sheets from passing.
  EXPECT_GE(named, 9);
  // The drone list the game builds from its sheet reads the same names.
  ASSERT_FALSE(data->m_kDroneList.empty());
  for (const auto& d : data->m_kDroneList) {
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(ZR_SAMPLE_SHIPS) / (d.szName + ".json"))) << d.szName;
  }
}

}  // namespace
