// The map tool's level of detail: in-place sampling and its levels, the top-coloured cubes, the
// refused levels, the level choice, the plane preview, the batch run over the stage maps and the
// colour table with its tiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/render/texture.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "tests/tools/mapres/MapResFixture.hpp"
#include "tools/mapedit/MapLod.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using mapedittest::STONE;
using maprestest::MapRes;

// Supplies a block pattern in which a cell sampled from the wrong place is likely to show.
class Lod : public MapRes {
 protected:
  // A 9-cell cube of mixed blocks and holes at the origin.
  void Pattern() {
    // The pattern is laid again for each level, so the coarsened cells of the previous run, which
    // can reach beyond the 9-cell cube, have to go first.
    face->ClearBlock();
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y)
        for (int z = 0; z < 9; ++z) {
          // The value runs from 0 to 10, and 0 and 1 become holes. A step along any axis changes
          // it: (1, 0, 0) gives 7, (1, 1, 0) gives 10 and (1, 1, 1) gives 15 % 11 = 4.
          const int v = (x * 7 + y * 3 + z * 5) % 11;
          face->SetBlock(x, y, z, v < 2 ? 0 : v);
        }
  }
};

TEST_F(Lod, EachCellTakesTheBlockOfItsCubesLowestCorner) {
  struct CASE {
    const char* szLine;
    int nLevel;
  };
  // The command without a number stands for level 2.
  for (const CASE& c : {CASE{"LOD", 2}, CASE{"LOD 4", 4}, CASE{"LOD 1", 1}}) {
    Pattern();
    // The sampling overwrites the face in place, so the expected blocks have to be read from a
    // copy taken beforehand.
    const std::vector<std::uint8_t> before = Cells();
    auto was = [&](int x, int y, int z) {
      // The height runs fastest, then z, then x: cell (3, 4, 5) is at 4 + 64 * (5 + 256 * 3) =
      // 49476. The assertion below checks this against the face before the command changes it.
      return before[static_cast<std::size_t>(y) + 64u * (static_cast<std::size_t>(z) + 256u * x)];
    };
    ASSERT_EQ(was(3, 4, 5), face->GetBlock(3, 4, 5));  // the storage order
    tool->RunCommand(c.szLine);
    EXPECT_EQ(ZRGlobal::LOD, c.nLevel) << c.szLine;
    EXPECT_TRUE(ZRGlobal::g_LODWORK);
    const int L = c.nLevel;
    // Going to 10 takes in one layer beyond the pattern, so cubes that are only partly filled are
    // covered. At level 4 the cell (7, 2, 9) must hold what was at (4, 0, 8).
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 10; ++y)
        for (int z = 0; z < 10; ++z)
          ASSERT_EQ(face->GetBlock(x, y, z), was(L * (x / L), L * (y / L), L * (z / L)))
              << c.szLine << " at " << x << "," << y << "," << z;
    if (L == 1) {
      EXPECT_EQ(Cells(), before);
    }
  }
}

TEST_F(Lod, LevelsBelowOneAreRefusedWithALogLine) {
  Pattern();
  face->MakeMesh();
  const std::vector<std::uint8_t> before = Cells();
  // A refused command must leave the built chunks alone as well as the cells, so their number is
  // kept for comparison.
  const std::size_t groups = face->m_kSellGroup.size();
  ASSERT_GT(groups, 0u);
  // None of the lines below asks for level 5, so any write to the level would show.
  ZRGlobal::LOD = 5;
  // "Plan x" has no readable number and is refused just like a level of 0.
  for (const char* line : {"LOD 0", "LOD -2", "LODUP 0", "Plan 0", "Plan x"}) {
    h.log().clear();
    tool->RunCommand(line);
    EXPECT_EQ(Cells(), before) << line;
    EXPECT_EQ(ZRGlobal::LOD, 5) << line;
    EXPECT_EQ(face->m_kSellGroup.size(), groups) << line;
    EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "refused"), 1) << line;
  }
  // A level set elsewhere is refused by the operations themselves.
  ZRGlobal::LOD = 0;
  // Called directly, these two do not pass through the command's own check. The level of 0 does
  // not reach later tests, since the fixture's destructor sets it back to 16.
  tool->MakeLODBlock();
  tool->MakePlan();
  EXPECT_EQ(Cells(), before);
  EXPECT_EQ(face->m_kSellGroup.size(), groups);
}

TEST_F(Lod, CubesWithASolidCornerTakeTheColumnTopsAndEmptyCornersEmpty) {
  Column(0, 0, 0, 3);
  face->SetBlock(0, 3, 0, 5);  // the top of column (0, 0)
  Column(1, 0, 0, 1, 6);
  Column(3, 1, 1, 3, 8);  // its cube's corner (2, 0, 0) is empty
  face->MakeMesh();
  // At level 2 the cube at the origin and the one above it have solid corners, (0, 0, 0) and (0,
  // 2, 0), so all their cells are filled up to y = 3. Each column takes the colour of its own top:
  // 5 for column (0, 0) and 6 for column (1, 0).
  tool->RunCommand("LODUP 2");
  EXPECT_EQ(ZRGlobal::LOD, 2);
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(face->GetBlock(0, y, 0), 5) << y;
    EXPECT_EQ(face->GetBlock(1, y, 0), 6) << y;
    EXPECT_EQ(face->GetBlock(3, y, 1), 0) << y;
  }
  // The next cube up has its corner here, above the column's top, so it stays empty.
  EXPECT_EQ(face->GetBlock(0, 4, 0), 0);
}

