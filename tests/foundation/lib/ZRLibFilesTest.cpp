#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

#include "foundation/lib/ZRLib.hpp"
#include "tests/foundation/ScratchFolder.hpp"

using ZRVexalLib::ZRLib;

namespace {

void Touch(const std::filesystem::path& file) { std::ofstream(file) << "x"; }

TEST(ZRLibFiles, FolderHelpers) {
  ScratchFolder scratch;
  EXPECT_EQ(ZRLib::pathForDocumentsPath(), (scratch.path() / "app").generic_string());

  ZRLib::MakeDir("maps/deep");
  ZRLib::MakeDir("maps/deep");  // already there: nothing happens
  const auto maps = scratch.persistent() / "maps";
  ASSERT_TRUE(std::filesystem::is_directory(maps / "deep"));
  Touch(maps / "b.txt");
  Touch(maps / "a.txt");
  Touch(maps / "ab.txt");
  Touch(maps / "deep" / "c.txt");

  std::vector<std::pair<std::string, std::string>> seen;
  ZRLib::DirectoryFuction(maps.string(), [&seen](const std::string& full, const std::string& name) {
    seen.emplace_back(full, name);
  });
  ASSERT_EQ(seen.size(), 3u);  // the sub-folder is not entered
  EXPECT_EQ(seen[0].second, "a.txt");
  EXPECT_EQ(seen[1].second, "ab.txt");
  EXPECT_EQ(seen[2].second, "b.txt");
  EXPECT_EQ(seen[0].first, (maps / "a.txt").string());

  // Exact names only: "b" and "a.tx" name no file, "ab.txt" is not taken for "b.txt".
  ZRLib::DeleteFile(maps.string(), "b");
  ZRLib::DeleteFile(maps.string(), "a.tx");
  EXPECT_EQ(std::filesystem::directory_entry(maps / "ab.txt").exists(), true);
  ZRLib::DeleteFile(maps.string(), "b.txt");
  EXPECT_FALSE(std::filesystem::exists(maps / "b.txt"));
  EXPECT_TRUE(std::filesystem::exists(maps / "ab.txt"));
  EXPECT_TRUE(std::filesystem::exists(maps / "a.txt"));

  // DelDir empties the whole tree and keeps its folders.
  ZRLib::DelDir("maps");
  EXPECT_TRUE(std::filesystem::is_directory(maps / "deep"));
  EXPECT_TRUE(std::filesystem::is_empty(maps / "deep"));
  EXPECT_TRUE(std::filesystem::is_empty(maps / "deep") && !std::filesystem::exists(maps / "a.txt"));

  ZRLib::deleteDirs(maps / "deep", true);
  EXPECT_FALSE(std::filesystem::exists(maps / "deep"));
}

TEST(ZRLibFiles, DeletingNeverFollowsLinks) {
  ScratchFolder scratch;
  const auto outside = scratch.path() / "outside";
  std::filesystem::create_directories(outside);
  Touch(outside / "precious");
  std::filesystem::create_directories(scratch.persistent() / "cache");
  std::filesystem::create_directory_symlink(outside, scratch.persistent() / "cache" / "link");
  ZRLib::DelDir("cache");
  EXPECT_TRUE(std::filesystem::exists(outside / "precious"));
}

}  // namespace
