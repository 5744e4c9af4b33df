/*
 * Checks the pack builder in memory and the tool's pack command on disk, with the game's file and
 * table managers reading the result. Two tests call the builder directly: one compares its bytes
 * with a fixed image, the other feeds it sheets it has to refuse. The other two go through
 * RunTool, which passes the arguments to ZRTool::Run and returns its exit code: 0 for success, 1
 * for a failed run, 2 for a wrong command line. WriteFile and ReadFile move raw bytes, so
 * comparisons are exact.
 */
#include "tools/ZRPackBuilder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/test/harness.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/register_types.hpp"
#include "tests/foundation/PackFixture.hpp"
#include "tests/foundation/ScratchFolder.hpp"
#include "tools/ZRTool.hpp"

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  // Binary mode keeps "\r\n" and "\n" as given on every platform, which the byte for byte check
  // relies on. The temporary stream closes at the end of the statement, so the text is written out
  // before the tool runs.
  std::ofstream(path, std::ios::binary) << text;
}

engine::Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators take every byte, white space included. A file that cannot be opened
  // gives an empty result, not an error.
  return engine::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int RunTool(const std::vector<std::string>& args, std::string* errText = nullptr) {
  std::ostringstream out, err;
  const int rc = ZRTool::Run(args, out, err);
  if (errText) *errText = err.str();
  return rc;
}

// The writer gives exactly the image worked out by hand from the pack layout.
TEST(PackBuilder, MatchesTheHandCheckedImage) {
  ZRPackBuilder::Result r = ZRPackBuilder::BuildInflatedPack({{"A", "hello"}, {"B", "몹"}});
  ASSERT_TRUE(r.bytes) << r.error;
  EXPECT_EQ(*r.bytes, SmallPackImage());
}

TEST(PackBuilder, RefusesWhatTheIndexCannotHold) {
  struct Case {
    const char* what;
    std::vector<ZRPackBuilder::Sheet> sheets;
  };
  // The count case is the smallest that fails: 32768 is one more than the largest Int16, 32767.
  const std::vector<Case> cases = {
      {"two equal names", {{"A", "x"}, {"A", "y"}}},
      {"name longer than a String", {{std::string(40000, 'n'), "x"}}},
      {"more sheets than an Int16 counts", std::vector<ZRPackBuilder::Sheet>(32768)},
  };
  for (const Case& c : cases) {
    ZRPackBuilder::Result r = ZRPackBuilder::BuildPack(c.sheets);
    EXPECT_FALSE(r.bytes) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
  }
}

// zrtool pack over a folder; the game loads the pack back with every sheet equal to its source.
TEST(PackBuilder, ToolPackLoadsBackEqualToTheSources) {
  engine::test::Harness h{{{foundation::registerTypes}}};
  ScratchFolder scratch;
  const std::filesystem::path folder = scratch.path() / "sheets";
  std::filesystem::create_directories(folder);
  const std::vector<std::pair<std::string, std::string>> sources = {
      {"QRD_아이템 - 칼러", "ID\tname\tR\r\n1\t빨강\t255\r\n2\tBlue\t0\r\n"},
      {"Language - new", "ID\tname\tKorean\n1\tStart\t시작\n1\tdup\tx\n\n"},
      {"Empty", ""},
  };
  for (const auto& [name, text] : sources) WriteFile(folder / (name + ".tsv"), text);
  // The text starts with the UTF-8 byte order mark. This sheet stays out of the sources and is
  // checked by the two lookups at the end, where its ID column has to be found in spite of the
  // mark.
  WriteFile(folder / "BOM.tsv", "\xEF\xBB\xBFID\tname\n3\tc\n");
  WriteFile(folder / "README.md", "not a sheet");
  // Neither parent folder is made here, so the pack can only be written if the tool creates them.
  const std::filesystem::path out = scratch.path() / "out" / "Gamedata" / "zrgame.bytes";

  std::string err;
  ASSERT_EQ(RunTool({"pack", folder.string(), out.string()}, &err), 0) << err;
  TableStore store;
  ASSERT_TRUE(store.files->LoadPack(ReadFile(out)));
  ASSERT_TRUE(store.tables->Load());
  // Three sources and BOM make 4, so README.md was left out and the sheet without text was kept.
  EXPECT_EQ(store.tables->m_mkTable.size(), 4u);

  ZRTableManager::CSVFile index;
  index.Create();
  for (const auto& [name, text] : sources) {
    SCOPED_TRACE(name);
    EXPECT_EQ(index.ReadText(name), text);  // byte for byte
    // Parsing the source text directly gives the expected table without the pack being involved.
    ZRTableManager::ZRLoadCSV expected;
    expected.Load(text);
    const ZRTableManager::ZRLoadCSV* loaded = store.tables->GetTable(name);
    ASSERT_NE(loaded, nullptr);
    // With both end iterators given, std::equal also fails when the lengths differ.
    EXPECT_TRUE(std::equal(loaded->m_mkData.begin(), loaded->m_mkData.end(), expected.m_mkData.begin(),
                           expected.m_mkData.end()));
    EXPECT_TRUE(std::equal(loaded->m_mkColumn.begin(), loaded->m_mkColumn.end(), expected.m_mkColumn.begin(),
                           expected.m_mkColumn.end()));
  }
  // The file is BOM and the cell is "c", so both names have to match without regard to case; 3 is
  // the row's ID.
  EXPECT_EQ(store.tables->FindKey("bom", "C"), 3);
  EXPECT_TRUE(store.tables->FindColume("BOM", "id"));
}

TEST(PackBuilder, CommandLine) {
  ScratchFolder scratch;
  const std::filesystem::path empty = scratch.path() / "empty";
  std::filesystem::create_directories(empty);
  const std::filesystem::path out = scratch.path() / "zrgame.bytes";

  // An empty folder gives a pack with an empty index.
  ASSERT_EQ(RunTool({"pack", empty.string(), out.string()}), 0);
  {
    engine::test::Harness h{{{foundation::registerTypes}}};
    TableStore store;
    ASSERT_TRUE(store.files->LoadPack(ReadFile(out)));
    // Two zero bytes are an Int16 sheet count of 0 with no names after it.
    EXPECT_EQ(store.files->OpenReadByte("csvfileheader"), (engine::Bytes{0, 0}));
  }
  // A failed step leaves the old output whole.
  const engine::Bytes before = ReadFile(out);
  std::string err;
  EXPECT_EQ(RunTool({"pack", (scratch.path() / "missing").string(), out.string()}, &err), 1);
  EXPECT_NE(err.find("does not exist"), std::string::npos);
  EXPECT_EQ(ReadFile(out), before);

  EXPECT_EQ(RunTool({}), 2);
  EXPECT_EQ(RunTool({"pack", empty.string()}), 2);
  EXPECT_EQ(RunTool({"nosuch", "a", "b"}, &err), 2);
  EXPECT_NE(err.find("unknown command"), std::string::npos);
}

}  // namespace
