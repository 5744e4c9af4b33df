// Blasts on the face: budgets, the floor rows, the player's own blasts spread over frames with
// the bag, missions and debris fed, hidden blocks; the cleared share; the removed-cell file per
// ship and stage; per-block hit points.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "MiningFixture.hpp"
#include "engine/platform/files.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRFile.hpp"

namespace {

using facetest::Cell;
using facetest::Column;
using facetest::EmptyMap;
using miningtest::Mining;
using miningtest::STONE;

TEST_F(Mining, AnotherBlastRemovesUpToItsBudgetAtOnceAndNeverTheFloor) {
  // A solid 9 x 6 x 9 block on a two-row floor; each case blasts a fresh copy.
  struct Case {
    float budget;
    engine::Vec3 at;
    int removed;
    int centre;  // the cell (20, 4, 20) afterwards
  };
  const Case cases[] = {{0, {20, 4, 20}, 0, STONE},
                        {1, {20.7f, 4.9f, 20.2f}, 1, 0},  // the truncated centre cell
                        {30, {20, 4, 20}, 30, 0},
                        {500, {20, 2, 20}, 9 * 9 * 4, 0}};
  for (const Case& c : cases) {
    Box(16, 24, 0, 5, 16, 24);
    face->m_nAddCount = 0;
    EXPECT_TRUE(face->Hit(false, c.at, c.budget, false));
    // Applied at once: no frame passes.
    EXPECT_EQ(Solid(16, 24, 2, 5, 16, 24), 9 * 9 * 4 - c.removed) << c.budget;
    EXPECT_EQ(Solid(16, 24, 0, 1, 16, 24), 9 * 9 * 2) << c.budget;
    EXPECT_EQ(face->m_nAddCount, c.removed);
    EXPECT_EQ(face->GetBlock(20, 4, 20), c.centre) << c.budget;
  }
  // Another player's blast gives nothing and shows no debris.
  EXPECT_TRUE(bag.empty());
  EXPECT_TRUE(debris.empty());
}

TEST_F(Mining, OwnBlastGivesTheFrameBackAt5000And10000Blocks) {
  Box(100, 159, 2, 40, 100, 159);
  int begins = 0, ends = 0, hiddenRewards = 0, counted = 0;
  auto& s = ZRFaceMap::g_kServices;
  s.Begin_Map = [&] { ++begins; };
  s.End_Map = [&] { ++ends; };
  s.TakeHiddenBlock = [&] { ++hiddenRewards; };
  s.AddBlockCount = [&] { ++counted; };
  mode = 0;  // a war stage
  face->Hit(true, {128, 20, 128}, 12000, false);
  EXPECT_TRUE(debris.empty());  // the routine waits a frame first
  const std::size_t expected[] = {4999, 9999, 12000};
  for (std::size_t frame : expected) {
    h.step();
    EXPECT_EQ(debris.size(), frame);
  }
  EXPECT_EQ(counted, 12000);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(face->m_nAddCount, 12000);
  EXPECT_EQ(Solid(100, 159, 2, 40, 100, 159), 60 * 60 * 39 - 12000);
  // A war stage removes and shows the blocks but fills no bag.
  EXPECT_TRUE(bag.empty());
  h.step(3);
  EXPECT_EQ(hiddenRewards, 0);
}

TEST_F(Mining, OwnBlastOutsideWarFillsTheBagAndCountsTheHiddenBlocks) {
  const int hidden = 77;
  face->m_nResblock3 = hidden;
  face->m_nResBlockAddCount = 2;
  Box(40, 44, 2, 6, 40, 44);
  for (int y = 2; y <= 6; ++y) face->SetBlock(42, y, 42, hidden);  // the column under the blast
  std::vector<std::tuple<int, int>> missions, res;
  int rewards = 0;
  auto& s = ZRFaceMap::g_kServices;
  s.CheckUpdate = [&](int type, int n) { missions.emplace_back(type, n); };
  s.GetStageID = [] { return std::optional<int>(9); };
  s.SetRes = [&](int stage, int val) { res.emplace_back(stage, val); };
  s.TakeHiddenBlock = [&] { ++rewards; };
  ZRGlobal::g_nBombMul = 2;  // the budget doubles
  face->Hit(true, {42, 4, 42}, 10, false);
  h.step(3);
  ASSERT_EQ(bag.size(), 20u);
  // Offset 0 is the centre, then (0, 0, 1), (-1, 0, 0), (0, 1, 0), (1, 0, 0), (0, 0, -1), (0, -1, 0).
  EXPECT_EQ(bag[0], hidden);
  EXPECT_EQ(bag[1], STONE);
  EXPECT_EQ(debris.size(), 20u);
  // Two hidden blocks make four: the second one (y 5) ends the hidden block for this load, so
  // the one below (y 3) is an ordinary block.
  EXPECT_EQ(face->m_nResBlockAddCount, 4);
  EXPECT_EQ(face->m_nResblock3, 0);
  const int iron = ZREnum::ToInt(ZREnum::DAYMTYPE::IRONBLOCK);
  EXPECT_EQ(missions, (std::vector<std::tuple<int, int>>{{iron, 1}, {iron, 1}}));
  EXPECT_EQ(res, (std::vector<std::tuple<int, int>>{{9, 3}, {9, 4}}));
  EXPECT_EQ(rewards, 1);
}

TEST_F(Mining, BlastsOnAFaceWithoutCellsRemoveNothing) {
  face->Close();
  face->m_bBlockBuffer.clear();
  EXPECT_TRUE(face->Hit(false, {10, 10, 10}, 50, false));
  face->Hit(true, {10, 10, 10}, 50, false);
  h.step(3);
  EXPECT_TRUE(debris.empty());
}

TEST_F(Mining, BlastsFarOffTheFaceRemoveNothingAndOneByItsEdgeReachesIn) {
  // Two opposite corners of the face are solid.
  Box(0, 9, 2, 9, 0, 9);
  Box(246, 255, 2, 9, 246, 255);
  const int solid = 2 * 10 * 8 * 10;
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    engine::Vec3 at;
    int removed;
  };
  const Case cases[] = {
      {{2147483647.0f, 5, 2147483647.0f}, 0},  // a cell at INT_MAX: every offset past it overflowed
      {{3e9f, 5, 3e9f}, 0},
      {{-3e9f, -3e9f, -3e9f}, 0},
      {{255, 2147483647.0f, 255}, 0},
      {{std::numeric_limits<float>::max(), 5, -std::numeric_limits<float>::max()}, 0},
      {{inf, 5, 5}, 0},
      {{5, std::nanf(""), 5}, 0},
      {{-3, 5, -3}, 6},  // off the face by its corner: the nearest cells in reach go
  };
  for (const bool own : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "own " << own << " at " << c.at.x << ", " << c.at.y << ", " << c.at.z);
      Box(0, 9, 2, 9, 0, 9);
      debris.clear();
      EXPECT_TRUE(face->Hit(own, c.at, 6, false));
      h.step(3);
      EXPECT_EQ(Solid(0, 9, 2, 9, 0, 9) + Solid(246, 255, 2, 9, 246, 255), solid - c.removed);
      EXPECT_EQ(debris.size(), own ? static_cast<std::size_t>(c.removed) : 0u);
    }
  }
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "a blast at a position that is no number"), 4);
}

