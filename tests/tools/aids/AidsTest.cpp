// The small authoring aids: the particle retimer, the colour picker on the tool overlay, and the
// stopwatch table.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input_system.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/test/harness.hpp"
#include "tools/aids/ColorPicker_Material.hpp"
#include "tools/aids/ParticleEdit.hpp"
#include "tools/aids/TimeCheck.hpp"
#include "tools/aids/register_aids.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::render::ParticleEmitter;

// The stopwatch flag is static and outlives a test, and making a stopwatch on demand clears it. It
// is set on both sides of each test so that the order of tests doesn't matter.
struct Aids : ::testing::Test {
  engine::test::Harness h{{{tools::registerAidTypes}}};
  Aids() { TimeCheck::m_bFlag = true; }
  ~Aids() override { TimeCheck::m_bFlag = true; }
};

// --- Particles -------------------------------------------------------------------------------------

TEST_F(Aids, SpeedChangeMultipliesEverySystemBelowAgainAtEachCall) {
  Ref<SceneObject> fx = SceneObject::create("Fx");
  ParticleEdit& edit = fx->addComponent<ParticleEdit>();
  edit.scaleFactor = 2.0f;
  ParticleEmitter& top = fx->addComponent<ParticleEmitter>();
  top.main.startSpeed = engine::render::MinMax(3.0f);
  Ref<SceneObject> spark = SceneObject::create("Spark", fx.get());
  ParticleEmitter& inner = spark->addComponent<ParticleEmitter>();
  // A range has two ends and both must scale, unlike the single constant of the top system.
  inner.main.startSpeed = engine::render::MinMax(1.0f, 5.0f);
  inner.velocityOverLifetime.speedModifier = engine::render::MinMax(0.5f);
  inner.main.simulationSpeed = 1.5f;
  spark->setActive(false);  // inactive systems count too

  // Two calls at factor 2 multiply by 4, since each starts from the values the last one left: 3
  // becomes 12, the range 1 to 5 becomes 4 to 20, and the simulation speed 1.5 becomes 6.
  edit.ParticleSpeedChange();
  edit.ParticleSpeedChange();
  EXPECT_FLOAT_EQ(top.main.startSpeed.constant, 12.0f);
  EXPECT_FLOAT_EQ(top.main.simulationSpeed, 4.0f);
  EXPECT_FLOAT_EQ(inner.main.startSpeed.min, 4.0f);
  EXPECT_FLOAT_EQ(inner.main.startSpeed.max, 20.0f);
  EXPECT_FLOAT_EQ(inner.velocityOverLifetime.speedModifier.constant, 2.0f);
  EXPECT_FLOAT_EQ(inner.main.simulationSpeed, 6.0f);

  // These two factors replace the old value instead of multiplying it. The systems enter with
  // simulation speeds 4 and 6 and both leave with 0.5.
  edit.RotateFactor = 0.25f;
  edit.SimulFactor = 0.5f;
  edit.ParticleRotateSpeed();
  edit.ParticleSimulSpeed();
  edit.ParticleScaleChange();
  edit.ModeChange();
  for (ParticleEmitter* ps : {&top, &inner}) {
    EXPECT_FLOAT_EQ(ps->velocityOverLifetime.speedModifier.constant, 0.25f);
    EXPECT_FLOAT_EQ(ps->main.simulationSpeed, 0.5f);
    EXPECT_EQ(ps->main.scaling, engine::render::ScalingMode::Hierarchy);
    // The scale is written to the child's own transform too, so each object has a local scale of
    // 2.
    EXPECT_FLOAT_EQ(ps->object().transform().localScale().y, 2.0f);
  }
}

// --- Colour picker ---------------------------------------------------------------------------------

