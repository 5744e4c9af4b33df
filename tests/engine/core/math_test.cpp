/*
 * Pins down the conventions and edge cases of the math types: rotations, vectors, matrices, scalar
 * helpers, colours and shapes. Expected values are worked out by hand or follow from an identity,
 * such as a matrix times its inverse, and are compared within a small tolerance unless exact bits
 * matter. The axes used throughout are +x right, +y up and +z forward, with angles in degrees.
 * Degenerate input should give a usable fallback, and a few of those fallbacks also log a warning,
 * which a small capture class counts.
 */
#include "engine/core/math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// Absolute, so it suits values of about unit size; checks that chain several operations or involve
// larger numbers pass a wider one.
constexpr float kTol = 1e-5f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

void expectNear(const Vec3& got, const Vec3& want, float tol = kTol) {
  EXPECT_NEAR(got.x, want.x, tol) << "got " << got << " want " << want;
  EXPECT_NEAR(got.y, want.y, tol) << "got " << got << " want " << want;
  EXPECT_NEAR(got.z, want.z, tol) << "got " << got << " want " << want;
}

// Two rotations agree if they move every basis vector to the same place.
void expectSameRotation(const Quat& a, const Quat& b, float tol = 1e-5f) {
  for (const Vec3& v : {Vec3::right(), Vec3::up(), Vec3::forward()}) expectNear(a * v, b * v, tol);
  // The absolute value is needed because q and -q are the same rotation, with a dot product of 1
  // or -1. The dot product barely moves for small angles, so the basis vectors above are the finer
  // test. The tolerance argument doesn't loosen this line.
  EXPECT_NEAR(std::abs(Quat::dot(a, b)), 1.0f, 1e-5f);
}

// Captures warnings for one test and restores the console afterwards.
class LogCapture {
 public:
  // Installing a sink hands back the one it replaces, which has to be kept for the destructor.
  // Captures therefore nest as long as they end in reverse order.
  LogCapture() : sink_(std::make_shared<log::CaptureSink>()) { previous_ = log::setSink(sink_); }
  ~LogCapture() { log::setSink(previous_); }
  int warnings() const { return sink_->count(log::Level::Warning); }

 private:
  std::shared_ptr<log::CaptureSink> sink_;
  std::shared_ptr<log::Sink> previous_;
};

// ---------------------------------------------------------------------------------------------
// Euler angles

TEST(Euler, TurnsVectorsAsTheAxisConventionSays) {
  // The cosine of 30 degrees, about 0.866; the matching sine is the 0.5 in the table.
  const float h = std::sqrt(3.0f) / 2.0f;
  struct Case {
    Vec3 euler;
    Vec3 input;
    Vec3 want;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, Vec3::forward(), {0, 0, 1}},
      {{0, 90, 0}, Vec3::forward(), {1, 0, 0}},  // yaw 90 faces +x
      {{0, 180, 0}, Vec3::forward(), {0, 0, -1}},
      {{0, 270, 0}, Vec3::forward(), {-1, 0, 0}},
      {{0, -90, 0}, Vec3::forward(), {-1, 0, 0}},
      {{30, 0, 0}, Vec3::forward(), {0, -0.5f, h}},  // positive pitch looks down
      {{-30, 0, 0}, Vec3::forward(), {0, 0.5f, h}},
      {{0, 0, 90}, Vec3::right(), {0, 1, 0}},  // roll 90 lifts +x to +y
      // Order: pitch is applied before yaw.
      {{30, 90, 0}, Vec3::forward(), {h, -0.5f, 0}},
      // Order: roll is applied before pitch (+x -> +y -> +z).
      {{90, 0, 90}, Vec3::right(), {0, 0, 1}},
  };
  // Two cases fix the order roll, pitch, yaw. With {30, 90, 0}, pitch first turns forward into (0,
  // -0.5, h), then yaw carries z over to x, giving (h, -0.5, 0). With yaw first, forward would lie
  // along the pitch axis and stay at (1, 0, 0).
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << c.euler);
    expectNear(Quat::euler(c.euler) * c.input, c.want);
    expectNear(Quat::euler(c.euler.x, c.euler.y, c.euler.z) * c.input, c.want);
  }
}