TEST_F(Mining, FaceCountsAsClearedPastSeventyPercent) {
  std::vector<std::tuple<int, int, int>> saved;  // stage, total, add
  int total = 0;
  auto& s = ZRFaceMap::g_kServices;
  s.SetTotal = [&](int, int v) { total = v; };
  s.SetAdd = [&](int stage, int v) { saved.emplace_back(stage, total, v); };
  int sent = 0;
  s.SaveMapData = [&](int) { ++sent; };
  // Without the space map page nothing is counted.
  face->m_nTotalCount = 100;
  face->m_nAddCount = 90;
  face->SaveBlockCount();
  EXPECT_FALSE(ZRGlobal::g_bMapClear);
  EXPECT_EQ(sent, 0);

  s.GetStageID = [] { return std::optional<int>(4); };
  const std::tuple<int, int, bool> cases[] = {{100, 70, false}, {0, 0, false}, {100, 71, true}};
  for (const auto& [t, a, cleared] : cases) {
    face->m_nTotalCount = t;
    face->m_nAddCount = a;
    face->SaveBlockCount();
    EXPECT_EQ(ZRGlobal::g_bMapClear, cleared) << a << "/" << t;
  }
  EXPECT_EQ(saved, (std::vector<std::tuple<int, int, int>>{{4, 100, 70}, {4, 0, 0}, {4, 100, 71}}));
  EXPECT_EQ(sent, 3);
  // Nothing sets it back while the app runs.
  face->m_nAddCount = 0;
  face->SaveBlockCount();
  EXPECT_TRUE(ZRGlobal::g_bMapClear);
}

