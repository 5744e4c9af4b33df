// The computer's opponents on the sample face: the "Game" scene, the local server and the stage
// stand-in with no input, a fixed seed, the stepped clock. The face's own units are cleared
// first, so what happens comes from the unit under test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/sandbox/Sandbox.hpp"
#include "app/sandbox/register_types.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "net/register_types.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/register_types.hpp"
#include "opponents/units/ZRTurret.hpp"
#include "opponents/waves/ZRMobManager.hpp"
#include "opponents/waves/ZRMobPath.hpp"
#include "shell/GamePlay.hpp"
#include "shell/ZRGameScene.hpp"
#include "shell/register_types.hpp"
#include "ui/register_types.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/ship/ZRItemObject.hpp"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::Vec3;

// Shared ground for the scenarios. The constructor prepares content, seed and scene builder
// without loading anything; units and hero stay null until Play() has run, and Unit() and
// CountShots() depend on what it sets up. A test therefore calls Play() first, then places its
// units, then starts counting shots.
class Scenario : public ::testing::Test {
 protected:
  Scenario() {
    const fs::path from = ZR_CONTENT_RESOURCES;
    const fs::path to = h.contentRoot();
    for (const char* folder : {"Gamedata", "AirCraft", "Templates", "Effect", "Particle", "Missile", "ItemObject",
                               "Scenes", "Scene", "Materials", "UI", "Production", "Texture", "Sprite", "Path"}) {
      // fs::copy throws on a source that does not exist, so a folder missing from the built
      // content is skipped here. The six map files below have no such check: a missing one throws
      // and the test fails.
      if (fs::exists(from / folder))
        fs::copy(from / folder, to / folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    fs::create_directories(to / "MapData");
    for (int map = 1; map <= 6; ++map) {
      const std::string name = "Map_" + std::to_string(map) + ".bytes";
      fs::copy_file(from / "MapData" / name, to / "MapData" / name, fs::copy_options::overwrite_existing);
    }
    // Seeded before the scene is loaded, so random draws made while it builds repeat from run to
    // run as well.
    engine::globalRandom().seed(7);
    std::string why;
    // An empty event list means no scripted input. The result is only checked in Play(), because
    // gtest's fatal assertions cannot be used in a constructor.
    script = sandbox::SandboxScript::Parse(engine::Json::parse(R"({"events": []})"), why);
    // Longer than any wait below (at most 60 s for a single step of a test), so the run does not
    // reach its own end in the middle of a scenario.
    settings.fGameSeconds = 300.0;
    settings.bProgress = false;
    // The builder runs when the scene is loaded, not here, so dereferencing script is covered by
    // the check at the top of Play(). It hands out references to the fixture's own settings,
    // script and report.
    h.rt.scenes().registerScene("Game", [this](engine::Scene& scene) {
      ZRGameScene::Build(scene);
      sandbox::AddToScene(settings, *script, report);
    });
  }

  // Loads the scene, waits for play, clears the face's own units.
  void Play() {
    ASSERT_TRUE(script);
    ASSERT_TRUE(h.rt.scenes().loadImmediately("Game"));
    // Up to 1800 steps, 30 s of game time at 60 steps a second. The unit manager and the ship are
    // looked up only after play has started.
    ASSERT_TRUE(h.stepUntil([&] { return report.bPlayStarted; }, 30 * 60));
    units = ZRTurretManager::Instance();
    ASSERT_NE(units, nullptr);
    // Done before Unit() adds anything, since the test's units go into this same manager.
    units->Close();
    h.step();
    hero = ZRHero::Instance();
    ASSERT_NE(hero, nullptr);
  }

  // A unit of the registry with that ship beside the player's ship.
  ZRObject* Unit(ZREnum::AIOBJECTTYPE kType, const std::string& szShip, const Vec3& vOffset) {
    // The offset is added along the world axes and is not turned with the ship's heading. It is
    // taken from the ship's position at the time of the call.
    const Vec3 at = hero->GetPosition() + vOffset;
    ZRObject* unit = units->AddDrone(0, szShip, at, 0.0f, kType, 1, 0, 0, 0);
    h.step(4);  // the ship loads over a few frames
    return unit;
  }

  // Shots launched by that shooter, from now on.
  void CountShots(const ZRObject* kShooter) {
    // Puts a counting wrapper around the launch service and keeps the one it replaces. Call it
    // once per test: a second call would store the wrapper itself as previous, and the wrapper
    // would then call itself without end.
    previous = ZRItemObject::g_kServices.LaunchMissile;
    ZRItemObject::g_kServices.LaunchMissile = [this, kShooter](SceneObject& missile, bool bDetected, ZRObject* shooter,
                                                               SceneObject& muzzle, const Vec3& target, const std::string& tag,
                                                               float speed, int blocks, int damage, SceneObject* gTarget) {
      // Matched by the shooter's pointer, so launches by other units or by the player pass through
      // uncounted.
      if (shooter == kShooter) {
        ++shots;
        lastShot = target;
      }
      // Every launch is still passed on, counted or not. The tests wait for lost hit points and
      // removed cells, which need the real missile.
      previous(missile, bDetected, shooter, muzzle, target, tag, speed, blocks, damage, gTarget);
    };
  }
  ~Scenario() override {
    // The service is static and outlives the fixture. Left in place, the wrapper would hold a
    // dangling this in the next test. An empty previous means CountShots() never ran and there is
    // nothing to put back.
    if (previous) ZRItemObject::g_kServices.LaunchMissile = previous;
  }

  float Distance(const ZRObject* a, const ZRObject* b) const { return Vec3::distance(a->GetPosition(), b->GetPosition()); }

  engine::test::Harness h{
      {{foundation::registerTypes, blockworld::registerTypes, world::registerTypes, opponents::registerTypes,
        net::registerTypes, ui::registerTypes, dialogs::registerTypes, shell::registerTypes, sandbox::registerTypes}}};
  sandbox::SandboxReport report;
  sandbox::SandboxSettings settings;
  std::optional<sandbox::SandboxScript> script;
  ZRTurretManager* units = nullptr;
  ZRHero* hero = nullptr;
  int shots = 0;
  Vec3 lastShot;
  decltype(ZRItemObject::g_kServices.LaunchMissile) previous;
};

// The drone starts about 72.8 units away (the length of 60, 10, 40), outside the 64 checked at the
// end, so the test passes only if the gap has shrunk.
TEST_F(Scenario, ADroneFindsTheShipInSightAndHitsItWithin30Seconds) {
  Play();
  ZRObject* drone = Unit(ZREnum::AIOBJECTTYPE::DRONE, "NPC_S_1_1", {60, 10, 40});
  ASSERT_NE(drone, nullptr);
  EXPECT_TRUE(drone->IsEnemy(hero)) << "the player's team is its id, never the computer's 1";
  // Counting starts after the frames Unit() steps for loading, so a launch during those is not
  // included.
  CountShots(drone);
  const float hp = hero->GetHP();
  EXPECT_TRUE(h.stepUntil([&] { return hero->GetHP() < hp; }, 30 * 60));
  EXPECT_GT(shots, 0);
  // The wait stops at the first loss of hit points, so this compares the latest launch's target
  // with where the ship is at that moment, within one unit.
  EXPECT_LT(Vec3::distance(lastShot, hero->GetHitPos()), 1.0f) << "aimed at the ship";
  EXPECT_LT(Distance(drone, hero), 64.0f) << "closed to its range";
  ZRAIEntity* ai = drone->object().getComponent<ZRAIEntity>();
  ASSERT_NE(ai, nullptr);
  EXPECT_EQ(ai->m_gEnemy.get(), hero);
}

// Two turrets with the same ship differ only in distance: the near one is about 41 units from the
// player, the far one about 156. One run thus shows both the firing and the idle behaviour.
TEST_F(Scenario, ATurretFiresAtAShipInRangeAndSweepsOtherwise) {
  Play();
  ZRObject* near = Unit(ZREnum::AIOBJECTTYPE::TURRET, "AI_Turret_1", {40, -10, 0});
  ZRObject* far = Unit(ZREnum::AIOBJECTTYPE::TURRET, "AI_Turret_1", {-110, -10, -110});
  ASSERT_TRUE(near && far);
  CountShots(near);
  // Read after both turrets have loaded and before the 20 s pass, so the difference checked at the
  // end comes from that time alone.
  const float yaw = far->transform().euler().y;
  h.stepSeconds(20.0f);
  ZRAIEntity* nearAi = near->object().getComponent<ZRAIEntity>();
  ASSERT_NE(nearAi, nullptr);
  EXPECT_EQ(nearAi->m_gEnemy.get(), hero) << Distance(near, hero);
  EXPECT_GT(shots, 0);
  ZRAIEntity* farAi = far->object().getComponent<ZRAIEntity>();
  ASSERT_NE(farAi, nullptr);
  EXPECT_EQ(farAi->m_gEnemy.get(), nullptr);
  EXPECT_NE(far->transform().euler().y, yaw) << "the idle sweep turns a turret with nothing in range";
}

TEST_F(Scenario, MiningByItselfTakesAtLeastOneCell) {
  Play();
  ZRFaceMap* face = ZRMapManager::SelectMap();
  ASSERT_NE(face, nullptr);
  // The count need not be zero when play starts, so the test looks for a rise above this value.
  const int removed = face->m_nAddCount;
  hero->BeginAIParming();
  ASSERT_NE(hero->object().getComponent<ZRAIEntity>(), nullptr);
  CountShots(hero);
  // Up to 3600 steps, one minute of game time, ending at the first cell taken.
  EXPECT_TRUE(h.stepUntil([&] { return face->m_nAddCount > removed; }, 60 * 60));
  EXPECT_GT(shots, 0);
  hero->StopAIParming();
  // No step is made after StopAIParming(), so the component has to be gone as soon as the call
  // returns.
  EXPECT_EQ(hero->object().getComponent<ZRAIEntity>(), nullptr);
}

TEST_F(Scenario, ABotClosesInOnTheShipInSinglePlay) {
  Play();
  ZRObject* bot = Unit(ZREnum::AIOBJECTTYPE::BUILDING, "NPC_S_1_1", {55, 0, 30});  // a drone with no script of its own
  ASSERT_NE(bot, nullptr);
  ZRAIEntity* ai = bot->object().getComponent<ZRAIEntity>();
  ASSERT_NE(ai, nullptr);
  // The entity is tuned by hand here, and the values are set before Create() so that they are in
  // place when it runs.
  ai->m_fCooltime = 1;
  ai->m_Range = 64;
  ai->m_fSightRange = 64;
  ai->m_Speed = 32;
  ai->m_bFirstAttack = true;
  ai->m_AITYPE = ZREnum::AITYPE::ACTIVE;
  ai->Create(bot, ZRHeroManager::Instance()->m_kFakeUserAI.GetObject());
  const float start = Distance(bot, hero);
  ASSERT_GT(start, 50.0f);
  h.stepSeconds(20.0f);
  // 64 * 0.7 + 6 gives 50.8. The bot starts about 62.6 away (55 and 30 across), so it has to come
  // at least some 12 units nearer.
  EXPECT_LT(Distance(bot, hero), 64.0f * 0.7f + 6.0f);
  EXPECT_EQ(ai->m_gEnemy.get(), hero);
}

TEST_F(Scenario, AWarWaveSpawnsItsMobsAndEveryDeathReachesTheKillReport) {
  Play();
  // The page exists before the wave begins, because the war message and the kill count are both
  // read from it.
  GamePlay& page = SceneObject::create("GamePlay")->addComponent<GamePlay>();
  const ZRArrayManager::StageData stage = ZRArrayManager::Instance()->GetStageData(3);  // 4 mobs and a boss
  // The sizes 4 and 5 and the final kill count below rest on this stage's data, so changed data
  // stops the test here.
  ASSERT_EQ(stage.m_nCount1, 4);
  ZRMobManager& waves = SceneObject::create("GroupAI")->addComponent<ZRMobManager>();
  waves.Begin(stage, true);
  h.stepSeconds(15.0f);
  ASSERT_EQ(waves.m_kMobList.size(), 4u);
  // One message for the whole wave, not one for each mob.
  EXPECT_EQ(page.m_nWarMessageCount(), 1);
  for (const auto& mob : waves.m_kMobList) {
    ASSERT_TRUE(mob);
    EXPECT_FALSE(mob->m_kWeapon.empty());
    EXPECT_NE(mob->m_gPath.get(), nullptr);
  }
  int kills = 0;
  for (const auto& mob : waves.m_kMobList) {
    // One more than full health, so a single hit is enough whatever the mob has left.
    mob->OnHit(mob->GetMaxHP() + 1);
    ++kills;
    h.step();
    // Compared after each death, so a lost or doubled report shows at the mob that caused it.
    EXPECT_EQ(page.m_nKillCount(), kills);
  }
  waves.MakeBoss();
  h.stepSeconds(1.5f);
  // Dead mobs keep their places in the list: four of them and the boss make five, and the boss is
  // the last entry.
  ASSERT_EQ(waves.m_kMobList.size(), 5u);
  ZRMobPath* boss = waves.m_kMobList.back().get();
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->m_bBoss);
  boss->OnHit(boss->GetMaxHP() + 1);
  h.step();
  EXPECT_EQ(page.m_nKillCount(), 5);
}

}  // namespace