// Several angle triples describe one rotation, so reading back gives one chosen form. A pitch of
// 100 comes back as 80 with yaw and roll turned by 180, and negative angles gain a full turn, as
// -90 becomes 270.
TEST(Euler, ReadBackIsNormalisedAndCanonical) {
  struct Case {
    Vec3 set;
    Vec3 read;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{0, -90, 0}, {0, 270, 0}},
      {{100, 0, 0}, {80, 180, 180}},
      {{-30, 0, 0}, {330, 0, 0}},
      {{0, 0, -45}, {0, 0, 315}},
      {{0, 720, 0}, {0, 0, 0}},
      {{45, 400, -10}, {45, 40, 350}},
      {{90, 30, 0}, {90, 30, 0}},    // straight down: roll folds into yaw
      {{-90, 30, 0}, {270, 30, 0}},  // straight up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "set " << c.set);
    Vec3 got = Quat::euler(c.set).eulerAngles();
    for (float a : {got.x, got.y, got.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    // Compared as a difference on the circle, since rounding may turn an expected 0 into 359.9999,
    // which is a tiny error and not a whole turn.
    EXPECT_NEAR(math::deltaAngle(got.x, c.read.x), 0.0f, 1e-3f) << got;
    EXPECT_NEAR(math::deltaAngle(got.y, c.read.y), 0.0f, 1e-3f) << got;
    EXPECT_NEAR(math::deltaAngle(got.z, c.read.z), 0.0f, 1e-3f) << got;
  }
}

TEST(Euler, ReadBackRebuildsTheSameRotation) {
  // Includes the gimbal case, where pitch 90 with roll must fold the roll into yaw.
  const std::vector<Vec3> sets = {{10, 20, 30},  {170, -60, 5}, {89.9f, 10, 20}, {90, 40, 25},
                                  {-90, 40, 25}, {0, 0, 180},   {-45, 135, -120}};
  for (const Vec3& s : sets) {
    SCOPED_TRACE(::testing::Message() << "set " << s);
    Quat q = Quat::euler(s);
    // The angles may differ from those set, so the rotations are compared instead. The wider
    // tolerance allows for the precision lost near pitch 90, where yaw and roll turn about the
    // same axis.
    expectSameRotation(Quat::euler(q.eulerAngles()), q, 1e-4f);
  }
}

// ---------------------------------------------------------------------------------------------
// Quaternions

TEST(Quat, LookRotationMatchesYawAndKeepsUp) {
  expectSameRotation(Quat::lookRotation({1, 0, 0}), Quat::euler(0, 90, 0));
  EXPECT_TRUE(Quat::lookRotation({1, 0, 0}) == Quat::euler(0, 90, 0));

  // A direction leaves the roll open, and world up settles it. The turned right vector must stay
  // level, and the turned up vector must point upwards, which rules out the upside-down solution.
  // None of these directions is vertical, where up would have no height left.
  for (const Vec3& f : {Vec3{0, 0, 1}, Vec3{-3, 0, 0}, Vec3{1, 2, 3}, Vec3{0, -1, 1}}) {
    SCOPED_TRACE(::testing::Message() << "forward " << f);
    Quat q = Quat::lookRotation(f);
    expectNear(q * Vec3::forward(), f.normalized());
    EXPECT_NEAR((q * Vec3::right()).y, 0.0f, kTol);  // no roll against world up
    EXPECT_GT((q * Vec3::up()).y, 0.0f);
  }
}

// A zero direction, zero quaternion or zero axis defines no rotation. Identity is expected in
// place of the NaN that dividing by a zero length would give.
TEST(Quat, DegenerateInputsGiveUsableRotations) {
  expectSameRotation(Quat::lookRotation(Vec3::zero()), Quat::identity());
  // Forward parallel to up still points forward where asked.
  expectNear(Quat::lookRotation(Vec3::up()) * Vec3::forward(), Vec3::up());
  expectNear(Quat::lookRotation(Vec3::down()) * Vec3::forward(), Vec3::down());
  expectSameRotation(Quat(0, 0, 0, 0).normalized(), Quat::identity());
  expectSameRotation(Quat(0, 0, 0, 0).inverse(), Quat::identity());
  expectSameRotation(Quat::angleAxis(45, Vec3::zero()), Quat::identity());
}

// For opposite vectors the cross product is zero and supplies no axis, and any perpendicular one
// will do. So the test asks only that the start lands on the target, not which rotation was
// chosen. Lengths play no part, hence the normalised comparison.
TEST(Quat, FromToRotationIncludingOpposites) {
  const std::vector<std::pair<Vec3, Vec3>> cases = {
      {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}},
      {{1, 2, 3}, {-2, 0.5f, 1}}, {{0, 3, 0}, {0, 1, 0}}};
  for (const auto& [from, to] : cases) {
    SCOPED_TRACE(::testing::Message() << from << " -> " << to);
    expectNear(Quat::fromToRotation(from, to) * from.normalized(), to.normalized());
  }
}

