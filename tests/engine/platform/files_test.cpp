/*
 * Exercises the file helpers on real temporary folders: listing, bounded reads, direct and atomic
 * writes, folder creation and removal, and joining a name to a root. The helpers report failure
 * through their return value, and the tests use the warning count to separate a real problem from
 * an ordinary answer such as a missing file. Each test makes its own TempFolder, except the
 * safeJoin one, which works on paths alone.
 */
#include "engine/platform/files.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/platform/platform_test_util.hpp"

namespace {

namespace files = engine::platform::files;
using platformtest::ScopedLogCapture;
using platformtest::TempFolder;

// Names sort by byte value: C comes before a because upper case has lower codes, and a.bytes comes
// before a0.bytes because a dot is 0x2E and a zero 0x30. Subfolders and their contents are left
// out. A link is judged by its target, so the one to a file is listed and the one to a folder is
// not.
TEST(FilesTest, ListingHasOnlyFilesSortedByName) {
  TempFolder dir;
  for (const char* name : {"b.bytes", "a.bytes", "C.bytes", "a0.bytes", "a.bytes.bak"}) {
    ASSERT_TRUE(files::writeText(dir / name, name));
  }
  ASSERT_TRUE(files::makeDir(dir / "folder" / "deeper"));
  ASSERT_TRUE(files::writeText(dir / "folder" / "inner.bytes", "x"));
  std::filesystem::create_directory_symlink(dir / "folder", dir / "link-to-folder");
  std::filesystem::create_symlink(dir / "b.bytes", dir / "link-to-file");

  EXPECT_EQ(files::listFiles(dir.path()), (std::vector<std::string>{"C.bytes", "a.bytes", "a.bytes.bak", "a0.bytes",
                                                                     "b.bytes", "link-to-file"}));
  ScopedLogCapture log;
  EXPECT_TRUE(files::listFiles(dir / "missing").empty());
  EXPECT_EQ(log.problems(), 0);
}

TEST(FilesTest, ReadAllIsBounded) {
  TempFolder dir;
  ASSERT_TRUE(files::writeText(dir / "ten", "0123456789"));
  // The limit is inclusive: ten bytes pass with a limit of 10. With 9 the read is refused with a
  // warning, not cut short.
  EXPECT_EQ(files::readAll(dir / "ten", 10), engine::toBytes("0123456789"));
  EXPECT_EQ(files::readText(dir / "ten"), "0123456789");
  EXPECT_EQ(files::size(dir / "ten"), 10u);

  ScopedLogCapture log;
  EXPECT_EQ(files::readAll(dir / "ten", 9), std::nullopt);
  EXPECT_EQ(log->count(engine::log::Level::Warning), 1);
  EXPECT_EQ(files::readAll(dir.path()), std::nullopt);  // a folder
  EXPECT_EQ(log->count(engine::log::Level::Warning), 2);
  EXPECT_EQ(files::readAll(dir / "missing"), std::nullopt);  // missing is an answer, not a problem
  EXPECT_EQ(log->count(engine::log::Level::Warning), 2);
  EXPECT_EQ(files::size(dir / "missing"), std::nullopt);
  EXPECT_EQ(files::size(dir.path()), std::nullopt);
  // Special files are refused rather than read without end.
  EXPECT_EQ(files::readAll("/dev/zero", 16), std::nullopt);
}

TEST(FilesTest, WriteAllCreatesAndReplaces) {
  TempFolder dir;
  // Both write modes must behave alike for the caller. The second text is shorter than the first,
  // so any leftover tail of the old content would show, and an empty write must leave a file of
  // size zero.
  for (bool atomic : {false, true}) {
    SCOPED_TRACE(atomic);
    const auto file = dir / (atomic ? "atomic" : "direct");
    ASSERT_TRUE(files::writeText(file, "a longer first version", {.atomic = atomic}));
    ASSERT_TRUE(files::writeAll(file, engine::toBytes("short"), {.atomic = atomic}));
    EXPECT_EQ(files::readText(file), "short");
    ASSERT_TRUE(files::writeAll(file, engine::Bytes{}, {.atomic = atomic}));
    EXPECT_EQ(files::size(file), 0u);
  }
  // An exact listing also proves that the atomic writes left no temporary file behind.
  EXPECT_EQ(files::listFiles(dir.path()), (std::vector<std::string>{"atomic", "direct"}));

  ScopedLogCapture log;
  // Parent folders are not created by a write, in either mode, so each attempt fails with one
  // warning.
  EXPECT_FALSE(files::writeText(dir / "no" / "such" / "folder", "x", {.atomic = true}));
  EXPECT_FALSE(files::writeText(dir / "no" / "such" / "folder", "x"));
  EXPECT_EQ(log->count(engine::log::Level::Warning), 2);
  // A failed atomic write over a folder leaves the folder and no temporary.
  ASSERT_TRUE(files::makeDir(dir / "sub"));
  EXPECT_FALSE(files::writeText(dir / "sub", "x", {.atomic = true}));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "sub"));
  EXPECT_EQ(files::listFiles(dir.path()), (std::vector<std::string>{"atomic", "direct"}));
}

