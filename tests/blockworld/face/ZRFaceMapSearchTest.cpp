// The computer miners' searches (the window around a position, the nearest tall columns, the
// resource-position list and its order by distance from the farming probe), the coarse block
// of a column and the hit cell without a step back, each over a small face made by hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/blockworld/FaceMapFixture.hpp"
#include "engine/core/random.hpp"

namespace {

using namespace facetest;
using engine::Vec3;

constexpr int ORE = 30;

class FaceSearch : public FaceMap {
 protected:
  void SetUp() override {
    FaceMap::SetUp();
    saved = ZRFaceMap::g_kServices;
    ZRFaceMap::g_kServices.GetParmingCheck = [this] { return probe; };
  }
  void TearDown() override { ZRFaceMap::g_kServices = saved; }

  // Column (x, z) raised from the ground (10) to height h, its top cell ORE when ore is set.
  void Tower(int x, int z, int h, bool ore) {
    for (int y = 11; y <= h; ++y) face->SetBlock(x, y, z, y == h && ore ? ORE : STONE);
  }

  // What the fallback of the nearest-column search draws from a generator seeded with seed.
  static Vec3 Fallback(std::uint32_t seed) {
    engine::Random twin(seed);
    const int r1 = twin.range(64, 180);
    const int r2 = twin.range(64, 180);
    return {static_cast<float>(r1), 40.0f, static_cast<float>(r2)};
  }