TEST(Quat, AngleAxisInverseAndComposition) {
  Quat a = Quat::angleAxis(90, Vec3::up());
  expectNear(a * Vec3::forward(), Vec3::right());
  expectNear(a.inverse() * (a * Vec3{1, 2, 3}), {1, 2, 3});
  // q1 * q2 applies q2 first.
  Quat pitch = Quat::angleAxis(90, Vec3::right());
  // Pitch takes forward to (0, -1, 0), which the yaw leaves alone. The opposite order would yaw
  // forward to +x, which the pitch leaves alone, and end at (1, 0, 0).
  expectNear((a * pitch) * Vec3::forward(), a * (pitch * Vec3::forward()));
  EXPECT_NEAR(Quat::angle(Quat::identity(), a), 90.0f, 1e-3f);

  float deg = 0;
  Vec3 axis;
  // The axis has length 2 and must come back as a unit vector with its direction kept, so the
  // angle stays 70 and doesn't turn into -70 about +z.
  Quat::angleAxis(70, Vec3{0, 0, -2}).toAngleAxis(deg, axis);
  EXPECT_NEAR(deg, 70.0f, 1e-3f);
  expectNear(axis, {0, 0, -1});
}

TEST(Quat, SlerpRotateTowardsAndClamping) {
  Quat from = Quat::identity();
  Quat to = Quat::euler(0, 90, 0);
  expectSameRotation(Quat::slerp(from, to, 0.5f), Quat::euler(0, 45, 0));
  expectSameRotation(Quat::slerp(from, to, 2.0f), to);  // t clamped
  expectSameRotation(Quat::lerp(from, to, -1.0f), from);
  // Without the clamp the turn carries on past the target: twice 90 degrees is 180.
  expectSameRotation(Quat::slerpUnclamped(from, to, 2.0f), Quat::euler(0, 180, 0));
  expectSameRotation(Quat::rotateTowards(from, to, 30.0f), Quat::euler(0, 30, 0));
  // A step larger than the 90 degrees left lands on the target without overshooting.
  expectSameRotation(Quat::rotateTowards(from, to, 500.0f), to);
  // The short way round: -q is the same rotation.
  Quat negated(-to.x, -to.y, -to.z, -to.w);
  // Without a sign flip the path to -q runs the long way, 270 degrees in the other direction, and
  // its middle would be yaw -135 instead of 45.
  expectSameRotation(Quat::slerp(from, negated, 0.5f), Quat::euler(0, 45, 0));
}

// ---------------------------------------------------------------------------------------------
// Vectors

