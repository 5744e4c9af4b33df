// zrtool map with a recipe: a base, the map tool's edits, a stamped block group, units and props
// read back through the game's own reader; a mask base over the sample data set; the same bytes
// on every run; malformed recipes refused without a file; the settings form untouched.
#include "tools/kit/ZRMapRecipe.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/face/ZRMapFile.hpp"
#include "engine/platform/files.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "tests/foundation/ScratchFolder.hpp"
#include "tools/ZRMapTool.hpp"
#include "tools/ZRPackBuilder.hpp"
#include "tools/ZRTool.hpp"
#include "tools/authoring/ZRBlockGroup.hpp"

namespace {

namespace fs = std::filesystem;

// Index of a cell in a face's block data: y runs fastest, then z, then x, with 64 cells to a
// column. For w = 128 the cell x 1, y 2, z 3 is 2 + 64 * (3 + 128 * 1) = 8386. Coordinates are not
// checked, so callers must stay on the face.
std::size_t Cell(int w, int x, int y, int z) {
  return static_cast<std::size_t>(y) +
         64u * (static_cast<std::size_t>(z) + static_cast<std::size_t>(w) * static_cast<std::size_t>(x));
}

// Binary mode keeps line ends as given. The stream is a temporary, so the file is closed and
// complete when the statement ends.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Runs the command in process and returns its exit code; in these tests 0 is a written map, 1 a
// refused source and 2 a wrong command line. The error text is overwritten on each call, so one
// string can serve several runs.
int RunMap(const std::vector<std::string>& args, std::string* error = nullptr) {
  std::vector<std::string> line{"map"};
  line.insert(line.end(), args.begin(), args.end());
  std::ostringstream out, err;
  const int rc = ZRTool::Run(line, out, err);
  if (error != nullptr) *error = err.str();
  return rc;
}

// Uses EXPECT because gtest's ASSERT cannot leave a function that returns a value. On failure the
// caller gets a default ZRMapFile, so callers assert on its fields before they index into its
// cells.
ZRMapFile Open(const fs::path& path) {
  const std::optional<engine::Bytes> bytes = engine::platform::files::readAll(path);
  EXPECT_TRUE(bytes) << path;
  std::string error;
  std::optional<ZRMapFile> file = bytes ? ZRMapFile::Open(*bytes, error) : std::nullopt;
  EXPECT_TRUE(file) << error;
  return file.value_or(ZRMapFile{});
}

// Height of the highest cell that is not 0 in a column, or -1 for an empty one. The -1 lets
// callers add 1 to get the ground: 0 for an empty column.
int Top(const engine::Bytes& cells, int w, int x, int z) {
  for (int y = 63; y >= 0; --y)
    if (cells[Cell(w, x, y, z)] != 0) return y;
  return -1;
}

// Must stay the same text as the base settings inside kRecipe, because the expected cells are
// built from this one.
constexpr const char* kSettings = "seed=3,width=128,turrets=1";

// A recipe over the settings generator with every step a recipe has.
constexpr const char* kRecipe = R"({
  "note": "a small test face",
  "seed": 5,
  "base": {"settings": "seed=3,width=128,turrets=1"},
  "edit": ["box 10 0 10 20 63 20", "Fill 0",
           "box 40 0 40 44 63 44", "Fill 0", "box 40 0 40 44 30 44", "Fill 4",
           "block 7", "Line 0 40 5 10 40 5",
           "box", "change 3 5"],
  "groups": [{"file": "hut.bytes", "at": [64, 50, 64], "resources": false}],
  "turrets": [{"name": "AI_Station_1", "type": 5, "level": 3, "at": [42, 42]},
              {"name": "NPC_S_2_1", "type": 1, "level": 3, "pos": [5, 50, 5]}],
  "props": [{"name": "OilEffect", "pos": [1, 2, 3], "rot": [0, 90, 0], "scale": [2, 2, 2]}],
  "start": {"pos": [64, 60, 64], "yaw": 45}
})";

