// zrtool group: block groups read back by the map tool's group reader, models by the building
// reader, the refusals, and the sample groups.
#include "tools/kit/ZRGroupTool.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "engine/platform/files.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/register_types.hpp"
#include "tests/foundation/ScratchFolder.hpp"
#include "tools/ZRTool.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/register_types.hpp"

namespace {

using Cells = std::map<std::array<int, 3>, int>;

// Runs "zrtool group" on text; the exit status, and the error stream in err.
int RunGroup(const std::filesystem::path& dir, const std::string& text, const std::filesystem::path& out,
             std::string* err = nullptr) {
  // The source file is overwritten by each call. The check below is EXPECT and not ASSERT because
  // ASSERT can't be used in a function that returns a value.
  const std::filesystem::path src = dir / "source.json";
  EXPECT_TRUE(engine::platform::files::writeAll(src, engine::Bytes(text.begin(), text.end())));
  std::ostringstream o, e;
  const int rc = ZRTool::Run({"group", src.string(), out.string()}, o, e);
  if (err != nullptr) *err = e.str();
  return rc;
}

// A group 3 wide and 2 deep on two layers: the front row (largest z) first.
const char* kGroup = R"({"legend": {"#": 4, "o": 63, "w": 234},
    "layers": [{"y": 0, "rows": ["#o#", "###"]}, {"y": 5, "rows": ["", ".w"]}]})";

// Goes through the file and not through the tool's own data, so the writer and the map tool's
// reader have to agree on the format.
TEST(ZRGroupTool, AGroupReadsBackThroughTheMapToolsReaderCellForCell) {
  ScratchFolder scratch;
  // The map tool reads "{the folder above the data folder}/BlockGroup/{name}.bytes".
  const std::filesystem::path out = scratch.path() / "app" / "BlockGroup" / "rock.bytes";
  ASSERT_EQ(RunGroup(scratch.path(), kGroup, out), 0);
  // The cast gives the null pointer its type. No face map is needed, because the cells go to the
  // callback given to ApplyMap.
  ZRBlockGroup group(static_cast<ZRFaceMap*>(nullptr));
  ASSERT_TRUE(group.Load("rock"));
  EXPECT_EQ(group.m_nDelX, 3);
  EXPECT_EQ(group.m_nDelZ, 2);
  // Stamped at (1, 0, 1): the group's cell (x, y, z) lands at (x, y, z) since DX/2 = DZ/2 = 1.
  Cells cells;
  group.ApplyMap(1, 0, 1, [&](int x, int y, int z, int b) { cells[{x, y, z}] = b; });
  // The width 3 and depth 2 both halve to 1 in integer division, so a stamp at (1, 0, 1) starts at
  // cell (0, 0, 0). The first row "#o#" lands at z = 1 and "###" at z = 0. On layer 5 the empty
  // first row still takes up z = 1, which puts the "w" of ".w" at (1, 5, 0). Dots and missing
  // cells must not reach the callback, since the maps are compared whole.
  EXPECT_EQ(cells, (Cells{{{0, 0, 1}, 4},
                          {{1, 0, 1}, 63},
                          {{2, 0, 1}, 4},
                          {{0, 0, 0}, 4},
                          {{1, 0, 0}, 4},
                          {{2, 0, 0}, 4},
                          {{1, 5, 0}, 234}}));

  // A second run writes the same bytes.
  const std::optional<engine::Bytes> first = engine::platform::files::readAll(out);
  ASSERT_EQ(RunGroup(scratch.path(), kGroup, out), 0);
  // Two empty optionals would also compare equal, but the group was already loaded from this file
  // above, so the first read has bytes.
  EXPECT_EQ(engine::platform::files::readAll(out), first);
}

// The building reader is a scene component, so this test needs a harness with the world's types
// registered.
TEST(ZRGroupTool, AModelReadsBackThroughTheBuildingReaderAndStampsCentred) {
  engine::test::Harness h{{{foundation::registerTypes, world::registerTypes}}};
  ScratchFolder scratch;
  const std::filesystem::path out = scratch.path() / "Tree.bytes";
  // Id 300 is deliberate: it doesn't fit in one byte, so it shows that a model keeps ids a block
  // group would refuse. Layer 60 is the highest one a model takes; 61 is refused in the test
  // below.
  const std::string text = R"({"kind": "model", "legend": {"T": 52, "L": 68, "X": 300},
      "layers": [{"y": 0, "rows": ["...", ".T.", "..."]}, {"y": 60, "rows": ["LXL"]}]})";
  ASSERT_EQ(RunGroup(scratch.path(), text, out), 0);
  const std::optional<engine::Bytes> bytes = engine::platform::files::readAll(out);
  ASSERT_TRUE(bytes);
  ZRBuildObject& model = engine::SceneObject::create("Tree")->addComponent<ZRBuildObject>();
  model.CreatePower();
  model.SetBuffer(*bytes);
  ASSERT_TRUE(model.LoadJSon());
  EXPECT_EQ(model.SELLWIDTH, 64);
  Cells cells;
  model.CopyBlockMap(100, 10, 200, [&](int x, int y, int z, int b) { cells[{x, y, z}] = b; });
  // The middle column and row stand on the point; the one-row layer 60 lies at the front row's z.
  EXPECT_EQ(cells, (Cells{{{100, 10, 200}, 52}, {{99, 70, 201}, 68}, {{100, 70, 201}, 300}, {{101, 70, 201}, 68}}));
}

