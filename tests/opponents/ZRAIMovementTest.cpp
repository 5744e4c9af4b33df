// The movement nodes: idle and home, overlaps, the shared idle path counter and the path
// object's lifetime, giving up under an enemy, vertical moves, the clamped random move and the
// stop of every flight; and the shipped idle paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/random.hpp"
#include "engine/platform/files.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/path_tween.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "tests/opponents/AIFixture.hpp"

namespace {

using aitest::Flyer;
using aitest::Gunner;
using aitest::Nodes;
using engine::Json;
using engine::SceneObject;
using engine::Vec3;

class Movement : public Nodes {
 protected:
  // An idle path template: a closed square of side 20 at (x, 40, 10), flown in 8 s.
  static Json PathTemplate(const std::string& name, float x) {
    const Json points = Json::array({Json::array({x, 40, 10}), Json::array({x + 20, 40, 10}),
                                     Json::array({x + 20, 40, 30}), Json::array({x, 40, 30})});
    return Json{{"format", "engine-template/1"},
                {"root",
                 {{"name", name},
                  {"transform", {{"position", Json::array({x, 40, 10})}}},
                  {"components", Json::array({{{"type", "engine.tween.PathTween"},
                                               {"waypoints", points},
                                               {"duration", 8.0},
                                               {"closed", true},
                                               {"loops", -1}}})}}}};
  }
  SceneObject* Holder() const { return resources.m_gTempDir.get(); }
  std::size_t PathCount() const { return Holder() != nullptr ? static_cast<std::size_t>(Holder()->childCount()) : 0; }