TEST(Vec3, CrossNormaliseAndHelpers) {
  EXPECT_TRUE(Vec3::exactlyEqual(Vec3::cross(Vec3::right(), Vec3::up()), Vec3::forward()));
  // Below a small length a vector counts as zero, so 1e-6 gives the zero vector while 1e-4 still
  // gives a unit one.
  EXPECT_TRUE(Vec3::exactlyEqual(Vec3(1e-6f, 0, 0).normalized(), Vec3::zero()));
  EXPECT_TRUE(Vec3::exactlyEqual(Vec3::zero().normalized(), Vec3::zero()));
  expectNear(Vec3(1e-4f, 0, 0).normalized(), {1, 0, 0});
  expectNear(Vec3(3, 0, 4).normalized(), {0.6f, 0, 0.8f});

  expectNear(Vec3::lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});  // t clamped
  expectNear(Vec3::lerp({0, 0, 0}, {10, 0, 0}, -1.0f), {0, 0, 0});
  expectNear(Vec3::moveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  expectNear(Vec3::moveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
  EXPECT_NEAR(Vec3::angle({1, 0, 0}, {0, 0, 5}), 90.0f, 1e-4f);
  EXPECT_EQ(Vec3::angle({1, 0, 0}, Vec3::zero()), 0.0f);
  // The sign follows the axis: seen about up, turning from forward to right is positive, in line
  // with positive yaw.
  EXPECT_NEAR(Vec3::signedAngle(Vec3::forward(), Vec3::right(), Vec3::up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vec3::signedAngle(Vec3::forward(), Vec3::left(), Vec3::up()), -90.0f, 1e-4f);
  // The length of the target cancels out: the dot product 8 over the squared length 4 is 2, and 2
  // * (0, 2, 0) = (0, 4, 0). A zero target would divide by zero, so it gives zero.
  expectNear(Vec3::project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
  expectNear(Vec3::project({3, 4, 5}, Vec3::zero()), Vec3::zero());
  expectNear(Vec3::reflect({1, -1, 0}, Vec3::up()), {1, 1, 0});
  EXPECT_NEAR(Vec3::distance({1, 2, 3}, {4, 6, 3}), 5.0f, kTol);
}

TEST(Equality, VectorsAndColoursAreTolerantBelowOneHundredThousandth) {
  const Vec3 base{1, 2, 3};
  // The offsets lie just either side of 1e-5. Floats near 1 are about 1e-7 apart, so neither
  // offset is lost in the addition. Tolerant equality isn't transitive, so a chain of equal values
  // can drift apart.
  EXPECT_TRUE(base == base + Vec3(0.9e-5f, 0, 0));
  EXPECT_FALSE(base == base + Vec3(1.1e-5f, 0, 0));
  EXPECT_TRUE(Vec3::zero() == Vec3(0, 0.9e-5f, 0));
  EXPECT_FALSE(Vec3::zero() == Vec3(0, 0, -1.1e-5f));
  EXPECT_FALSE(Vec3::exactlyEqual(base, base + Vec3(0.9e-5f, 0, 0)));
  EXPECT_FALSE(Vec3::exactlyEqual(Vec3(0, 0, 0), Vec3(-0.0f, 0, 0)));  // bits differ

  EXPECT_TRUE(Vec2(1, 1) == Vec2(1, 1 + 0.9e-5f));
  EXPECT_FALSE(Vec2(1, 1) == Vec2(1, 1 + 1.1e-5f));
  EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f, 0.5f) == Color(0.5f, 0.5f, 0.5f, 0.5f + 0.9e-5f));
  EXPECT_FALSE(Color(0.5f, 0.5f, 0.5f, 0.5f) == Color(0.5f, 0.5f, 0.5f, 0.5f + 1.1e-5f));
  EXPECT_FALSE(Color::clear() == Color::black());  // alpha counts
}

TEST(Vec3Int, SaturatingConversionsAndHash) {
  // The float 3e9 is past the int32 range, where a plain cast is undefined, so it stops at
  // INT32_MAX. Floor goes down and not towards zero, making -0.5 into -1.
  EXPECT_EQ(Vec3Int::floorToInt({-0.5f, 1.5f, 3e9f}), Vec3Int(-1, 1, INT32_MAX));
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(Vec3Int::roundToInt({2.5f, 3.5f, -2.5f}), Vec3Int(2, 4, -2));
  EXPECT_NE(std::hash<Vec3Int>{}({1, 2, 3}), std::hash<Vec3Int>{}({3, 2, 1}));
}

// ---------------------------------------------------------------------------------------------
// Matrices

TEST(Mat4, TrsInverseRoundTrip) {
  Mat4 m = Mat4::trs({1, -2, 3}, Quat::euler(10, 20, 30), {2, 3, 0.5f});
  Mat4 inv = m.inverse();
  Mat4 product = inv * m;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
  }
  for (const Vec3& p : {Vec3{0, 0, 0}, Vec3{5, -1, 2}, Vec3{-3, 7, 0.25f}}) {
    expectNear(inv.multiplyPoint(m.multiplyPoint(p)), p, 1e-4f);
  }
  // The determinant is the product of the scales, 2 * 3 * 0.5 = 3, as a rotation contributes 1 and
  // a translation nothing.
  EXPECT_NEAR(m.determinant(), 3.0f, 1e-4f);
  expectNear(m.translation(), {1, -2, 3});
  expectNear(m.lossyScale(), {2, 3, 0.5f});
  expectSameRotation(m.rotation(), Quat::euler(10, 20, 30));
}

