// The face's further searches (top blocks around a column, a block id down the nearest
// columns), the height blends, a chunk group's heading, selection handing the turrets over,
// and the block world's registered types.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "tests/blockworld/FaceMapFixture.hpp"
#include "blockworld/meshing/ZRSellGroup.hpp"
#include "blockworld/register_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "foundation/framework/ZRGlobal.hpp"

namespace {

using namespace facetest;

constexpr int ORE = 30;

TEST(FaceMapRate, BlendWeights) {
  const std::vector<std::tuple<float, float, float, float>> cases = {  // x1, x2, fx, rate
      {0, 4, 0, 1.0f}, {0, 4, 4, 0.0f}, {0, 4, 1, 0.75f}, {4, 0, 1, 0.25f}, {0, 4, 6, -0.5f}, {2, 2, 5, 1.0f}};
  for (const auto& [x1, x2, fx, rate] : cases) {
    EXPECT_FLOAT_EQ(ZRFaceMap::GetRate(x1, x2, fx), rate) << x1 << " " << x2 << " " << fx;
  }
}

TEST_F(FaceMap, HeightAIBlendsTheColumnsTwoCellsAway) {
  Flat(128, 10);
  // Along x the columns 2 cells either side of x = 20 stand at 6 and 14.
  for (int y = 7; y <= 10; ++y) face->SetBlock(18, y, 20, 0);
  for (int y = 11; y <= 14; ++y) face->SetBlock(22, y, 20, STONE);
  face->MakeHeight();
  const std::vector<std::tuple<engine::Vec3, float>> cases = {
      {{50, 0, 50}, 10.0f},    // flat ground
      {{20, 0, 20}, 10.0f},    // 6 and 14 blend to 10 at the middle
      {{20.5f, 0, 20}, 10.5f}, // x: 6·0.375 + 14·0.625 = 11; z: 10
      {{0, 0, 0}, 5.0f},       // the samples outside the face count 0
  };
  for (const auto& [pos, height] : cases) {
    EXPECT_FLOAT_EQ(face->GetHeightAI(pos), height) << pos.x << "," << pos.z;
  }
}

TEST_F(FaceMap, ResHeightBlockSearchesTheTopBlocksAround) {
  Flat(128, 10);
  face->SetBlock(12, 11, 10, ORE);
  face->SetBlock(13, 11, 7, ORE);
  face->MakeHeight();
  const std::vector<std::tuple<int, int, std::vector<int>, engine::Vec3>> cases = {
      {12, 12, {ORE}, {12, 11, 10}},  // the only one within 3
      {10, 10, {ORE}, {13, 11, 7}},   // rows of z first: dz -3 comes before dz 0
      {10, 10, {31}, {0, 0, 0}},      // no such top block
      {17, 10, {ORE}, {0, 0, 0}},     // 4 columns off
      {0, 0, {STONE}, {0, 10, 0}},    // the part outside the face is skipped
      {12, 13, {STONE, ORE}, {9, 10, 10}},
  };
  for (const auto& [tx, tz, blocks, want] : cases) {
    EXPECT_EQ(face->GetResHeightBlock(tx, tz, blocks), want) << tx << "," << tz;
  }
  // A removal shows at once: the column's record is corrected before it is read.
  face->UpdateBlock(12, 11, 10, 0, false);
  EXPECT_EQ(face->GetResHeightBlock(12, 12, {ORE}), (engine::Vec3{0, 0, 0}));
}

TEST_F(FaceMap, FindBlockWalksTheNearestColumnsTopDown) {
  Flat(128, 10);
  face->SetBlock(20, 5, 20, ORE);
  face->SetBlock(20, 3, 20, ORE);
  face->SetBlock(23, 8, 20, ORE);
  face->SetBlock(60, 5, 60, 41);  // beyond the nearest 1000 columns of (20, 20)
  const engine::Vec3 untouched{-1, -1, -1};
  const std::vector<std::tuple<engine::Vec3, int, engine::Vec3, engine::Vec3>> cases = {
      {{20, 30, 20}, ORE, {20, 5, 20}, {20, 6, 20}},      // the upper of two in one column
      {{22.5f, 0, 20}, ORE, {23, 8, 20}, {23, 9, 20}},    // distance 1 before distance 2
      {{20, 0, 20}, 41, {0, 0, 0}, untouched},
      {{60, 0, 60}, 41, {60, 5, 60}, {60, 6, 60}},
      {{20, 0, 20}, 0, {0, 0, 0}, untouched},             // air is not searched for
      {{-500, 0, -500}, STONE, {0, 0, 0}, untouched},     // all its columns lie off the face
  };
  for (const auto& [pos, block, want, pre] : cases) {
    engine::Vec3 vPrePos = untouched;
    EXPECT_EQ(face->FindBlock(pos, block, vPrePos), want) << pos.x << "," << pos.z << " " << block;
    EXPECT_EQ(vPrePos, pre) << pos.x << "," << pos.z << " " << block;
  }
}

TEST_F(FaceMap, DirIsTheFirstGroupsHeadingToTheOrigin) {
  EXPECT_FLOAT_EQ(face->GetDir(), 0.0f);  // no groups
  face->CreateMap(1, 256);
  ASSERT_EQ(face->m_kSellGroup.size(), 4u);
  ZRSellGroup* first = face->m_kSellGroup[0].get();
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(face->GetDir(), 0.0f);  // no "Center" child
  engine::Ref<engine::SceneObject> center = engine::SceneObject::create("Center", &first->object());
  const std::vector<std::tuple<engine::Vec3, float>> cases = {  // face position, centre local, degrees
      {{64, 32, 64}, -135.0f}, {{-64, 5, 0}, 90.0f}, {{30, 0, -30}, -45.0f}, {{0, 0, -64}, 0.0f}};
  for (const auto& [local, degrees] : cases) {
    center->transform().setLocalPosition(local);
    EXPECT_NEAR(face->GetDir(), degrees, 1e-3) << local.x << "," << local.z;
  }
  // The group sits at its square's corner: the second group's centre lies 128 further along x.
  engine::Ref<engine::SceneObject> other = engine::SceneObject::create("Center", &face->m_kSellGroup[1]->object());
  other->transform().setLocalPosition({-64, 0, 64});
  EXPECT_NEAR(face->m_kSellGroup[1]->GetDir(), -135.0f, 1e-3);
}

class FaceSelect : public FaceMap {
 protected:
  void TearDown() override {
    ZRFaceMap::g_kServices = saved;
    ZRGlobal::g_bSingleGame = single;
  }
  ZRFaceMap::Services saved = ZRFaceMap::g_kServices;
  bool single = ZRGlobal::g_bSingleGame;
};

TEST_F(FaceSelect, SelectHandsTheTurretsToTheTurretManager) {
  ZRMapFile f = EmptyMap(128);
  f.Turret = std::vector<TURRETINFO>{{"T1", 10000003, 1, 0, {5, 6, 7}}, {"", 2, 1, 0, {}}, {"T3", 10000001, 2, 5, {}}};
  Put(1, f);
  ASSERT_TRUE(face->Load(1));

  std::vector<std::vector<TURRETINFO>> calls;
  ZRFaceMap::g_kServices.LoadTurretList = [&](const std::vector<TURRETINFO>& list) { calls.push_back(list); };
  for (bool single : {true, false}) {
    ZRGlobal::g_bSingleGame = single;
    face->Select();
  }
  face->LoadTurret();
  ASSERT_EQ(calls.size(), 3u);
  for (const auto& list : calls) {
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].m_szname, "T1");
    EXPECT_EQ(list[0].m_nNumber, 10000003);
    EXPECT_EQ(list[0].m_vPos, (engine::Vec3{5, 6, 7}));
    EXPECT_EQ(list[1].m_szname, "T3");
    EXPECT_EQ(list[1].m_AIType, 5);
  }

  // Without a turret manager the face is still selected.
  ZRFaceMap::g_kServices.LoadTurretList = nullptr;
  face->Select();
  EXPECT_EQ(calls.size(), 3u);
}

TEST(BlockWorldTypes, FaceAndGroupTakeTheirSceneSettings) {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes}}};
  const engine::TypeRegistry& r = h.rt.registry();
  const engine::ClassInfo* faceInfo = r.find("ZRFaceMap");
  const engine::ClassInfo* groupInfo = r.find("ZRSellGroup");
  ASSERT_NE(faceInfo, nullptr);
  ASSERT_NE(groupInfo, nullptr);
  EXPECT_TRUE(faceInfo->canCreate());

  engine::Ref<engine::SceneObject> o = engine::SceneObject::create("Face");
  ZRFaceMap& face = o->addComponent<ZRFaceMap>();
  EXPECT_TRUE(faceInfo->readField(face, "WORLDSIZE", engine::Json(256)));
  EXPECT_EQ(face.WORLDSIZE, 256);
  ZRSellGroup& group = o->addComponent<ZRSellGroup>();
  EXPECT_TRUE(groupInfo->readField(group, "m_DistType", engine::Json("MAINSELL")));
  EXPECT_EQ(group.m_DistType, ZRSellGroup::DISTTYPE::MAINSELL);
}

}  // namespace