  Vec3 probe;
  ZRFaceMap::Services saved;
};

TEST_F(FaceSearch, CompareDistMeasuresFromTheFarmingProbe) {
  // trunc(|p - a| - |p - b|): distances within 1 of each other compare equal.
  const std::vector<std::tuple<Vec3, Vec3, Vec3, int>> cases = {  // probe, a, b, result
      {{10, 0, 10}, {13, 0, 14}, {11, 0, 10}, 4},
      {{10, 0, 10}, {11, 0, 10}, {13, 0, 14}, -4},
      {{10, 0, 10}, {10, 0, 10.5f}, {10, 0, 11.4f}, 0},
      {{10, 0, 10}, {10, 0, 12.9f}, {10, 0, 10}, 2},
      {{10, 0, 10}, {10, 3, 10}, {10, 0, 10}, 3},  // height counts
      {{0, 0, 0}, {3, 0, 4}, {0, 0, 1}, 4},
  };
  for (const auto& [p, a, b, result] : cases) {
    probe = p;
    EXPECT_EQ(face->CompareDist(a, b), result) << a.x << "," << a.y << "," << a.z;
  }
  // Without a ship the probe stands at the origin.
  ZRFaceMap::g_kServices.GetParmingCheck = nullptr;
  EXPECT_EQ(face->CompareDist({3, 0, 4}, {0, 0, 1}), 4);
}

TEST_F(FaceSearch, ResBlockSearchesTheWindowZThenYThenX) {
  Flat(128, 10);
  face->SetBlock(20, 12, 20, ORE);
  face->SetBlock(22, 12, 19, ORE);  // one row of z earlier than (20, 12, 20)
  face->SetBlock(43, 11, 40, ORE);  // dy 0, dx +3
  face->SetBlock(37, 12, 40, ORE);  // dy +1, dx -3
  face->SetBlock(64, 11, 60, ORE);  // 4 off (60, 11, 60)
  face->SetBlock(0, 11, 0, ORE);
  const std::vector<int> ore = {ORE};
  const std::vector<std::tuple<const char*, Vec3, std::vector<int>, Vec3>> cases = {
      // The answer is the probed position itself, not its cell.
      {"dz outer", {20.5f, 11.5f, 20.5f}, ore, {22.5f, 12.5f, 19.5f}},
      {"dy before dx", {40, 11, 40}, ore, {43, 11, 40}},
      {"3 is the reach", {60, 11, 60}, ore, {0, 0, 0}},
      {"first of the list's blocks", {80, 11, 80}, {ORE, STONE}, {77, 8, 77}},
      {"nothing listed", {20, 11, 20}, {}, {0, 0, 0}},
      // -0.5 truncates to column 0; columns off the face read as air.
      {"face corner", {0.5f, 11.5f, 0.5f}, ore, {-0.5f, 11.5f, -0.5f}},
      // A 0 in the list is a resource the planet lacks: air never matches.
      {"air is not a target", {80, 30, 80}, {0}, {0, 0, 0}},
      {"a 0 beside a block", {20.5f, 11.5f, 20.5f}, {0, ORE}, {22.5f, 12.5f, 19.5f}},
  };
  for (const auto& [name, pos, blocks, want] : cases) {
    EXPECT_EQ(face->GetResBlock(pos, blocks), want) << name;
  }
}

TEST_F(FaceSearch, NearBlockSearchesTheNearestTallColumnsElseDrawsAPlace) {
  // Offsets from the probe's column (60, 60), nearest first in the circle table: (3, 0) at
  // distance 3, (0, 4) at 4, (-6, 0) at 6; (0, 20) lies beyond its first 1000 entries.
  struct Case {
    const char* name;
    std::vector<std::tuple<int, int, int, bool>> towers;  // offset x, z, height, ore on top
    std::optional<Vec3> want;                             // none: the drawn fallback
  };
  const std::vector<Case> cases = {
      {"flat ground", {}, std::nullopt},
      {"one tall column", {{0, 4, 25, true}}, Vec3{60, 25, 64}},
      {"the nearer of two", {{-6, 0, 25, true}, {0, 4, 25, true}}, Vec3{60, 25, 64}},
      {"a tall column without ore is passed", {{3, 0, 25, false}, {-6, 0, 25, true}}, Vec3{54, 25, 60}},
      {"20 is tall enough", {{0, 4, 20, true}}, Vec3{60, 20, 64}},
      {"19 is not", {{0, 4, 19, true}}, std::nullopt},
      {"beyond the first 1000 columns", {{0, 20, 25, true}}, std::nullopt},
  };
  probe = {60.5f, 0, 60.5f};
  std::uint32_t seed = 11;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flat(128, 10);
    for (const auto& [ox, oz, h, ore] : c.towers) Tower(60 + ox, 60 + oz, h, ore);
    face->MakeHeight();
    engine::globalRandom().seed(++seed);
    EXPECT_EQ(face->GetNearBlock({ORE}), c.want.value_or(Fallback(seed)));
  }
}

TEST_F(FaceSearch, NearBlockTriesTheResourcePositionsNearestTheProbeFirst) {
  struct Case {
    const char* name;
    std::vector<Vec3> resPos;
    bool sorted;  // the search flag before the call
    Vec3 vPos;
    std::optional<Vec3> want;  // none: the drawn fallback
    bool sortedAfter;
  };
  const std::vector<Case> cases = {
      {"nearest to the probe first", {{90, 11, 90}, {30, 11, 30}}, false, {30, 0, 30}, Vec3{30, 11, 30}, true},
      {"an answer beyond 32 of vPos sorts again next time", {{90, 11, 90}, {30, 11, 30}}, false, {70, 0, 70},
       Vec3{30, 11, 30}, false},
      {"a sorted list is taken as it stands", {{90, 11, 90}, {30, 11, 30}}, true, {90, 0, 90}, Vec3{90, 11, 90}, true},
      {"positions with nothing near", {{50, 11, 50}}, false, {50, 0, 50}, std::nullopt, true},
      {"no positions", {}, false, {50, 0, 50}, std::nullopt, true},
  };
  probe = {35, 0, 35};
  std::uint32_t seed = 21;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flat(128, 10);
    face->SetBlock(30, 11, 30, ORE);
    face->SetBlock(90, 11, 90, ORE);
    face->m_kResPos = c.resPos;
    face->m_bSearchflag = c.sorted;
    engine::globalRandom().seed(++seed);
    EXPECT_EQ(face->FindNearBlock({ORE}, c.vPos), c.want.value_or(Fallback(seed)));
    EXPECT_EQ(face->m_bSearchflag, c.sortedAfter);
  }

  // The centre search is the same over the findable blocks, measured against (128, 0, 128);
  // the near search against the position it is given.
  Flat(128, 10);
  face->m_nResblock1 = ORE;
  face->m_nResblock2 = 31;
  face->InitFindBlock();
  face->SetBlock(30, 11, 30, 213);
  face->SetBlock(90, 11, 90, ORE);
  face->m_kResPos = {{90, 11, 90}, {31, 12, 31}};
  face->m_bSearchflag = false;
  EXPECT_EQ(face->FindCenterResBlock(), (Vec3{30, 11, 30}));
  EXPECT_FALSE(face->m_bSearchflag);  // far from the centre: the next search sorts again
  EXPECT_EQ(face->FindNearResBlock({40, 0, 40}), (Vec3{30, 11, 30}));
  EXPECT_TRUE(face->m_bSearchflag);
}

