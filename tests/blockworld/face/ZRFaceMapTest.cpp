// The face map: loading a map file (counts, heights, props, turrets, groups), refusing bad
// files, the shading rules, and the cell and column queries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

#include "tests/blockworld/FaceMapFixture.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "blockworld/meshing/ZRMapSell.hpp"
#include "blockworld/meshing/ZRSellGroup.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/lib/ZRLib.hpp"

using ZRVexalLib::ZRLib;

namespace {

using namespace facetest;
using VB = ZRStruct::VERTEXBLOCK;

TEST_F(FaceMap, LoadsCellsCountsAndHeights) {
  ZRMapFile f = EmptyMap(128);
  Column(f, 0, 0, 0, 10);                       // height 10, nine counted cells
  f.Blockdata[Cell(128, 1, 0, 0)] = 65;         // floor rows only: kept as stored, no height
  f.Blockdata[Cell(128, 1, 1, 0)] = STONE;
  Column(f, 2, 0, 0, 5);                        // top cell removed: height 5 with block 0
  Column(f, 3, 7, 2, 3, 9);                     // two counted cells, height 3
  f.Lightdata[Cell(128, 0, 10, 0)] = 0x5A;
  f.StartPos = {64, 30, 70};
  f.Yaw = 90;
  f.ObjectDir = {{"Rock", {1, 2, 3}, {0, 30, 0}, {2, 2, 2}}, {"Missing", {}, {}, {1, 1, 1}}};
  f.Turret = std::vector<TURRETINFO>{{"T1", 1, 1, 0, {5, 6, 7}}, {"", 2, 1, 0, {}}, {"T3", 3, 2, 1, {}}};
  Put(1, f);
  h.content.writeTemplate("Templates/Rock", engine::Json::parse(R"({"format": "engine-template/1", "root": {"name": "Rock"}})"));

  // In the multiplayer world the removed cells come from the server's block map, made before
  // the load.
  ZRGlobal::g_bSingleGame = false;
  face->m_bDelBuffer = engine::Bytes(ZRMapFile::CellCount(128), 0);
  (*face->m_bDelBuffer)[Cell(128, 2, 5, 0)] = 1;
  ASSERT_TRUE(face->Load(1));

  EXPECT_EQ(face->WORLDSIZE, 128);
  EXPECT_EQ(face->m_nSellWidth, 4);
  EXPECT_EQ(face->m_nTotalCount, 9 + 4 + 2);
  EXPECT_EQ(face->m_nAddCount, 1);
  const std::vector<std::tuple<int, int, int, int>> heights = {  // x, z, height, block
      {0, 0, 10, STONE}, {1, 0, 0, 0}, {2, 0, 5, 0}, {3, 7, 3, 9}, {100, 100, 0, 0}};
  for (const auto& [x, z, height, block] : heights) {
    const ZRFaceMap::HDATA& rec = face->m_kHeight[static_cast<std::size_t>(z + 128 * x)];
    EXPECT_EQ(rec.Height, height) << x << "," << z;
    EXPECT_EQ(rec.Block, block) << x << "," << z;
  }
  EXPECT_EQ(face->GetBlock(1, 0, 0), 65);
  EXPECT_EQ(face->GetBlock(2, 5, 0), 0);
  EXPECT_EQ(face->GetVertexBlock(0, 10, 0), STONE | 0x5A << 8);

  ASSERT_EQ(face->m_kTurretlist.size(), 2u);
  EXPECT_EQ(face->m_kTurretlist[0].m_szname, "T1");
  EXPECT_EQ(face->m_kTurretlist[1].m_szname, "T3");
  EXPECT_EQ(face->m_kTurretlist[0].m_vPos, (engine::Vec3{5, 6, 7}));

  ASSERT_EQ(face->m_ObjectDir->childCount(), 1);  // "Missing" has no template
  engine::SceneObject* rock = face->m_ObjectDir->child(0);
  EXPECT_EQ(rock->name(), "Rock");
  EXPECT_EQ(rock->transform().localPosition(), (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(rock->transform().localScale(), (engine::Vec3{2, 2, 2}));
  EXPECT_EQ(face->GetStartPos(), (engine::Vec3{64, 30, 70}));
  EXPECT_NEAR(face->GetLookPos(), 90.0f, 1e-3);

  face->m_nResblock1 = 30;
  face->m_nResblock2 = 31;
  face->InitFindBlock();
  std::vector<int> find = {30, 31};
  for (int b = 212; b <= 225; ++b) find.push_back(b);
  EXPECT_EQ(face->m_kFindBlock, find);
  EXPECT_FALSE(face->IsLoadFailed());
}

TEST_F(FaceMap, ChunkGroupsFollowTheWidth) {
  Put(2, EmptyMap(256));
  ASSERT_TRUE(face->Load(2));
  ASSERT_EQ(face->m_kSellGroup.size(), 4u);
  const std::vector<std::tuple<int, int, const char*>> groups = {{0, 0, "sell_0_0"}, {1, 0, "sell_1_0"},
                                                                  {0, 1, "sell_0_1"}, {1, 1, "sell_1_1"}};
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const auto& [sx, sz, name] = groups[i];
    ZRSellGroup* g = face->m_kSellGroup[i].get();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->object().name(), name);
    EXPECT_EQ(g->m_nSellX, sx);
    EXPECT_EQ(g->m_nSellZ, sz);
    EXPECT_EQ(g->m_nMapID, 2);
    EXPECT_EQ(g->transform().localPosition(), (engine::Vec3{128.0f * sx, 0, 128.0f * sz}));
  }
  // Group (1, 0) answers face chunk (5, 2) with its local chunk (1, 2).
  ZRMapSell* sell = face->m_kSellGroup[1]->GetSell(5, 2);
  ASSERT_NE(sell, nullptr);
  EXPECT_EQ(sell->m_nSellX, 5);
  EXPECT_EQ(sell->m_nSellZ, 2);
  EXPECT_EQ(face->GetMapSell(5 * 32 + 3, 2 * 32 + 31), sell);
  EXPECT_EQ(face->m_kSellGroup[1]->GetSell(-1, 0), nullptr);

  // The narrowest face is one group; past its edge there is no chunk.
  Put(3, EmptyMap(128));
  ASSERT_TRUE(face->Load(3));
  ASSERT_EQ(face->m_kSellGroup.size(), 1u);
  EXPECT_NE(face->GetMapSell(127, 127), nullptr);
  EXPECT_EQ(face->GetMapSell(128, 0), nullptr);
}

TEST_F(FaceMap, WidestFaceLoadsAndUnmeshableWidthsAreRefused) {
  ZRMapFile f = EmptyMap(1024);
  Column(f, 1023, 1023, 0, 30);
  Column(f, 512, 7, 0, 12, 9);
  Put(4, f);
  ASSERT_TRUE(face->Load(4));
  EXPECT_EQ(face->WORLDSIZE, 1024);
  EXPECT_EQ(face->m_nSellWidth, 32);
  EXPECT_EQ(face->m_kSellGroup.size(), 64u);  // 8 x 8 groups of 16 chunks
  EXPECT_EQ(face->m_nTotalCount, 29 + 11);
  EXPECT_EQ(face->GetHeight(1023, 1023), 30);
  EXPECT_EQ(face->GetBlock(512, 12, 7), 9);
  const ZRMapSell* last = face->GetMapSell(1023, 1023);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->m_nSellX, 31);
  EXPECT_EQ(last->m_nSellZ, 31);

