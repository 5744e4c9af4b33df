// The resource rolls of a face load: the shared generator restarts from one seed so a layout
// repeats, the placeholders roll by the stage's rates, and a top-up guarantees the hidden blocks.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "tests/blockworld/FaceMapFixture.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"

namespace {

using facetest::Cell;
using facetest::Column;
using facetest::EmptyMap;
using facetest::STONE;
using ZRVexalLib::ZRLib;

constexpr int IRON = 226, GOLD = 227;
constexpr int RES1 = 30, RES2 = 31, HIDDEN = 32;  // the planet's blocks (items 101, 102, 103)

class Resources : public facetest::FaceMap {
 protected:
  void SetUp() override {
    facetest::FaceMap::SetUp();
    data->m_kGItemdata.resize(200);
    data->m_kGItemdata[101].nblock = RES1;
    data->m_kGItemdata[102].nblock = RES2;
    data->m_kGItemdata[103].nblock = HIDDEN;
    ZRArrayManager::PlanetData planet;
    planet.m_nRes1 = 101;
    planet.m_nRes2 = 102;
    planet.m_nRes3 = 103;
    data->m_kPlanetDataList = {planet};
    data->m_kStageDataList.resize(1);
    auto& s = ZRFaceMap::g_kServices;
    s.GetPlanetID = [] { return 1; };
    s.GetStageNumber = [] { return 1; };
    s.IsMulti = [this] { return multi; };
  }
  void Rates(int iron, int gold) {
    data->m_kStageDataList[0].m_nIronRate = iron;
    data->m_kStageDataList[0].m_nGoldRate = gold;
  }
  // Shares of the results of n rolls of one placeholder at height 10.
  std::map<int, double> Roll(int placeholder, int n) {
    face->InitResBlock();
    face->m_nResBlockCount = 0;
    std::map<int, int> count;
    for (int i = 0; i < n; ++i) ++count[face->ConvertBlock(placeholder, 10)];
    std::map<int, double> share;
    for (const auto& [b, c] : count) share[b] = static_cast<double>(c) / n;
    return share;
  }
  bool multi = false;
};

TEST_F(Resources, PlaceholdersRollByTheStageRates) {
  ZRGlobal::HIDENITEMCOUNT = 1 << 30;  // no limit on hidden blocks here
  struct Case {
    int placeholder, iron, gold;
    bool multi;
    std::map<int, double> share;
  };
  const Case cases[] = {
      {IRON, 100, 0, false, {{RES1, 0.60}, {RES2, 0.38}, {HIDDEN, 0.02}}},
      {IRON, 200, 0, false, {{RES1, 0.80}, {RES2, 0.19}, {HIDDEN, 0.01}}},  // draws from 100 up: first
      {IRON, 0, 0, false, {{RES1, 1.0}}},
      {GOLD, 0, 300, false, {{55, 1.0}}},
      {GOLD, 0, 600, false, {{55, 0.5}, {4, 0.5}}},
      {GOLD, 0, 0, false, {{55, 1.0}}},
      {GOLD, 0, 300, true, {{79, 0.2}, {78, 0.2}, {250, 0.2}, {4, 0.4}}},
  };
  for (const Case& c : cases) {
    Rates(c.iron, c.gold);
    multi = c.multi;
    const std::map<int, double> got = Roll(c.placeholder, 40000);
    ASSERT_EQ(got.size(), c.share.size()) << c.placeholder << " " << c.iron << " " << c.gold;
    for (const auto& [b, share] : c.share) {
      ASSERT_TRUE(got.contains(b)) << b;
      EXPECT_NEAR(got.at(b), share, 0.01) << c.placeholder << " " << c.iron << " " << c.gold << ": " << b;
    }
  }
  // Block 65 always becomes the plain block; other ids, and any id in the authoring mode, stay.
  EXPECT_EQ(face->ConvertBlock(65, 2), 4);
  EXPECT_EQ(face->ConvertBlock(9, 2), 9);
  EXPECT_EQ(face->GetRestBlock(), 4);
  ZRGlobal::g_bEditmode = true;
  EXPECT_EQ(face->ConvertBlock(IRON, 10), IRON);
}

TEST_F(Resources, TheSameMapRollsTheSameLayoutOnEveryLoad) {
  Rates(100, 600);
  ZRMapFile f = EmptyMap(128);
  for (int x = 0; x < 128; ++x)
    for (int z = 0; z < 128; z += 3) {
      Column(f, x, z, 0, 4, x % 2 == 0 ? IRON : GOLD);
      f.Blockdata[Cell(128, x, 5, z)] = 65;
    }
  Put(1, f);
  ASSERT_TRUE(face->Load(1));
  const std::vector<ZRStruct::VERTEXBLOCK> first = face->m_bBlockBuffer;
  ZRLib::RandomInit(5);  // another user of the shared generator in between
  ZRLib::Random(0, 100);
  ASSERT_TRUE(face->Load(1));
  ASSERT_EQ(face->m_bBlockBuffer.size(), first.size());
  std::map<int, int> kinds;
  for (std::size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(face->m_bBlockBuffer[i].nBlock, first[i].nBlock) << i;
    ++kinds[first[i].nBlock];
  }
  // Rows 0 and 1 keep the placeholders; above them every placeholder rolled; 65 became 4.
  EXPECT_EQ(face->GetBlock(2, 0, 3), IRON);
  EXPECT_EQ(face->GetBlock(3, 1, 3), GOLD);
  EXPECT_FALSE(kinds.contains(65));
  EXPECT_EQ(kinds[IRON] + kinds[GOLD], 2 * 128 * 43);
  EXPECT_EQ(face->m_nResBlockCount, ZRGlobal::HIDENITEMCOUNT);
  EXPECT_EQ(kinds[HIDDEN], ZRGlobal::HIDENITEMCOUNT);
}

// A mixed face: columns of varied height over stone, placeholders, plain 65s and other ids, shading
// bytes, some cells removed; rows 0 and 1 hold placeholders too.
ZRMapFile MixedMap(int w, engine::Bytes& removed) {
  ZRMapFile f = EmptyMap(w);
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  constexpr int kIds[] = {STONE, STONE, IRON, GOLD, 65, 9, IRON, 17};
  removed.assign(ZRMapFile::CellCount(w), 0);
  for (int x = 0; x < w; ++x)
    for (int z = 0; z < w; ++z) {
      const int top = static_cast<int>(next() % 62);
      for (int y = 0; y <= top; ++y) {
        const std::size_t i = Cell(w, x, y, z);
        f.Blockdata[i] = static_cast<std::uint8_t>(next() % 3 == 0 ? kIds[next() % 8] : STONE);
        f.Lightdata[i] = static_cast<std::uint8_t>(next());
        if (next() % 40 == 0) removed[i] = 1;
      }
    }
  return f;
}

// The load's cells, heights and counts in one number.
std::uint64_t LoadedHash(const ZRFaceMap& face) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  for (const auto& cell : face.m_bBlockBuffer) mix(cell.nBlock | cell.m_kFace.m_bValues << 8);
  for (const auto& column : face.m_kHeight) mix(column.Height | column.Block << 8);
  mix(static_cast<std::uint64_t>(face.m_nTotalCount));
  mix(static_cast<std::uint64_t>(face.m_nAddCount));
  mix(static_cast<std::uint64_t>(face.m_nResBlockCount));
  return h;
}

