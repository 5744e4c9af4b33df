/*
 * Drives one player ship through ZRAction and checks where it ends up at the map edges and height
 * limits, while turning, at its different speeds, and after contact with a block. The Mover
 * fixture builds map, face, profile and ship and records the notices, so a refused move shows up
 * as text and an accepted one as a new position. Tests either let the harness run the frames or
 * call Step, which runs a single move by hand. The service hooks and the pause flag are shared
 * beyond one test, so the fixture sets them on entry and clears the hooks on exit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/world/ShipFixture.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::Vec3;
using namespace shiptest;

// The player ship on a selected face, in a shown play page, with speeds 10 forward, 20 right
// and 5 left; the edge notice and toasts are recorded.
struct Mover : Ship {
  Mover() {
    ZRGlobal::g_GameStop = false;
    ZRAction::g_kServices.IsPlayPageShown = [] { return true; };
    ZRFaceMap::g_kServices.IsGamePlay = [] { return true; };
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& s) { notices.push_back(s); };
    maps = &Make<ZRMapManager>("Map");
    face = &Make<ZRFaceMap>("Face");
    face->transform().setPosition({0, 0, 10000});
    face->CreateMap(1, 128);
    maps->m_kSelectMap = face;
    profile = &Make<ZRHeroManager>("Profile");
    hero = &Make<ZRHero>("Hero");
    hero->SELLWIDTH = 32;
    hero->CreatePower();
    hero->BodyCreate();
    hero->KPower()->fhpRate = 1.0f;
    hero->KPower()->m_nHp = 100;
    // Three different speeds, so the distance covered tells which one a step used.
    hero->KPower()->fSpeed = 10.0f;
    hero->KPower()->fSpeedR = 20.0f;
    hero->KPower()->fSpeedL = 5.0f;
    profile->m_gHero = hero;
    action = &hero->object().addComponent<ZRAction>();
    // Halfway between the edges at 0 and 256 in both x and z.
    hero->transform().setPosition({128, 50, 128});
    EXPECT_TRUE(h.content.writeTemplate("Particle/smogBlast", Json{{"format", "engine-template/1"}, {"root", {{"name", "smogBlast"}}}}));
    h.step();
  }
  // One step run by hand at the frame delta, with the physics step held off.
  float Step() {
    // With the page hidden, h.step() only advances the clock, and MoveRun below makes the one
    // move, worth exactly one delta. The hook stays false afterwards, so later harness steps in
    // the same test do not move the ship either.
    ZRAction::g_kServices.IsPlayPageShown = [] { return false; };
    h.step();
    action->MoveRun();
    return engine::Time::delta();
  }
  ~Mover() override {
    // ShowNotice captures this, so it must not outlive the fixture: a later notice would write
    // into a destroyed vector.
    ZRAction::g_kServices = {};
    ZRFaceMap::g_kServices.IsGamePlay = {};
    ZRGlobal::g_kServices.ShowNotice = nullptr;
  }
  Vec3 Pos() const { return hero->transform().position(); }
  int Bounds() const {
    int n = 0;
    // Counts by the exact text, so other toasts, such as the one for a block collision, do not add
    // to the number.
    for (const auto& s : notices) n += s == "더이상 가지 못합니다!" ? 1 : 0;
    return n;
  }

  ZRMapManager* maps = nullptr;
  ZRFaceMap* face = nullptr;
  ZRHeroManager* profile = nullptr;
  ZRHero* hero = nullptr;
  ZRAction* action = nullptr;
  std::vector<std::string> notices;
};

TEST_F(Mover, EdgesRefuseTheStepAndShowTheNotice) {
  struct Case {
    Vec3 start;
    Vec3 dir;
    bool refused;
  };
  // One step at speed 10 (forward) / 20 (right) / 5 (left).
  const float step = Step();
  // Each start is worked back from the landing point. The first case lands at 255.9 - 20 * step +
  // 20 * step = 255.9 and passes; the second lands on 256 and is refused, and so are landings on
  // 0. The limits themselves are therefore out of bounds.
  const std::vector<Case> cases = {
      {{255.9f - 20.0f * step, 50, 100}, {1, 0, 0}, false},
      {{256.0f - 20.0f * step, 50, 100}, {1, 0, 0}, true},
      {{5.0f * step, 50, 100}, {-1, 0, 0}, true},
      {{100, 50, 256.0f - 10.0f * step}, {0, 0, 1}, true},
      {{100, 50, 10.0f * step}, {0, 0, -1}, true},
  };
  for (const Case& c : cases) {
    notices.clear();
    action->SetPos(c.start);
    action->DirectionMove(c.dir);
    Step();
    EXPECT_EQ(Bounds(), c.refused ? 1 : 0) << c.start.x << "," << c.start.z;
    if (c.refused) {
      EXPECT_NEAR(Pos().x, c.start.x, 1e-4f);
      EXPECT_NEAR(Pos().z, c.start.z, 1e-4f);
    } else {
      EXPECT_NEAR(Pos().x, 255.9f, 1e-3f);
    }
  }
}

TEST_F(Mover, ClimbAndSinkStopAtTheLimits) {
  action->SetPos({128, 99, 128});
  // Starts 1 below the limit with a rate of 20. The exact comparison means the height is set to
  // the limit itself, not left wherever the last frame took it.
  action->HeightValue(20.0f);
  h.stepSeconds(0.5f);
  EXPECT_EQ(Pos().y, 100.0f);
  action->SetPos({128, 11, 128});
  action->HeightValue(-20.0f);
  h.stepSeconds(0.5f);
  EXPECT_EQ(Pos().y, 10.0f);
  // Outside the face the height is not changed either.
  action->SetPos({-1, 50, 128});
  h.step(3);
  EXPECT_EQ(Pos().y, 50.0f);
}

TEST_F(Mover, TurnsAreClampedAndZeroDoesNothing) {
  // A second mover serves as the yardstick: Rotate(120) has to turn as far as Rotate(90), without
  // the test spelling out the resulting angle.
  ZRAction& other = engine::SceneObject::create("Other")->addComponent<ZRAction>();
  action->Rotate(120.0f);
  other.Rotate(90.0f);
  EXPECT_NEAR(hero->transform().localEuler().y, other.transform().localEuler().y, 1e-4f);
  // Without this, two ships that had not turned at all would pass the comparison above.
  EXPECT_NE(hero->transform().localEuler().y, 0.0f);
  EXPECT_NEAR(action->m_vDir.magnitude(), 1.0f, 1e-5f);
  EXPECT_TRUE(action->m_bStop);  // a standing ship stays standing

  action->DirectionMove({0, 0, 1});
  const float yaw = hero->transform().localEuler().y;
  action->RotateYaw(0.0f);
  EXPECT_EQ(hero->transform().localEuler().y, yaw);
  action->RotateYaw(-30.0f);
  EXPECT_NE(hero->transform().localEuler().y, yaw);
  EXPECT_EQ(action->m_vDir, (Vec3{0, 0, 1}));  // the travel keeps its world direction
}

TEST_F(Mover, StartMoveTurnsByTheYawAndIsRefusedWhenPausedOrWithoutHP) {
  hero->transform().setLocalEuler({0, 90, 0});
  // A yaw of 90 turns the ship's forward (0, 0, 1) into world (1, 0, 0), which is the direction
  // stored.
  action->StartMove({0, 0, 1});
  EXPECT_NEAR(action->m_vDir.x, 1.0f, 1e-5f);
  EXPECT_NEAR(action->m_vDir.z, 0.0f, 1e-5f);
  EXPECT_FALSE(action->m_bStop);
  action->Stop();
  EXPECT_TRUE(action->m_vDir == Vec3::zero());

  // Stop has zeroed the direction, so both refused calls must leave it zero. The pause is lifted
  // before the HP go, so each reason is tried on its own.
  ZRGlobal::g_GameStop = true;
  action->StartMove({1, 0, 1});
  ZRGlobal::g_GameStop = false;
  hero->KPower()->fhpRate = 0.0f;
  action->StartMove({1, 0, 1});
  EXPECT_TRUE(action->m_bStop);
  EXPECT_TRUE(action->m_vDir == Vec3::zero());
}

TEST_F(Mover, WorldXUsesTheRightSpeedOnlyWhenPositive) {
  hero->transform().setLocalEuler({0, 180, 0});
  action->StartMove({1, 0, 1});  // forward-right turned round: world x negative
  const Vec3 before = Pos();
  const float dt = Step();
  // Turned by 180, (1, 0, 1) becomes (-1, 0, -1). The ship moves to its own right, yet x uses the
  // left speed 5 because world x is negative. The diagonal is not shortened to length 1: x and z
  // each get their full speed.
  EXPECT_NEAR(Pos().x - before.x, -1.0f * dt * 5.0f, 1e-4f);
  EXPECT_NEAR(Pos().z - before.z, -1.0f * dt * 10.0f, 1e-4f);
}

TEST_F(Mover, BounceBlocksMovesUntilItsTweenEnds) {
  action->SetPos({100, 50, 100});
  action->DirectionMove({0, 0, 1});
  action->DetectBlock();
  // Comes while m_bWait is set by the bounce, so the old direction has to survive.
  action->DirectionMove({1, 0, 0});
  EXPECT_EQ(action->m_vDir, (Vec3{0, 0, 1}));
  h.stepSeconds(0.3f);
  h.step();
  EXPECT_FALSE(action->m_bWait);
  EXPECT_NEAR(Pos().y, 51.0f, 0.05f);
  action->DirectionMove({1, 0, 0});
  EXPECT_EQ(action->m_vDir, (Vec3{1, 0, 0}));

  // While climbing: lifted 1 in 0.5 s and the climb rate cleared.
  action->Stop();
  action->SetPos({100, 50, 100});
  action->HeightValue(5.0f);
  action->DetectBlock();
  EXPECT_EQ(action->m_fHeightDir, 0.0f);
  h.stepSeconds(0.3f);
  // After 0.3 s the level bounce above was over, but this one still holds the ship; it ends by
  // 0.55 s in total.
  EXPECT_TRUE(action->m_bWait);
  h.stepSeconds(0.25f);
  EXPECT_FALSE(action->m_bWait);
  EXPECT_NEAR(Pos().y, 51.0f, 1e-3f);
}

TEST_F(Mover, WithoutPlayPageTheStepDoesNothing) {
  // An empty hook counts as no play page; the fixture's own hook would have let the ship move.
  ZRAction::g_kServices.IsPlayPageShown = nullptr;
  action->DirectionMove({0, 0, 1});
  action->HeightValue(10.0f);
  const Vec3 before = Pos();
  h.step(5);
  EXPECT_EQ(Pos(), before);
}

TEST_F(Mover, ProbeIgnoresContactsInItsFirstThreeSeconds) {
  hero->NBlockCount(2);
  ZRDetect& probe = engine::SceneObject::create("Probe", &hero->object())->addComponent<ZRDetect>();
  probe.m_szDetectTag = "BlockMap";
  probe.Begin();
  // The time runs from Begin: a contact at 2.9 s is dropped, one at 3.1 s counts.
  h.stepSeconds(2.9f);
  probe.OnDetect("BlockMap");
  EXPECT_TRUE(notices.empty());
  EXPECT_FALSE(action->m_bWait);
  h.stepSeconds(0.2f);
  // Sent after the waiting time is over, so only the foreign tag can be the reason for the
  // silence.
  probe.OnDetect("Other");
  EXPECT_TRUE(notices.empty());
  probe.OnDetect("BlockMap");
  EXPECT_EQ(notices, (std::vector<std::string>{"블록과 충돌하였습니다!"}));
  EXPECT_TRUE(action->m_bWait);
  EXPECT_LT(hero->KPower()->FhpRate(), 1.0f);

  // At 0 HP fraction: no bounce and no toast.
  h.stepSeconds(0.6f);
  // The 0.6 s before this let the earlier bounce run out. Otherwise m_bWait could still be set
  // from it, and the last check would say nothing about the new contact.
  notices.clear();
  hero->KPower()->fhpRate = 0.0f;
  probe.OnDetect("BlockMap");
  EXPECT_TRUE(notices.empty());
  EXPECT_FALSE(action->m_bWait);
}

}  // namespace
