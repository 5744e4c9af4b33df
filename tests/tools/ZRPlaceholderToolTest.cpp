/*
 * Runs the tool's placeholders command on small picture lists and checks the PNG files it writes,
 * then checks the shipped list against the sample sheets. The first two tests write a list into a
 * scratch folder, call ZRTool::Run, and look at the exit code, the two output streams and the
 * files left behind. The last one parses the shipped list with ReadList and compares its paths
 * with the cells that SheetColumn pulls out of the sheets. SheetColumn splits the sheet text
 * itself, so that comparison does not depend on the game's table loader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/codec/image.hpp"
#include "engine/platform/files.hpp"
#include "engine/test/harness.hpp"
#include "tests/foundation/ScratchFolder.hpp"
#include "tools/ZRPlaceholderTool.hpp"
#include "tools/ZRTool.hpp"

namespace {

using engine::Color32;

// A file that cannot be read gives no image, so a picture that was not written fails the caller's
// ASSERT.
std::optional<engine::Image> ReadPng(const std::filesystem::path& file) {
  const std::optional<engine::Bytes> bytes = engine::platform::files::readAll(file);
  if (!bytes) return std::nullopt;
  return engine::image::decodeImage(*bytes);
}

// Pixels lie row after row: in an image 64 wide, (2, 1) is index 66. The caller has to keep x and
// y inside the image.
Color32 At(const engine::Image& i, int x, int y) { return i.pixels[static_cast<std::size_t>(y * i.width + x)]; }

// The cells of one column of a sample sheet, empty cells left out.
std::vector<std::string> SheetColumn(const std::string& sheet, const std::string& column) {
  // A sheet that does not open fails the first getline and gives an empty list, as an unknown
  // column does. Callers therefore check that cells came back before they loop over them.
  std::ifstream in(std::filesystem::path(ZR_SAMPLE_SHEETS) / (sheet + ".tsv"));
  std::vector<std::string> cells;
  std::string line;
  std::vector<std::string> header;
  auto split = [](const std::string& l) {
    std::vector<std::string> out;
    std::stringstream s(l);
    std::string cell;
    while (std::getline(s, cell, '\t')) out.push_back(cell);
    return out;
  };
  if (!std::getline(in, line)) return cells;
  header = split(line);
  // The header size stands for "not found", since no column can have that index.
  std::size_t at = header.size();
  for (std::size_t i = 0; i < header.size(); ++i)
    if (header[i] == column) at = i;
  if (at == header.size()) return cells;
  while (std::getline(in, line)) {
    const std::vector<std::string> row = split(line);
    // A row may have fewer cells than the header, because getline yields nothing after a final
    // tab; the size check comes first for that reason.
    if (row.size() > at && !row[at].empty()) cells.push_back(row[at]);
  }
  return cells;
}

TEST(ZRPlaceholderTool, EveryListedPathBecomesADistinctFramedPictureAndRebuildsByteForByte) {
  engine::test::Harness h;
  ScratchFolder scratch;
  const std::filesystem::path list = scratch.path() / "pictures.txt";
  const std::filesystem::path out = scratch.path() / "Resources";
  {
    std::ofstream f(list);
    // The list mixes a comment, blank line, surrounding spaces, a repeated path and the clear
    // option. Six lines name a picture and Texture/Gold_1 is there twice, which leaves the 5
    // pictures reported.
    f << "# header\n\nTexture/Gold_1\n  Sprite/gem  \nSprite/gem_2\nTexture/Gold_1\nTexture/Empty clear\n"
         "ItemIcon/icon_풀\n";
  }
  std::ostringstream o, e;
  ASSERT_EQ(ZRTool::Run({"placeholders", list.string(), out.string()}, o, e), 0) << e.str();
  EXPECT_NE(o.str().find("5 pictures"), std::string::npos) << o.str();

  std::set<std::uint32_t> fills;
  for (const char* path : {"Texture/Gold_1", "Sprite/gem", "Sprite/gem_2", "ItemIcon/icon_풀"}) {
    const std::optional<engine::Image> image = ReadPng(out / (std::string(path) + ".png"));
    ASSERT_TRUE(image) << path;
    ASSERT_EQ(image->width, ZRPlaceholderTool::kSize);
    ASSERT_EQ(image->height, ZRPlaceholderTool::kSize);
    // The centre pixel stands for the fill and the corner for the rim. The two checks below fix
    // the rim's width: (kBorder, kBorder) is already fill, while the last column is still rim.
    const Color32 fill = At(*image, ZRPlaceholderTool::kSize / 2, ZRPlaceholderTool::kSize / 2);
    const Color32 rim = At(*image, 0, 0);
    EXPECT_EQ(fill.a, 255) << path;
    EXPECT_EQ(rim.a, 255) << path;
    EXPECT_LT(rim.r + rim.g + rim.b, fill.r + fill.g + fill.b) << path << ": the rim is darker";
    EXPECT_EQ(At(*image, ZRPlaceholderTool::kBorder, ZRPlaceholderTool::kBorder), fill) << path;
    EXPECT_EQ(At(*image, ZRPlaceholderTool::kSize - 1, ZRPlaceholderTool::kBorder), rim) << path;
    // Red, green and blue are packed into one number so the set can count distinct fills; alpha
    // was checked above and is left out.
    fills.insert(static_cast<std::uint32_t>(fill.r) << 16 | static_cast<std::uint32_t>(fill.g) << 8 | fill.b);
  }
  EXPECT_EQ(fills.size(), 4u) << "neighbouring names get colours of their own";
  const std::optional<engine::Image> empty = ReadPng(out / "Texture/Empty.png");
  ASSERT_TRUE(empty);
  for (const Color32& p : empty->pixels) ASSERT_EQ(p.a, 0);

  // A second run writes the same bytes.
  const std::optional<engine::Bytes> first = engine::platform::files::readAll(out / "Sprite/gem.png");
  ASSERT_EQ(ZRTool::Run({"placeholders", list.string(), out.string()}, o, e), 0) << e.str();
  EXPECT_EQ(engine::platform::files::readAll(out / "Sprite/gem.png"), first);
}

// A list with a path that could leave the output folder, or that names no picture, is refused
// with a line naming it, and nothing of it is written.
TEST(ZRPlaceholderTool, BadPathsAreRefusedWithALogLineAndNothingIsWritten) {
  engine::test::Harness h;
  ScratchFolder scratch;
  const std::filesystem::path out = scratch.path() / "Resources";
  // An absolute path would lead out of the output folder to here.
  const std::string absolute = (scratch.path() / "abs" / "x").string();
  // Both strings live outside the loop because the cases keep only their c_str() pointers.
  const std::string absoluteShown = "\"" + absolute + "\" refused";
  struct Case {
    const char* line;
    const char* shown;
  };
  for (const Case& c :
       {Case{"../Texture/x", "\"../Texture/x\" refused"}, Case{absolute.c_str(), absoluteShown.c_str()},
        Case{"Texture/../../x", "\"Texture/../../x\" refused"}, Case{"Texture//x", "\"Texture//x\" refused"},
        Case{"Texture\\x", "refused"}, Case{"Gold_1", "\"Gold_1\" refused: no folder"}, Case{"Texture/", "refused"},
        Case{"Texture/x bold", "\"bold\" is no option"}}) {
    const std::filesystem::path list = scratch.path() / "pictures.txt";
    {
      std::ofstream f(list, std::ios::trunc);
      f << "Texture/good\n" << c.line << "\n";
    }
    std::ostringstream o, e;
    EXPECT_EQ(ZRTool::Run({"placeholders", list.string(), out.string()}, o, e), 1) << c.line;
    EXPECT_NE(e.str().find("line 2: "), std::string::npos) << e.str();
    EXPECT_NE(e.str().find(c.shown), std::string::npos) << e.str();
    EXPECT_FALSE(std::filesystem::exists(out / "Texture/good.png")) << c.line;
    // This is where "Texture/../../x" would end up: one step up cancels Texture, the next leaves
    // Resources.
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "x.png")) << c.line;
    EXPECT_FALSE(std::filesystem::exists(absolute + ".png")) << c.line;
  }
  std::ostringstream o, e;
  EXPECT_EQ(ZRTool::Run({"placeholders", (scratch.path() / "none.txt").string(), out.string()}, o, e), 1);
  EXPECT_NE(e.str().find("cannot read"), std::string::npos) << e.str();
}

// The shipped list names every picture cell of the sample sheets, in the folder the resource
// manager builds for it: the item icons under "ItemIcon/", the cells whose widget the scene
// picks as textures and as sprites.
TEST(ZRPlaceholderTool, TheShippedListCoversEveryPictureCellOfTheSampleSheets) {
  const std::optional<std::string> text = engine::platform::files::readText(ZR_SAMPLE_PICTURES);
  ASSERT_TRUE(text);
  std::vector<std::string> problems;
  const std::optional<std::vector<ZRPlaceholderTool::Entry>> entries = ZRPlaceholderTool::ReadList(*text, problems);
  ASSERT_TRUE(entries) << (problems.empty() ? std::string() : problems.front());
  std::set<std::string> listed;
  for (const auto& entry : *entries) listed.insert(entry.path);

  const std::vector<std::string> icons = SheetColumn("QRD_아이템 - 아이템", "iconame");
  // A renamed sheet or column would give no cells and let the loop below pass without checking
  // anything; the minimum prevents that.
  EXPECT_GE(icons.size(), 50u);
  for (const std::string& icon : icons) EXPECT_TRUE(listed.contains("ItemIcon/" + icon)) << icon;
  struct Column {
    const char* sheet;
    const char* column;
  };
  for (const Column& c : {Column{"퀘스트 - 업적", "Icon"}, Column{"무기업그레이드 - 시트1", "icon"},
                          Column{"유저건물 - 건물슬롯", "Image"}}) {
    const std::vector<std::string> cells = SheetColumn(c.sheet, c.column);
    EXPECT_FALSE(cells.empty()) << c.sheet << " " << c.column;
    for (const std::string& cell : cells) {
      EXPECT_TRUE(listed.contains("Texture/" + cell)) << c.sheet << ": " << cell;
      EXPECT_TRUE(listed.contains("Sprite/" + cell)) << c.sheet << ": " << cell;
    }
  }
  // Real pictures of other steps are never listed.
  for (const std::string& path : listed) {
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix "tile/".
    EXPECT_NE(path.rfind("tile/", 0), 0u) << path;
    EXPECT_NE(path, "Texture/terrain");
  }
}

}  // namespace