// Creating what exists and removing what is gone both count as success, so callers need no check
// beforehand. The two failures are asking for a folder beneath a regular file and using removeFile
// on a folder, which stays in place.
TEST(FilesTest, FolderHelpers) {
  TempFolder dir;
  EXPECT_TRUE(files::makeDir(dir / "a" / "b" / "c"));
  EXPECT_TRUE(files::makeDir(dir / "a" / "b" / "c"));  // already there
  ASSERT_TRUE(files::writeText(dir / "a" / "b" / "c" / "f", "x"));
  EXPECT_TRUE(files::exists(dir / "a" / "b" / "c" / "f"));

  ScopedLogCapture log;
  EXPECT_FALSE(files::makeDir(dir / "a" / "b" / "c" / "f" / "under-a-file"));
  EXPECT_FALSE(files::removeFile(dir / "a"));  // a folder is not removed as a file
  EXPECT_TRUE(files::exists(dir / "a"));
  EXPECT_EQ(log->count(engine::log::Level::Warning), 2);

  EXPECT_TRUE(files::removeFile(dir / "a" / "b" / "c" / "f"));
  EXPECT_FALSE(files::exists(dir / "a" / "b" / "c" / "f"));
  EXPECT_TRUE(files::removeFile(dir / "a" / "b" / "c" / "f"));  // already gone
  EXPECT_TRUE(files::removeTree(dir / "a"));
  EXPECT_FALSE(files::exists(dir / "a"));
  EXPECT_TRUE(files::removeTree(dir / "a"));
}

TEST(FilesTest, SafeJoinRefusesNamesThatLeaveTheRoot) {
  const std::filesystem::path root = "/data/tool";
  struct Case {
    // A std::string rather than a C string, so that the last case can carry a NUL byte inside its
    // three characters.
    std::string name;
    bool ok;
  };
  // A name must be a single path component. Dots are refused only when they are the whole name, so
  // ..hidden and a..b pass. A backslash is refused too, although Linux allows it in file names,
  // and so is x/.., even though it would resolve back to the root.
  const Case cases[] = {
      {"chobo_1.bytes", true},
      {"..hidden", true},
      {"a..b", true},
      {".config", true},
      {"", false},
      {".", false},
      {"..", false},
      {"../x", false},
      {"/etc/x", false},
      {"a/b", false},
      {"a\\b", false},
      {"a//b", false},
      {"x/..", false},
      {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture log;
    auto joined = files::safeJoin(root, c.name);
    EXPECT_EQ(joined.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*joined, root / c.name);
      EXPECT_EQ(joined->parent_path(), root);
    }
    EXPECT_EQ(log->count(engine::log::Level::Warning), c.ok ? 0 : 1);
  }
}

}  // namespace
