/*
 * Plays ship bursts (PlayObject) and map bursts (Begin_Map, Reg_Map, End_Map) on a ZRBombManager
 * and reads back its slots, particles and bag icons. Build makes a manager whose particle systems
 * emit nothing and throw at speed 0, so the particles of a burst stay on their cells and can be
 * compared exactly. Create has to run before a burst, and a burst blocks new ones until its 1.5 s
 * flight is over. The device class and the service callbacks are static, so the fixture resets
 * them around each test.
 */
#include "world/effects/ZRBombManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/mesh_drawer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/ui/image.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "tests/world/WorldFixture.hpp"
#include "world/object/ZRBuildObject.hpp"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::render::Particle;
using engine::render::ParticleEmitter;
using worldtest::World;

// Holds the scene root, the block data and the icon parent that the managers need. The callbacks
// are cleared on both sides of a test because the ones set here capture locals by reference and
// must not outlive them; the device class goes back to BEST because two tests lower it.
struct Bursts : World {
  Bursts() { ZRBombManager::g_kServices = {}; }
  ~Bursts() override {
    ZRBombManager::g_kServices = {};
    ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BEST;
  }

  engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRArrayManager& data = SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  engine::Ref<SceneObject> icons = SceneObject::create("Icons", nullptr, true);

  // The prototype is destroyed once the template is taken from it, so that it does not stay in the
  // scene beside the instances.
  static std::shared_ptr<engine::Template> TemplateOf(engine::Ref<SceneObject> prototype) {
    auto t = engine::Template::fromObject(*prototype);
    engine::destroy(prototype.get());
    return t;
  }

  // A manager with that many particle systems below it (still, no emission of their own), made
  // with or without its box template.
  ZRBombManager& Build(int systems, bool withBox = true) {
    SceneObject& o = *SceneObject::create("ZRBombManager", root.get());
    for (int i = 0; i < systems; ++i) {
      auto& ps = SceneObject::create("PS" + std::to_string(i), &o)->addComponent<ParticleEmitter>();
      // World space lets Positions compare particles directly with cell positions in the world.
      ps.main.simulationSpace = engine::render::SimulationSpace::World;
      ps.main.startSpeed = 0.0f;
      // Far longer than the 1.5 s flight, so a particle never dies of age before its burst ends.
      ps.main.startLifetime = 10.0f;
      ps.main.playOnAwake = false;
      ps.emission.enabled = false;
    }
    auto& bombs = o.addComponent<ZRBombManager>();
    // The templates and the icon parent are set before Create, which makes the slots from them;
    // without the box template it makes none.
    if (withBox) {
      auto box = SceneObject::create("Box");
      box->addComponent<engine::render::MeshDrawer>();
      bombs.m_gBombBox = TemplateOf(box);
    }
    auto icon = SceneObject::create("Icon", nullptr, true);
    icon->addComponent<engine::ui::TextureImage>();
    bombs.m_gUIIcon = TemplateOf(icon);
    bombs.m_tUIDir = icons;
    bombs.Create();
    return bombs;
  }

  // A ship of n cells in key order, at (100, 20, 100).
  ZRBuildObject& Ship(int n) {
    ZRBuildObject& ship = Make<ZRBuildObject>("Ship");
    ship.SELLWIDTH = 32;
    // Fills x first, then y, then z, 32 cells to a row. Example: the last of 350 cells is k = 349,
    // which lands at x = 29, y = 10, z = 0.
    for (int k = 0; k < n; ++k) ship.SetBlock(k % 32, (k / 32) % 32, k / 1024, 1, 0, 0);
    ship.transform().setPosition({100, 20, 100});
    return ship;
  }

  // Counts the slots whose box is switched on. A slot without a box counts as not shown.
  static int Shown(const ZRBombManager& bombs) {
    int n = 0;
    for (const auto& slot : bombs.m_kList) n += slot.m_gObject && slot.m_gObject->activeSelf() ? 1 : 0;
    return n;
  }

  // Lists the live particles system by system, so with several systems the first one's particles
  // come first. The buffer of 1000 exceeds the largest burst here, 200, so no particle is cut off.
  static std::vector<Vec3> Positions(const ZRBombManager& bombs) {
    std::vector<Vec3> out;
    for (const auto& system : bombs.m_kPSystemList) {
      std::vector<Particle> buffer(1000);
      const int n = system->getParticles(buffer);
      for (int i = 0; i < n; ++i) out.push_back(buffer[static_cast<std::size_t>(i)].position);
    }
    return out;
  }
};