TEST_F(FaceSearch, CoarseBlockIsTheColumnsTopBlock) {
  Flat(128, 10);
  face->SetBlock(5, 10, 5, ORE);
  face->SetBlock(8, 1, 8, ORE);
  face->MakeHeight();
  for (int y = 10; y >= 2; --y) face->UpdateBlock(8, y, 8, 0, false);  // down to the floor rows
  face->UpdateBlock(9, 10, 9, 0, false);
  const std::vector<std::tuple<int, int, int, int>> cases = {  // x, z, nBlock, block
      {5, 5, 1, ORE}, {5, 5, 0, 0}, {5, 5, -3, 0}, {6, 6, 7, STONE}, {6, 6, ORE, STONE}, {-1, 5, 1, 0}, {128, 0, 1, 0},
      {9, 9, 1, STONE},  // the removed top is looked past
      {8, 8, 1, ORE},    // ...down to the floor rows
  };
  for (const auto& [x, z, nBlock, block] : cases) {
    EXPECT_EQ(face->ConvertLODBLOK(x, z, nBlock), block) << x << "," << z << " " << nBlock;
  }
}

TEST_F(FaceSearch, EditBlockIsTheHitCellWithoutAStepBack) {
  // x := trunc(x + W/2 - (1 for a -x normal)) - W/2, z the same, y := trunc(y).
  const std::vector<std::tuple<int, Vec3, Vec3, Vec3>> cases = {  // W, hit, normal, cell
      {256, {5.0f, 3.5f, 7.5f}, {-1, 0, 0}, {4, 3, 7}},
      {256, {5.0f, 3.5f, 7.5f}, {1, 0, 0}, {5, 3, 7}},
      {256, {2.5f, 11.0f, 0.0f}, {0, 0, -1}, {2, 11, -1}},
      {256, {2.5f, 11.0f, 0.0f}, {0, 0, 1}, {2, 11, 0}},
      {256, {-0.5f, 2.7f, -0.5f}, {0, 1, 0}, {-1, 2, -1}},   // x and z round down below 0
      {256, {-2.5f, -0.5f, 3.0f}, {0, -1, 0}, {-3, 0, 3}},   // y truncates toward zero
      {256, {-100.5f, 0, 0}, {0, 1, 0}, {-101, 0, 0}},
      {128, {-100.5f, 0, 0}, {0, 1, 0}, {-100, 0, 0}},       // past -W/2 it rounds up
  };
  for (const auto& [w, hit, normal, cell] : cases) {
    face->WORLDSIZE = w;
    EXPECT_EQ(face->GetEditBlock(hit, normal), cell) << w << ": " << hit.x << "," << hit.y << "," << hit.z;
  }
}

}  // namespace