  // A file of a width no face can mesh is refused, naming it, and so is a face made at one.
  int id = 4;
  for (int w : {64, 200}) {
    const engine::Json cells = engine::Json::binary(engine::Bytes(ZRMapFile::CellCount(w), 0), 0);
    const engine::Json doc = {{"Worldsize", w}, {"Blockdata", cells}, {"Lightdata", cells}};
    PutBytes(++id, *ZRLib::ConvertBin(&doc));
    EXPECT_FALSE(face->Load(id)) << w;
    EXPECT_TRUE(face->IsLoadFailed());
    EXPECT_TRUE(face->m_kSellGroup.empty());
  }
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "is not a width a face can mesh"), 2);
  for (int w : {0, 64, 200, 1025}) {
    face->CreateMap(1, w);
    EXPECT_FALSE(face->m_bLoad) << w;
    EXPECT_TRUE(face->m_kSellGroup.empty());
  }
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "cannot be meshed and is refused"), 4);
  h.expectErrors(6);
}

TEST_F(FaceMap, BadFilesFailTheLoadAndSaySo) {
  engine::Bytes good;
  {
    std::string error;
    good = *EmptyMap(128).Save(error);
  }
  const std::vector<std::tuple<const char*, engine::Bytes>> cases = {
      {"truncated", engine::Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 3))},
      {"garbage", engine::Bytes(300, 0x42)},
  };
  int id = 10;
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    PutBytes(++id, bytes);
    EXPECT_FALSE(face->Load(id));
    EXPECT_TRUE(face->IsLoadFailed());
    EXPECT_FALSE(face->m_ObjectDir);  // nothing half made is left behind
    EXPECT_TRUE(face->m_kSellGroup.empty());
  }
  EXPECT_FALSE(face->Load(99));  // no such asset
  EXPECT_TRUE(face->IsLoadFailed());
  h.expectErrors(3);

  // A good load afterwards clears the failure.
  PutBytes(20, good);
  EXPECT_TRUE(face->Load(20));
  EXPECT_FALSE(face->IsLoadFailed());
}

