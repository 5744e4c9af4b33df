// The legacy ship converter: a generated legacy file becomes a ship document under
// "AirCraft/{name}.pck.bytes" that the game's ship reader loads with the mapped items and shapes;
// files too short to hold a block are skipped with a log line.
#include "tools/devtest/ConvertJsonFile.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/codec/zlib.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "tests/world/ShipFixture.hpp"

namespace {

using shiptest::Ship;

std::uint32_t Pack(int x, int y, int z, int item, int shape) {
  return static_cast<std::uint32_t>(x | (y << 5) | (z << 9) | (item << 14) | (shape << 22));
}

// A legacy ship file: 4 header bytes, then the zlib block of version, count and packed cells.
engine::Bytes LegacyFile(int version, const std::vector<std::uint32_t>& cells) {
  ZRFile f;
  f.PutInt32(version);
  f.PutInt32(static_cast<std::int32_t>(cells.size()));
  for (std::uint32_t c : cells) f.PutUInt32(c);
  engine::Bytes out{'Z', 'R', 0, 1};
  const engine::Bytes block = engine::zlib::deflate(f.ToArray());
  out.insert(out.end(), block.begin(), block.end());
  return out;
}

class Convert : public Ship {
 protected:
  // The legacy ship folder beside the data folder.
  std::filesystem::path Source() const { return h.dataPath().parent_path() / "oldfile" / "AirObject"; }
  void Put(const std::string& name, const engine::Bytes& bytes) {
    ASSERT_TRUE(engine::platform::files::makeDir(Source()));
    ASSERT_TRUE(engine::platform::files::writeAll(Source() / name, bytes));
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const engine::log::Entry& e : h.log().entries()) out.push_back(e.text);
    return out;
  }
};

TEST_F(Convert, ALegacyFileBecomesAShipAssetTheGameLoadsWithTheMappedItemsAndShapes) {
  // Old items 1 "hull" and 2 "Blaster" (the "OldItem" sheet), old shapes 2, 5 and 3.
  Put("Old1.pck", LegacyFile(200, {Pack(1, 2, 3, 1, 2), Pack(31, 15, 31, 2, 5), Pack(4, 4, 4, 1, 3)}));
  Put("Tiny.pck", engine::Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9});
  ConvertJsonFile converter;
  converter.MakeAirFile();
  h.step();

  const std::filesystem::path target = h.contentRoot() / "AirCraft";
  EXPECT_TRUE(engine::platform::files::exists(target / "Old1.pck.bytes"));
  EXPECT_FALSE(engine::platform::files::exists(target / "Tiny.pck.bytes"));
  EXPECT_EQ(engine::platform::files::listFiles(target), std::vector<std::string>{"Old1.pck.bytes"});

  ZRAirObject& ship = NewShip("Loaded");
  ship.Load("Old1.pck");
  EXPECT_EQ(CellsOf(ship), (Cells{{{1, 2, 3}, {shiptest::HULL, 26, 0}},
                                  {{31, 15, 31}, {shiptest::BLASTER, 29, 0}},
                                  {{4, 4, 4}, {shiptest::HULL, 28, 0}}}));

  // Two lines per file, in name order; the short file says why it was skipped.
  std::vector<std::string> marks;
  bool skipped = false;
  for (const std::string& line : Lines()) {
    if (line.starts_with("begin  ") || line.starts_with("end  ")) marks.push_back(line);
    if (line.find("Tiny.pck") != std::string::npos && line.find("under 10 bytes") != std::string::npos) skipped = true;
  }
  EXPECT_EQ(marks, (std::vector<std::string>{"begin  Old1.pck", "end  Old1.pck", "begin  Tiny.pck", "end  Tiny.pck"}));
  EXPECT_TRUE(skipped);
}

}  // namespace
