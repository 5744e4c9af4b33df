// zrtool ship, script form: the console's commands over a ship read back by the game's ship
// reader, the build order, the refusals, and the sample ship scripts.
#include "tools/kit/ZRShipScript.hpp"

#include <gtest/gtest.h>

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
#include "foundation/register_types.hpp"
#include "tests/foundation/ScratchFolder.hpp"
#include "tools/ZRTool.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace {

// (x, y, z) -> {item, shape, colour}
using Cells = std::map<std::array<int, 3>, std::array<int, 3>>;

// Each test gets its own harness and scratch folder. Ship takes a script through the command into
// a file and Read takes that file back through the game's reader, so the tests compare what a ship
// loads as, not the tool's own state.
class ShipScript : public ::testing::Test {
 protected:
  // "zrtool ship" on a script; the exit status, and the error stream in err.
  int Ship(const std::string& text, const std::filesystem::path& out, std::string* err = nullptr) {
    const std::filesystem::path src = scratch.path() / "ship.txt";
    // The text is copied byte for byte, so carriage returns and bytes above 127 in a test script
    // reach the command unchanged.
    EXPECT_TRUE(engine::platform::files::writeAll(src, engine::Bytes(text.begin(), text.end())));
    std::ostringstream o, e;
    const int rc = ZRTool::Run({"ship", src.string(), out.string()}, o, e);
    if (err != nullptr) *err = e.str();
    return rc;
  }

  // The cells of a ship document as the game's ship reader loads them.
  Cells Read(const std::filesystem::path& file, float* fHeightDelta = nullptr) {
    const std::optional<engine::Bytes> bytes = engine::platform::files::readAll(file);
    EXPECT_TRUE(bytes);
    // EXPECT_TRUE does not leave the function, so this return keeps an empty optional from being
    // dereferenced below.
    if (!bytes) return {};
    ZRAirObject& ship = engine::SceneObject::create("ship")->addComponent<ZRAirObject>();
    ship.CreatePower();
    ship.SetBuffer(*bytes);
    EXPECT_TRUE(ship.LoadJSon());
    if (fHeightDelta != nullptr) *fHeightDelta = ship.m_HeightDelta;
    Cells cells;
    // Cells is ordered by coordinate, so comparing two of them does not depend on the order or the
    // key packing of the ship's own data.
    for (const auto& [key, c] : ship.GetData())
      cells[{ship.GetSellX(key), ship.GetSellY(key), ship.GetSellZ(key)}] = {c.nBlock, c.nShape, c.nColor};
    return cells;
  }

  engine::test::Harness h{{{foundation::registerTypes, world::registerTypes}}};
  ScratchFolder scratch;
};

// The faces clicked here step away from the named cell: 1 goes to z + 1, 5 to y - 1 and 2 to x +
// 1. The three clicks therefore fill (10, 1, 11), (10, 0, 11) and (11, 1, 10), while the shape
// goes from 26 to 28, then 48, then 0.
TEST_F(ShipScript, PlacementsTakeTheirShapesByCalShape) {
  // Nothing in this test creates the AirCraft folder, so a status of 0 also needs the command to
  // make the output's parent folder.
  const std::filesystem::path out = scratch.path() / "AirCraft" / "a.bytes";
  ASSERT_EQ(Ship("# placements\r\n"
                 "HeightDelta 1.5\n"
                 "sl 110\nsc 5\n"
                 "add 10 1 10 0\n"
                 "ss 26\n"
                 // +z face of a slant brush: 28; then the underside of that 28: 48 (the brush leaves
                 // its family), so the last placement is a cube.
                 "click 10 1 10 1\n"
                 "click 10 1 11 5\n"
                 "click 10 1 10 2\n",
                 out),
            0);
  float hd = 0;
  EXPECT_EQ(Read(out, &hd), (Cells{{{10, 1, 10}, {110, 0, 5}},
                                   {{10, 1, 11}, {110, 28, 5}},
                                   {{10, 0, 11}, {110, 48, 5}},
                                   {{11, 1, 10}, {110, 0, 5}}}));
  EXPECT_FLOAT_EQ(hd, 1.5f);
}