class RemovedCellFile : public Mining {
 protected:
  void SetUp() override {
    Mining::SetUp();
    auto& s = ZRFaceMap::g_kServices;
    s.GetHeroID = [] { return 7; };
    s.GetStageNumber = [] { return 3; };
    ZRMapFile f = EmptyMap(128);
    for (int x = 0; x < 10; ++x) Column(f, x, 5, 0, 9);
    Put(1, f);
  }
  std::filesystem::path File() const { return ZRVexalLib::ZRLib::GetPersistentDataPath() / "7_3"; }
  // A removed-cell file whose stream holds the given Buffer length and bytes.
  void WriteFile(std::int32_t length, const engine::Bytes& bytes) {
    ZRFile cf;
    cf.PutInt32(length);
    cf.PutBuffer(bytes, 0, bytes.size());
    cf.Save(File().string());
  }
};

TEST_F(RemovedCellFile, MinedCellsStayMinedOnTheNextLoad) {
  ASSERT_TRUE(face->Load(1));
  EXPECT_EQ(face->GetDelFilePath(), File().string());
  ASSERT_TRUE(face->m_bDelBuffer);  // no file yet: a fresh buffer
  EXPECT_EQ(face->m_bDelBuffer->size(), ZRMapFile::CellCount(128));
  face->Hit(false, {3, 9, 5}, 3, false);  // the top cells of columns 3, 2 and 4
  face->SaveDelData();
  ASSERT_TRUE(std::filesystem::exists(File()));

  ASSERT_TRUE(face->Load(1));
  EXPECT_EQ(face->m_nTotalCount, 10 * 8);
  EXPECT_EQ(face->m_nAddCount, 3);
  for (int x : {2, 3, 4}) {
    EXPECT_EQ(face->GetBlock(x, 9, 5), 0) << x;
    EXPECT_EQ(face->GetHeight(x, 5), 8) << x;
  }
  EXPECT_EQ(face->GetBlock(1, 9, 5), STONE);
}

TEST_F(RemovedCellFile, AFileOfAnyOtherLengthGivesAFreshBuffer) {
  const std::size_t cells = ZRMapFile::CellCount(128);
  engine::Bytes marked(cells, 0);
  marked[Cell(128, 0, 9, 5)] = 1;
  struct Case {
    std::int32_t length;
    engine::Bytes bytes;
    int removed;
  };
  const Case cases[] = {
      {static_cast<std::int32_t>(cells), marked, 1},
      {0, {}, 0},                                                  // an empty buffer
      {static_cast<std::int32_t>(cells / 4), engine::Bytes(cells / 4, 1), 0},  // a narrower face's
      {static_cast<std::int32_t>(cells), engine::Bytes(100, 1), 0},   // cut short
  };
  int warned = 0;
  for (const Case& c : cases) {
    WriteFile(c.length, c.bytes);
    ASSERT_TRUE(face->Load(1));
    EXPECT_EQ(face->m_nAddCount, c.removed) << c.length;
    // Whatever the file held, the buffer fits the face, so every later removal is recorded.
    ASSERT_TRUE(face->m_bDelBuffer);
    EXPECT_EQ(face->m_bDelBuffer->size(), cells);
    face->AddDelData(127, 63, 127);
    EXPECT_TRUE(face->IsDelBlock(127, 63, 127));
    warned += c.removed == 0;
    EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "ZRFaceMap::LoadDelData"), warned);
  }
}

TEST_F(RemovedCellFile, OnlyAFarmingStageOfSinglePlayWritesTheFile) {
  ASSERT_TRUE(face->Load(1));
  face->Hit(false, {3, 9, 5}, 1, false);
  for (int m : {0, 3}) {  // WAR, PVP
    mode = m;
    face->SaveDelData();
    EXPECT_FALSE(std::filesystem::exists(File())) << m;
  }
  mode = 2;  // the multiplayer world keeps the server's map, not a file
  ZRGlobal::g_bSingleGame = false;
  face->SaveDelData();
  EXPECT_FALSE(std::filesystem::exists(File()));
  ZRGlobal::g_bSingleGame = true;
  mode = 1;
  face->SaveDelData();
  EXPECT_TRUE(std::filesystem::exists(File()));
}

TEST_F(Mining, BlockHitPointsRunOutPerCell) {
  data->m_kBlock[STONE].HP = 3;
  std::vector<bool> answers;
  for (int i = 0; i < 4; ++i) answers.push_back(face->IsDestroyBlock(1, 2, 3, STONE));
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false}));
  EXPECT_FALSE(face->IsDestroyBlock(1, 2, 4, STONE));  // another cell starts afresh
  EXPECT_TRUE(face->IsDestroyBlock(1, 2, 3, 9));        // a block of HP 0 goes at once
}

}  // namespace