TEST(MapLod, Level8MapsAreTheListedOnes) {
  for (int id : {31, 82, 83, 100, 114, 115, 121, 122, 123}) EXPECT_TRUE(MapLod::IsLod2(id)) << id;
  // Most of these are direct neighbours of listed ids, so a list widened by one would fail.
  for (int id : {0, 30, 32, 84, 99, 101, 116, 120, 124}) EXPECT_FALSE(MapLod::IsLod2(id)) << id;
}

TEST_F(Lod, ThePlanePreviewReplacesTheChunks) {
  Ref<SceneObject> plane = SceneObject::create("Mesh", root.get());
  auto& holder = plane->addComponent<engine::render::MeshHolder>();
  // Switched off first, so that the later check proves the command turned it on.
  plane->setActive(false);
  face->m_gMeshObject = plane;
  Column(10, 10, 0, 20);
  face->MakeMesh();
  ASSERT_GT(face->m_kSellGroup.size(), 0u);
  tool->RunCommand("Plan 8");
  EXPECT_EQ(ZRGlobal::LOD, 8);
  EXPECT_TRUE(face->m_kSellGroup.empty());
  EXPECT_TRUE(plane->activeSelf());
  ASSERT_NE(holder.mesh, nullptr);
  EXPECT_EQ(holder.mesh->vertexCount(), 33 * 33 * 4);  // a quad at every eighth column, 0 to 256
  // The preview replaces only what is drawn; the heights and blocks of the map can still be read.
  EXPECT_EQ(tool->_GetHeight(10, 10), 20);
  EXPECT_EQ(tool->_GetBlock(10, 10), STONE);
}

TEST_F(Lod, AutoLODWalksTheStageMapsAndLogsTheirCounts) {
  data->m_kStageDataList.resize(150);
  data->m_kStageDataList[0].m_nMapID = 31;  // level 8
  data->m_kStageDataList[2].m_nMapID = 40;
  data->m_kStageDataList[4].m_nMapID = 41;
  // Lays the given blocks end to end along x from 0, at y and z 16. For map 40 that puts 226 at x
  // 0 to 4 and 227 at x 5 to 7.
  auto map = [](std::vector<std::pair<int, int>> kCells) {
    ZRMapFile f = mapedittest::EmptyMap(256);
    int x = 0;
    for (const auto& [nBlock, nCount] : kCells)
      for (int i = 0; i < nCount; ++i, ++x) f.Blockdata[mapedittest::FileCell(256, x, 16, 16)] = nBlock;
    return f;
  };
  Put(31, map({{1, 10}}));
  Put(40, map({{226, 5}, {227, 3}}));
  Put(41, map({{4, 7}}));
  const std::filesystem::path captures =
      std::filesystem::path(ZRVexalLib::ZRLib::pathForDocumentsPath()) / "MapCapture";
  std::filesystem::create_directories(captures);

  h.log().clear();
  tool->RunCommand("AutoLOD");
  // The batch goes on over later steps, so it is still running when the command returns, and the
  // two commands after it must each be refused.
  ASSERT_TRUE(tool->IsBatchRunning());
  tool->RunCommand("AutoLOD");
  tool->RunCommand("CalBlockCount");
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "refused"), 2);
  ASSERT_TRUE(h.stepUntil([this] { return !tool->IsBatchRunning(); }, 100));

  std::vector<std::string> lines;
  for (const engine::log::Entry& e : h.log().entries())
    if (e.level == engine::log::Level::Info) lines.push_back(e.text);
  // A missing line gives lines.size(), so the comparisons below also fail when a text was not
  // logged at all.
  auto at = [&lines](const std::string& s) { return std::find(lines.begin(), lines.end(), s) - lines.begin(); };
  EXPECT_LT(at("make 31"), at("make 40"));
  EXPECT_LT(at("make 40"), at("make 41"));
  // The columns are the count of 227, the count of 226 and the total of blocks: map 40 holds 3, 5
  // and 3 + 5 = 8.
  const std::ptrdiff_t info = at("31] 0       0       10\n40] 3       5       8\n41] 0       0       7\n");
  ASSERT_LT(info, static_cast<std::ptrdiff_t>(lines.size()));
  EXPECT_GT(info, at("make 41"));
  // Then one line per block id, with the counts of every load.
  ASSERT_EQ(lines.size() - static_cast<std::size_t>(info) - 1, 256u);
  // The line of block id b is at info + 1 + b, so grass, id 1, is at info + 2 and stone, id 4, at
  // info + 5.
  EXPECT_EQ(lines[static_cast<std::size_t>(info) + 1], "None : 0 ");
  EXPECT_EQ(lines[static_cast<std::size_t>(info) + 2], "grass : 10 ");
  EXPECT_EQ(lines[static_cast<std::size_t>(info) + 5], "stone : 7 ");
  EXPECT_EQ(lines[static_cast<std::size_t>(info) + 1 + 226], "ResBlock : 5 ");
  EXPECT_EQ(lines[static_cast<std::size_t>(info) + 1 + 227], "GemBlock : 3 ");
  // Finds the lowest id without an enum name; its line must show the number instead.
  int nameless = 0;
  while (ZREnum::IsDefined<ZREnum::OLDBLOC>(nameless)) ++nameless;
  EXPECT_EQ(lines[static_cast<std::size_t>(info + 1 + nameless)], std::to_string(nameless) + " : 0 ");

  // The last map stays, coarsened at level 16, and each map left a capture.
  EXPECT_EQ(face->m_nMapID, 41);
  EXPECT_EQ(ZRGlobal::LOD, 16);
  EXPECT_TRUE(ZRGlobal::g_LODWORK);
  // The stones of map 41 begin at (0, 16, 16), itself a cube corner at level 16, so the cube is
  // filled up to (15, 31, 31). The next cube along x has an empty corner, as the row ends at x =
  // 6.
  EXPECT_EQ(face->GetBlock(15, 31, 31), STONE);  // the cube of the map's first stone
  EXPECT_EQ(face->GetBlock(16, 16, 16), 0);
  for (const char* name : {"31.png", "40.png", "41.png"}) EXPECT_TRUE(std::filesystem::exists(captures / name)) << name;

  // A new run may start once the last has ended.
  EXPECT_TRUE(tool->StartBatch("AutoTestLOD"));
}

