/*
 * Runs tweens that turn, punch and shake a transform, or feed plain values to a setter, and
 * compares them with results worked out by hand. Most tests make an object, start one tween, step
 * the fixture's clock and read the state back. Since the first step shows time 0, 16 steps stand
 * for 0.25 s and 31 for 0.5 s. Angles are compared through their wrapped difference, because 0 and
 * 360 degrees are the same heading, while end values are often compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/scene/destroy.hpp"
#include "tween_fixture.hpp"

namespace {

using engine::Quat;
using engine::Transform;
using engine::Vec3;
using engine::math::deltaAngle;
using namespace engine::tween;
using tweentest::TweenTest;

using Rotation = TweenTest;

TEST_F(Rotation, ShortestTurnsEachAxisTheShortWayAndBeyond360LerpsTheNumbers) {
  struct Case {
    RotateMode mode;
    float quarterYaw;
    float halfYaw;
  };
  // From yaw 350 to 10 the short way is +20 degrees: 355 at a quarter, 360 (that is 0) at half.
  // Lerping the plain numbers goes -340 degrees instead: 350 - 85 = 265, then 350 - 170 = 180.
  for (Case c : {Case{RotateMode::Shortest, 355.0f, 0.0f}, Case{RotateMode::Beyond360, 265.0f, 180.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto obj = make();
    Transform& tr = obj->transform();
    tr.setLocalEuler(Vec3(0, 350, 0));
    auto t = rotateLocal(tr, Vec3(0, 10, 0), 1.0f, c.mode)->ease(Ease::Linear);
    h.step(16);
    EXPECT_NEAR(deltaAngle(tr.localEuler().y, c.quarterYaw), 0.0f, 0.01f);
    h.step(15);
    EXPECT_NEAR(deltaAngle(tr.localEuler().y, c.halfYaw), 0.0f, 0.01f);
    EXPECT_EQ(framesUntilDone(t), 30);
    EXPECT_NEAR(deltaAngle(tr.localEuler().y, 10.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(deltaAngle(tr.localEuler().x, 0.0f), 0.0f, 1e-3f);
    engine::destroy(obj.get());
  }
}

TEST_F(Rotation, ALevelLookAtKeepsPitchZeroAndAFullOneTilts) {
  for (Axis axis : {Axis::Y, Axis::None}) {
    SCOPED_TRACE(static_cast<int>(axis));
    auto obj = make();
    Transform& tr = obj->transform();
    tr.setPosition(Vec3(1, 0, 1));
    // The offset to the target is (3, 6, 4), so the yaw is atan2(3, 4), about 36.9 degrees. The
    // flat distance is 5, which gives the full turn its pitch of atan2(6, 5). Axis::Y leaves the
    // height out.
    auto t = lookAt(tr, Vec3(4, 6, 5), 0.5f, axis);
    float maxPitch = 0.0f;
    while (t->active()) {
      h.step();
      Vec3 e = tr.euler();
      // Pitch is tracked over the whole turn, since a level end pose alone would not show a tilt
      // on the way.
      maxPitch = std::max(maxPitch, std::abs(deltaAngle(0.0f, e.x)));
      if (axis == Axis::Y) {
        EXPECT_NEAR(deltaAngle(0.0f, e.z), 0.0f, 1e-3f);  // a level turn, no roll
      }
    }
    Vec3 e = tr.euler();
    EXPECT_NEAR(deltaAngle(e.y, std::atan2(3.0f, 4.0f) * engine::math::kRad2Deg), 0.0f, 1e-2f);
    if (axis == Axis::Y) {
      EXPECT_LT(maxPitch, 1e-3f);
    } else {
      // Looking up is a negative pitch: about -50 degrees.
      EXPECT_NEAR(deltaAngle(0.0f, e.x), -std::atan2(6.0f, 5.0f) * engine::math::kRad2Deg, 1e-2f);
    }
    engine::destroy(obj.get());
  }
}

using PunchShake = TweenTest;

struct Snapshot {
  Vec3 position, scale;
  Quat rotation;
};

Snapshot snap(const Transform& tr) { return {tr.localPosition(), tr.localScale(), tr.localRotation()}; }

// Adds lengths, scale units and an angle into one number. It has no unit and only tells whether
// anything moved, so use it against a small threshold, not as a measure.
float distanceFrom(const Snapshot& a, const Snapshot& b) {
  return Vec3::distance(a.position, b.position) + Vec3::distance(a.scale, b.scale) +
         Quat::angle(a.rotation, b.rotation);
}

TEST_F(PunchShake, EveryPunchAndShakeMovesAwayAndEndsExactlyAtTheStart) {
  using Make = std::function<TweenPtr(Transform&)>;
  std::vector<std::pair<const char*, Make>> cases{
      {"punchPosition", [](Transform& t) { return punchPosition(t, Vec3(0, 1, 0), 0.5f, 6, 0.5f); }},
      {"punchScale", [](Transform& t) { return punchScale(t, Vec3(0.5f, 0.5f, 0.5f), 0.5f); }},
      {"punchRotation", [](Transform& t) { return punchRotation(t, Vec3(0, 0, 30), 0.5f); }},
      {"shakePosition", [](Transform& t) { return shakePosition(t, 0.7f, 2.0f); }},
      {"shakeRotation", [](Transform& t) { return shakeRotation(t, 0.7f, Vec3(0, 45, 0), 20, 45, true); }},
  };
  for (auto& [name, makeTween] : cases) {
    SCOPED_TRACE(name);
    auto obj = make();
    Transform& tr = obj->transform();
    // A start away from zero and identity shows that the effect is added to the pose and that the
    // end returns to this pose, not to a default one.
    tr.setLocalPosition(Vec3(1, 2, 3));
    tr.setLocalEuler(Vec3(0, 30, 0));
    Snapshot start = snap(tr);
    auto t = makeTween(tr);
    float farthest = 0.0f;
    while (t->active()) {
      h.step();
      farthest = std::max(farthest, distanceFrom(snap(tr), start));
    }
    EXPECT_GT(farthest, 0.1f);
    // Compared exactly: even a tiny remainder would add up on an object that is punched again and
    // again.
    EXPECT_TRUE(Vec3::exactlyEqual(tr.localPosition(), start.position));
    EXPECT_TRUE(Vec3::exactlyEqual(tr.localScale(), start.scale));
    EXPECT_EQ(tr.localRotation(), start.rotation);
    engine::destroy(obj.get());
  }
}

TEST_F(PunchShake, ShakesStayOnTheirStrengthAxesWithinStrengthAndFollowTheSeed) {
  auto run = [&](std::uint32_t s) {
    // The seed is set before the tween is made, so each run draws from a known state.
    seed(s);
    auto obj = make();
    auto t = shakePosition(obj->transform(), 0.5f, Vec3(2, 0, 0.5f), 12);
    std::vector<Vec3> samples;
    while (t->active()) {
      h.step();
      // The fresh object starts at the origin, so its local position is the shake offset itself
      // and can be held against the strength of each axis.
      Vec3 p = obj->transform().localPosition();
      EXPECT_EQ(p.y, 0.0f);
      EXPECT_LE(std::abs(p.x), 2.0f);
      EXPECT_LE(std::abs(p.z), 0.5f);
      samples.push_back(p);
    }
    engine::destroy(obj.get());
    return samples;
  };
  auto a = run(7);
  auto b = run(7);
  auto c = run(8);
  // 0.5 s is 30 frames plus the one at time 0. Stopping here on a wrong count also protects the
  // a[10] read below.
  ASSERT_EQ(a.size(), 31u);
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(Vec3::exactlyEqual(a[i], b[i])) << i;
  EXPECT_NE(a[10], c[10]);
}

using Values = TweenTest;

TEST_F(Values, PlainValuesHonourFromAndRelativeAndEndExactly) {
  struct Case {
    bool from, relative;
    float first, last;
  };
  // From swaps the two ends and relative adds the start to the target: 2 to 3, 3 to 2, 2 to 2 + 3
  // = 5, and with both, 5 back to 2.
  for (Case c : {Case{false, false, 2.0f, 3.0f}, Case{true, false, 3.0f, 2.0f},
                 Case{false, true, 2.0f, 5.0f}, Case{true, true, 5.0f, 2.0f}}) {
    std::vector<float> seen;
    auto t = value(2.0f, 3.0f, 0.25f, [&](float v) { seen.push_back(v); })
                 ->from(c.from)
                 ->relative(c.relative)
                 ->ease(Ease::OutBounce);
    EXPECT_EQ(framesUntilDone(t), 16);
    ASSERT_FALSE(seen.empty());
    // The setter is called with the start value before any progress, and its last call gets the
    // exact end although the curve bounces on the way.
    EXPECT_EQ(seen.front(), c.first);
    EXPECT_EQ(seen.back(), c.last);
  }
}

TEST_F(Values, VectorAndColourValuesAndACustomCurve) {
  Vec3 v3;
  engine::Color col;
  auto a = value(Vec3(0, 0, 0), Vec3(1, 2, 3), 0.5f, [&](Vec3 v) { v3 = v; })
               ->ease([](float t) { return t * t * t; });
  auto b = value(engine::Color::black(), engine::Color::white(), 0.5f, [&](engine::Color c) { col = c; });
  h.step(16);
  // 16 steps are 0.25 s of 0.5 s, so t = 0.5 and the cube gives 0.125.
  EXPECT_NEAR(v3.x, 0.125f, 1e-4);  // the curve, not the default
  EXPECT_EQ(framesUntilDone(b), 15);
  EXPECT_FALSE(a->active());
  EXPECT_TRUE(Vec3::exactlyEqual(v3, Vec3(1, 2, 3)));
  EXPECT_TRUE(engine::Color::exactlyEqual(col, engine::Color::white()));
}

}  // namespace
