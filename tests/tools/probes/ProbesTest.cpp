// The developer test scenes' probes whose arithmetic can go wrong: the square spiral, the rate
// between two bounds, the document round trip and the joystick's turn thresholds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "tools/probes/InputProbes.hpp"
#include "tools/probes/LayoutProbes.hpp"
#include "tools/probes/jsontest.hpp"

namespace {

using engine::Vec2;

TEST(Probes, TheSpiralHas132DistinctPointsTurningAtRunsOfGrowingLength) {
  engine::test::Harness h;
  Testalg& alg = engine::SceneObject::create("Testalg")->addComponent<Testalg>();
  alg.Test2();
  ASSERT_EQ(alg.m_kList.size(), 132u);
  EXPECT_EQ(alg.m_kList[0], Vec2(1, 0));
  EXPECT_EQ(alg.m_kList[1], Vec2(1, -1));
  EXPECT_EQ(alg.m_kList[2], Vec2(0, -1));  // the first run: 2 steps along (-1, 0)
  EXPECT_EQ(alg.m_kList[3], Vec2(-1, -1));
  EXPECT_EQ(alg.m_kList[4], Vec2(-1, 0));  // then 2 along (0, 1)
  // Every step is one unit and no point repeats; the origin is not among them.
  std::set<std::pair<int, int>> seen{{0, 0}};
  Vec2 prev;
  for (const Vec2& p : alg.m_kList) {
    EXPECT_FLOAT_EQ(std::fabs(p.x - prev.x) + std::fabs(p.y - prev.y), 1.0f);
    EXPECT_TRUE(seen.emplace(static_cast<int>(p.x), static_cast<int>(p.y)).second) << p.x << "," << p.y;
    prev = p;
  }
  // The last run: 11 steps along the second direction, (0, -1).
  EXPECT_EQ(alg.m_kList.back() - alg.m_kList[alg.m_kList.size() - 12], Vec2(0, -11));

  // The open-ended spiral stops after the run that reaches the count.
  alg.MakeSnailData(50);
  EXPECT_GE(alg.m_kList.size(), 50u);
  EXPECT_EQ(alg.m_kList.size(), 56u);  // 2 + 2 + 2 + 3 + 3 + 4 + 4 + 5 + 5 + 6 + 6 + 7 + 7
}

TEST(Probes, TheRateBetweenTwoBoundsGivesTheValueBack) {
  struct Case {
    int x1, x2;
    float fx, rate;
  };
  for (const Case& c : {Case{0, 10, 0.0f, 0.0f}, Case{0, 10, 10.0f, 1.0f}, Case{2, 6, 3.0f, 0.25f},
                        Case{-4, 4, 6.0f, 1.25f}, Case{10, 0, 7.5f, 0.25f}}) {
    SCOPED_TRACE(std::to_string(c.x1) + ".." + std::to_string(c.x2) + " at " + std::to_string(c.fx));
    const float rate = test1::GetRate(c.x1, c.x2, c.fx);
    EXPECT_FLOAT_EQ(rate, c.rate);
    EXPECT_FLOAT_EQ(test1::FromRate(c.x1, c.x2, rate), c.fx);
  }
}

TEST(Probes, TheStoredDocumentKeepsJj) {
  engine::test::Harness h;
  const engine::Json back = jsontest::RoundTrip();
  EXPECT_EQ(back, jsontest::Sample());
  ASSERT_EQ(back["array"].size(), 100u);
  EXPECT_EQ(back["array"][99], "99");
  EXPECT_EQ(back["a2"], 2);
}

TEST(Probes, TheJoystickTurnsOnlyPastAllThreeThresholds) {
  constexpr float kRadius = 50.0f;
  const Vec2 side = Vec2(1, 0);
  struct Case {
    const char* what;
    Vec2 dir;
    float dist;
    bool turns;
  };
  const float s = std::sqrt(1.0f - 0.3f * 0.3f);
  for (const Case& c : {
           Case{"sideways, past the radius", side, 60.0f, true},
           Case{"sideways, within the radius", side, 50.0f, false},
           Case{"x at the threshold", Vec2(0.3f, s), 60.0f, true},
           Case{"x below the threshold", Vec2(0.29f, std::sqrt(1.0f - 0.29f * 0.29f)), 60.0f, false},
           Case{"x negative past the threshold", Vec2(-0.8f, 0.6f), 60.0f, true},
           Case{"pulled back to y -0.6", Vec2(0.8f, -0.6f), 60.0f, false},
           Case{"pulled back a little", Vec2(0.9f, -0.43589f), 60.0f, true},
           Case{"straight ahead", Vec2(0, 1), 80.0f, false},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(joyticktest::IsTurn(c.dir, c.dist, kRadius), c.turns);
  }
}

}  // namespace
