// The block group and the clipboard: cutting, stamping, and their files, which must refuse
// anything but their own layout and keep the old content when they do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/codec/zlib.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "tools/authoring/ZRAirBlockCopy.hpp"
#include "tools/authoring/ZRBlockGroup.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace {

namespace fs = std::filesystem;
using Cell = std::tuple<int, int, int, int>;
using Cell6 = std::tuple<int, int, int, int, int, int>;

class AuthoringFiles : public ::testing::Test {
 protected:
  engine::test::Harness h;
  // The folder above the data folder, where the tools keep their files.
  fs::path Docs() const { return h.dataPath().parent_path(); }
  // Creates the folder and replaces the file. With compress false the bytes land as they are, for
  // files that must fail already at inflating.
  void WriteRaw(const fs::path& file, const engine::Bytes& stream, bool compress = true) {
    fs::create_directories(file.parent_path());
    const engine::Bytes bytes = compress ? engine::zlib::deflate(stream) : stream;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

// Records the callback's calls in the order they come, so comparing two lists also checks the
// order in which cells are stamped.
std::vector<Cell> Stamp(const ZRBlockGroup& g, int sx, int sy, int sz) {
  std::vector<Cell> cells;
  g.ApplyMap(sx, sy, sz, [&](int x, int y, int z, int b) { cells.emplace_back(x, y, z, b); });
  return cells;
}

TEST_F(AuthoringFiles, AGroupCutFromAFaceIsOneColumnWiderAndStampsCentredAtItsMapHeights) {
  engine::Ref<engine::SceneObject> root = engine::SceneObject::create("Face");
  ZRFaceMap& face = root->addComponent<ZRFaceMap>();
  face.CreateMap(1, 128);
  for (int x = 10; x <= 20; ++x) face.SetBlock(x, 6, 3, 4);  // column 20 lies outside the cut
  face.SetBlock(12, 9, 4, 7);
  face.SetBlock(12, 4, 4, 7);  // below the cut's heights

  ZRBlockGroup group(&face);
  EXPECT_TRUE(Stamp(group, 0, 0, 0).empty());  // never taken: nothing
  // The cut runs from (10, 5, 3) up to, but not including, x 20. The sizes still count both ends:
  // 20 - 10 + 1 = 11 wide and 5 - 3 + 1 = 3 deep, with 64 heights per column.
  group.TakeMap(10, 5, 3, 20, 10, 5);
  EXPECT_EQ(group.m_nDelX, 11);
  EXPECT_EQ(group.m_nDelZ, 3);
  ASSERT_EQ(group.m_bData.size(), 11u * 3u * 64u);

  const std::vector<Cell> cells = Stamp(group, 100, 5, 50);
  std::vector<Cell> expected;
  // z outer, y, x inner; x offset -11/2 = -5, z offset -3/2 = -1; heights 6 and 9 on sy 5.
  for (int x = 0; x < 10; ++x) expected.emplace_back(100 + x - 5, 11, 50 - 1, 4);
  // The block from (12, 9, 4) sits at x 2, z 1 in the group: x 100 + 2 - 5 = 97, z 50 + 1 - 1 =
  // 50. Its height is the map's own, 9 + 5 = 14, not counted from the cut's floor at 5.
  expected.emplace_back(100 + 2 - 5, 14, 50, 7);
  EXPECT_EQ(cells, expected);
}

TEST_F(AuthoringFiles, AGroupKeepsTheLowByteOfABlockAndDropsCellsOutsideIt) {
  ZRBlockGroup group(4);
  group.AddData(0, 0, 0, 256);  // low byte 0: lost
  group.AddData(1, 0, 0, 257);  // keeps 1
  // 300 - 256 = 44 is what remains, in the top row, 63.
  group.AddData(2, 63, 3, 300);
  // Each cell is one past an edge on a single axis. An index computed without a range check could
  // fall on another column's cell and show up in the stamp below.
  for (auto [x, y, z] : {std::tuple{-1, 0, 0}, {4, 0, 0}, {0, 64, 0}, {0, 0, 4}, {0, -1, 0}}) group.AddData(x, y, z, 9);
  group.AddData(3, 3, 3, 0);
  // The side of 4 shifts by -2, which the offset of 2 cancels on x and z, so the cells come back
  // at their own coordinates. The 0 written at (3, 3, 3) isn't stamped.
  EXPECT_EQ(Stamp(group, 2, 0, 2), (std::vector<Cell>{{1, 0, 0, 1}, {2, 63, 3, 44}}));
}

TEST_F(AuthoringFiles, AGroupFileRoundTripsAndABadFileKeepsTheOldGroup) {
  ZRBlockGroup saved(3);
  saved.AddData(1, 2, 0, 5);
  saved.AddData(2, 40, 2, 9);
  saved.Save("rock");
  const fs::path file = Docs() / "BlockGroup" / "rock.bytes";
  ASSERT_TRUE(fs::exists(file));

  ZRBlockGroup loaded(nullptr);
  ASSERT_TRUE(loaded.Load("rock"));
  EXPECT_EQ(loaded.m_nDelX, 3);
  EXPECT_EQ(loaded.m_nDelZ, 3);
  EXPECT_EQ(loaded.m_bData, saved.m_bData);

  // Builds width, depth, declared cell count and then the cell bytes. The declared count is
  // separate from the number of bytes written, so the two can be made to disagree.
  auto stream = [](int dx, int dz, int length, std::size_t bytes) {
    ZRFile cf;
    cf.PutInt32(dx);
    cf.PutInt32(dz);
    cf.PutInt32(length);
    cf.PutBuffer(engine::Bytes(bytes, 3), 0, bytes);
    return cf.ToArray();
  };
  // 2 * 2 * 64 = 256 cells, declared and present.
  const engine::Bytes good = stream(2, 2, 256, 256);
  engine::Bytes longer = good;
  longer.push_back(0);
  // In "negative" the product -2 * -2 * 64 is again 256 and the bytes match it, so the sign of the
  // sides is the one thing wrong. In "wrong length" the bytes agree with the declared 255, but not
  // with the sides.
  const std::vector<std::pair<const char*, engine::Bytes>> bad{
      {"short cells", stream(2, 2, 256, 100)}, {"wrong length", stream(2, 2, 255, 255)},
      {"zero width", stream(0, 2, 0, 0)},      {"oversized", stream(1025, 1, 1025 * 64, 0)},
      {"negative", stream(-2, -2, 256, 256)},  {"bytes after", longer},
      {"header cut", engine::Bytes{1, 0, 0}},
  };
  for (const auto& [why, bytes] : bad) {
    WriteRaw(file, bytes);
    EXPECT_FALSE(loaded.Load("rock")) << why;
    EXPECT_EQ(loaded.m_nDelX, 3) << why;
    // The bad streams are filled with 3, unlike the saved cells, so a load that copies before it
    // has finished checking shows up here.
    EXPECT_EQ(loaded.m_bData, saved.m_bData) << why;
  }
  WriteRaw(file, engine::Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false);  // not compressed
  EXPECT_FALSE(loaded.Load("rock"));
  EXPECT_EQ(loaded.m_bData, saved.m_bData);
  WriteRaw(file, good);
  // The same layout without a defect loads, which ties the refusals above to the defects and not
  // to how the lambda builds its stream.
  EXPECT_TRUE(loaded.Load("rock"));
  EXPECT_EQ(loaded.m_nDelX, 2);
}

TEST_F(AuthoringFiles, NamesThatAreNotPlainFileNamesWriteAndReadNothing) {
  ZRBlockGroup group(2);
  group.AddData(0, 0, 0, 1);
  ZRAirBlockCopy copy;
  copy.AddData(0, 0, 0, 1, 0, 0);
  for (const char* name : {"../up", "a/b", "..", "", "."}) {
    group.Save(name);
    copy.Save(name);
    EXPECT_FALSE(group.Load(name)) << name;
    EXPECT_FALSE(copy.Load(name)) << name;
  }
  // "../up" taken as a path from BlockGroup or BuilBlock would end here, one folder higher.
  EXPECT_FALSE(fs::exists(Docs() / "up.bytes"));
  EXPECT_FALSE(fs::exists(Docs() / "BlockGroup" / "a"));
  EXPECT_FALSE(fs::exists(Docs() / "BuilBlock" / "a"));
  // The name ".." with the extension added would give this file.
  EXPECT_FALSE(fs::exists(Docs() / "BlockGroup" / "...bytes"));
  // A group with no cells has nothing to write.
  ZRBlockGroup empty(nullptr);
  empty.Save("none");
  EXPECT_FALSE(fs::exists(Docs() / "BlockGroup" / "none.bytes"));
}

class Clipboard : public AuthoringFiles {
 protected:
  engine::Ref<engine::SceneObject> ship = engine::SceneObject::create("Ship");
  // Bound while the fixture is built, so ship has to be declared first.
  ZRAirObject& air = ship->addComponent<ZRAirObject>();
};

std::vector<Cell6> Paste(const ZRAirBlockCopy& copy, int sx, int sy, int sz) {
  std::vector<Cell6> cells;
  copy.ApplyMap(sx, sy, sz, [&](int x, int y, int z, int b, int s, int c) { cells.emplace_back(x, y, z, b, s, c); });
  return cells;
}

TEST_F(Clipboard, ACopyPastesEveryOccupiedCellAtItsOwnCoordinatesPlusTheOffset) {
  air.SetBlock(1, 2, 3, 10, 4, 7);
  air.SetBlock(31, 0, 0, 11, 0, 2);
  air.SetBlock(5, 5, 5, 0, 3, 3);      // item 0 with a shape: not copied
  air.SetBlock(31, 31, 32, 10, 0, 0);  // outside the box
  ZRAirBlockCopy copy;
  EXPECT_TRUE(Paste(copy, 0, 0, 0).empty());  // nothing before a copy
  copy.TakeMap(0, 0, 0, 32, 32, 32, air);
  // The cell at x 31 comes first because its z and y are lower: x is not the outermost loop. The
  // cell at z 32 is missing since the box ends before 32.
  const std::vector<Cell6> at0{{31, 0, 0, 11, 0, 2}, {1, 2, 3, 10, 4, 7}};
  EXPECT_EQ(Paste(copy, 0, 0, 0), at0);
  // Unlike a block group the clipboard isn't centred, and 31 + 5 = 36 is passed on without being
  // clipped to the copied box.
  EXPECT_EQ(Paste(copy, 5, 0, 0), (std::vector<Cell6>{{36, 0, 0, 11, 0, 2}, {6, 2, 3, 10, 4, 7}}));

  // A box reaching below y 0 copies its rows from 0 up; the earlier copy is gone.
  ZRAirBlockCopy low;
  low.TakeMap(0, -4, 0, 8, 3, 8, air);
  // The cell keeps y 2 and isn't shifted by the box's start at -4. The one at x 31 lies outside
  // this box of 8.
  EXPECT_EQ(Paste(low, 0, 0, 0), (std::vector<Cell6>{{1, 2, 3, 10, 4, 7}}));
}

TEST_F(Clipboard, TheFileRoundTripsAndAnythingButThreeFullPlanesKeepsTheClipboard) {
  air.SetBlock(1, 2, 3, 10, 4, 7);
  air.SetBlock(20, 9, 1, 106, 1, 12);
  ZRAirBlockCopy copy;
  copy.TakeMap(0, 0, 0, 64, 64, 64, air);
  copy.Save("wing");
  const fs::path file = Docs() / "BuilBlock" / "wing.bytes";
  ASSERT_TRUE(fs::exists(file));

  ZRAirBlockCopy loaded;
  EXPECT_FALSE(loaded.Load("missing"));
  ASSERT_TRUE(loaded.Load("wing"));
  EXPECT_EQ(loaded.m_bData, copy.m_bData);
  EXPECT_EQ(loaded.m_bDataShape, copy.m_bDataShape);
  EXPECT_EQ(loaded.m_bDataColor, copy.m_bDataColor);
  const std::vector<Cell6> before = Paste(loaded, 0, 0, 0);
  // Two cells must be there, or the comparisons below could pass with an empty clipboard on both
  // sides.
  ASSERT_EQ(before.size(), 2u);

  auto planes = [](std::vector<std::size_t> sizes) {
    ZRFile cf;
    for (std::size_t n : sizes) cf.PutBuffer(engine::Bytes(n, 1));
    return cf.ToArray();
  };
  const std::size_t P = ZRAirBlockCopy::PLANE;
  engine::Bytes cut = planes({P, P, P});
  cut.resize(cut.size() - 1);
  engine::Bytes after = planes({P, P, P});
  after.push_back(0);
  // Each case leaves the layout of three full planes in one respect: the number of planes, the
  // size of one of them, or a byte missing or added at the end.
  const std::vector<std::pair<const char*, engine::Bytes>> bad{
      {"two planes", planes({P, P})},
      {"short plane", planes({P, P, P - 1})},
      {"long plane", planes({P + 1, P, P})},
      {"cut", cut},
      {"bytes after", after},
      {"empty plane", planes({0, P, P})},
  };
  for (const auto& [why, bytes] : bad) {
    WriteRaw(file, bytes);
    EXPECT_FALSE(loaded.Load("wing")) << why;
    EXPECT_EQ(Paste(loaded, 0, 0, 0), before) << why;
  }
  // 0x78 0x9c is a valid zlib header, so the failure comes later: the next byte opens a stored
  // block whose length, 0x0302, doesn't match its complement field, 0x0504.
  WriteRaw(file, engine::Bytes{0x78, 0x9c, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false);  // corrupt
  EXPECT_FALSE(loaded.Load("wing"));
  EXPECT_EQ(Paste(loaded, 0, 0, 0), before);
}

}  // namespace