  ZRResourceManager& resources = SceneObject::create("ZRResourceManager", root.get())->addComponent<ZRResourceManager>();
};

TEST_F(Movement, IdleWandersUpTo64FromHomeAndFliesHomeBeyond) {
  struct Case {
    float x;
    Vec3 move;
  };
  for (const Case& c : {Case{64.0f, {84, 50, 0}}, Case{64.1f, {0, 50, 0}}}) {
    unit.VStartPos(Vec3{0, 50, 0});
    unit.SetPos({c.x, 50, 0});
    engine::globalRandom().force({20, 1, 0.5f, 0.5f});  // 20 units along +x
    ai.startRoutine(ai.Func_Idle(), "Node");
    h.step();
    EXPECT_EQ(ai.m_vMove, c.move) << c.x;
    EXPECT_TRUE(ai.m_bMoved);
    ai.Stop();
  }
  // Far from home is beyond 255.
  for (auto [x, far] : {std::pair{255.0f, false}, {255.1f, true}}) {
    unit.SetPos({x, 50, 0});
    EXPECT_EQ(Run(&ZRAIEntity::Func_FarHome_YES), far) << x;
  }
}

TEST_F(Movement, OverlapsAreSeenByBothUnitsOfOneTag) {
  SceneObject* otherObject = SceneObject::create("Unit2", root.get()).get();
  Gunner& other = otherObject->addComponent<Gunner>();
  Arm(*otherObject, other);
  ZRAIEntity& otherAI = otherObject->addComponent<ZRAIEntity>();
  otherAI.m_gParent = &other;
  unit.SetPos({10, 30, 10});
  other.SetPos({12.9f, 30, 10});
  Flyer& stranger = Make<Flyer>("Stranger", {10, 30, 11}, 9);
  stranger.object().setTag("Hero");
  unitObject->setTag("AI");
  otherObject->setTag("AI");
  EXPECT_TRUE(Run(&ZRAIEntity::Func_Overlap));
  const engine::RoutineHandle run = otherAI.startRoutine(otherAI.Func_Overlap(), "Node");
  h.step();
  EXPECT_FALSE(run.running());
  EXPECT_TRUE(otherAI.m_bResult);
  // Alone under its tag, and a near object of another tag does not count.
  otherObject->setTag("Bteam");
  EXPECT_FALSE(Run(&ZRAIEntity::Func_Overlap));
  other.SetPos({13.0f, 30, 10});
  otherObject->setTag("AI");
  EXPECT_FALSE(Run(&ZRAIEntity::Func_Overlap));
}

TEST_F(Movement, PathIdlersTakeConsecutivePathsAndLeaveNoPathBehind) {
  // A missing template ends the node at once, without a path and without a result.
  ZRAIEntity::m_PathCount = 0;
  h.expectErrors(1);
  ai.m_bResult = true;
  EXPECT_TRUE(Run(&ZRAIEntity::Func_PathIdle));
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(PathCount(), 0u);
  EXPECT_EQ(ZRAIEntity::m_PathCount, 1);
  h.rt.resources().clearMisses();

  for (int i = 1; i <= 15; ++i) {
    ASSERT_TRUE(h.content.writeTemplate("Path/Idle_" + std::to_string(i), PathTemplate("Idle_" + std::to_string(i), 2.0f * i)));
  }
  ZRAIEntity::m_PathCount = 0;
  ZRObject& intruder = Make<Flyer>("Intruder", {0, 0, 0}, 9);
  std::vector<std::string> taken;
  for (int n = 0; n < 16; ++n) {
    ai.m_bResult = n % 2 == 0;
    const engine::RoutineHandle run = ai.startRoutine(ai.Func_PathIdle(), "Node");
    h.step();
    ASSERT_EQ(PathCount(), 1u) << n;
    SceneObject* path = Holder()->child(0);
    taken.push_back(path->name());
    // The unit is placed on the path, at 20 to 39 above the ground.
    EXPECT_EQ(unit.GetPosX(), path->transform().position().x);
    EXPECT_EQ(unit.GetPosZ(), path->transform().position().z);
    EXPECT_GE(unit.GetPosY(), 20.0f);
    EXPECT_LT(unit.GetPosY(), 40.0f);
    // An enemy ends it: the path goes, the result stays as it was.
    ai.m_gEnemy = &intruder;
    h.stepSeconds(1.1f);
    EXPECT_FALSE(run.running());
    EXPECT_EQ(PathCount(), 0u) << n;
    EXPECT_EQ(ai.m_bResult, n % 2 == 0);
    ai.m_gEnemy = nullptr;
  }
  ASSERT_EQ(taken.size(), 16u);
  for (int n = 0; n < 16; ++n) EXPECT_EQ(taken[n], "Idle_" + std::to_string(n % 15 + 1));

  // Stopped by Stop or Begin, the node takes its path object with it.
  for (const bool begin : {false, true}) {
    ai.startRoutine(ai.Func_PathIdle(), "Node");
    h.stepSeconds(2.5f);
    ASSERT_EQ(PathCount(), 1u);
    if (begin) {
      ai.Begin();
    } else {
      ai.Stop();
    }
    h.step();
    EXPECT_EQ(PathCount(), 0u) << begin;
  }
}

TEST_F(Movement, GivingUpUnderAnEnemyFliesToTheStandOffPoint) {
  unit.SetPos({0, 50, 0});
  ZRObject& enemy = Make<Flyer>("Enemy", {0, 50, 100}, 9);
  ai.m_gEnemy = &enemy;
  ai.m_vTarget = enemy.GetPosition();
  ai.m_Range = 32;
  ai.m_Speed = 30;
  EXPECT_TRUE(Run(&ZRAIEntity::Func_Giveup));
  EXPECT_NEAR(unit.GetPosZ(), 78.0f, 0.6f);  // 22 short of the enemy, not 255 away
  EXPECT_FALSE(ai.m_bMoved);
  // Without an enemy the point lies 255 straight away from the target.
  ai.m_gEnemy = nullptr;
  ai.startRoutine(ai.Func_Giveup(), "Node");
  h.step();
  EXPECT_NEAR(ai.m_vMove.z, unit.GetPosZ() - 255.0f, 0.6f);
  ai.Stop();
}

TEST_F(Movement, VerticalMoves) {
  unit.SetPos({10, 50, 10});
  EXPECT_TRUE(Run(&ZRAIEntity::Func_UP_MOVE));
  EXPECT_EQ(frames, 24);
  EXPECT_NEAR(unit.GetPosY(), 50.0f + 23.0f / 6.0f, 1e-3f);  // 4 up, less the last step
  EXPECT_EQ(ai.m_vPos, Vec3{});  // placed directly

  // A target at or above the unit ends the landing on its first step.
  ai.m_vTarget = {0, 60, 0};
  unit.SetPos({10, 50, 10});
  EXPECT_TRUE(Run(&ZRAIEntity::Func_DOWN_MOVE));
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(unit.GetPosY(), 50.0f);
  // Else it lands at most one step below the target's height.
  ai.m_vTarget = {0, 45, 0};
  EXPECT_TRUE(Run(&ZRAIEntity::Func_DOWN_MOVE));
  EXPECT_LE(unit.GetPosY(), 45.0f);
  EXPECT_GT(unit.GetPosY(), 45.0f - 10.0f / 60.0f - 1e-4f);
}

TEST_F(Movement, ARandomMoveBeyondXHundredIsCutToHundred) {
  unit.SetPos({95, 50, 0});
  ai.m_Speed = 60;
  engine::globalRandom().force({1, 0.5f, 0.5f, 20});  // 20 along +x: x 115
  ai.startRoutine(ai.Func_RandomMove(), "Node");
  EXPECT_TRUE(ai.m_bResult);
  EXPECT_EQ(ai.m_vMove.x, 100.0f);
  EXPECT_EQ(ai.m_vMove.y, 20.0f);  // 20 over the ground outside the face
  EXPECT_TRUE(ai.m_bMoved);
  h.stepSeconds(1.0f);
  EXPECT_FALSE(ai.m_bMoved);
  EXPECT_NEAR(unit.GetPosX(), 100.0f, 1.01f);
  EXPECT_LT(unit.GetPosY(), 50.0f);  // heading down toward the clamped point
}

TEST_F(Movement, StopEndsEveryFlightOfTheUnit) {
  unit.SetPos({0, 50, 0});
  ai.m_Speed = 10;
  ai.m_vMove = {0, 50, 500};
  const engine::RoutineHandle a = ai.startRoutine(ai.MoveRun(), "MoveRun");
  const engine::RoutineHandle b = ai.startRoutine(ai.MoveRun(), "MoveRun");
  const engine::RoutineHandle home = ai.startRoutine(ai.Func_GoHome(), "Home");  // waits on a flight of its own
  unit.VStartPos(Vec3{0, 50, 900});
  h.step(3);
  ASSERT_TRUE(a.running() && b.running() && home.running());
  ai.m_bResult = false;
  EXPECT_TRUE(Run(&ZRAIEntity::Func_Stop_Move));
  EXPECT_FALSE(ai.m_bMoved);
  EXPECT_FALSE(a.running() || b.running());
  h.step();
  EXPECT_FALSE(home.running());
  EXPECT_TRUE(ai.m_bResult);
}

TEST(IdlePaths, FifteenShippedPathsOverTheFaceAreVaried) {
  engine::test::Harness h{{{foundation::registerTypes}}};
  std::set<bool> closed;
  std::set<float> durations;
  float low = 1000, high = -1000;
  for (int i = 1; i <= 15; ++i) {
    const std::string name = "Idle_" + std::to_string(i);
    const auto text = engine::platform::files::readAll(std::filesystem::path(ZR_SAMPLE_PATHS) / (name + ".template.json"));
    ASSERT_TRUE(text) << name;
    ASSERT_TRUE(h.content.writeBytes("Path/" + name + ".template.json", *text));
    auto templ = h.rt.resources().templ("Path/" + name);
    ASSERT_TRUE(templ && templ->root()) << name;
    const auto* path = templ->root()->getComponent<engine::tween::PathTween>();
    ASSERT_NE(path, nullptr) << name;
    EXPECT_GE(path->waypoints.size(), 3u) << name;
    for (const Vec3& p : path->waypoints) {
      EXPECT_TRUE(p.x >= 0 && p.x <= 256 && p.z >= 0 && p.z <= 256) << name;
      low = std::min(low, p.y);
      high = std::max(high, p.y);
    }
    EXPECT_EQ(path->loops, -1) << name;
    closed.insert(path->closed);
    durations.insert(path->duration);
  }
  EXPECT_EQ(closed.size(), 2u);
  EXPECT_GE(durations.size(), 10u);
  EXPECT_GT(high - low, 40.0f);
}

}  // namespace