TEST(Mat4, StorageIsColumnMajorAndVectorsIgnoreTranslation) {
  Mat4 t = Mat4::translate({7, 8, 9});
  // Column 3, row 0 sits at 3 * 4 + 0 = 12, whereas the call operator takes the row first, so (1,
  // 3) reads element 13.
  EXPECT_EQ(t.m[12], 7.0f);
  EXPECT_EQ(t(1, 3), 8.0f);
  expectNear(t.multiplyVector({1, 2, 3}), {1, 2, 3});
  expectNear(t.multiplyPoint({1, 2, 3}), {8, 10, 12});
}

TEST(Mat4, ChildComposition) {
  // A child at local (1,0,0) under a half-scale parent turned 90 degrees.
  Mat4 parent = Mat4::trs(Vec3::zero(), Quat::euler(0, 90, 0), Vec3(0.5f, 0.5f, 0.5f));
  // Scale acts first, giving (0.5, 0, 0), and yaw 90 then turns +x to -z.
  expectNear(parent.multiplyPoint({1, 0, 0}), {0, 0, -0.5f});

  Mat4 grand = Mat4::trs({10, 0, 0}, Quat::identity(), Vec3::one());
  Mat4 child = Mat4::trs({1, 0, 0}, Quat::identity(), Vec3::one());
  // The rightmost matrix acts first: the child's origin goes to (1, 0, 0), the parent takes it to
  // (0, 0, -0.5) and the outermost one adds 10 to x. The next check runs the same path backwards.
  expectNear((grand * parent * child).multiplyPoint(Vec3::zero()), {10, 0, -0.5f});
  expectNear((grand * parent).inverse().multiplyPoint({10, 0, -0.5f}), {1, 0, 0});
}

// A zero scale on y flattens space, so no inverse exists. The result is all zeros, not infinities
// or NaN, and callers can detect the case by the zero determinant.
TEST(Mat4, SingularInverseIsZero) {
  Mat4 flat = Mat4::trs({1, 2, 3}, Quat::identity(), {1, 0, 1});
  Mat4 inv = flat.inverse();
  for (float v : inv.m) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(flat.determinant(), 0.0f);
}

TEST(Mat4, ProjectionsLookAlongPlusZ) {
  // Depth runs from -1 at the near plane to 1 at the far one, after the divide by w. With a 90
  // degree vertical field the half height at distance 1 is 1, and aspect 2 makes the half width 2,
  // so (2, 1, 1) is a corner.
  Mat4 p = Mat4::perspective(90, 2.0f, 1.0f, 100.0f);
  expectNear(p.multiplyPoint({0, 0, 1}), {0, 0, -1});
  expectNear(p.multiplyPoint({0, 0, 100}), {0, 0, 1}, 1e-4f);
  expectNear(p.multiplyPoint({2, 1, 1}), {1, 1, -1});  // frustum corner at the near plane

  Mat4 o = Mat4::ortho(-4, 4, -2, 2, 0, 10);
  expectNear(o.multiplyPoint({4, -2, 0}), {1, -1, -1});
  expectNear(o.multiplyPoint({0, 0, 10}), {0, 0, 1});

  LogCapture capture;
  // An aspect of 0 would divide by zero. Identity comes back with one warning, and its entries are
  // compared exactly.
  Mat4 bad = Mat4::perspective(60, 0.0f, 1, 10);
  EXPECT_EQ(capture.warnings(), 1);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bad.m[i], Mat4::identity().m[i]);
}

