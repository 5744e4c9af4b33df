/*
 * Pins the numeric results of the math library with tables of inputs and worked answers: byte
 * encodings, angles, tolerances, index sequences and grid cells. Many cases sit on a wrap, a
 * truncation or a boundary, where a change of rounding shows first. The tests call the functions
 * directly and share no fixture. The global log sink is swapped in one test, which puts it back.
 */
#include "foundation/ZRMath.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/log.hpp"
#include "foundation/ZRLib.hpp"

using ZRVexalLib::ZRLib;
using ZRVexalLib::ZRMath;

namespace {

void ExpectVec(const engine::Vec3& actual, const engine::Vec3& expected, float eps = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST(ZRMathBytes, YawHeightAndCoordinateEncodings) {
  struct Yaw {
    float yaw;
    std::uint8_t byte;
  };
  // A full turn maps to 255 steps and the fraction is cut: 90 * 255 / 360 = 63.75 gives 63. The
  // angle is wrapped first, so -10 counts as 350 (247.9, stored as 247) and 720 returns to 0.
  const Yaw yaws[] = {{0.0f, 0}, {359.9f, 254}, {-10.0f, 247}, {360.0f, 0}, {90.0f, 63}, {180.5f, 127}, {720.0f, 0}};
  for (const Yaw& c : yaws) EXPECT_EQ(ZRMath::ConvertByteYaw(c.yaw), c.byte) << c.yaw;
  EXPECT_NEAR(ZRMath::ConvertFloatYaw(254), 358.588f, 0.001f);
  EXPECT_FLOAT_EQ(ZRMath::ConvertFloatYaw(1), 1.4117647f);

  struct Height {
    float height;
    std::uint8_t byte;
  };
  // A height of 100 scales to 255, so 64 gives 163.2, cut to 163. Nothing clamps above 100: 101
  // gives 257, which wraps to 1 in a byte.
  const Height heights[] = {{64.0f, 163}, {100.0f, 255}, {101.0f, 1}, {0.0f, 0}, {10.0f, 25}};
  for (const Height& c : heights) EXPECT_EQ(ZRMath::ConvertByteHeight(c.height), c.byte) << c.height;
  EXPECT_NEAR(ZRMath::ConvertFloatHeight(163), 63.92f, 0.01f);

  struct Coordinate {
    float value;
    std::array<std::uint8_t, 2> bytes;
  };
  // The first byte is the whole part modulo 256, so 300 becomes 44; the second is the fraction
  // times 255. For -0.5 that is -127, which reads as 129 in a byte.
  const Coordinate coords[] = {
      {17.5f, {17, 127}}, {300.0f, {44, 0}}, {-0.5f, {0, 129}}, {255.99f, {255, 252}}, {0.0f, {0, 0}}};
  for (const Coordinate& c : coords) EXPECT_EQ(ZRMath::ConvertByte_Float(c.value), c.bytes) << c.value;
  EXPECT_NEAR(ZRMath::ConvertFloat_Byte(17, 127), 17.498f, 0.001f);
}

TEST(ZRMathAngles, DistanceDirectionAndEquality) {
  EXPECT_FLOAT_EQ(ZRMath::GetAngleDist(350, 10), 20);
  EXPECT_FLOAT_EQ(ZRMath::GetAngleDist(10, 350), 20);
  EXPECT_FLOAT_EQ(ZRMath::GetAngleDist(-90, 90), 180);
  EXPECT_EQ(ZRMath::GetAngleDir(350, 10), 1);
  EXPECT_EQ(ZRMath::GetAngleDir(10, 350), -1);
  EXPECT_EQ(ZRMath::GetAngleDir(10, 20), 1);
  EXPECT_EQ(ZRMath::GetAngleDir(20, 10), -1);
  EXPECT_EQ(ZRMath::GetAngleDir(30, 30), -1);

  // Fractions of a degree are dropped before comparing, so 10.7 and 10.2 match even at 0.001.
  EXPECT_TRUE(ZRMath::IsEqualAnlge(10.7f, 10.2f, 0.001f));
  EXPECT_TRUE(ZRMath::IsEqualAnlge(-10.0f, 350.0f, 0.001f));
  EXPECT_FALSE(ZRMath::IsEqualAnlge(359.0f, 0.0f, 1.0f));
  EXPECT_TRUE(ZRMath::IsEqualEuler({1.5f, 2.2f, 370.0f}, {1.0f, 2.9f, 10.0f}));
  EXPECT_FALSE(ZRMath::IsEqualEuler({1, 2, 3}, {1, 2, 4}));
}

TEST(ZRMathAngles, DirectionsAndYaw) {
  ExpectVec(ZRMath::CalYaw(90, {0, 0, 1}), {1, 0, 0});
  ExpectVec(ZRMath::CalPitch(90), {0, -1, 0});
  ExpectVec(ZRMath::CalAngle(90, 90, {0, 0, 1}), engine::Vec3(1, -1, 0).normalized());

  struct Look {
    engine::Vec3 target;
    float yaw;
  };
  // Yaw runs clockwise from +Z and stays non-negative, so -X is 270 rather than -90. A target at
  // the viewer's own position has no direction and is pinned at 180.
  const Look looks[] = {{{0, 0, 1}, 0}, {{1, 0, 0}, 90}, {{-1, 0, 0}, 270}, {{0, 0, -1}, 180}, {{1, 0, 1}, 45},
                        {{0, 0, 0}, 180}};
  for (const Look& c : looks) {
    EXPECT_NEAR(ZRMath::GetLookYaw({0, 0, 0}, c.target), c.yaw, 1e-3f) << c.target.x << "," << c.target.z;
  }
  EXPECT_NEAR(ZRMath::CalRadian_Yaw({-1, 0, -1}), 225, 1e-3f);

  EXPECT_NEAR(ZRLib::ContAngle({0, 0, 1}, {1, 0, 0}), 90, 1e-3f);
  EXPECT_NEAR(ZRLib::ContAngle({0, 0, 1}, {-1, 0, 0}), 270, 1e-3f);
  EXPECT_NEAR(ZRLib::ContAngle({0, 0, 1}, {0, 0, 1}), 0, 1e-3f);
  EXPECT_EQ(ZRLib::AngleDir({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 1);
  EXPECT_EQ(ZRLib::AngleDir({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -1);
  EXPECT_EQ(ZRLib::AngleDir({0, 0, 1}, {0, 0, 2}, {0, 1, 0}), 0);
}

TEST(ZRMathTolerance, BoundsIncluded) {
  EXPECT_TRUE(ZRMath::IsEqual(1.5f, 1.0f, 0.5f));
  EXPECT_FALSE(ZRMath::IsEqual(1.51f, 1.0f, 0.5f));
  // The tolerance applies to each axis by itself: x and z are both off by 0.5, which passes
  // although the straight-line distance is about 0.71.
  EXPECT_TRUE(ZRMath::IsEqualDist({1, 2, 3}, {1.5f, 2, 2.5f}, 0.5f));
  EXPECT_FALSE(ZRMath::IsEqual(engine::Vec3{1, 2, 3}, engine::Vec3{1, 2, 3.6f}, 0.5f));
  EXPECT_TRUE(ZRMath::IsEqual(engine::Color(0.5f, 0.5f, 0.5f, 0.0f), engine::Color(0.5005f, 0.5f, 0.4995f, 1.0f)));
  EXPECT_FALSE(ZRMath::IsEqual(engine::Color(0.5f, 0.5f, 0.5f), engine::Color(0.502f, 0.5f, 0.5f)));
  // Height plays no part: 3 * 3 + 4 * 4 = 25, without the 105 between the y values.
  EXPECT_FLOAT_EQ(ZRMath::VectorDistSQ({1, 100, 2}, {4, -5, 6}), 25);
  // Same hue at another brightness is distance 0.
  EXPECT_NEAR(ZRMath::GetDistColor({0.2f, 0.4f, 0.0f}, {0.4f, 0.8f, 0.0f}), 0.0f, 1e-6f);
  EXPECT_NEAR(ZRMath::GetDistColor({1, 0, 0}, {0, 1, 0}), 1.41421356f, 1e-5f);
  EXPECT_TRUE(ZRLib::CompareColor({0.2f, 0.4f, 0.0f}, {0.2f, 0.4f, 0.1f}, 0.1f));
  EXPECT_FALSE(ZRLib::CompareColor({0.2f, 0.4f, 0.0f}, {0.2f, 0.5f, 0.1f}, 0.1f));
}

TEST(ZRMathSequences, LoofCircleCycleGrid) {
  struct Loof {
    int num;
    int result;
  };
  // At width 4 the result reaches 3 for 4, then comes back through 2 and 1 for 5 and 6; 8 and 9
  // answer -1.
  const Loof loofs[] = {{0, 3}, {1, 0}, {3, 2}, {4, 3}, {5, 2}, {6, 1}, {8, -1}, {9, -1}};
  for (const Loof& c : loofs) EXPECT_EQ(ZRMath::GetLoof(c.num, 4), c.result) << c.num;

  const int circles[] = {0, 0, 1, -1, 2, -2, 3};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ZRMath::GetCircle(i), circles[i]) << i;

  EXPECT_NEAR(ZRMath::GetCycle(0.5f), 1.0f, 1e-6f);
  EXPECT_NEAR(ZRMath::GetCycle(0.0f), 0.0f, 1e-6f);
  EXPECT_EQ(ZRMath::IntGrid(-1, 32), 31);
  EXPECT_EQ(ZRMath::IntGrid(65, 32), 1);
}

TEST(ZRMathSequences, ZeroWidthsAreRefusedWithALogLine) {
  auto sink = std::make_shared<engine::log::CaptureSink>();
  // The sink is global, so the previous one has to go back or later tests would log into this
  // capture.
  auto previous = engine::log::setSink(sink);
  EXPECT_EQ(ZRMath::GetLoof(0, 0), -1);
  EXPECT_EQ(ZRMath::IntGrid(5, 0), 0);
  engine::log::setSink(previous);
  EXPECT_EQ(sink->count(engine::log::Level::Warning), 2);
}

TEST(ZRMathSequences, HedronColumns) {
  const std::vector<engine::Vec2> cells = ZRMath::MakeHedron(0, 0, 10, 8, 2);
  // Columns of 2, 3 and 2 cells; the middle one starts half a cell lower.
  const std::vector<engine::Vec2> expected = {{0, 0}, {0, 8}, {10, -4}, {10, 4}, {10, 12}, {20, 0}, {20, 8}};
  EXPECT_EQ(cells, expected);
  EXPECT_TRUE(ZRMath::MakeHedron(0, 0, 10, 8, 0).empty());
}

TEST(ZRLibCells, NumberingAndDetection) {
  // The number packs x, z and y from high to low: 1 * 2048 + 3 * 64 + 2 = 2242. The loop below
  // tries the values where y carries into z and z into x.
  EXPECT_EQ(ZRLib::GetSellNumber(1, 2, 3), 2242);
  EXPECT_EQ(ZRLib::GetSellX(2242), 1);
  EXPECT_EQ(ZRLib::GetSellY(2242), 2);
  EXPECT_EQ(ZRLib::GetSellZ(2242), 3);
  for (int n : {0, 63, 64, 2047, 2048, 65535}) {
    EXPECT_EQ(ZRLib::GetSellNumber(ZRLib::GetSellX(n), ZRLib::GetSellY(n), ZRLib::GetSellZ(n)), n);
  }

  // A hit on the +X face at x = 4 steps back along the normal into cell 3.
  EXPECT_EQ(ZRLib::GetDetectBox({4.0f, 2.5f, 7.5f}, {1, 0, 0}), engine::Vec3Int(3, 2, 7));
  // On a -X face at x = 4 the step back lands on the cell boundary; the -1 keeps it in cell 4.
  EXPECT_EQ(ZRLib::GetDetectBox({4.0f, 2.5f, 7.5f}, {-1, 0, 0}), engine::Vec3Int(4, 2, 7));
  // Below zero the +16 shift makes truncation a floor.
  EXPECT_EQ(ZRLib::GetDetectBox({-0.5f, 1.0f, -2.5f}, {0, 1, 0}), engine::Vec3Int(-1, 0, -3));
}

TEST(ZRLibCells, MatrixParts) {
  const engine::Quat rotation = engine::Quat::euler(10, 70, 0);
  const engine::Mat4 m = engine::Mat4::trs({1, 2, 3}, rotation, {2, 3, 4});
  ExpectVec(ZRLib::ExtractTranslationFromMatrix(m), {1, 2, 3});
  ExpectVec(ZRLib::ExtractScaleFromMatrix(m), {2, 3, 4}, 1e-4f);
  // Rotations are compared by the angle between them, because a quaternion and its negation stand
  // for the same rotation.
  EXPECT_LT(engine::Quat::angle(ZRLib::ExtractRotationFromMatrix(m), rotation), 0.1f);  // acos near 1 resolves about 0.02 degrees
}

}  // namespace