// A 3 x 3 block group with two cells, written by the group file's own writer.
// The data pack of the sample sheets.
void WriteSamplePack(const fs::path& path) {
  // An ASSERT here leaves this function only, not the test that called it. Callers therefore wrap
  // the call in ASSERT_NO_FATAL_FAILURE to stop as well.
  std::string error;
  const std::optional<std::vector<ZRPackBuilder::Sheet>> sheets =
      ZRPackBuilder::ReadSheetFolder(ZR_SAMPLE_SHEETS, error);
  ASSERT_TRUE(sheets) << error;
  const ZRPackBuilder::Result built = ZRPackBuilder::BuildPack(*sheets);
  ASSERT_TRUE(built.bytes) << built.error;
  ASSERT_TRUE(engine::platform::files::writeAll(path, *built.bytes));
}

// The two cells sit in opposite corners and on different layers, so a swapped or mirrored axis or
// a wrong centre shows up. A stamp centres the 3 wide group on x and z and starts at the given y:
// at 64, 50, 64 the cells land on 63, 50, 63 and 65, 51, 65.
void WriteGroup(const fs::path& path) {
  ZRBlockGroup group(3);
  group.AddData(0, 0, 0, 9);
  group.AddData(2, 1, 2, 10);
  ZRFile cf = group.Write();
  cf.Save(path.string());
}

