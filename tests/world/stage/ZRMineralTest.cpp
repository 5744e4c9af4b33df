/*
 * Runs minerals, a sample ship, an event object and a health bar through simulated frames and
 * checks the state each one ends in. The tests set objects up through fixture helpers, call load,
 * hit or refresh methods by hand, and advance time through h, so every delay is measured in
 * simulated seconds. Minerals and HPBar build their scenes in member initialisers, which makes
 * declaration order the construction order.
 */
#include "world/stage/ZRMineral.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/slider.hpp"
#include "tests/world/WorldFixture.hpp"
#include "world/stage/UnitHPBar.hpp"
#include "world/stage/ZREventObject.hpp"
#include "world/object/ZRPower.hpp"
#include "world/ship/ZRSampleAir.hpp"

namespace {

using engine::SceneObject;
using worldtest::World;

struct Minerals : World {
  SceneObject& faceObject = *SceneObject::create("Face");
  // Must stay declared after faceObject, since MakeFace adds its component to that object.
  ZRFaceMap& face = MakeFace();

  // A 128-wide face whose terrain is 12 high everywhere.
  ZRFaceMap& MakeFace() {
    auto& f = faceObject.addComponent<ZRFaceMap>();
    f.WORLDSIZE = 128;
    // Entries are indexed as z + WORLDSIZE * x: the ore at x 40.5, z 60.5 stands over entry 60 +
    // 128 * 40 = 5180.
    f.m_kHeight.assign(128 * 128, ZRFaceMap::HDATA{12, 1});
    return f;
  }
  ZRMineral& Mineral(SceneObject* parent) {
    SceneObject& o = *SceneObject::create("Ore", parent);
    // Gives the ore a child, so the test can see that loading tags the children as well.
    SceneObject::create("Part", &o);
    o.transform().setPosition({40.5f, 30, 60.5f});
    auto& m = o.addComponent<ZRMineral>();
    m.SELLWIDTH = 32;
    m.CreatePower();
    m.BodyCreate();
    m.SetObjectType();
    m.SetTeam();
    return m;
  }
};

TEST_F(Minerals, AMineralSettlesOnTheTerrainBelowItAndFollowsItDown) {
  ZRMineral& ore = Mineral(&faceObject);
  ZRMineral& loose = Mineral(nullptr);
  ore.OnLoadEnd();
  loose.OnLoadEnd();
  EXPECT_EQ(ore.m_ObjectType, ZREnum::ZROBJECTTYPE::MINERAL);
  // The ore rests 1.1 above the column height: 12 + 1.1 here, and 9 + 1.1 = 10.1 once the column
  // is lowered.
  EXPECT_FLOAT_EQ(ore.GetPosY(), 13.1f);
  EXPECT_FLOAT_EQ(ore.GetPosX(), 40.5f);
  EXPECT_FLOAT_EQ(loose.GetPosY(), 30.0f);  // outside any face
  EXPECT_EQ(ore.object().child(0)->tag(), "mineral");

  // The ground under it is mined away: within a second it sits on what is left.
  face.m_kHeight[60 + 128 * 40] = {9, 1};
  h.stepSeconds(1.05f);
  EXPECT_FLOAT_EQ(ore.GetPosY(), 10.1f);
  EXPECT_FLOAT_EQ(loose.GetPosY(), 30.0f);
}

TEST_F(Minerals, AMineralIsNobodysEnemy) {
  ZRMineral& ore = Mineral(nullptr);
  ZRObject& ship = Make<ZRObject>("Ship");
  ship.m_nID = 5;
  ship.SetTeam();
  EXPECT_EQ(ore.NTeam, -1);
  // Checked from both sides, because each object answers IsEnemy for itself.
  EXPECT_FALSE(ship.IsEnemy(&ore));
  EXPECT_FALSE(ore.IsEnemy(&ship));
}

TEST_F(World, TheSampleShipListsEveryCellReachableThroughFacesEdgesOrCornersOnce) {
  ZRSampleAir& sample = Make<ZRSampleAir>("Sample");
  sample.SELLWIDTH = 32;
  // A corner chain from the start, a face neighbour, an island, and a cell whose key follows
  // the start's row end without touching it.
  for (const auto& c : std::vector<std::array<int, 3>>{{31, 6, 13}, {30, 7, 14}, {29, 8, 15}, {31, 5, 13}, {10, 10, 10}, {0, 7, 13}}) {
    sample.SetBlock(c[0], c[1], c[2], 1, 0, 0);
  }
  // With a width of 32, the key of (0, 7, 13) is one more than that of (31, 6, 13), so a search
  // that only added offsets to keys would wrongly cross the row end.
  sample.SubRegData(31, 6, 13);
  std::vector<int> want{sample.GetKey(31, 6, 13), sample.GetKey(31, 5, 13), sample.GetKey(30, 7, 14), sample.GetKey(29, 8, 15)};
  std::vector<int> got = sample.m_kOrder;
  EXPECT_EQ(got.front(), want.front());
  // Only the start has a fixed place in the list, at the front; sorting keeps the test independent
  // of the visiting order.
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
  sample.SubRegData(31, 6, 13);  // listed already
  EXPECT_EQ(sample.m_kOrder.size(), 4u);

  // A solid block deeper than any call stack would take.
  ZRSampleAir& solid = Make<ZRSampleAir>("Solid");
  solid.SELLWIDTH = 32;
  for (int z = 0; z < 32; ++z)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 32; ++x) solid.SetBlock(x, y, z, 1, 0, 0);
  solid.SubRegData(0, 0, 0);
  EXPECT_EQ(solid.m_kOrder.size(), 32u * 32u * 16u);
}