TEST_F(Bursts, SlotsAreMadeOncePerDeviceClassAndNotWithoutABoxTemplate) {
  const std::pair<ZRGlobal::SYSTEMSTATE, int> cases[] = {
      {ZRGlobal::SYSTEMSTATE::BEST, 200}, {ZRGlobal::SYSTEMSTATE::GOOD, 200}, {ZRGlobal::SYSTEMSTATE::BAD, 100}};
  for (const auto& [state, count] : cases) {
    ZRGlobal::g_SystemState = state;
    ZRBombManager& bombs = Build(1);
    EXPECT_TRUE(bombs.m_bCreated);
    EXPECT_EQ(bombs.COUNT, count);
    ASSERT_EQ(bombs.m_kList.size(), static_cast<std::size_t>(count));
    // With one system, its particle array has room for the whole burst.
    EXPECT_EQ(bombs.m_kPartlcesList.at(0).size(), static_cast<std::size_t>(count));
    EXPECT_EQ(Shown(bombs), 0);
    EXPECT_FALSE(bombs.m_kList.back().m_gUIIcon->activeSelf());
    EXPECT_EQ(bombs.m_kList.back().m_gUIIcon->parent(), icons.get());
    bombs.Create();  // a second create step makes nothing more
    EXPECT_EQ(bombs.m_kList.size(), static_cast<std::size_t>(count));
  }

  ZRBombManager& bare = Build(1, false);
  EXPECT_FALSE(bare.m_bCreated);
  EXPECT_TRUE(bare.m_kList.empty());
  // Without slots the burst is dropped, and the manager does not count as playing.
  bare.PlayObject(&Ship(10));
  EXPECT_FALSE(bare.BPlay());
}

TEST_F(Bursts, AShipBurstSplitsItsCellsEvenlyOverTheSystems) {
  struct Case {
    int cells, systems, shown;
  };
  // 350 cells exceed the 200 slots, so 200 are shown, as 1 x 200 or 2 x 100. Seven cells over two
  // systems give 3 each; the seventh is left out, which makes 6.
  for (const Case c : {Case{350, 1, 200}, Case{350, 2, 200}, Case{7, 2, 6}}) {
    ZRBombManager& bombs = Build(c.systems);
    ZRBuildObject& ship = Ship(c.cells);
    bombs.PlayObject(&ship);
    EXPECT_TRUE(bombs.BPlay());
    EXPECT_EQ(Shown(bombs), c.shown) << c.cells << " cells, " << c.systems << " systems";
    // System i's particle j sits on cell i x per + j, in map order, so no cell is thrown twice.
    std::vector<Vec3> expected;
    int k = 0;
    for (const auto& [key, cell] : ship.GetData()) {
      if (k++ == c.shown) break;
      // Half the ship's width of 32 is taken off x and z but not y, so cell 0 of the ship at (100,
      // 20, 100) lies at (84, 20, 84).
      expected.push_back(ship.GetPosition() +
                         Vec3{static_cast<float>(ship.GetSellX(key) - 16), static_cast<float>(ship.GetSellY(key)),
                              static_cast<float>(ship.GetSellZ(key) - 16)});
    }
    EXPECT_EQ(Positions(bombs), expected);
    // The ship and the manager go before the next case builds its own.
    engine::destroy(&ship.object());
    engine::destroy(&bombs.object());
    h.step();
  }
}

TEST_F(Bursts, BoxesFollowTheirParticlesAndABurstWithinTheFlightIsDropped) {
  ZRBombManager& bombs = Build(1);
  // Gives the particles a speed, as Build leaves them standing still.
  bombs.m_kPSystemList[0]->main.startSpeed = 5.0f;
  bombs.PlayObject(&Ship(3));
  h.step(10);
  const std::vector<Vec3> at = Positions(bombs);
  ASSERT_EQ(at.size(), 3u);
  // This is where cell 0 started, as no offset other than the half width applies to it.
  EXPECT_NE(at[0], Vec3(84, 20, 84));  // the particles fly ...
  // ... and the boxes, moved before this frame's particle step, trail them by one frame at most.
  EXPECT_LT(Vec3::distance(bombs.m_kList[0].m_gObject->transform().position(), at[0]), 0.2f);

  h.stepSeconds(1.0f);
  // About 1.17 s into the flight, so both the ship burst and the map burst are refused and the
  // three boxes of the first stay.
  bombs.PlayObject(&Ship(50));
  bombs.Begin_Map();
  EXPECT_EQ(bombs.m_nCount, 3);
  EXPECT_FALSE(bombs.m_bBeginMap);
  EXPECT_EQ(Shown(bombs), 3);

  // About 1.67 s after the start the flight is over: the boxes are hidden and the manager takes
  // bursts again.
  h.stepSeconds(0.5f);
  EXPECT_FALSE(bombs.BPlay());
  EXPECT_EQ(Shown(bombs), 0);
  bombs.PlayObject(&Ship(50));
  EXPECT_EQ(Shown(bombs), 50);
}

