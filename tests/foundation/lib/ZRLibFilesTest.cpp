/*
 * Exercises the file and folder helpers against a real scratch folder on disk, and checks what is
 * left there after each call. ScratchFolder has to be created first in a test, because the helpers
 * resolve relative names against the folders it provides. The later tests place a file outside the
 * persistent folder, reachable through a symbolic link, and require it to survive. Refusals do not
 * throw; they show up as log lines, which the tests count.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "foundation/lib/ZRLib.hpp"
#include "tests/foundation/ScratchFolder.hpp"
#include "tests/support/log_capture.hpp"

using ZRVexalLib::ZRLib;

namespace {

// The temporary stream closes at the end of the statement, so the file is on disk before the next
// step. The parent folder has to exist, since a failed open goes unnoticed here.
void Touch(const std::filesystem::path& file) { std::ofstream(file) << "x"; }

TEST(ZRLibFiles, FolderHelpers) {
  ScratchFolder scratch;
  testsupport::ScopedLogCapture log;
  EXPECT_EQ(ZRLib::pathForDocumentsPath(), (scratch.path() / "app").generic_string());

  ZRLib::MakeDir("maps/deep");
  ZRLib::MakeDir("maps/deep");  // already there: nothing happens
  const auto maps = scratch.persistent() / "maps";
  ASSERT_TRUE(std::filesystem::is_directory(maps / "deep"));
  // Created out of name order on purpose, so the sorted result below cannot come from creation
  // order.
  Touch(maps / "b.txt");
  Touch(maps / "a.txt");
  Touch(maps / "ab.txt");
  Touch(maps / "deep" / "c.txt");

  std::vector<std::pair<std::string, std::string>> seen;
  ZRLib::DirectoryFuction(maps.string(), [&seen](const std::string& full, const std::string& name) {
    seen.emplace_back(full, name);
  });
  // Stops the test here if the count is wrong, because the lines below index into the list.
  ASSERT_EQ(seen.size(), 3u);  // the sub-folder is not entered
  EXPECT_EQ(seen[0].second, "a.txt");
  EXPECT_EQ(seen[1].second, "ab.txt");
  EXPECT_EQ(seen[2].second, "b.txt");
  EXPECT_EQ(seen[0].first, (maps / "a.txt").string());

  // DeleteFile takes the first file in name order whose name contains the text, one at most,
  // and never one in a sub-folder.
  struct Deletion {
    const char* part;
    std::vector<const char*> left;
  };
  // The rows build on each other. From a, ab and b, the first removes ab.txt, the next two remove
  // nothing, and ".txt" matches both remaining files but takes only a.txt.
  const Deletion deletions[] = {
      {"b", {"a.txt", "b.txt"}},     // "ab.txt" sorts before "b.txt"
      {"c.txt", {"a.txt", "b.txt"}},  // only deep/c.txt holds it
      {"", {"a.txt", "b.txt"}},       // no name part: nothing (logged)
      {".txt", {"b.txt"}},
  };
  for (const Deletion& d : deletions) {
    ZRLib::DeleteFile(maps.string(), d.part);
    std::vector<std::string> left;
    ZRLib::DirectoryFuction(maps.string(),
                            [&left](const std::string&, const std::string& name) { left.push_back(name); });
    // The expected names are turned into strings, since comparing const char* would compare
    // addresses.
    EXPECT_EQ(left, std::vector<std::string>(d.left.begin(), d.left.end())) << "after \"" << d.part << "\"";
  }
  EXPECT_TRUE(std::filesystem::exists(maps / "deep" / "c.txt"));
  EXPECT_EQ(log->countContaining(engine::log::Level::Warning, "no name part"), 1);
  Touch(maps / "a.txt");  // something for DelDir beside b.txt

  // DelDir empties the whole tree and keeps its folders.
  ZRLib::DelDir("maps");
  EXPECT_TRUE(std::filesystem::is_directory(maps / "deep"));
  EXPECT_TRUE(std::filesystem::is_empty(maps / "deep"));
  EXPECT_FALSE(std::filesystem::exists(maps / "a.txt"));
  EXPECT_FALSE(std::filesystem::exists(maps / "b.txt"));

  // Unlike DelDir, this takes a full path, and with true it removes the folder itself as well.
  ZRLib::deleteDirs(maps / "deep", true);
  EXPECT_FALSE(std::filesystem::exists(maps / "deep"));
}

TEST(ZRLibFiles, FolderNamesThatLeaveThePersistentFolderAreRefused) {
  ScratchFolder scratch;
  testsupport::ScopedLogCapture log;
  const auto outside = scratch.path() / "outside";
  std::filesystem::create_directories(outside);
  Touch(outside / "precious");
  std::filesystem::create_directory_symlink(outside, scratch.persistent() / "link");

  // Each name escapes in its own way: "maps/../../made" starts inside and climbs out, and "link"
  // looks harmless as text, so links have to be resolved before the check.
  const char* refused[] = {"../made", "maps/../../made", "link", "link/made", "/tmp/zr_made_absolute"};
  for (const char* name : refused) {
    ZRLib::MakeDir(name);
    ZRLib::DelDir(name);
  }
  // MakeDir and DelDir each refuse each name once, so five names give ten lines.
  EXPECT_EQ(log->countContaining(engine::log::Level::Error, "leads outside the persistent data folder; refused"),
            2 * static_cast<int>(std::size(refused)));
  EXPECT_TRUE(std::filesystem::exists(outside / "precious"));
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "made"));
  // This is where "link/made" would have ended up had the link been followed.
  EXPECT_FALSE(std::filesystem::exists(outside / "made"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/zr_made_absolute"));

  // Without a persistent folder nothing is made relative to the working folder.
  ZRLib::SetAppFolders({}, {});
  ZRLib::MakeDir("zr_made_in_cwd");
  EXPECT_FALSE(std::filesystem::exists("zr_made_in_cwd"));
  EXPECT_EQ(log->countContaining(engine::log::Level::Error, "no persistent data folder is known"), 1);
}

TEST(ZRLibFiles, DeletingNeverFollowsLinks) {
  ScratchFolder scratch;
  const auto outside = scratch.path() / "outside";
  std::filesystem::create_directories(outside);
  Touch(outside / "precious");
  std::filesystem::create_directories(scratch.persistent() / "cache");
  std::filesystem::create_directory_symlink(outside, scratch.persistent() / "cache" / "link");
  // The name "cache" itself is acceptable, so the refusal above does not help here. The walk
  // through the tree has to avoid entering the link it finds on the way.
  ZRLib::DelDir("cache");
  EXPECT_TRUE(std::filesystem::exists(outside / "precious"));
}

}  // namespace
