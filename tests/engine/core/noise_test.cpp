#include "engine/core/noise.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {
namespace {

TEST(Perlin, LatticePointsAreHalf) {
  for (int x = -300; x <= 300; x += 37) {
    for (int y = -300; y <= 300; y += 41) {
      EXPECT_EQ(math::perlin(float(x), float(y)), 0.5f) << x << "," << y;
    }
  }
}

TEST(Perlin, MatchesTheReferenceNoiseInTheZZeroPlane) {
  // Values of the 3D reference noise at z = 0, (n + 1) / 2, computed independently.
  struct Case {
    float x, y, want;
  };
  const std::vector<Case> cases = {{0.5f, 0.5f, 0.375f},
                                   {3.7f, 1.2f, 0.692612789f},
                                   {-2.25f, 10.6f, 0.493385238f},
                                   {123.456f, -78.9f, 0.545012255f}};
  for (const auto& c : cases) EXPECT_NEAR(math::perlin(c.x, c.y), c.want, 1e-6f) << c.x << "," << c.y;
}

TEST(Perlin, StaysInRangeVariesSmoothlyAndRepeatsEvery256) {
  float lo = 1.0f, hi = 0.0f;
  float worstStep = 0.0f;
  for (int i = 0; i < 200; ++i) {
    for (int j = 0; j < 200; ++j) {
      float x = i * 0.173f - 17.0f, y = j * 0.211f - 9.0f;
      float v = math::perlin(x, y);
      ASSERT_GE(v, 0.0f);
      ASSERT_LE(v, 1.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      worstStep = std::max(worstStep, std::abs(math::perlin(x + 0.001f, y) - v));
      EXPECT_NEAR(math::perlin(x + 256.0f, y - 512.0f), v, 1e-4f);
    }
  }
  // A real noise field, not a constant, spreading over most of the range.
  EXPECT_LT(lo, 0.25f);
  EXPECT_GT(hi, 0.75f);
  // Continuous: the gradient never exceeds a few units per unit step.
  EXPECT_LT(worstStep, 0.005f);
  EXPECT_NE(math::perlin(0.3f, 0.7f), math::perlin(0.7f, 0.3f));
}

TEST(Perlin, NonFiniteInputGivesHalf) {
  EXPECT_EQ(math::perlin(std::numeric_limits<float>::quiet_NaN(), 1.0f), 0.5f);
  EXPECT_EQ(math::perlin(1.0f, std::numeric_limits<float>::infinity()), 0.5f);
  EXPECT_EQ(math::perlin(1e30f, -1e30f), 0.5f);  // whole numbers at this size
}

TEST(Curve, PassesThroughKeysAndClampsEnds) {
  Curve c({{2, 5, 0, 0}, {0, 1, 0, 0}, {1, 3, 0, 0}});  // sorted on construction
  struct Case {
    float t, want;
  };
  const std::vector<Case> cases = {{-10, 1}, {0, 1}, {1, 3}, {2, 5}, {99, 5},
                                   // Flat tangents: halfway is the average of the two keys.
                                   {0.5f, 2}, {1.5f, 4}};
  for (const auto& k : cases) EXPECT_NEAR(c.evaluate(k.t), k.want, 1e-5f) << "t " << k.t;
  // Flat tangents ease: a quarter of the way in is below a straight line.
  EXPECT_LT(c.evaluate(0.25f), 1.5f);
}

TEST(Curve, TangentsShapeTheSegment) {
  Curve line = Curve::linear(0, 0, 2, 4);
  for (float t : {0.1f, 0.5f, 1.3f, 1.9f}) EXPECT_NEAR(line.evaluate(t), 2 * t, 1e-5f) << t;
  // Steep out-tangent overshoots early.
  Curve steep({{0, 0, 0, 10}, {1, 1, 0, 0}});
  EXPECT_GT(steep.evaluate(0.2f), 0.5f);
  // An infinite tangent holds the earlier value until the next key.
  Curve step({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 7, 0, 0}});
  EXPECT_EQ(step.evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.evaluate(1.0f), 7.0f);
}

TEST(Curve, DegenerateCurves) {
  EXPECT_EQ(Curve().evaluate(3), 0.0f);
  Curve one({{4, 2.5f, 1, 1}});
  EXPECT_EQ(one.evaluate(-100), 2.5f);
  EXPECT_EQ(one.evaluate(100), 2.5f);

  auto sink = std::make_shared<log::CaptureSink>();
  auto previous = log::setSink(sink);
  Curve c;
  EXPECT_EQ(c.addKey(1, 10), 0);
  EXPECT_EQ(c.addKey(0, 0), 0);
  EXPECT_EQ(c.addKey(std::numeric_limits<float>::quiet_NaN(), 1), -1);
  c.removeKey(5);
  EXPECT_EQ(c.size(), 2u);
  EXPECT_EQ(c.evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  Curve dropped({{0, 0, 0, 0}, {std::numeric_limits<float>::infinity(), 1, 0, 0}});
  EXPECT_EQ(dropped.size(), 1u);
  log::setSink(previous);
  EXPECT_EQ(sink->count(log::Level::Warning), 4);
}

}  // namespace
}  // namespace engine