TEST(ZRMapRecipe, ARecipeLoadsThroughTheGameAsDesigned) {
  ScratchFolder scratch;
  WriteText(scratch.path() / "face.json", kRecipe);
  WriteGroup(scratch.path() / "hut.bytes");
  // The MapData folder is not there yet; the command has to create it.
  const fs::path target = scratch.path() / "MapData" / "Map_3.bytes";
  std::string error;
  ASSERT_EQ(RunMap({target.string(), (scratch.path() / "face.json").string()}, &error), 0) << error;

  // What the recipe designs, step by step, over the generator's own cells.
  std::string why;
  // The expected cells start from a direct call of the generator. The recipe's own seed of 5 plays
  // no part in them, as the base carries seed=3 in its settings.
  const ZRMapFile base = ZRMapTool::Generate(*ZRMapTool::ParseSettings(kSettings, why));
  engine::Bytes cells = base.Blockdata;
  const int w = 128;
  // A box includes both of its corners, so "10 0 10 20 63 20" with Fill 0 clears 11 by 11 columns
  // over their full height.
  for (int x = 10; x <= 20; ++x)
    for (int z = 10; z <= 20; ++z)
      for (int y = 0; y < 64; ++y) cells[Cell(w, x, y, z)] = 0;
  // Two fills in one pass: the first empties the columns up to 63, the second puts block 4 back
  // from 0 to 30. The top is then known to be 30 whatever the generator had there, which the unit
  // placed at 42, 42 relies on.
  for (int x = 40; x <= 44; ++x)
    for (int z = 40; z <= 44; ++z)
      for (int y = 0; y < 64; ++y) cells[Cell(w, x, y, z)] = y <= 30 ? 4 : 0;
  // The line from x 0 to x 10 leaves out its end point, so ten cells are set, x 0 to 9. They get
  // 7, the block chosen by the "block 7" edit before it.
  for (int x = 0; x < 10; ++x) cells[Cell(w, x, 40, 5)] = 7;
  // The bare "box" edit drops the selection, so the change from 3 to 5 covers the whole face and
  // not the last box.
  for (std::uint8_t& b : cells) b = b == 3 ? 5 : b;
  // Groups are stamped after the edits, so these two cells go in last and overwrite what is there.
  cells[Cell(w, 63, 50, 63)] = 9;
  cells[Cell(w, 65, 51, 65)] = 10;

  const ZRMapFile file = Open(target);
  // Width and size are asserted first, since the loop indexes both arrays with the same i.
  ASSERT_EQ(file.Worldsize, w);
  ASSERT_EQ(file.Blockdata.size(), cells.size());
  // Mismatches are counted and checked once; an EXPECT per cell could print hundreds of thousands
  // of failures for one shifted face.
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) wrong += file.Blockdata[i] != cells[i];
  EXPECT_EQ(wrong, 0u);
  EXPECT_FLOAT_EQ(file.Amp, base.Amp);
  EXPECT_EQ(file.StartPos, (engine::Vec3{64, 60, 64}));
  EXPECT_FLOAT_EQ(file.Yaw, 45.0f);
  ASSERT_EQ(file.ObjectDir.size(), 1u);
  EXPECT_EQ(file.ObjectDir[0].name, "OilEffect");
  EXPECT_EQ(file.ObjectDir[0].pos, (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(file.ObjectDir[0].rot, (engine::Vec3{0, 90, 0}));
  EXPECT_EQ(file.ObjectDir[0].scale, (engine::Vec3{2, 2, 2}));
  ASSERT_TRUE(file.Turret && base.Turret);
  // The settings ask for one turret, which stays first and unchanged; the recipe's two follow in
  // the order they are written, numbered 10000001 and 10000002.
  ASSERT_EQ(file.Turret->size(), 3u);
  const TURRETINFO& kept = (*file.Turret)[0];
  EXPECT_EQ(kept.m_szname, (*base.Turret)[0].m_szname);
  EXPECT_EQ(kept.m_vPos, (*base.Turret)[0].m_vPos);
  const TURRETINFO& station = (*file.Turret)[1];
  EXPECT_EQ(station.m_szname, "AI_Station_1");
  EXPECT_EQ(station.m_nNumber, 10000001);
  EXPECT_EQ(station.m_AIType, 5);
  EXPECT_EQ(station.nLevel, 3);
  // "at" gives x and z alone, and the height comes from the finished cells: top 30 plus 1 is 31.
  EXPECT_EQ(station.m_vPos, (engine::Vec3{42, 31, 42}));  // on the filled block's top
  EXPECT_EQ((*file.Turret)[2].m_nNumber, 10000002);
  // "pos" is taken as it stands. This unit is of type 1, which "at" would place above the ground,
  // yet its y stays 50.
  EXPECT_EQ((*file.Turret)[2].m_vPos, (engine::Vec3{5, 50, 5}));

  // The game's face load takes the same cells, heights and units.
  engine::test::Harness h{{{foundation::registerTypes}}};
  // Load(3) looks the map up by its number, so the bytes go into the harness's content under the
  // name for face 3.
  ASSERT_TRUE(h.content.writeBytes("MapData/Map_3.bytes", *engine::platform::files::readAll(target)));
  auto root = engine::SceneObject::create("Face");
  ZRFaceMap& face = root->addComponent<ZRFaceMap>();
  // The flag is global to the process. It is reset right after Load and before the ASSERT, so that
  // a failed load cannot leave edit mode on for the tests that follow.
  ZRGlobal::g_bEditmode = true;  // the cells as stored, the placeholders unrolled
  const bool loaded = face.Load(3);
  ZRGlobal::g_bEditmode = false;
  ASSERT_TRUE(loaded);
  wrong = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) wrong += face.m_bBlockBuffer[i].nBlock != cells[i];
  EXPECT_EQ(wrong, 0u);
  // One column per kind of ground: filled up to 30, emptied, outside the boxes, and under the
  // group's upper cell at 51. GetHeight reports 0 for an empty column where Top gives -1, hence
  // the max.
  for (const auto& [x, z] : {std::pair{42, 42}, std::pair{15, 15}, std::pair{100, 7}, std::pair{65, 65}}) {
    EXPECT_EQ(face.GetHeight(x, z), std::max(Top(cells, w, x, z), 0)) << x << "," << z;
  }
  ASSERT_EQ(face.m_kTurretlist.size(), 3u);
  EXPECT_EQ(face.m_kTurretlist[1].m_szname, "AI_Station_1");
  EXPECT_EQ(face.m_kTurretlist[1].m_vPos, station.m_vPos);
}

