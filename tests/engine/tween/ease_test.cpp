/*
 * Checks the easing curves for exact ends, clamped input and bounded overshoot, and the default
 * curve for its midpoint and NaN handling.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.hpp"

namespace {

using engine::tween::Ease;

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  // Relies on InOutBounce being the last enumerator; a curve added after it would not be covered.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto e = static_cast<Ease>(i);
    SCOPED_TRACE(engine::tween::easeName(e));
    EXPECT_EQ(engine::tween::evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(engine::tween::evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(engine::tween::evaluate(e, -3.0f), 0.0f);
    EXPECT_EQ(engine::tween::evaluate(e, 7.0f), 1.0f);
    float mid = engine::tween::evaluate(e, 0.5f);
    EXPECT_TRUE(mid > -1.0f && mid < 2.0f) << mid;  // Back and Elastic overshoot, but stay bounded
  }
}

TEST(Ease, OutQuadIsTheDefaultAndNaNReadsAsTheStart) {
  EXPECT_EQ(engine::tween::kDefaultEase, Ease::OutQuad);
  // 1 - (1 - 0.5)^2 = 0.75.
  EXPECT_FLOAT_EQ(engine::tween::evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_EQ(engine::tween::evaluate(Ease::OutQuad, std::nanf("")), 0.0f);
}

}  // namespace
