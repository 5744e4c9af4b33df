/*
 * Checks the geometry helpers of ZRMath and ZRLib: byte encodings, angles, tolerant comparisons,
 * number sequences, cell numbering, pointer conversion and box tests. The early tests are pure
 * calculations on literal values. The later ones need an engine harness, because they read the
 * screen size, input, canvases or object transforms, and input or canvas changes are followed by a
 * step before the result is read. The main canvas is shared static state, so the test that sets it
 * also clears it.
 */
#include "foundation/lib/ZRMath.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/canvas.hpp"
#include "foundation/lib/ZRLib.hpp"

using ZRVexalLib::ZRLib;
using ZRVexalLib::ZRMath;

namespace {

// Compares each component on its own, so a failure names the axis. Callers pass a wider eps where
// matrix or canvas calculations add rounding.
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
  // The yaw is first wrapped into 0 to 360, then scaled by 255/360 and cut: -10 becomes 350, which
  // gives 247.9 and so 247. A full turn is 0, not 255.
  const Yaw yaws[] = {{0.0f, 0}, {359.9f, 254}, {-10.0f, 247}, {360.0f, 0}, {90.0f, 63}, {180.5f, 127}, {720.0f, 0}};
  for (const Yaw& c : yaws) EXPECT_EQ(ZRMath::ConvertByteYaw(c.yaw), c.byte) << c.yaw;
  // Decoding multiplies by 360/255, so one step is about 1.41 degrees. 359.9 is stored as 254 and
  // comes back as 358.588.
  EXPECT_NEAR(ZRMath::ConvertFloatYaw(254), 358.588f, 0.001f);
  EXPECT_FLOAT_EQ(ZRMath::ConvertFloatYaw(1), 1.4117647f);

  struct Height {
    float height;
    std::uint8_t byte;
  };
  // Heights are scaled by 2.55 and cut, so 64 gives 163.2 and then 163. The byte covers 0 to 100
  // only; 101 gives 257, which wraps to 1.
  const Height heights[] = {{64.0f, 163}, {100.0f, 255}, {101.0f, 1}, {0.0f, 0}, {10.0f, 25}};
  for (const Height& c : heights) EXPECT_EQ(ZRMath::ConvertByteHeight(c.height), c.byte) << c.height;
  EXPECT_NEAR(ZRMath::ConvertFloatHeight(163), 63.92f, 0.01f);

  struct Coordinate {
    float value;
    std::array<std::uint8_t, 2> bytes;
  };
  // The first byte is the whole part and the second the fraction times 255, both cut to 8 bits.
  // 17.5 gives 17 and 127; 300 wraps to 44. For -0.5 the whole part is 0 and the fraction is -127,
  // stored as 129, so the sign does not survive as such.
  const Coordinate coords[] = {
      {17.5f, {17, 127}}, {300.0f, {44, 0}}, {-0.5f, {0, 129}}, {255.99f, {255, 252}}, {0.0f, {0, 0}}};
  for (const Coordinate& c : coords) EXPECT_EQ(ZRMath::ConvertByte_Float(c.value), c.bytes) << c.value;
  EXPECT_NEAR(ZRMath::ConvertFloat_Byte(17, 127), 17.498f, 0.001f);
}

TEST(ZRMathAngles, DistanceDirectionAndEquality) {
  EXPECT_FLOAT_EQ(ZRMath::GetAngleDist(350, 10), 20);
  EXPECT_FLOAT_EQ(ZRMath::GetAngleDist(10, 350), 20);
  EXPECT_FLOAT_EQ(ZRMath::GetAngleDist(-90, 90), 180);
  // The sign follows the shorter way round: from 350 to 10 is 20 degrees upward, so 1. Equal
  // angles give -1, not 0, so the result cannot tell a caller that no turn is needed.
  EXPECT_EQ(ZRMath::GetAngleDir(350, 10), 1);
  EXPECT_EQ(ZRMath::GetAngleDir(10, 350), -1);
  EXPECT_EQ(ZRMath::GetAngleDir(10, 20), 1);
  EXPECT_EQ(ZRMath::GetAngleDir(20, 10), -1);
  EXPECT_EQ(ZRMath::GetAngleDir(30, 30), -1);

  // Angles are wrapped and cut to whole degrees before they are compared, so 10.7 equals 10.2 even
  // at a tiny tolerance.
  EXPECT_TRUE(ZRMath::IsEqualAnlge(10.7f, 10.2f, 0.001f));
  EXPECT_TRUE(ZRMath::IsEqualAnlge(-10.0f, 350.0f, 0.001f));
  // The tolerance does not reach across the wrap: 359 and 0 are one degree apart on the circle but
  // are compared as 359 apart.
  EXPECT_FALSE(ZRMath::IsEqualAnlge(359.0f, 0.0f, 1.0f));
  EXPECT_TRUE(ZRMath::IsEqualEuler({1.5f, 2.2f, 370.0f}, {1.0f, 2.9f, 10.0f}));
  EXPECT_FALSE(ZRMath::IsEqualEuler({1, 2, 3}, {1, 2, 4}));
}