// A mask base: the generator's palette picks the surface, alpha the height; rolls and the
// enclosed fill draw from the recipe's seed, so two runs give the same bytes.
TEST(ZRMapRecipe, AMaskBaseFollowsItsPaletteAndRunsAlike) {
  ScratchFolder scratch;
  // The sample sheets: their four terrain blocks are the basic pattern's grass, dirt, sand and stone.
  const fs::path pack = scratch.path() / "zrgame.bytes";
  ASSERT_NO_FATAL_FAILURE(WriteSamplePack(pack));
  std::string error;
  // The later shape paints over the earlier one: sand everywhere first, then grass on x 64 to 127.
  // The recipe names this file without a folder, and it is found beside the recipe.
  WriteText(scratch.path() / "halves.json", R"({"size": 128, "shapes": [
      {"shape": "fill", "color": "Sand", "height": 0.25},
      {"shape": "rect", "from": [64, 0], "to": [127, 127], "color": "Grass", "height": 0.4}]})");
  WriteGroup(scratch.path() / "hut.bytes");
  // With amp and flatness at 0 the ground follows the mask alone, so its heights can be worked out
  // by hand. The first box lies on the sand half and the second on the grass half. The group's y
  // of 17 is the first layer above the sand's top of 16.
  WriteText(scratch.path() / "face.json", R"({
    "seed": 11,
    "base": {"mask": "halves.json", "planet": 1, "amp": 0, "height": 64, "flatness": 0},
    "edit": ["box 20 0 20 40 10 40", "UnderRes", "marker 100 30 100", "box 90 20 90 110 40 110", "Full"],
    "groups": [{"file": "hut.bytes", "at": [30, 17, 30]}]
  })");
  const fs::path first = scratch.path() / "first.bytes";
  const fs::path second = scratch.path() / "second.bytes";
  const std::string recipe = (scratch.path() / "face.json").string();
  ASSERT_EQ(RunMap({first.string(), recipe, pack.string()}, &error), 0) << error;
  // Same recipe and pack, different target: the bytes must not depend on the target's name or on
  // random state left by the first run.
  ASSERT_EQ(RunMap({second.string(), recipe, pack.string()}, &error), 0) << error;
  EXPECT_EQ(engine::platform::files::readAll(first), engine::platform::files::readAll(second));

  const ZRMapFile file = Open(first);
  ASSERT_EQ(file.Worldsize, 128);
  // Sand under the sand line on the left: 0.25 · 64 = 16; grass under the grass line on the
  // right, 0.4 · 64 = 25.6, with its dirt below.
  EXPECT_EQ(Top(file.Blockdata, 128, 10, 100), 16);
  // The left half is read at x 10 and the right half at x 80, both outside the boxes, so these
  // cells are the base's own.
  EXPECT_EQ(file.Blockdata[Cell(128, 10, 16, 100)], 3);
  EXPECT_EQ(Top(file.Blockdata, 128, 80, 10), 25);
  EXPECT_EQ(file.Blockdata[Cell(128, 80, 25, 10)], 1);
  EXPECT_EQ(file.Blockdata[Cell(128, 80, 24, 10)], 2);
  // The enclosed fill filled the air of its box above the grass (the box's start faces excluded).
  EXPECT_NE(file.Blockdata[Cell(128, 100, 30, 100)], 0);
  EXPECT_NE(file.Blockdata[Cell(128, 95, 39, 105)], 0);
  EXPECT_EQ(file.Blockdata[Cell(128, 100, 45, 100)], 0);
  // The seeded stamp's cells are there, a block or a resource roll in their place.
  EXPECT_NE(file.Blockdata[Cell(128, 29, 17, 29)], 0);
  EXPECT_NE(file.Blockdata[Cell(128, 31, 18, 31)], 0);
  // Without a pack a mask base is refused.
  EXPECT_EQ(RunMap({(scratch.path() / "third.bytes").string(), recipe}, &error), 1);
  EXPECT_NE(error.find("data pack"), std::string::npos) << error;
}

// A group named by its zrtool group source stamps as the group file built from it.
TEST(ZRMapRecipe, AGroupSourceStampsAsItsGroupFile) {
  ScratchFolder scratch;
  WriteGroup(scratch.path() / "hut.bytes");
  // The same two cells as WriteGroup. A column in a row is x, and rows run from the highest z down
  // to 0: the "a" in the last row of layer 0 is cell 0, 0, 0, and the "b" that ends the first row
  // of layer 1 is 2, 1, 2.
  WriteText(scratch.path() / "hut.json", R"({"legend": {"a": 9, "b": 10}, "layers": [
      {"y": 0, "rows": ["...", "...", "a.."]}, {"y": 1, "rows": ["..b", "...", "..."]}]})");
  std::string recipe = kRecipe;
  // 9 is the length of "hut.bytes". The name has to occur in kRecipe, because replace throws when
  // find returns npos.
  recipe.replace(recipe.find("hut.bytes"), 9, "hut.json");
  WriteText(scratch.path() / "file.json", kRecipe);
  WriteText(scratch.path() / "source.json", recipe);
  std::string error;
  ASSERT_EQ(RunMap({(scratch.path() / "a.bytes").string(), (scratch.path() / "file.json").string()}, &error), 0)
      << error;
  ASSERT_EQ(RunMap({(scratch.path() / "b.bytes").string(), (scratch.path() / "source.json").string()}, &error), 0)
      << error;
  EXPECT_EQ(engine::platform::files::readAll(scratch.path() / "a.bytes"),
            engine::platform::files::readAll(scratch.path() / "b.bytes"));
}