TEST_F(FaceMap, CellRecordBits) {
  VB v;
  v.NBlock(5);
  v.m_nFace4_0(1);
  v.m_nFace4_1(1);
  EXPECT_TRUE(v.IsEqual(3 * 256 + 5));
  EXPECT_TRUE(v.IsLight());
  v.m_nFace4_0(0);  // writing 0 leaves the bit
  EXPECT_EQ(v.m_nFace4_0(), 1);
  v.m_nFace3(1);
  EXPECT_EQ(v.m_kFace.m_bValues, 0x83);
  v.NBlock(6);  // a new id clears the shading
  EXPECT_EQ(v.m_kFace.m_bValues, 0);
  EXPECT_FALSE(v.IsLight());
}

TEST_F(FaceMap, ShadingRules) {
  // The cell under test is (5, 5, 5); each case adds neighbours and names the bits it expects.
  using Cells = std::vector<std::tuple<int, int, int, int>>;
  const std::vector<std::tuple<const char*, Cells, int>> cases = {
      {"alone", {}, 0},
      {"solid below-in-front of each side", {{5, 4, 4, STONE}, {5, 4, 6, STONE}, {6, 4, 5, STONE}, {4, 4, 5, STONE}}, 0xF0},
      {"side hidden by a cube", {{5, 4, 4, STONE}, {5, 5, 4, STONE}}, 0},
      {"side behind a shaped block stays open", {{5, 4, 4, STONE}, {5, 5, 4, HALF}}, 1 << 4},
      {"top corner +x+z", {{6, 6, 6, STONE}}, 1 << 0},
      {"top corner -x-z", {{4, 6, 4, STONE}}, 1 << 3},
      {"top edge +z darkens two corners", {{5, 6, 6, STONE}}, (1 << 0) | (1 << 2)},
      {"top edge -x", {{4, 6, 5, STONE}}, (1 << 2) | (1 << 3)},
      {"top hidden by a cube", {{6, 6, 6, STONE}, {5, 6, 5, STONE}}, 0},
  };
  for (const auto& [name, cells, bits] : cases) {
    SCOPED_TRACE(name);
    face->CreateMap(1, 128);
    face->SetBlock(5, 5, 5, STONE);
    for (const auto& [x, y, z, b] : cells) face->SetBlock(x, y, z, b);
    face->MakeLight();
    EXPECT_EQ(Bits(5, 5, 5), bits);
  }
  // Outside the face counts as air: a cell on the -x rim gets no bit from beyond it.
  face->CreateMap(1, 128);
  face->SetBlock(0, 5, 0, STONE);
  face->SetBlock(127, 4, 0, STONE);  // what a wrapped -x read would find
  face->SetBlock(0, 4, 127, STONE);  // ...and a wrapped -z read
  face->MakeLight();
  EXPECT_EQ(Bits(0, 5, 0), 0);
}

TEST_F(FaceMap, WholeFaceShadingMatchesCellByCell) {
  // MakeLight reads unchecked inside the rim; cell-by-cell MakeBox reads checked everywhere.
  std::mt19937 rng(7);
  constexpr int W = 128;  // the narrowest face
  face->CreateMap(1, W);
  for (int x = 0; x < W; ++x)
    for (int z = 0; z < W; ++z)
      for (int y = 0; y < 64; ++y) {
        const unsigned r = rng() % 10;
        face->SetBlock(x, y, z, y < 20 ? (r < 8 ? STONE : r == 8 ? HALF : 0) : (r == 0 ? STONE : 0));
      }
  std::vector<VB> cells = face->m_bBlockBuffer;
  face->MakeLight();
  for (int x = 0; x < W; ++x)
    for (int z = 0; z < W; ++z)
      for (int y = 0; y < 64; ++y) {
        VB& c = cells[face->Index(x, y, z)];
        face->MakeBox(x, y, z, c);
        ASSERT_EQ(c.m_kFace.m_bValues, face->m_bBlockBuffer[face->Index(x, y, z)].m_kFace.m_bValues)
            << x << "," << y << "," << z;
      }
}