TEST_F(Resources, ALoadRollsEveryCellAsItAlwaysHas) {
  struct Case {
    int width;
    bool multi, edit;
    int hidden;  // the stage's hidden-block limit: reached during the rolls, or never
    std::uint64_t hash;
  };
  const Case cases[] = {
      {128, false, false, 4, 4180705324988211253ull},        {128, true, false, 4, 11257736347591211618ull},
      {128, false, false, 1 << 30, 18053823006043882111ull}, {256, true, false, 1 << 30, 17821023303135894728ull},
      {128, false, true, 4, 14925997971709113483ull},
  };
  Rates(100, 600);
  for (const Case& c : cases) {
    multi = c.multi;
    ZRGlobal::g_bEditmode = c.edit;
    ZRGlobal::HIDENITEMCOUNT = c.hidden;
    ZRGlobal::g_bSingleGame = false;  // the removed cells are the ones set here
    engine::Bytes removed;
    const ZRMapFile f = MixedMap(c.width, removed);
    face->WORLDSIZE = c.width;
    face->m_bDelBuffer = removed;
    ASSERT_TRUE(face->LoadBlockData(f));
    EXPECT_EQ(LoadedHash(*face), c.hash) << c.width << " " << c.multi << " " << c.edit << " " << c.hidden;
  }
}

