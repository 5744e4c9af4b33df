/*
 * Checks a seeded generator against frozen outputs, a second seeded generator by its properties,
 * and the unseeded secure draws by range and spread. The frozen lists pin exact sequences, so a
 * change in seeding, warm-up or draw order shows up at once. The property tests draw in loops from
 * fixed seeds, which makes their results repeatable. Integer ranges leave out the top for the two
 * seeded classes, while the secure draw includes it.
 */
#include "engine/core/random.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(SubtractiveRandom, MatchesThePublishedGenerator) {
  // Widely quoted first outputs of the common published form for seeds 0 and 42.
  EXPECT_EQ(SubtractiveRandom(0).next(), 1559595546);
  EXPECT_EQ(SubtractiveRandom(42).next(), 1434747710);

  // The state carries over from draw to draw, so one instance has to give the whole list, starting
  // with the value checked above.
  SubtractiveRandom zero(0);
  std::vector<int> first;
  for (int i = 0; i < 5; ++i) first.push_back(zero.next());
  EXPECT_EQ(first, (std::vector<int>{1559595546, 1755192844, 1649316166, 1198642031, 442452829}));
}

TEST(SubtractiveRandom, FrozenFaceRollsForSeed200000) {
  SubtractiveRandom r(200000);
  std::vector<int> rolls;
  for (int i = 0; i < 10; ++i) rolls.push_back(r.next(0, 100));
  EXPECT_EQ(rolls, (std::vector<int>{78, 54, 36, 14, 35, 12, 24, 32, 31, 49}));
}

TEST(SubtractiveRandom, SeedsAboveTheSeedConstantWrapLikeThePublishedForm) {
  // Frozen: this seed takes the 32-bit wrap-around path during the warm-up.
  SubtractiveRandom r(-2000000000);
  std::vector<int> values;
  for (int i = 0; i < 3; ++i) values.push_back(r.next());
  EXPECT_EQ(values, (std::vector<int>{224431583, 2141996799, 1553033465}));
  // The most negative seed is folded onto the largest one.
  EXPECT_EQ(SubtractiveRandom(std::numeric_limits<int>::min()).next(),
            SubtractiveRandom(std::numeric_limits<int>::max()).next());
  // The sign of the seed is dropped, so 7 and -7 start the same sequence.
  EXPECT_EQ(SubtractiveRandom(-7).next(), SubtractiveRandom(7).next());
}

TEST(SubtractiveRandom, RangesAndEdges) {
  SubtractiveRandom r(1);
  for (int i = 0; i < 10000; ++i) {
    int v = r.next(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    int w = r.next(10);
    ASSERT_GE(w, 0);
    ASSERT_LT(w, 10);
    double d = r.nextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    // The span here is 2^32 - 1, which does not fit in an int, so the scaling needs wider
    // arithmetic.
    int big = r.next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ASSERT_LT(big, std::numeric_limits<int>::max());
  }
  EXPECT_EQ(r.next(5, 5), 5);
  EXPECT_EQ(r.next(5, 2), 5);  // bad range: min, with a warning
  EXPECT_EQ(r.next(-1), 0);
}

TEST(Random, IntRangeNeverDrawsTheExclusiveTop) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 100000; ++i) {
    int v = r.range(0, 10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
    seen.insert(v);
  }
  // All of 0 to 9 must turn up, which also catches a range that stops one short of its top.
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(r.range(3, 3), 3);
  EXPECT_EQ(r.range(3, -1), 3);
  int wide = r.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, SameSeedSameSequence) {
  Random a(123), b(123), c(124);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    std::uint32_t x = a.nextU32();
    EXPECT_EQ(x, b.nextU32());
    // The compound assignment does not short-circuit, so c draws on each pass and stays in step
    // with a and b.
    differs |= x != c.nextU32();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, FloatDrawsStayInsideBothEnds) {
  Random r(99);
  for (int i = 0; i < 100000; ++i) {
    float v = r.value();
    ASSERT_GE(v, 0.0f);
    // Unlike nextDouble above, the float draws may return their upper end.
    ASSERT_LE(v, 1.0f);
    float f = r.range(-2.5f, 7.25f);
    ASSERT_GE(f, -2.5f);
    ASSERT_LE(f, 7.25f);
  }
}

TEST(Random, ForcedValuesAreClampedIntoRange) {
  Random r(1);
  r.force({0.0f, 1.0f, 2.0f, -1.0f});
  EXPECT_EQ(r.range(0.1f, 0.7f), 0.1f);
  EXPECT_EQ(r.range(0.1f, 0.7f), 0.7f);
  EXPECT_EQ(r.value(), 1.0f);
  EXPECT_EQ(r.value(), 0.0f);

  // For int ranges a forced number stands for the result itself, not a fraction: 9.9 loses its
  // fraction and gives 9, and -4 is raised to 0.
  r.force({9.9f, 3.7f, -4.0f, 100.0f});
  EXPECT_EQ(r.range(0, 10), 9);
  EXPECT_EQ(r.range(0, 10), 3);
  EXPECT_EQ(r.range(0, 10), 0);
  EXPECT_EQ(r.range(0, 10), 9);  // clamped to max - 1
  EXPECT_EQ(r.forcedLeft(), 0u);

  // The three draws must come out as (1, 0, 0), which is what 2v - 1 gives per axis. The point
  // lies exactly on the surface, so the boundary counts as inside.
  r.force({1.0f, 0.5f, 0.5f});
  Vec3 p = r.insideUnitSphere();
  EXPECT_FLOAT_EQ(p.x, 1.0f);
  EXPECT_FLOAT_EQ(p.y, 0.0f);
  EXPECT_FLOAT_EQ(p.z, 0.0f);
}

TEST(Random, UnitShapes) {
  Random r(5);
  for (int i = 0; i < 2000; ++i) {
    Vec3 s = r.insideUnitSphere();
    ASSERT_LE(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f + 1e-6f);
    Vec2 c = r.insideUnitCircle();
    ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f + 1e-6f);
    Vec3 o = r.onUnitSphere();
    ASSERT_NEAR(std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z), 1.0f, 1e-5f);
  }
}

TEST(SecureRandom, IntsStayInRangeAndCoverIt) {
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = secureRandomInt(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 2);
    seen.insert(v);
  }
  // Both ends are included, so -2 to 2 makes five values.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(secureRandomInt(4, 4), 4);
  EXPECT_EQ(secureRandomInt(4, 1), 4);
  // This inclusive range holds 2^32 values, one more than a 32-bit count can express; the call
  // only has to return.
  secureRandomInt(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  std::set<std::uint32_t> words;
  for (int i = 0; i < 8; ++i) words.insert(secureRandomU32());
  EXPECT_GT(words.size(), 1u);
}

}  // namespace
}  // namespace engine