// ---------------------------------------------------------------------------------------------
// Scalars

TEST(MathScalars, SaturatingIntConversions) {
  struct Case {
    float in;
    std::int32_t trunc, floor, ceil, round;
  };
  // NaN gives 0 and everything out of range stops at the nearer limit. The float 2147483648 is one
  // past INT32_MAX, while its negative fits exactly. Floats just below that size are 128 apart,
  // which makes 2147483520 the largest one that still converts unchanged.
  const std::vector<Case> cases = {
      {kNaN, 0, 0, 0, 0},
      {kInf, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
      {-kInf, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
      {3e9f, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
      {-3e9f, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
      {2147483648.0f, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
      {-2147483648.0f, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
      // The floats next to the limits still fit.
      {2147483520.0f, 2147483520, 2147483520, 2147483520, 2147483520},
      {-2147483520.0f, -2147483520, -2147483520, -2147483520, -2147483520},
      {-0.9f, 0, -1, 0, -1},
      {2.7f, 2, 2, 3, 3},
      {-2.7f, -2, -3, -2, -3},
      {2.5f, 2, 2, 3, 2},
      {3.5f, 3, 3, 4, 4},
      {-2.5f, -2, -3, -2, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "input " << c.in);
    EXPECT_EQ(math::truncToInt(c.in), c.trunc);
    EXPECT_EQ(math::floorToInt(c.in), c.floor);
    EXPECT_EQ(math::ceilToInt(c.in), c.ceil);
    EXPECT_EQ(math::roundToInt(c.in), c.round);
  }
}

TEST(MathScalars, RoundingSignAndComparisons) {
  EXPECT_EQ(math::roundToEven(0.5f), 0.0f);
  EXPECT_EQ(math::roundToEven(1.5f), 2.0f);
  EXPECT_EQ(math::roundToEven(2.5f), 2.0f);
  EXPECT_EQ(math::roundToEven(-3.5f), -4.0f);
  EXPECT_EQ(math::roundToEven(2.4f), 2.0f);
  // Too large for an int32, so rounding must not pass through one; a float of this size has no
  // fraction left to round.
  EXPECT_EQ(math::roundToEven(1e10f), 1e10f);
  EXPECT_EQ(math::sign(0.0f), 1.0f);
  // Zero of either sign counts as positive, so the result is never 0 for these inputs.
  EXPECT_EQ(math::sign(-0.0f), 1.0f);
  EXPECT_EQ(math::sign(-2.0f), -1.0f);
  EXPECT_TRUE(math::approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(math::approximately(1.0f, 1.0001f));
  EXPECT_TRUE(math::approximately(0.0f, 0.0f));
}

// Equal ends give inverseLerp 0 instead of a division by zero. pingPong with length 3 repeats
// every 6, so 4 is on the way down at 2 and 7 is back at 1. Angles take the short way but aren't
// wrapped afterwards: halfway from 350 to 10 is 350 + 20 / 2 = 360. An exact half turn counts as
// +180.
TEST(MathScalars, InterpolationAndAngles) {
  struct Case {
    const char* what;
    float got, want;
  };
  const std::vector<Case> cases = {
      {"clamp", math::clamp(5.0f, 0.0f, 3.0f), 3.0f},
      {"clamp01 NaN", math::clamp01(kNaN), 0.0f},
      {"lerp clamped", math::lerp(0, 10, 1.5f), 10.0f},
      {"lerpUnclamped", math::lerpUnclamped(0, 10, 1.5f), 15.0f},
      {"inverseLerp", math::inverseLerp(10, 20, 15), 0.5f},
      {"inverseLerp equal ends", math::inverseLerp(5, 5, 7), 0.0f},
      {"repeat negative", math::repeat(-1, 3), 2.0f},
      {"repeat", math::repeat(7.5f, 3), 1.5f},
      {"pingPong rising", math::pingPong(1, 3), 1.0f},
      {"pingPong falling", math::pingPong(4, 3), 2.0f},
      {"pingPong next lap", math::pingPong(7, 3), 1.0f},
      {"deltaAngle wraps", math::deltaAngle(1080, 90), 90.0f},
      {"deltaAngle forward", math::deltaAngle(350, 10), 20.0f},
      {"deltaAngle back", math::deltaAngle(10, 350), -20.0f},
      {"deltaAngle half turn", math::deltaAngle(0, 180), 180.0f},
      {"lerpAngle short way", math::lerpAngle(350, 10, 0.5f), 360.0f},
      {"moveTowards", math::moveTowards(0, 10, 3), 3.0f},
      {"moveTowards lands", math::moveTowards(9, 10, 3), 10.0f},
      {"moveTowardsAngle", math::moveTowardsAngle(350, 10, 5), 355.0f},
      {"smoothStep mid", math::smoothStep(0, 10, 0.5f), 5.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4f) << c.what;

  float velocity = 0.0f, value = 0.0f;
  // The velocity is passed by reference and carries the motion from one call to the next, so it
  // must outlive the loop body. The 200 steps cover about 3.3 seconds, some eleven times the
  // smoothing time.
  for (int i = 0; i < 200; ++i) value = math::smoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60);
  EXPECT_NEAR(value, 10.0f, 1e-2f);
}

// ---------------------------------------------------------------------------------------------
// Colours

TEST(Color, ToColor32RoundsHalfAwayAndClamps) {
  // tie * 255 is exactly 2.5 in float: half away from zero gives 3 where half-to-even gives 2.
  float tie = 2.5f / 255.0f;
  // Guards the premise: if the product weren't exactly 2.5, the check below would no longer tell
  // the two rounding rules apart.
  ASSERT_EQ(tie * 255.0f, 2.5f);
  Color32 c = Color(0.5f, tie, 1.0f, 0.0f).toColor32();
  EXPECT_EQ(c, Color32(128, 3, 255, 0));
  // Clamping comes before conversion to a byte, and NaN becomes 0. The last channel is 0.999 * 255
  // = 254.745, which rounds up to 255.
  EXPECT_EQ(Color(-0.2f, 1.7f, kNaN, 0.999f).toColor32(), Color32(0, 255, 0, 255));
  EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 0.8f).toColor32(), Color32(51, 102, 153, 204));
  EXPECT_TRUE(Color32(51, 102, 153, 204).toColor() == Color(0.2f, 0.4f, 0.6f, 0.8f));
}

TEST(Color, FromHex) {
  struct Good {
    const char* text;
    Color32 want;
  };
  // Six digits leave alpha at 255, and a further two set it: 80 is 128. Letter case doesn't
  // matter.
  for (const Good& g : std::vector<Good>{{"#FF8000", {255, 128, 0, 255}},
                                         {"#ff8000", {255, 128, 0, 255}},
                                         {"#00FF0080", {0, 255, 0, 128}},
                                         {"#000000", {0, 0, 0, 255}}}) {
    std::optional<Color> c = Color::fromHex(g.text);
    ASSERT_TRUE(c.has_value()) << g.text;
    EXPECT_EQ(c->toColor32(), g.want) << g.text;
  }
  LogCapture capture;
  const std::vector<std::string> bad = {"",         "#",         "FF8000",     "#FF800",
                                        "#GG0000",  "#FF80001",  "#FF8000FF0", " #FF8000",
                                        "#FF 000",  "#-F8000",   std::string(5000, 'F')};
  for (const auto& b : bad) EXPECT_FALSE(Color::fromHex(b).has_value()) << '"' << b << '"';
  // One warning per refused text, including the empty and the very long one. The leading #, the
  // digit count and the digits themselves must all be right; spaces and signs aren't skipped.
  EXPECT_EQ(capture.warnings(), static_cast<int>(bad.size()));
}

TEST(Color, NamedConstantsAndLerp) {
  EXPECT_EQ(Color::green().toColor32(), Color32(0, 255, 0, 255));
  EXPECT_EQ(Color::clear().toColor32(), Color32(0, 0, 0, 0));
  EXPECT_TRUE(Color::gray() == Color::grey());
  // Both ends have alpha 1, so only the colour channels move; a factor of 3 is clamped to the end.
  EXPECT_TRUE(Color::lerp(Color::black(), Color::white(), 0.5f) == Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_TRUE(Color::lerp(Color::black(), Color::white(), 3.0f) == Color::white());
}

// ---------------------------------------------------------------------------------------------
// Shapes

TEST(Shapes, RectEdgesAndOverlap) {
  // The minimum edges belong to the rectangle and the maximum edges don't, so neighbours that
  // touch share no point and don't overlap.
  Rect r(0, 0, 10, 5);
  EXPECT_TRUE(r.contains({0, 0}));
  EXPECT_FALSE(r.contains({10, 2}));  // max edge is outside
  EXPECT_TRUE(r.overlaps(Rect(9, 4, 5, 5)));
  EXPECT_FALSE(r.overlaps(Rect(10, 0, 5, 5)));  // touching only
  EXPECT_TRUE(r.center() == Vec2(5, 2.5f));
  EXPECT_EQ(Rect::minMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
  RectInt ri(-2, -2, 4, 4);
  // Starting at -2 with width 4, the cells run from -2 to 1, so 2 is already outside.
  EXPECT_TRUE(ri.contains(-2, 1));
  EXPECT_FALSE(ri.contains(2, 0));
}

TEST(Shapes, BoundsRayAndPlane) {
  // Given as centre and half size, so this box spans -1 to 1 on each axis. Growing it to hold (3,
  // 0, 0) moves only the x maximum.
  Bounds b{{0, 0, 0}, {1, 1, 1}};
  EXPECT_TRUE(b.contains({1, 1, 1}));  // faces count
  EXPECT_FALSE(b.contains({1.01f, 0, 0}));
  b.encapsulate(Vec3{3, 0, 0});
  expectNear(b.min(), {-1, -1, -1});
  expectNear(b.max(), {3, 1, 1});
  // The boxes share just the corner (3, 1, 1), and that counts here, unlike for Rect.
  EXPECT_TRUE(b.intersects(Bounds::fromMinMax({3, 1, 1}, {4, 4, 4})));
  EXPECT_FALSE(b.intersects(Bounds::fromMinMax({3.1f, 0, 0}, {4, 1, 1})));

  float d = -1;
  // The ray normalises its direction, so the result is a true distance: from x = -5 to the face at
  // x = -1 is 4, where an unscaled direction of length 2 would give 2.
  EXPECT_TRUE(b.intersectRay(Ray({-5, 0, 0}, {2, 0, 0}), &d));
  EXPECT_NEAR(d, 4.0f, kTol);
  EXPECT_FALSE(b.intersectRay(Ray({-5, 3, 0}, {1, 0, 0})));
  EXPECT_FALSE(b.intersectRay(Ray({-5, 0, 0}, {-1, 0, 0})));  // box behind

  Ray ray({0, 5, 0}, {0, -10, 0});
  expectNear(ray.direction, {0, -1, 0});
  expectNear(ray.point(2), {0, 3, 0});

  Plane ground(Vec3::up() * 3.0f, Vec3{0, 1, 0});
  EXPECT_TRUE(ground.getSide({0, 2, 0}));
  EXPECT_FALSE(ground.getSide({0, 0.5f, 0}));
  float t = 0;
  EXPECT_TRUE(ground.raycast(ray, &t));
  EXPECT_NEAR(t, 4.0f, kTol);
  // The distance is written even when the answer is false: negative for a plane behind the ray, 0
  // for a parallel one. Callers must look at the return value before using it.
  EXPECT_FALSE(ground.raycast(Ray({0, 5, 0}, {0, 1, 0}), &t));  // plane behind
  EXPECT_NEAR(t, -4.0f, kTol);
  EXPECT_FALSE(ground.raycast(Ray({0, 5, 0}, {1, 0, 0}), &t));  // parallel
  EXPECT_EQ(t, 0.0f);
  // The corner order decides which way the normal faces: the edge towards +z crossed with the edge
  // towards +x gives +y. Swapping the last two corners would turn it downwards.
  Plane tri({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
  expectNear(tri.normal, {0, 1, 0});
}

}  // namespace
}  // namespace engine