TEST(ZRMathAngles, DirectionsAndYaw) {
  ExpectVec(ZRMath::CalYaw(90, {0, 0, 1}), {1, 0, 0});
  // Positive pitch points downward.
  ExpectVec(ZRMath::CalPitch(90), {0, -1, 0});
  // The two directions are blended and normalized, which gives a diagonal. Applying the pitch
  // after the yaw as rotations would point straight down instead.
  ExpectVec(ZRMath::CalAngle(90, 90, {0, 0, 1}), engine::Vec3(1, -1, 0).normalized());

  struct Look {
    engine::Vec3 target;
    float yaw;
  };
  // Yaw runs from +z toward +x and stays within 0 to 360, so -x is 270 and not -90. Looking at
  // one's own position gives 180, a value callers cannot tell from a target straight behind.
  const Look looks[] = {{{0, 0, 1}, 0}, {{1, 0, 0}, 90}, {{-1, 0, 0}, 270}, {{0, 0, -1}, 180}, {{1, 0, 1}, 45},
                        {{0, 0, 0}, 180}};
  for (const Look& c : looks) {
    EXPECT_NEAR(ZRMath::GetLookYaw({0, 0, 0}, c.target), c.yaw, 1e-3f) << c.target.x << "," << c.target.z;
  }
  EXPECT_NEAR(ZRMath::CalRadian_Yaw({-1, 0, -1}), 225, 1e-3f);

  EXPECT_NEAR(ZRLib::ContAngle({0, 0, 1}, {1, 0, 0}), 90, 1e-3f);
  // ContAngle covers the full circle, so a turn to the left gives 270 instead of a second 90.
  EXPECT_NEAR(ZRLib::ContAngle({0, 0, 1}, {-1, 0, 0}), 270, 1e-3f);
  EXPECT_NEAR(ZRLib::ContAngle({0, 0, 1}, {0, 0, 1}), 0, 1e-3f);
  EXPECT_EQ(ZRLib::AngleDir({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 1);
  EXPECT_EQ(ZRLib::AngleDir({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -1);
  // Parallel directions give 0 here, unlike GetAngleDir, which has no neutral result.
  EXPECT_EQ(ZRLib::AngleDir({0, 0, 1}, {0, 0, 2}, {0, 1, 0}), 0);
}

TEST(ZRMathTolerance, BoundsIncluded) {
  // 0.5 is exact in binary, so this tests the included limit itself without rounding getting in
  // the way.
  EXPECT_TRUE(ZRMath::IsEqual(1.5f, 1.0f, 0.5f));
  EXPECT_FALSE(ZRMath::IsEqual(1.51f, 1.0f, 0.5f));
  EXPECT_TRUE(ZRMath::IsEqualDist({1, 2, 3}, {1.5f, 2, 2.5f}, 0.5f));
  EXPECT_FALSE(ZRMath::IsEqual(engine::Vec3{1, 2, 3}, engine::Vec3{1, 2, 3.6f}, 0.5f));
  // Alpha plays no part: 0 and 1 still count as equal. Without a tolerance argument, a difference
  // of 0.0005 passes and 0.002 does not.
  EXPECT_TRUE(ZRMath::IsEqual(engine::Color(0.5f, 0.5f, 0.5f, 0.0f), engine::Color(0.5005f, 0.5f, 0.4995f, 1.0f)));
  EXPECT_FALSE(ZRMath::IsEqual(engine::Color(0.5f, 0.5f, 0.5f), engine::Color(0.502f, 0.5f, 0.5f)));
  // Height is left out: 3 * 3 + 4 * 4 is 25, although y differs by 105.
  EXPECT_FLOAT_EQ(ZRMath::VectorDistSQ({1, 100, 2}, {4, -5, 6}), 25);
  // Same hue at another brightness is distance 0.
  EXPECT_NEAR(ZRMath::GetDistColor({0.2f, 0.4f, 0.0f}, {0.4f, 0.8f, 0.0f}), 0.0f, 1e-6f);
  EXPECT_NEAR(ZRMath::GetDistColor({1, 0, 0}, {0, 1, 0}), 1.41421356f, 1e-5f);
  EXPECT_TRUE(ZRLib::CompareColor({0.2f, 0.4f, 0.0f}, {0.2f, 0.4f, 0.1f}, 0.1f));
  // Green and blue are each about 0.1 away, which either could be alone, but the differences count
  // together and exceed the tolerance.
  EXPECT_FALSE(ZRLib::CompareColor({0.2f, 0.4f, 0.0f}, {0.2f, 0.5f, 0.1f}, 0.1f));
}

TEST(ZRMathSequences, LoofCircleCycleGrid) {
  struct Loof {
    int num;
    int result;
  };
  // At width 4 the result climbs from 0 at 1 to 3 at 4, then comes back down through 2 and 1. An
  // input of 0 gives 3, and from 8 on the tested values give -1.
  const Loof loofs[] = {{0, 3}, {1, 0}, {3, 2}, {4, 3}, {5, 2}, {6, 1}, {8, -1}, {9, -1}};
  for (const Loof& c : loofs) EXPECT_EQ(ZRMath::GetLoof(c.num, 4), c.result) << c.num;

  // Steps outward from 0 on alternating sides: an even index i gives i / 2, and the odd one after
  // it gives the same with a minus sign. Indexes 0 and 1 therefore both give 0.
  const int circles[] = {0, 0, 1, -1, 2, -2, 3};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ZRMath::GetCircle(i), circles[i]) << i;

  EXPECT_NEAR(ZRMath::GetCycle(0.5f), 1.0f, 1e-6f);
  EXPECT_NEAR(ZRMath::GetCycle(0.0f), 0.0f, 1e-6f);
  // A plain % would leave -1 here; the result has to wrap into 0 to 31 so that cells below zero
  // keep a valid index.
  EXPECT_EQ(ZRMath::IntGrid(-1, 32), 31);
  EXPECT_EQ(ZRMath::IntGrid(65, 32), 1);
}

TEST(ZRMathSequences, ZeroWidthsAreRefusedWithALogLine) {
  auto sink = std::make_shared<engine::log::CaptureSink>();
  auto previous = engine::log::setSink(sink);
  EXPECT_EQ(ZRMath::GetLoof(0, 0), -1);
  EXPECT_EQ(ZRMath::IntGrid(5, 0), 0);
  // Restored before the last check. The expectations above do not end the test when they fail, so
  // this line is still reached.
  engine::log::setSink(previous);
  EXPECT_EQ(sink->count(engine::log::Level::Warning), 2);
}

TEST(ZRMathSequences, HedronColumns) {
  // The arguments 10 and 8 are the distances between columns and between cells in a column, so the
  // middle column starts at -4. A size of 2 gives 2 + 3 + 2 = 7 cells.
  const std::vector<engine::Vec2> cells = ZRMath::MakeHedron(0, 0, 10, 8, 2);
  // Columns of 2, 3 and 2 cells; the middle one starts half a cell lower.
  const std::vector<engine::Vec2> expected = {{0, 0}, {0, 8}, {10, -4}, {10, 4}, {10, 12}, {20, 0}, {20, 8}};
  EXPECT_EQ(cells, expected);
  EXPECT_TRUE(ZRMath::MakeHedron(0, 0, 10, 8, 0).empty());
}

TEST(ZRLibCells, NumberingAndDetection) {
  // The number is x * 2048 + z * 64 + y, so 2048 + 192 + 2 = 2242. This leaves 0 to 63 for y and 0
  // to 31 for z.
  EXPECT_EQ(ZRLib::GetSellNumber(1, 2, 3), 2242);
  EXPECT_EQ(ZRLib::GetSellX(2242), 1);
  EXPECT_EQ(ZRLib::GetSellY(2242), 2);
  EXPECT_EQ(ZRLib::GetSellZ(2242), 3);
  // These values sit at the edges of the fields: 63 is the last y, 64 the first step in z, 2047
  // the last cell of x = 0, and 65535 is x 31, y 63, z 31.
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
  // The three scales differ and none is 1, so the rotation comes out right only if each axis is
  // freed of its scale first.
  const engine::Mat4 m = engine::Mat4::trs({1, 2, 3}, rotation, {2, 3, 4});
  ExpectVec(ZRLib::ExtractTranslationFromMatrix(m), {1, 2, 3});
  ExpectVec(ZRLib::ExtractScaleFromMatrix(m), {2, 3, 4}, 1e-4f);
  EXPECT_LT(engine::Quat::angle(ZRLib::ExtractRotationFromMatrix(m), rotation), 0.1f);  // acos near 1 resolves about 0.02 degrees
}

TEST(ZRMathPointer, CanvasCentredPositionsToScreenPixels) {
  engine::test::Harness h;
  engine::render::Screen::setSize(1280, 720);
  // Half the screen size is added: 60 + 640 = 700 and -40 + 360 = 320. The z value is dropped.
  ExpectVec(ZRMath::ConvertMousePos(engine::Vec3{60, -40, 5}), {700, 320, 0});
  engine::Ref<engine::SceneObject> label = engine::SceneObject::create("Label");
  label->transform().setLocalPosition({-640, 360, 0});
  ExpectVec(ZRMath::ConvertMousePos(*label), {0, 720, 0});
}

TEST(ZRMathPointer, PointerAsALocalPointOfTheMainCanvas) {
  engine::test::Harness h;
  engine::render::Screen::setSize(1280, 720);
  h.rt.input().injector().mouseMove({700, 400});
  // The injected position reaches the input state only when the harness steps.
  h.step();
  // No main canvas: relative to the screen's centre, the inverse of ConvertMousePos.
  ExpectVec(ZRMath::ConvertByMousePos(), {60, 40, 0});

  // An overlay canvas drawn at twice the pixel size: the argument plays no part.
  engine::Ref<engine::SceneObject> ui = engine::SceneObject::create("MainUI", nullptr, true);
  engine::ui::Canvas& canvas = ui->addComponent<engine::ui::Canvas>();
  ui->addComponent<engine::ui::CanvasScale>().scaleFactor = 2.0f;
  ZRMath::SetMainCanvas(&canvas);
  h.step();
  // The pointer is still 60 and 40 pixels from the centre; divided by the scale of 2 this gives 30
  // and 20.
  ExpectVec(ZRMath::ConvertByMousePos(engine::Vec3{999, 999, 9}), {30, 20, 0}, 1e-3f);

  // A world canvas seen edge-on: the pointer ray misses its plane.
  engine::Ref<engine::SceneObject> camObj = engine::SceneObject::create("Camera");
  engine::render::Camera& cam = camObj->addComponent<engine::render::Camera>();
  canvas.mode = engine::ui::RenderMode::World;
  canvas.camera = &cam;
  ui->transform().setPosition({0, 0, 20});
  ui->transform().setEuler({0, 90, 0});
  h.step();
  // A miss gives the zero vector, which a caller cannot tell from a hit at the canvas centre.
  ExpectVec(ZRMath::ConvertByMousePos(), {0, 0, 0});

  // A destroyed canvas reads as none.
  engine::destroy(ui.get());
  EXPECT_EQ(ZRMath::GetMainCanvas(), nullptr);
  ExpectVec(ZRMath::ConvertByMousePos(), {60, 40, 0});
  // Clears the static canvas so that the tests that follow start without one.
  ZRMath::SetMainCanvas(nullptr);
}

TEST(ZRLibBounds, InsideABoxInItsOwnFrameFacesIncluded) {
  engine::test::Harness h;
  // Axis-aligned and moved, so the faces are exact: x 9..11, y -2..2, z 7..13.
  engine::Ref<engine::SceneObject> plain = engine::SceneObject::create("Plain");
  plain->transform().setPosition({10, 0, 10});
  engine::physics::BoxShape& box = plain->addComponent<engine::physics::BoxShape>();
  box.setCenter({0, 0, 0});
  box.setSize({2, 4, 6});
  struct Case {
    engine::Vec3 world;
    bool inside;
  };
  // Two opposite corners and the centre are inside; the other rows leave the box by 0.01 through
  // one face at a time.
  const Case cases[] = {
      {{9, -2, 7}, true},       {{11, 2, 13}, true},       {{10, 0, 10}, true},      {{8.99f, 0, 10}, false},
      {{11.01f, 0, 10}, false}, {{10, 2.01f, 10}, false},  {{10, 0, 6.99f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZRLib::IsInsideBounds(c.world, box), c.inside) << c.world.x << " " << c.world.y << " " << c.world.z;
  }

  // Turned and scaled, with the centre off the origin: local x 0..2 runs along world -z at
  // twice the length, from (10, 0, 0) to (10, 0, -4).
  engine::Ref<engine::SceneObject> turned = engine::SceneObject::create("Turned");
  turned->transform().setPosition({10, 0, 0});
  turned->transform().setEuler({0, 90, 0});
  turned->transform().setLocalScale({2, 2, 2});
  engine::physics::BoxShape& turnedBox = turned->addComponent<engine::physics::BoxShape>();
  turnedBox.setCenter({1, 0, 0});
  turnedBox.setSize({2, 4, 6});
  EXPECT_TRUE(ZRLib::IsInsideBounds({10, 0, -2}, turnedBox));
  // The doubled sizes reach x 4 to 16, y -4 to 4 and z -4 to 0 in the world, so this point lies
  // just inside three faces at once. It would fail if scale or rotation were ignored.
  EXPECT_TRUE(ZRLib::IsInsideBounds({15.5f, 3.5f, -3.5f}, turnedBox));
  EXPECT_FALSE(ZRLib::IsInsideBounds({10, 0, 2}, turnedBox));   // in front of local x = 0
  EXPECT_FALSE(ZRLib::IsInsideBounds({13, 0, 5}, turnedBox));   // inside the box were it not turned
  EXPECT_FALSE(ZRLib::IsInsideBounds({10, 0, -4.5f}, turnedBox));
}

}  // namespace