TEST(ZRGroupTool, AMalformedSourceIsRefusedAndNothingIsWritten) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Each reason is a fragment of the expected message, so a source refused for some other fault
  // fails the test. Several cases sit just past a limit: ids 0 and 256 for a group, 65536 for a
  // model, layer 64 for a group and 61 for a model. The escaped control character is valid JSON
  // and reaches the legend check, where it is named by number, while the raw byte 0xff is not
  // valid UTF-8 and already fails as JSON.
  const Case cases[] = {
      {"{", "not JSON"},
      {"[]", "not a JSON object"},
      {R"({"legend": {"#": 4}, "layers": [{"y": 0, "rows": ["#"]}], "palette": {}})", "unknown member"},
      {R"({"kind": "tree", "legend": {"#": 4}, "layers": [{"y": 0, "rows": ["#"]}]})", "\"kind\" is"},
      {R"({"legend": {"##": 4}, "layers": [{"y": 0, "rows": ["#"]}]})", "one printable ASCII character"},
      {R"({"legend": {".": 4}, "layers": [{"y": 0, "rows": ["#"]}]})", "one printable ASCII character"},
      {R"({"legend": {"#": 0}, "layers": [{"y": 0, "rows": ["#"]}]})", "block id from 1 to 255"},
      {R"({"legend": {"#": 256}, "layers": [{"y": 0, "rows": ["#"]}]})", "block id from 1 to 255"},
      {R"({"kind": "model", "legend": {"#": 65536}, "layers": [{"y": 0, "rows": ["#"]}]})", "from 1 to 65535"},
      {R"({"legend": {"#": 4}, "layers": [{"y": 0, "rows": ["#x"]}]})", "'x' is not in the legend"},
      {R"({"legend": {"#": 4}, "layers": [{"y": 0, "rows": ["#\u0001"]}]})", "byte 1 is not in the legend"},
      {"{\"legend\": {\"#\": 4}, \"layers\": [{\"y\": 0, \"rows\": [\"#\xff\"]}]}", "not JSON"},
      {R"({"legend": {"#": 4}, "layers": [{"y": 1, "rows": ["#"]}, {"y": 1, "rows": ["#"]}]})", "given twice"},
      {R"({"legend": {"#": 4}, "layers": [{"y": 64, "rows": ["#"]}]})", "a layer is"},
      {R"({"kind": "model", "legend": {"#": 4}, "layers": [{"y": 61, "rows": ["#"]}]})", "a layer is"},
      {R"({"kind": "model", "legend": {"#": 4}, "layers": [{"y": 0, "rows": [
          "#################################################################"]}]})",
       "at most 64 x 64"},
      {R"({"legend": {"#": 4}, "layers": []})", "\"layers\" is missing"},
      {R"({"legend": {"#": 4}, "layers": [{"y": 0, "rows": ["..."]}]})", "no cell"},
      {R"({"legend": {"#": 4}, "layers": [{"y": 0, "rows": [3]}]})", "a row is a text"},
  };
  ScratchFolder scratch;
  // Shared by all the cases, so a file written by one of them would make the later ones fail too;
  // the first failure is the one to look at.
  const std::filesystem::path out = scratch.path() / "none.bytes";
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(RunGroup(scratch.path(), c.text, out, &err), 1) << c.text;
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.text << " -> " << err;
    EXPECT_FALSE(std::filesystem::exists(out)) << c.text;
  }
}

// Only parses the samples and writes nothing. The folder is read without its subfolders, and a
// missing folder throws, which fails the test.
TEST(ZRGroupTool, EverySampleGroupParses) {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ZR_SAMPLE_GROUPS)) {
    if (entry.path().extension() != ".json") continue;
    const std::optional<engine::Bytes> text = engine::platform::files::readAll(entry.path());
    ASSERT_TRUE(text);
    std::string error;
    EXPECT_TRUE(ZRGroupTool::Parse(std::string(text->begin(), text->end()), error)) << entry.path() << ": " << error;
    ++n;
  }
  // Without this floor an empty folder would pass, since the loop would check nothing.
  EXPECT_GE(n, 3);
}

}  // namespace