TEST_F(FaceMap, CellAndColumnQueries) {
  Flat(128, 10);
  const std::vector<std::tuple<int, int, int, int>> blocks = {
      {0, 64, 0, 0}, {128, 0, 0, 0}, {0, 0, 128, 0}, {-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 10, 0, STONE}, {127, 0, 127, STONE}};
  for (const auto& [x, y, z, b] : blocks) EXPECT_EQ(face->GetBlock(x, y, z), b) << x << "," << y << "," << z;
  EXPECT_EQ(face->GetBlock(engine::Vec3{3.9f, 10.9f, 0.2f}), STONE);
  EXPECT_EQ(face->GetHeight(-1, 0), 0);
  EXPECT_EQ(face->GetHeight(0, 128), 0);

  // Lazy height correction: the next query looks down from the stale record.
  EXPECT_EQ(face->GetHeight(40, 40), 10);
  face->UpdateBlock(40, 10, 40, 0, true);
  EXPECT_EQ(face->m_kHeight[static_cast<std::size_t>(40 + 128 * 40)].Height, 10);
  EXPECT_EQ(face->GetHeight(40, 40), 9);
  for (int y = 9; y >= 2; --y) face->UpdateBlock(41, y, 41, 0, true);
  face->UpdateBlock(41, 10, 41, 0, true);
  EXPECT_EQ(face->GetHeight(41, 41), 1);
  face->UpdateBlock(41, 1, 41, 0, true);
  EXPECT_EQ(face->GetHeight(41, 41), 1);  // a record of 1 is never corrected
  EXPECT_EQ(face->GetHeight(41, 5, 41), 0);
  EXPECT_EQ(face->GetHeight(40, 20, 40), 9);  // through the chunk

  EXPECT_FLOAT_EQ(face->CalHeightByAI({50.5f, 30, 70.25f}), 22.0f);

  EXPECT_TRUE(face->IsFlat({60, 11, 60}, 5));
  EXPECT_FALSE(face->IsFlat({8, 11, 60}, 5));   // too near the -x border
  EXPECT_FALSE(face->IsFlat({60, 11, 120}, 5)); // too near the +z border
  face->SetBlock(61, 11, 60, STONE);
  face->SetBlock(61, 12, 60, STONE);
  face->MakeHeight();
  EXPECT_FALSE(face->IsFlat({60, 11, 60}, 5));  // a column 2 higher nearby
  EXPECT_TRUE(face->IsFlat({60, 11, 60}, 1));   // ...outside a radius of 1
}

TEST_F(FaceMap, FarPositionsAnswerAsOffTheFace) {
  Flat(128, 30);
  // Inside, and by the edge where the next grid corner lies off the face (20 there).
  EXPECT_FLOAT_EQ(face->CalHeightByAI({60.5f, 0, 60.5f}), 32.0f);
  EXPECT_FLOAT_EQ(face->CalHeightByAI({127.5f, 0, 60.0f}), ((30.0f - 10.0f * 15.5f / 16.0f) + (30.0f - 10.0f * 12.0f / 16.0f)) * 0.5f + 2.0f);
  const float inf = std::numeric_limits<float>::infinity(), big = std::numeric_limits<float>::max();
  const std::vector<engine::Vec3> far = {
      {2147483647.0f, 0, 2147483647.0f}, {3e9f, 40, -3e9f}, {-2147483648.0f, 0, 5}, {big, big, -big},
      {inf, 0, 5}, {5, 0, -inf}, {std::nanf(""), 0, 5}};
  for (const engine::Vec3& p : far) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y << ", " << p.z);
    EXPECT_EQ(face->CalHeightByAI(p), 22.0f);
    EXPECT_FALSE(face->IsFlat(p, 5));
    EXPECT_EQ(face->GetHeight(p), 0);
    EXPECT_EQ(face->GetBlock(p), 0);
    engine::Vec3 pre{1, 2, 3};
    EXPECT_EQ(face->FindBlock(p, STONE, pre), engine::Vec3::zero());
    EXPECT_EQ(pre, (engine::Vec3{1, 2, 3}));
    if (std::isfinite(p.x) && std::isfinite(p.z)) {
      EXPECT_EQ(face->GetHeightAI(p), 0.0f);
    }
  }
}