// Box ends are exclusive: box 0 0 0 2 1 1 holds x 0 and 1 in one row, and box 5 0 5 6 1 6 is the
// single cell (5, 0, 5). The mirrored paste adds (31, 0, 0) with shape 0 and (30, 0, 0) with shape
// 29 to the original pair.
TEST_F(ShipScript, BoxOperationsFlipRotateAndMovesWorkAsTheConsoles) {
  const std::filesystem::path out = scratch.path() / "b.bytes";
  ASSERT_EQ(Ship("sl 7\nsc 3\nadd 0 0 0 0\n"
                 "ss 27\nadd 1 0 0 2\n"
                 // Copy the pair into the preview, mirror it there and paste it: x -> 31 - x, 27 <-> 29.
                 "box 0 0 0 2 1 1\ncp\nff\npt\nnobox\n"
                 "cc 3 4\n"
                 // A quarter turn of the whole grid: (x, z) -> (z, (32 - x) mod 32), 27 -> 26, 29 -> 28.
                 "rr\n"
                 "x+\n"
                 // An empty cell of a box filled; then every cell lifted, the bottom layer kept too.
                 "box 5 0 5 6 1 6\ncg2 0 0 9 1\nnobox\nyy+\n",
                 out),
            0);
  // The cell that began at x 1 turns to (0, 0, 31) and x+ moves it to (1, 0, 31); the one pasted
  // at x 30 turns to (0, 0, 2) and ends at (1, 0, 2). Colour 4 comes from cc, and the item 9 cell
  // is the empty one that cg2 matched as item 0, colour 0.
  Cells bottom{{{1, 0, 0}, {7, 0, 4}},
               {{1, 0, 31}, {7, 26, 4}},
               {{1, 0, 2}, {7, 28, 4}},
               {{1, 0, 1}, {7, 0, 4}},
               {{5, 0, 5}, {9, 0, 1}}};
  Cells both = bottom;
  for (const auto& [p, c] : bottom) both[{p[0], 1, p[2]}] = c;
  EXPECT_EQ(Read(out), both);
}

TEST_F(ShipScript, TheBuildOrderKeepsTheFirstStepOfACellAndReplaysInWhite) {
  const std::string script = "AutoStart\nsl 5\nsc 1\nadd 3 3 3 0\nsl 6\nadd 3 3 3 0\nadd 4 3 3 0\n";
  std::string error;
  // The order is read from the result in memory; the file checked further down shows the ship
  // after AutoPlay instead.
  const std::optional<ZRShipScript::Result> r = ZRShipScript::Run(script, error);
  ASSERT_TRUE(r) << error;
  // Three adds leave two steps, because the second add on (3, 3, 3) records none. The step kept
  // for that cell names item 5, not 6.
  ASSERT_EQ(r->kOrder.m_kOrder.size(), 2u);
  EXPECT_EQ(r->kOrder.m_kOrder[0], (ZRAutoAirFile::SHIPDATA{3, 3, 3, 5, 0}));

  const std::filesystem::path out = scratch.path() / "c.bytes";
  ASSERT_EQ(Ship(script + "AutoPlay\n", out), 0);
  // Item 5 at (3, 3, 3) shows that the replay follows the recorded order rather than the later
  // add, and colour 8 replaces the colour 1 the script chose.
  EXPECT_EQ(Read(out), (Cells{{{3, 3, 3}, {5, 0, 8}}, {{4, 3, 3}, {6, 0, 8}}}));
}

TEST_F(ShipScript, TwoRunsWriteTheSameBytesAndTheLayeredFormStillServesJson) {
  const std::string script = "new\nsl 110\nsc 12\nclick 16 5 16 1\nbox 15 5 15 18 6 18\ncg2 0 0 110 5\n";
  const std::filesystem::path a = scratch.path() / "a.bytes", b = scratch.path() / "b.bytes";
  ASSERT_EQ(Ship(script, a), 0);
  ASSERT_EQ(Ship(script, b), 0);
  EXPECT_EQ(engine::platform::files::readAll(a), engine::platform::files::readAll(b));
  // The box spans 3 x 1 x 3 cells. The click needs a cell at (16, 5, 16), which new supplies, and
  // it adds (16, 5, 17); cg2 then fills the seven empty cells left, which makes 9.
  EXPECT_EQ(Read(a).size(), 9u);

  const std::string json = R"({"palette": {"#": {"item": 110}}, "layers": [{"y": 0, "rows": ["#"]}]})";
  const std::filesystem::path src = scratch.path() / "ship.json";
  ASSERT_TRUE(engine::platform::files::writeAll(src, engine::Bytes(json.begin(), json.end())));
  std::ostringstream o, e;
  ASSERT_EQ(ZRTool::Run({"ship", src.string(), a.string()}, o, e), 0) << e.str();
  std::string why;
  // The file a.bytes held the script's ship until now, so equality with a direct build also shows
  // that the command replaced the old contents.
  EXPECT_EQ(engine::platform::files::readAll(a), ZRShipTool::Build(*ZRShipTool::Parse(json, why)));
}