TEST_F(Bursts, AMapBurstShowsAtMostOneBurstOfSlots) {
  // The two states cover both slot counts, 200 and 100.
  for (const auto& [state, count] : {std::pair{ZRGlobal::SYSTEMSTATE::GOOD, 200}, std::pair{ZRGlobal::SYSTEMSTATE::BAD, 100}}) {
    ZRGlobal::g_SystemState = state;
    ZRBombManager& bombs = Build(2);
    bombs.Reg_Map(1, 1, 1, 5, true);  // not registering: ignored
    EXPECT_EQ(bombs.m_nCount, 0);
    bombs.Begin_Map();
    // 250 registrations overrun either slot count. Each one has its own x, so a particle's
    // position tells which call it came from.
    for (int i = 0; i < 250; ++i) {
      bombs.Reg_Map(i, 10, 3, 5, i != 0);
      if (i == 100) bombs.PlayObject(&Ship(3));  // a ship dying meanwhile does not take over
    }
    bombs.End_Map();
    EXPECT_EQ(bombs.m_nCount, count);
    // Registration 0 passes false: it takes a slot and a particle, but its box stays hidden and
    // its block number stays 0.
    EXPECT_EQ(Shown(bombs), count - 1);  // the first was not taken out
    EXPECT_EQ(bombs.m_kList[0].m_nBock, 0);
    EXPECT_EQ(bombs.m_kList[1].m_nBock, 5);
    const std::vector<Vec3> at = Positions(bombs);
    ASSERT_EQ(at.size(), static_cast<std::size_t>(count));
    // The last particle carries x = count - 1, so the calls beyond the last slot were dropped and
    // did not overwrite earlier ones.
    EXPECT_EQ(at[static_cast<std::size_t>(count - 1)], Vec3(static_cast<float>(count - 1), 10, 3));
    engine::destroy(&bombs.object());
    h.step();
  }
}

TEST_F(Bursts, WithoutParticleSystemsEveryBurstIsSkipped) {
  ZRBombManager& bombs = Build(0);
  // Missing particle systems do not stop Create, unlike a missing box template; it is the bursts
  // that do nothing.
  ASSERT_TRUE(bombs.m_bCreated);
  bombs.PlayObject(&Ship(10));
  bombs.Begin_Map();
  bombs.Reg_Map(1, 2, 3, 5, true);
  bombs.End_Map();
  EXPECT_FALSE(bombs.BPlay());
  EXPECT_FALSE(bombs.m_bBeginMap);
  EXPECT_EQ(Shown(bombs), 0);
}

TEST_F(Bursts, TakenBlocksFlyIntoTheOpenBagWhereItHasASlot) {
  data.m_kBlock[5].nItemID = 42;  // the bag has a slot for item 42 ...
  data.m_kBlock[6].nItemID = 43;  // ... and none for 43
  bool bagOpen = true;
  int refreshes = 0;
  // Reads bagOpen by reference, so that the test can close the bag later on.
  ZRBombManager::g_kServices.IsShow = [&] { return bagOpen; };
  // A zero position stands for an item that has no slot in the bag.
  ZRBombManager::g_kServices.GetNewBlock = [](int item) { return item == 42 ? Vec2{10, 20} : Vec2::zero(); };
  ZRBombManager::g_kServices.UpdateData = [&] { ++refreshes; };

  ZRBombManager& bombs = Build(1);
  bombs.Begin_Map();
  bombs.Reg_Map(1, 2, 3, 5, true);
  bombs.Reg_Map(4, 5, 6, 6, true);
  bombs.End_Map();
  SceneObject& icon0 = *bombs.m_kList[0].m_gUIIcon;
  SceneObject& icon1 = *bombs.m_kList[1].m_gUIIcon;
  // At 1.4 s the boxes are still in flight, and the icon must not show before they vanish.
  h.stepSeconds(1.4f);
  EXPECT_FALSE(icon0.activeSelf());
  h.stepSeconds(0.1f);
  EXPECT_EQ(Shown(bombs), 0);  // both boxes vanish at 1.5 s
  EXPECT_TRUE(icon0.activeSelf());
  EXPECT_FALSE(icon1.activeSelf());
  // Landing also clears the slot's block number, so the slot is free for the next burst.
  EXPECT_EQ(bombs.m_kList[0].m_nBock, 0);
  // 1.8 s after the burst the icon is still on its way, and the bag is not refreshed before it
  // arrives.
  h.stepSeconds(0.3f);
  EXPECT_TRUE(icon0.activeSelf());
  EXPECT_EQ(refreshes, 0);
  // By 2.15 s the icon has arrived: it is hidden at the bag slot's position with its scale back at
  // one, and the single flight caused a single refresh.
  h.stepSeconds(0.35f);
  EXPECT_FALSE(icon0.activeSelf());
  EXPECT_EQ(icon0.rect()->anchoredPosition(), Vec2(10, 20));
  EXPECT_EQ(icon0.transform().localScale(), Vec3::one());
  EXPECT_EQ(refreshes, 1);

  // A closed bag takes nothing.
  bagOpen = false;
  bombs.Begin_Map();
  bombs.Reg_Map(1, 2, 3, 5, true);
  bombs.End_Map();
  // Past the 1.5 s at which the open bag showed this same icon.
  h.stepSeconds(1.6f);
  EXPECT_FALSE(icon0.activeSelf());
  EXPECT_EQ(Shown(bombs), 0);
}

}  // namespace