TEST_F(FaceMap, HitCellAlongTheNormal) {
  face->WORLDSIZE = 256;
  const std::vector<std::tuple<engine::Vec3, engine::Vec3, engine::Vec3>> cases = {
      {{5.0f, 3.5f, 7.5f}, {-1, 0, 0}, {5, 3, 7}},
      {{5.0f, 3.5f, 7.5f}, {1, 0, 0}, {4, 3, 7}},
      {{2.5f, 11.0f, 7.5f}, {0, 1, 0}, {2, 10, 7}},
      {{2.5f, 3.5f, 0.0f}, {0, 0, 1}, {2, 3, -1}},
      {{2.5f, 3.5f, 0.0f}, {0, 0, -1}, {2, 3, 0}},
  };
  for (const auto& [pos, normal, cell] : cases) EXPECT_EQ(face->SelectPos(pos, normal), cell) << pos.x << " " << normal.x;
}

TEST_F(FaceMap, UpdateBlockShadesAndQueuesOnlyItsOwnChunk) {
  face->CreateMap(1, 128);
  // (10, 5, 31) sits in chunk z 0, its +z neighbour (10, 5, 32) in chunk z 1; the neighbour's
  // -z face is hidden until the removal, and the cell below-in-front of it is solid.
  face->SetBlock(10, 5, 31, STONE);
  face->SetBlock(10, 5, 32, STONE);
  face->SetBlock(10, 4, 31, STONE);
  face->SetBlock(10, 5, 30, STONE);
  face->MakeLight();
  EXPECT_EQ(Bits(10, 5, 32) & (1 << 4), 0);
  face->UpdateBlock(10, 5, 31, 0, true);
  EXPECT_EQ(face->GetBlock(10, 5, 31), 0);
  EXPECT_NE(Bits(10, 5, 32) & (1 << 4), 0);
  ASSERT_EQ(face->m_kUpdateSell.size(), 1u);
  EXPECT_EQ(face->m_kUpdateSell[0].first, 0 + 1000 * 0);
  EXPECT_TRUE(face->m_kUpdateSell[0].second->m_bFast);

  // A placement shades the new cell itself; the same chunk is not queued twice.
  face->UpdateBlock(11, 6, 30, STONE, false);
  EXPECT_NE(Bits(11, 6, 30) & (1 << 7), 0);  // (10, 5, 30) is below-in-front of its -x face
  EXPECT_EQ(face->m_kUpdateSell.size(), 1u);
  EXPECT_FALSE(face->m_kUpdateSell[0].second->m_bFast);
  face->UpdateBlock(40, 5, 40, STONE, true);
  EXPECT_EQ(face->m_kUpdateSell.size(), 2u);
  EXPECT_EQ(face->m_kUpdateSell[1].first, 1 + 1000 * 1);

  // Outside the face nothing changes.
  face->UpdateBlock(-1, 5, 5, STONE, true);
  face->UpdateBlock(5, 64, 5, STONE, true);
  face->UpdateBlock(128, 5, 5, STONE, true);
  EXPECT_EQ(face->m_kUpdateSell.size(), 2u);
}

TEST_F(FaceMap, MinerAreaSearch) {
  face->CreateMap(1, 256);
  face->CreateAIParming();
  // The spiral leaves out its centre: area 0 is the square at (136, 128).
  const engine::Vec2 a = face->m_kAIParming[0];
  ASSERT_EQ(a.x, 136.0f);
  ASSERT_EQ(a.y, 128.0f);
  face->SetBlock(136, 5, 129, 2);    // dirt: only a Count of 3 takes it
  face->SetBlock(138, 7, 131, 55);   // gold
  face->SetBlock(139, 9, 131, 100);  // plain block, not gold
  EXPECT_EQ(face->GetResAreaBlock(0, true, 3), (engine::Vec3{136, 5, 129}));
  EXPECT_EQ(face->GetResAreaBlock(0, true, 0), (engine::Vec3{138, 7, 131}));  // resumes from (0, 1)
  EXPECT_EQ(face->GetResAreaBlock(0, false, 0), (engine::Vec3{138, 7, 131}));
  EXPECT_TRUE(face->GetNextAreaNumber(0, 0));
  EXPECT_EQ(face->GetNextArea(0), (engine::Vec3{140, 64, 132}));
  EXPECT_EQ(face->GetResAreaBlock(1, false, 3), engine::Vec3::zero());
}

}  // namespace
