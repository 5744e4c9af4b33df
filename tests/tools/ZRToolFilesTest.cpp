#include "tools/ZRToolFiles.hpp"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Two scratch folders of one process are apart, start empty and go with all they hold.
TEST(ZRToolFiles, ScratchFoldersAreApartAndGoWithTheirContent) {
  fs::path first;
  fs::path second;
  {
    const ZRTool::ScratchFolder a("zrtool-test");
    const ZRTool::ScratchFolder b("zrtool-test");
    first = a.path();
    second = b.path();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::is_empty(first));
    fs::create_directories(first / "data" / "deep");
    std::ofstream(first / "data" / "deep" / "file.bin") << "x";
  }
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(fs::exists(second));
}

}  // namespace
