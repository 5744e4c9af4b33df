// The AI object registry taking a face's turret list: registration order and ids, the next id,
// repeated ids, the close step, and the face map's hook to it.
#include <gtest/gtest.h>

#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/register_types.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/test/harness.hpp"
#include "foundation/register_types.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "opponents/register_types.hpp"
#include "world/register_types.hpp"

namespace {

class TurretManager : public ::testing::Test {
 protected:
  void SetUp() override {
    root = engine::SceneObject::create("ZRMainGame");
    manager = &engine::SceneObject::create("ZRTurretManager", root.get())->addComponent<ZRTurretManager>();
  }
  void TearDown() override { ZRFaceMap::g_kServices = saved; }

  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const auto& entry : manager->m_kTurretlist) ids.push_back(entry.first);
    return ids;
  }

  ZRFaceMap::Services saved = ZRFaceMap::g_kServices;
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes}}};
  engine::Ref<engine::SceneObject> root;
  ZRTurretManager* manager = nullptr;
};

TEST_F(TurretManager, LoadListRegistersInListOrderAndFollowsTheHighestId) {
  EXPECT_EQ(manager->m_nLastNumber, 10000000);
  // The last entry's id is below an earlier one: the next id follows the highest, so later
  // drones never take an id in use.
  manager->LoadList({{"T1", 10000005, 3, 0, {1, 2, 3}}, {"S1", 10000007, 1, 5, {}}, {"D1", 10000002, 4, 6, {}}});
  EXPECT_EQ(Ids(), (std::vector<int>{10000005, 10000007, 10000002}));
  EXPECT_EQ(manager->m_nLastNumber, 10000008);

  const ZRTurretManager::TURRETINFO* t = manager->m_kTurretlist.find(10000005);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->m_szname, "T1");
  EXPECT_EQ(t->NLevel(), 3);
  EXPECT_EQ(t->m_vPos, (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(t->m_fYaw, 0.0f);
  EXPECT_EQ(t->m_nParent, 0);
  EXPECT_EQ(manager->m_kTurretlist.find(10000002)->m_AIType, ZREnum::AIOBJECTTYPE::BUILDING);

  // A second list replaces the first.
  manager->LoadList({{"T9", 10000100, 1, 0, {}}});
  EXPECT_EQ(Ids(), (std::vector<int>{10000100}));
  EXPECT_EQ(manager->m_nLastNumber, 10000101);

  // An empty list empties the registry and keeps the next id.
  manager->LoadList({});
  EXPECT_TRUE(manager->m_kTurretlist.empty());
  EXPECT_EQ(manager->m_nLastNumber, 10000101);
}

TEST_F(TurretManager, RepeatedIdKeepsTheFirstEntryAndGoesOn) {
  manager->LoadList({{"A", 10000001, 1, 0, {}}, {"B", 10000001, 2, 0, {}}, {"C", 10000004, 1, 0, {}}});
  EXPECT_EQ(Ids(), (std::vector<int>{10000001, 10000004}));
  EXPECT_EQ(manager->m_kTurretlist.find(10000001)->m_szname, "A");
  EXPECT_EQ(manager->m_nLastNumber, 10000005);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "10000001"), 1);
}

TEST_F(TurretManager, CloseDestroysTheSpawnedObjects) {
  engine::Ref<engine::SceneObject> unit = engine::SceneObject::create("unit", &manager->object());
  engine::Ref<engine::SceneObject> keep = engine::SceneObject::create("keep", root.get());
  manager->LoadList({{"T1", 10000001, 1, 0, {}}});
  EXPECT_FALSE(unit);
  // Only the turret of the new list stands under the registry.
  ASSERT_EQ(manager->object().childCount(), 1);
  EXPECT_EQ(manager->object().child(0)->name(), "T1");
  EXPECT_TRUE(keep);
  EXPECT_EQ(Ids(), (std::vector<int>{10000001}));
  manager->Close();
  EXPECT_TRUE(manager->m_kTurretlist.empty());
  EXPECT_EQ(manager->object().childCount(), 0);
}

TEST_F(TurretManager, FaceSelectionReachesTheRegistryUntilItGoes) {
  ZRFaceMap& face = engine::SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();
  face.m_kTurretlist = {{"T1", 10000001, 1, 0, {}}, {"T2", 10000002, 1, 0, {}}};
  face.LoadTurret();
  EXPECT_EQ(Ids(), (std::vector<int>{10000001, 10000002}));

  engine::destroy(manager);
  h.step();
  EXPECT_FALSE(ZRFaceMap::g_kServices.LoadTurretList);
  face.m_kTurretlist.clear();
  face.LoadTurret();  // nothing to hand it to
}

TEST_F(TurretManager, RegisteredAsAManager) {
  const engine::ClassInfo* info = h.rt.registry().find("ZRTurretManager");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->canCreate());
  EXPECT_NE(h.rt.registry().find(typeid(ZRTurretManager)), nullptr);
}

}  // namespace