TEST(ZRMapRecipe, MalformedRecipesAreRefusedAndWriteNothing) {
  ScratchFolder scratch;
  // A good group file, so the case without a place fails for the missing "at" and not for a
  // missing file.
  WriteGroup(scratch.path() / "hut.bytes");
  // Well formed, but its kind is model, which a recipe cannot stamp as a group.
  WriteText(scratch.path() / "tree.json",
            R"({"kind": "model", "legend": {"t": 52}, "layers": [{"y": 0, "rows": ["t"]}]})");
  // The row uses "x", a letter the legend does not define.
  WriteText(scratch.path() / "broken.json", R"({"legend": {"t": 52}, "layers": [{"y": 0, "rows": ["x"]}]})");
  const fs::path target = scratch.path() / "Map_1.bytes";
  // A valid base for the cases whose fault lies elsewhere. Its width of 128 puts the last cell at
  // 127, which is what makes a box to 200 and a unit at 500 fall off the face.
  const std::string base = R"("base": {"settings": "width=128"})";
  struct Case {
    const char* why;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"not JSON", "{"},
      {"not an object", "[]"},
      {"an unknown member", "{" + base + R"(, "turret": []})"},
      {"no base", R"({"edit": []})"},
      {"two bases", R"({"base": {"settings": "", "cone": "x.png"}})"},
      {"bad settings", R"({"base": {"settings": "hills=99"}})"},
      {"a missing cone picture", R"({"base": {"cone": "none.png"}})"},
      {"a seed out of range", "{" + base + R"(, "seed": -1})"},
      {"a scene command", "{" + base + R"(, "edit": ["LOD 2"]})"},
      {"trees need models", "{" + base + R"(, "edit": ["Tree 1 0"]})"},
      {"a missing word", "{" + base + R"(, "edit": ["Fill"]})"},
      {"an extra word", "{" + base + R"(, "edit": ["Fill 1 2"]})"},
      {"a word not a number", "{" + base + R"(, "edit": ["Fill stone"]})"},
      {"a block out of range", "{" + base + R"(, "edit": ["change 1 300"]})"},
      {"a box off the face", "{" + base + R"(, "edit": ["box 0 0 0 200 10 10"]})"},
      {"a box backwards", "{" + base + R"(, "edit": ["box 9 0 0 5 10 10"]})"},
      {"chess without a box", "{" + base + R"(, "edit": ["Chess 2 2 1 4"]})"},
      {"a missing group", "{" + base + R"(, "groups": [{"file": "none.bytes", "at": [1, 1, 1]}]})"},
      {"a group without a place", "{" + base + R"(, "groups": [{"file": "hut.bytes"}]})"},
      {"a model as a group", "{" + base + R"(, "groups": [{"file": "tree.json", "at": [1, 1, 1]}]})"},
      {"a broken group source", "{" + base + R"(, "groups": [{"file": "broken.json", "at": [1, 1, 1]}]})"},
      {"a unit without a name", "{" + base + R"(, "turrets": [{"at": [1, 1]}]})"},
      {"a unit off the face", "{" + base + R"(, "turrets": [{"name": "T", "at": [500, 1]}]})"},
      {"a unit placed twice", "{" + base + R"(, "turrets": [{"name": "T", "at": [1, 1], "pos": [1, 1, 1]}]})"},
      {"a unit type out of range", "{" + base + R"(, "turrets": [{"name": "T", "type": 9, "at": [1, 1]}]})"},
      {"a prop name with a path", "{" + base + R"(, "props": [{"name": "a/b", "pos": [1, 1, 1]}]})"},
      {"a prop without a place", "{" + base + R"(, "props": [{"name": "Tree"}]})"},
      {"a start yaw out of range", "{" + base + R"(, "start": {"pos": [1, 1, 1], "yaw": 999}})"},
  };
  for (const Case& c : cases) {
    const fs::path recipe = scratch.path() / "bad.json";
    WriteText(recipe, c.text);
    std::string error;
    // Exit code 1 and the command's own prefix show that the recipe was turned down by the map
    // command. The file check runs after each case, so a stray map is blamed on the recipe that
    // wrote it.
    EXPECT_EQ(RunMap({target.string(), recipe.string()}, &error), 1) << c.why;
    EXPECT_NE(error.find("zrtool map: "), std::string::npos) << c.why;
    EXPECT_FALSE(fs::exists(target)) << c.why << ": " << error;
  }
  // A missing recipe is a refused recipe, not settings.
  EXPECT_EQ(RunMap({target.string(), (scratch.path() / "none.json").string()}), 1);
  EXPECT_FALSE(fs::exists(target));
}