TEST_F(World, AnEventObjectVanishesAtItsFirstHitWithoutDying) {
  ZREventObject& event = Make<ZREventObject>("Gift");
  SceneObject& child = *SceneObject::create("Child", &event.object());
  event.Create(20000001);
  EXPECT_EQ(event.m_ObjectType, ZREnum::ZROBJECTTYPE::EVENT);
  auto* sphere = event.object().getComponent<engine::physics::SphereShape>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_FLOAT_EQ(sphere->radius(), 6.0f);
  EXPECT_EQ(event.object().layer(), 10);
  EXPECT_EQ(child.layer(), 10);
  ASSERT_NE(event.KPower(), nullptr);

  event.Hit(nullptr, {}, {}, {}, 0, 0, 0, 0, 0, "AI");
  EXPECT_FALSE(event.object().activeSelf());
  EXPECT_FALSE(event.IsDie());
  // A frame passes so that a destruction queued by the hit would have taken effect before the
  // reference is checked.
  h.step();
  EXPECT_NE(engine::Ref<ZREventObject>(&event).get(), nullptr);  // still there to be shown again
}

// The bar hangs below its owner and the slider below the bar; UnitHPBar is added last, when both
// its owner and its slider exist.
struct HPBar : World {
  ZRObject& owner = MakeOwner();
  SceneObject& bar = *SceneObject::create("HPbar", &owner.object());
  engine::ui::Slider& slider = SceneObject::create("Slider", &bar)->addComponent<engine::ui::Slider>();
  UnitHPBar& hp = bar.addComponent<UnitHPBar>();

  ZRObject& MakeOwner() {
    ZRObject& o = Make<ZRObject>("Drone");
    o.CreatePower();
    o.KPower()->m_nHp = 100;
    return o;
  }
};

TEST_F(HPBar, ABarShowsItsObjectsHPAndGoesThirtySecondsAfterItsLastRefresh) {
  owner.SetHPRate(0.25f);
  h.step();
  EXPECT_FLOAT_EQ(slider.value, 0.25f);
  engine::Ref<SceneObject> kept(&bar);
  h.stepSeconds(29.0f);
  hp.SetUpdate();  // hit again
  // By now 58.9 seconds have passed in total but only 29.9 since SetUpdate, so the bar survives
  // only if the refresh restarts the count.
  h.stepSeconds(29.9f);
  EXPECT_TRUE(kept);
  h.stepSeconds(0.2f);
  EXPECT_FALSE(kept);
}

TEST_F(HPBar, ABarNotRefreshedIsGoneAfterThirtySeconds) {
  engine::Ref<SceneObject> kept(&bar);
  h.stepSeconds(29.9f);
  EXPECT_TRUE(kept);
  h.stepSeconds(0.2f);
  EXPECT_FALSE(kept);
}

}  // namespace