// A subclass's conversion is asked for every solid cell kept from row 2 up, and the face loads
// as the plain one does.
class CountingFace : public ZRFaceMap {
 public:
  int ConvertBlock(int nBlock, int h) override {
    ++calls;
    return ZRFaceMap::ConvertBlock(nBlock, h);
  }
  int calls = 0;
};

TEST_F(Resources, ASubclassConvertsEveryKeptCellAndLoadsTheSame) {
  Rates(100, 600);
  ZRGlobal::g_bSingleGame = false;
  engine::Bytes removed;
  const ZRMapFile f = MixedMap(128, removed);
  auto& counting = engine::SceneObject::create("Counting", root.get())->addComponent<CountingFace>();
  for (ZRFaceMap* target : {face, static_cast<ZRFaceMap*>(&counting)}) {
    target->WORLDSIZE = 128;
    target->m_bDelBuffer = removed;
    ASSERT_TRUE(target->LoadBlockData(f));
  }
  EXPECT_EQ(LoadedHash(counting), LoadedHash(*face));
  EXPECT_EQ(LoadedHash(*face), 4180705324988211253ull);  // the first case above
  EXPECT_EQ(counting.calls, counting.m_nTotalCount - counting.m_nAddCount);
}

TEST_F(Resources, HiddenBlocksTakenOnTheStageAreNotPlacedAgain) {
  Rates(100, 0);
  int stageAsked = 0;
  auto& s = ZRFaceMap::g_kServices;
  s.GetStageID = [] { return std::optional<int>(6); };
  s.GetRes = [&](int stage) {
    stageAsked = stage;
    return 4;
  };
  ZRMapFile f = EmptyMap(128);
  for (int x = 0; x < 128; ++x)
    for (int z = 0; z < 128; ++z) Column(f, x, z, 2, 3, IRON);
  Put(1, f);
  ASSERT_TRUE(face->Load(1));
  EXPECT_EQ(stageAsked, 6);
  EXPECT_EQ(face->m_nResBlockAddCount, 4);
  int hidden = 0, second = 0;
  for (const auto& cell : face->m_bBlockBuffer) {
    hidden += cell.nBlock == HIDDEN;
    second += cell.nBlock == RES2;
  }
  EXPECT_EQ(hidden, 0);
  EXPECT_NEAR(static_cast<double>(second) / (128 * 128 * 2), 0.40, 0.015);
}

TEST_F(Resources, TheTopUpTurnsTheTopSolidCellsOfTheFirstColumns) {
  auto& s = ZRFaceMap::g_kServices;
  s.GetStageID = [] { return std::optional<int>(6); };
  s.GetRes = [](int) { return 1; };
  ZRMapFile f = EmptyMap(128);
  Column(f, 0, 0, 0, 10);
  Column(f, 1, 0, 0, 10);
  Put(1, f);
  ASSERT_TRUE(face->Load(1));
  for (int y : {10, 9, 8}) EXPECT_EQ(face->GetBlock(0, y, 0), HIDDEN) << y;
  EXPECT_EQ(face->GetBlock(0, 7, 0), STONE);
  EXPECT_EQ(face->GetBlock(1, 10, 0), STONE);
  EXPECT_EQ(face->m_nResBlockCount, 4);
  // The height map keeps the ids it had before the top-up.
  EXPECT_EQ(face->GetHeightBlock(0, 0), STONE);

  // A planet without a hidden resource has nothing to top up with: no cell is emptied.
  data->m_kPlanetDataList[0].m_nRes3 = 0;
  ASSERT_TRUE(face->Load(1));
  EXPECT_EQ(face->GetBlock(0, 10, 0), STONE);
}

TEST_F(Resources, TheAuthoringModeKeepsTheFileAndDrawsNothing) {
  Rates(100, 600);
  ZRMapFile f = EmptyMap(128);
  Column(f, 4, 4, 0, 9, IRON);
  f.Blockdata[Cell(128, 5, 3, 5)] = 65;
  Put(1, f);
  ZRGlobal::g_bEditmode = true;
  ASSERT_TRUE(face->Load(1));
  EXPECT_EQ(face->GetBlock(4, 9, 4), IRON);
  EXPECT_EQ(face->GetBlock(5, 3, 5), 65);
  const int next = ZRLib::Random(0, 1000000);
  ZRLib::RandomInit(200000);
  EXPECT_EQ(next, ZRLib::Random(0, 1000000));
}

}  // namespace