TEST_F(Aids, ThePickerTintsWithThePixelUnderThePointerWhileHeld) {
  // Each pixel holds its own x in red and y in green, so the tint tells which pixel was read.
  auto picture = std::make_shared<engine::render::Texture>(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x)
      picture->setPixel32(x, y, engine::Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
  }
  auto material = std::make_shared<engine::render::Material>();
  Ref<SceneObject> o = SceneObject::create("Picker");
  ColorPicker_Material& picker = o->addComponent<ColorPicker_Material>();
  picker.colorPickerTexture = picture;
  picker.targetSharedMaterial = material;
  picker.guiTextureX = 100;
  picker.guiTextureY = 40;
  picker.guiTextureWidth = 64;
  picker.guiTextureHeight = 64;

  auto& inject = h.rt.input().injector();
  const float screenH = static_cast<float>(engine::render::Screen::height());
  // Overlay points count y down from the top and the injected pointer counts it up from the
  // bottom, so y is flipped here.
  auto at = [&](float x, float y) { inject.mouseMove({x, screenH - y}); };  // overlay points
  auto tint = [&] { return material->getColor("_Tint").toColor32(); };

  at(100.0f, 40.0f);
  h.step();
  EXPECT_EQ(tint(), engine::Color::white().toColor32());  // not pressed yet
  inject.mouseDown();
  h.step();
  // The picture's top left corner reads pixel 8, 56 and not 0, 63: the pick lies 8 pixels in from
  // the left and 8 below the 64 rows' upper end.
  EXPECT_EQ(tint(), (engine::Color32{8, 56, 7, 255}));
  at(110.0f, 60.0f);  // dragged while held
  h.step();
  // Moving 10 right and 20 down gives 8 + 10 = 18 and 56 - 20 = 36, as texture rows count upwards.
  EXPECT_EQ(tint(), (engine::Color32{18, 36, 7, 255}));
  inject.mouseUp();
  h.step();
  // The pointer moves after the release has been stepped, so a tint that still followed it would
  // show.
  at(120.0f, 70.0f);
  h.step(2);
  EXPECT_EQ(tint(), (engine::Color32{18, 36, 7, 255}));
}

// --- Stopwatch -------------------------------------------------------------------------------------

TEST_F(Aids, AStopwatchMadeOnDemandRecordsNothing) {
  // No stopwatch is in the scene, so this call makes one and clears the flag. From then on
  // StartTime, EndTime and Log leave no trace.
  TimeCheck* watch = TimeCheck::Instance();
  ASSERT_NE(watch, nullptr);
  EXPECT_FALSE(TimeCheck::m_bFlag);
  EXPECT_EQ(TimeCheck::Instance(), watch);
  // The slots are sized by hand, so that slot 1 exists when it is timed.
  watch->m_fArray.assign(2, 0.0f);
  watch->m_nCounts.assign(2, 0);
  watch->StartTime(1);
  // Frames pass between start and end, so a recorded time would not be zero by chance.
  h.step(3);
  watch->EndTime(1);
  watch->Log();
  EXPECT_EQ(watch->m_nCounts[1], 0);
  EXPECT_EQ(watch->m_fArray[1], 0.0f);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "num : "), 0);
  EXPECT_EQ(watch->m_nCount, 3);  // frames are counted whatever the flag
}

TEST_F(Aids, AStopwatchInTheSceneRecordsAndLogsEverySlot) {
  Ref<SceneObject> o = SceneObject::create("TimeCheck");
  // The object stays inactive until its slots are sized, and switching it on makes it the instance
  // that Instance returns.
  o->setActive(false);
  TimeCheck& watch = o->addComponent<TimeCheck>();
  watch.m_fArray.assign(3, 0.0f);
  watch.m_nCounts.assign(3, 0);
  o->setActive(true);
  EXPECT_EQ(TimeCheck::Instance(), &watch);
  EXPECT_TRUE(TimeCheck::m_bFlag);
  watch.StartTime(2);
  watch.EndTime(2);
  watch.StartTime(2);
  watch.EndTime(2);
  EXPECT_EQ(watch.m_nCounts[2], 2);
  // Start and end fall in the same frame, so the elapsed time may be zero. The count above proves
  // the recording.
  EXPECT_GE(watch.m_fArray[2], 0.0f);
  watch.Log();
  // Log writes a line for each of the three slots, the two unused ones included.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "num : "), 3);
  // Logged numbers start at 1, so slot 2 appears as 3.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "num : 3 delay = "), 1);
  watch.m_fArray[0] = 5.0f;
  watch.ClearTime();
  EXPECT_EQ(watch.m_fArray[0], 0.0f);
}

}  // namespace