TEST_F(Lod, TheColourTableKeepsColoursAtLeastTheDistanceApartAndWritesTheirTiles) {
  const std::filesystem::path tiles = h.contentRoot() / "Texture";
  std::filesystem::create_directories(tiles);
  struct CASE {
    std::vector<float> kGreys;  // one pixel each, left to right
    std::vector<float> kKept;
  };
  // In the second row 0.3 is about 0.52 from black (0.3 * √3) and is dropped, while 0.6 is about
  // 1.04 away and is kept. Then 1.0 is only about 0.69 from 0.6, and 0.2 is close to black, so
  // both are dropped.
  const std::vector<CASE> cases{
      {{0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 1.0f}},  // black and white, √3 apart
      {{0.0f, 0.3f, 0.6f, 1.0f, 0.2f}, {0.0f, 0.6f}},
  };
  // Both cases keep two colours, so the second run has to overwrite the preferences and tiles of
  // the first.
  for (const CASE& c : cases) {
    auto image = std::make_shared<engine::render::Texture>(static_cast<int>(c.kGreys.size()), 1);
    for (std::size_t i = 0; i < c.kGreys.size(); ++i) {
      const float g = c.kGreys[i];
      image->setPixel(static_cast<int>(i), 0, {g, g, g, 1.0f});
    }
    tool->m_kWorldImage = image;
    tool->RunCommand("test");
    ASSERT_EQ(tool->m_kColorTable.size(), c.kKept.size());
    const engine::platform::Preferences& prefs = h.rt.preferences();
    EXPECT_EQ(prefs.getInt("ColorTable"), static_cast<int>(c.kKept.size()));
    for (std::size_t j = 0; j < c.kKept.size(); ++j) {
      EXPECT_NEAR(tool->m_kColorTable[j].r, c.kKept[j], 0.003f);
      EXPECT_EQ(tool->m_kColorTable[j].a, 1.0f);
      // The three channels are stored under the colour's index, counted from 0, with the endings
      // _1 to _3.
      for (const char* part : {"_1", "_2", "_3"})
        EXPECT_NEAR(prefs.getFloat(std::to_string(j) + part), c.kKept[j], 0.003f) << j << part;
      // The tile files count from 1, so table entry 0 is in tile1.png.
      const std::filesystem::path file = tiles / ("tile" + std::to_string(j + 1) + ".png");
      const std::optional<engine::Bytes> png = engine::platform::files::readAll(file);
      ASSERT_TRUE(png) << j;
      engine::render::Texture tile(1, 1);
      ASSERT_TRUE(tile.loadImage(*png));
      EXPECT_EQ(tile.width(), 32);
      EXPECT_EQ(tile.height(), 32);
      // A pixel away from the edges and the last corner are read, so a tile filled only in part
      // would fail. The tolerance leaves room for rounding to 8-bit channels.
      EXPECT_NEAR(tile.pixel(17, 9).g, c.kKept[j], 0.003f);
      EXPECT_EQ(tile.pixel(31, 31).a, 1.0f);
    }
  }
}

}  // namespace