// Every sample recipe builds with the sample data set, and its units stand on its ground.
TEST(ZRMapRecipe, TheSampleRecipesBuild) {
  ScratchFolder scratch;
  const fs::path pack = scratch.path() / "zrgame.bytes";
  ASSERT_NO_FATAL_FAILURE(WriteSamplePack(pack));
  std::string error;
  int recipes = 0;
  for (const auto& entry : fs::directory_iterator(ZR_SAMPLE_MAPS)) {
    // Files of other kinds in the folder are passed over, but each .json there must be a recipe
    // that builds.
    if (entry.path().extension() != ".json") continue;
    ++recipes;
    const fs::path target = scratch.path() / entry.path().filename().replace_extension(".bytes");
    ASSERT_EQ(RunMap({target.string(), entry.path().string(), pack.string()}, &error), 0) << error;
    const ZRMapFile file = Open(target);
    // Turret is optional and the loop dereferences it, so a map without the list stops here.
    ASSERT_TRUE(file.Turret);
    for (const TURRETINFO& u : *file.Turret) {
      // Positions are floats; the cast drops the fraction to get the column the unit stands in.
      const int x = static_cast<int>(u.m_vPos.x), z = static_cast<int>(u.m_vPos.z);
      // The first free layer over the column: a top of 25 gives 26, an empty column 0. Units of
      // type 1 are placed 16 above that, so 42 in this example.
      const float ground = static_cast<float>(Top(file.Blockdata, file.Worldsize, x, z) + 1);
      EXPECT_EQ(u.m_vPos.y, ground + (u.m_AIType == 1 ? 16.0f : 0.0f)) << entry.path() << " " << u.m_szname;
    }
    // The start is compared with the ground at the middle of the face; its own x and z are not
    // looked at.
    const int c = file.Worldsize / 2;
    EXPECT_GT(file.StartPos.y, static_cast<float>(Top(file.Blockdata, file.Worldsize, c, c))) << entry.path();
  }
  // Without this the test would pass on a folder that holds no recipe.
  EXPECT_GT(recipes, 0);
}

// The settings form keeps its command line and its bytes; a pack goes with recipes alone.
TEST(ZRMapRecipe, TheSettingsFormIsUnchanged) {
  ScratchFolder scratch;
  const fs::path target = scratch.path() / "Map_2.bytes";
  ASSERT_EQ(RunMap({target.string(), "seed=2,width=128"}), 0);
  std::string error;
  // The command must write exactly what the generator gives for the same settings when called
  // directly.
  EXPECT_EQ(engine::platform::files::readAll(target),
            ZRMapTool::Generate(*ZRMapTool::ParseSettings("seed=2,width=128", error)).Save(error));
  // A pack after settings, or four arguments, is a wrong command line and returns 2, apart from
  // the 1 of a recipe that was read and refused.
  EXPECT_EQ(RunMap({target.string(), "seed=2,width=128", "pack.bytes"}), 2);
  EXPECT_EQ(RunMap({target.string(), "x", "y", "z"}), 2);
}

}  // namespace