TEST_F(ShipScript, AMalformedScriptIsRefusedWithItsLineAndNothingIsWritten) {
  struct Case {
    std::string text;
    const char* reason;
  };
  // Each reason is a fragment searched for in the error stream; the first one also pins the line
  // number, counted from 1. Two spaces in a row or a trailing one make an empty word, which is
  // refused rather than skipped. Moves are refused when cells would be lost: x+ takes a cell at x
  // 31 to 32, outside the grid, and z+ takes the boxed cell (0, 0, 0) onto the occupied (0, 0, 1).
  const Case cases[] = {
      {"sl 5\nbogus 1", "line 2: unknown command \"bogus\""},
      {"sl", "takes 1 arguments, not 0"},
      {"sl 5 6", "takes 1 arguments, not 2"},
      {"sl x", "whole number from 0 to 65535"},
      {"sl 70000", "whole number from 0 to 65535"},
      {"sc 256", "whole number from 0 to 255"},
      {"add 1 1 1 6", "whole number from 0 to 5"},
      {"sl  5", "empty word"},
      {"sl 5 ", "empty word"},
      {std::string("sl 5\xff"), "printable ASCII"},
      {"add 40 0 0 0", "outside the 32-cube"},
      {"click 5 5 5 0", "no cell at (5, 5, 5)"},
      {"sl 0\nadd 1 1 1 0", "no item"},
      {"add 1 1 1 0\ncp", "none is shown"},
      {"add 1 1 1 0\nbox 0 0 0 4 4 4\nCopy clip", "no clipboard file"},
      {"add 1 1 1 0\nImport clip 0 0 0", "no clipboard file"},
      {"add 1 1 1 0\npt", "no copy preview"},
      {"load chobo_1", "ship assets"},
      {"Convert", "ship assets"},
      {"add 1 1 1 0\nall 5", "item table"},
      {"box 1 1 1 1 2 2", "past its starts"},
      {"add 31 0 0 0\nx+", "past the 32-wide grid"},
      {"add 0 0 0 0\nadd 0 0 1 0\nbox 0 0 0 1 1 1\nz+", "would lose 1 cells"},
      {"add 0 0 0 0\nadd 5 5 5 0\nbox 0 0 0 1 1 1\nrr", "would lose 1 cells"},
      {"HeightDelta nan", "finite number"},
      {"# nothing\n", "leaves no cell"},
  };
  // One output path serves all the cases, so a file written by any refused script shows up at
  // once.
  const std::filesystem::path out = scratch.path() / "none.bytes";
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(Ship(c.text, out, &err), 1) << c.text;
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.text << " -> " << err;
    EXPECT_FALSE(std::filesystem::exists(out)) << c.text;
  }
}

// Every sample script builds into one piece with the engine once, a weapon, a booster and a battery.
TEST_F(ShipScript, EverySampleScriptBuildsAWholeShip) {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ZR_SAMPLE_SHIPS)) {
    if (entry.path().extension() != ".txt") continue;
    const std::string name = entry.path().stem().string();
    const std::filesystem::path out = scratch.path() / (name + ".bytes");
    std::ostringstream o, e;
    ASSERT_EQ(ZRTool::Run({"ship", entry.path().string(), out.string()}, o, e), 0) << e.str();
    const Cells cells = Read(out);
    std::map<int, int> items;
    for (const auto& [at, c] : cells) ++items[c[0]];
    // A missing item reads as 0 through operator[], so these checks fail on an absent part without
    // a separate lookup.
    EXPECT_EQ(items[2], 1) << name;
    EXPECT_GE(items[107], 1) << name;
    EXPECT_GE(items[61], 1) << name;
    EXPECT_GE(items[113], 1) << name;
    std::set<std::array<int, 3>> seen{cells.begin()->first};
    std::vector<std::array<int, 3>> queue{cells.begin()->first};
    // The loop goes by index because push_back grows the queue while it is walked, which could
    // invalidate iterators. A cell joins the queue just once, when its insertion into seen
    // succeeds.
    for (std::size_t i = 0; i < queue.size(); ++i) {
      for (const auto& d : ZRAirObject::vNormal) {
        const std::array<int, 3> p{queue[i][0] + d[0], queue[i][1] + d[1], queue[i][2] + d[2]};
        if (cells.contains(p) && seen.insert(p).second) queue.push_back(p);
      }
    }
    // The walk reaches one connected piece from the first cell. A ship of 10 cells with 2 detached
    // would give 8 or 2 here, never 10.
    EXPECT_EQ(seen.size(), cells.size()) << name << " is in pieces";
    ++n;
  }
  // A folder with no script would pass the loop without a single check, so at least one must have
  // been built.
  EXPECT_GE(n, 1);
}

}  // namespace
