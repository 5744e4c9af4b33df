// Effect sounds, music and vibration, heard through the engine's audio recorder.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/platform/device.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/test/harness.hpp"
#include "foundation/media/ZRBgmManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/media/ZRPlaySound.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/media/ZRVibration.hpp"
#include "foundation/register_types.hpp"

namespace {

using engine::audio::PlayEvent;
using engine::audio::SoundClip;
using engine::audio::SoundClipPtr;
using ZRVexalLib::ZRLib;

// The frame time is a parameter because the music fades are tested at more than one frame rate.
engine::test::HarnessOptions Options(float frameDelta = 1.0f / 60.0f) {
  engine::test::HarnessOptions o;
  o.registrations.push_back(foundation::registerTypes);
  o.frameDelta = frameDelta;
  return o;
}

SoundClipPtr Clip(const char* name, float length = 1.0f) { return std::make_shared<SoundClip>(name, length); }

// Copies the recorded events of one kind in the order they happened, counted from the last clear()
// of the recorder.
std::vector<PlayEvent> Events(engine::test::Harness& h, PlayEvent::Kind kind) {
  std::vector<PlayEvent> out;
  for (const PlayEvent& e : h.rt.audio().recording()->events()) {
    if (e.kind == kind) out.push_back(e);
  }
  return out;
}

// Gives each test a main camera to hear through and switches sound on. The switch is a global that
// outlives the harness, so TearDown turns it off again.
class EffectSound : public ::testing::Test {
 protected:
  void SetUp() override {
    ZRGlobal::g_bSoundOn = true;
    cam = engine::SceneObject::create("Camera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::render::Camera>();
  }
  void TearDown() override { ZRGlobal::g_bSoundOn = false; }

  // Declared before cam, so the runtime exists before the camera is made and is still there when
  // the reference is released.
  engine::test::Harness h{Options()};
  engine::Ref<engine::SceneObject> cam;
};

// The limit is kept per clip: b may play in the frame in which a was just refused. Refused calls
// leave no event, which is why five calls give three shots.
TEST_F(EffectSound, RepeatWithinATenthIsDroppedWhileOtherClipsPlay) {
  const SoundClipPtr a = Clip("a"), b = Clip("b");
  EXPECT_TRUE(ZRLib::PlaySound(a, 1.0f, 1.0f));
  EXPECT_FALSE(ZRLib::PlaySound(a, 1.0f, 1.0f)) << "same clip, same frame";
  EXPECT_TRUE(ZRLib::PlaySound(b, 1.0f, 1.0f)) << "another clip in the same frame";
  h.step(5);  // 0.083 s after a
  EXPECT_FALSE(ZRLib::PlaySound(b, 1.0f, 1.0f));
  h.step(1);  // 0.1 s after a
  EXPECT_TRUE(ZRLib::PlaySound(a, 1.0f, 1.0f));

  const auto shots = Events(h, PlayEvent::Kind::OneShot);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0].clip, a);
  EXPECT_EQ(shots[1].clip, b);
  EXPECT_EQ(shots[2].clip, a);
  EXPECT_NE(cam->getComponent<engine::audio::SoundListener>(), nullptr) << "a listener is added to the camera";
}

// Volume is 1 - distance / 100 but not below 0.5: 25 units give 0.75, while 50, 100 and 150 all
// give 0.5. Beyond 150 the sound is dropped instead of faded further.
TEST_F(EffectSound, VolumeFallsWithDistanceFromTheCamera) {
  struct Case {
    float distance;
    std::optional<float> volume;  // nothing: silent
  };
  const Case cases[] = {{0.0f, 1.0f}, {25.0f, 0.75f}, {50.0f, 0.5f}, {100.0f, 0.5f}, {150.0f, 0.5f},
                        {150.01f, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    h.rt.audio().recording()->clear();
    auto target = engine::SceneObject::create("Target");
    target->transform().setPosition({0.0f, 0.0f, c.distance});
    // A new clip object for each case, since no frame passes between the cases and the same clip
    // would be dropped as a repeat.
    ZRLib::PlaySound(Clip("hit"), target.get(), 0.3f);
    const auto shots = Events(h, PlayEvent::Kind::OneShot);
    if (!c.volume) {
      EXPECT_TRUE(shots.empty());
    } else {
      ASSERT_EQ(shots.size(), 1u);
      EXPECT_NEAR(shots[0].volume, *c.volume, 1e-5f);
    }
  }
}

TEST_F(EffectSound, SwitchesAndStoredVolume) {
  ZRGlobal::g_bSoundOn = false;
  EXPECT_FALSE(ZRLib::PlaySound(Clip("off"), nullptr, 1.0f));

  ZRGlobal::g_bSoundOn = true;
  // Written straight to the preferences, without soundVolume(), to show that the next sound picks
  // up the stored value.
  h.rt.preferences().setFloat("Sound", 0.4f);
  ZRLib::PlaySound(Clip("soft"), nullptr, 1.0f);
  ZRLib::soundVolume(0.005f);  // stored at once; 0.005 x 1 is at most 0.01
  EXPECT_FLOAT_EQ(h.rt.preferences().getFloat("Sound"), 0.005f);
  EXPECT_FALSE(ZRLib::PlaySound(Clip("silent"), nullptr, 1.0f));

  const auto shots = Events(h, PlayEvent::Kind::OneShot);
  // Just "soft" is heard: "off" was stopped by the switch and "silent" by the tiny volume.
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NEAR(shots[0].volume, 0.4f, 1e-6f);
}

TEST_F(EffectSound, UiSoundPlaysAtFullVolumeWherever) {
  h.content.writeText("EffectSound/click.sound.json", R"({"length": 0.2})");
  ZRGlobal::g_bEditmode = true;  // no face downloads in this test
  auto root = engine::SceneObject::create("Res");
  root->addComponent<ZRResourceManager>().Create();
  ZRGlobal::g_bEditmode = false;

  // Both objects stand 1000 units away and name the same file; the third argument, true, is what
  // sets this one apart from "Far".
  auto button = engine::SceneObject::create("Button", nullptr, true);
  button->transform().setPosition({0.0f, 0.0f, 1000.0f});
  auto& uiSound = button->addComponent<ZRPlaySound>();
  uiSound.m_szFile = "click";
  auto far = engine::SceneObject::create("Far");
  far->transform().setPosition({0.0f, 0.0f, 1000.0f});
  auto& worldSound = far->addComponent<ZRPlaySound>();
  worldSound.m_szFile = "click";

  // The silent call goes first and must not block the second one, which asks for the same file in
  // the same frame.
  worldSound.Play();  // beyond 150 units: silent
  uiSound.Play();
  const auto shots = Events(h, PlayEvent::Kind::OneShot);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_FLOAT_EQ(shots[0].volume, 1.0f);
}

// ---- Music ----

class Music : public ::testing::TestWithParam<float> {
 protected:
  explicit Music() : h(Options(GetParam())) {}

  // playOnAwake is off so that whatever plays was started by the manager. Create() is left to the
  // test, because one test acts before it.
  ZRBgmManager& MakeManager() {
    auto o = engine::SceneObject::create("Bgm");
    auto& src = o->addComponent<engine::audio::SoundSource>();
    src.playOnAwake = false;
    auto& bgm = o->addComponent<ZRBgmManager>();
    bgm.m_gLobby = {lobby};
    bgm.m_gStage = {stage};
    bgm.m_gWar = {war};
    return bgm;
  }
  engine::audio::SoundSource& Source(ZRBgmManager& bgm) { return *bgm.m_gSource.get(); }

  engine::test::Harness h;
  // The 100 s clips cannot run out during a test, while the stage clip is short enough to end and
  // repeat several times.
  SoundClipPtr lobby = Clip("lobby", 100.0f), stage = Clip("stage", 0.5f), war = Clip("war", 100.0f);
};

// Each fade step changes the volume by half the frame time and then waits at least 0.05 s in whole
// frames, so the length of a fade depends on the frame rate.
TEST_P(Music, LobbyAtCreateAndFadesFollowFrameTime) {
  ZRBgmManager& bgm = MakeManager();
  bgm.Create();
  EXPECT_EQ(Source(bgm).clip, lobby);
  EXPECT_TRUE(Source(bgm).isPlaying());
  EXPECT_TRUE(bgm.m_bBgmOn());

  h.step(1);
  const float dt = GetParam();
  bgm.PlayWar();
  EXPECT_NEAR(Source(bgm).volume, 1.0f - dt * 0.5f, 1e-5f) << "the first fade step runs at once";
  // 1 / (dt x 0.5) steps, each waiting the frames that cover 0.05 s.
  const int framesPerStep = static_cast<int>(std::ceil(0.05f / dt - 1e-4f));
  // The frame time cancels out, leaving 2 x framesPerStep seconds. At 60 frames per second a step
  // takes 3 frames and the fade 6 s; at 30 it takes 2 frames and the fade 4 s. The 1e-4 above
  // keeps rounding from turning an exact 3 into 4.
  const float expected = 1.0f / (dt * 0.5f) * framesPerStep * dt;
  float elapsed = 0.0f;
  // The 20 s limit ends the loop if the clip never changes; the check after it then fails instead
  // of hanging.
  while (Source(bgm).clip != war && elapsed < 20.0f) {
    h.step(1);
    elapsed += dt;
  }
  EXPECT_EQ(Source(bgm).clip, war);
  EXPECT_NEAR(elapsed, expected, framesPerStep * dt * 1.5f);
  EXPECT_LT(Source(bgm).volume, 0.05f) << "the fade-in starts from silence";
  // The fade-in lasts as long as the fade-out, with one second to spare.
  h.stepSeconds(expected + 1.0f);
  EXPECT_FLOAT_EQ(Source(bgm).volume, 1.0f);
}

// A set asked for while music is off is not remembered: after PlayWar() is ignored, switching on
// starts the stage set, not the war set or the lobby clip that played before.
TEST_P(Music, SwitchedOffIgnoresSetsAndSwitchingOnPlaysTheStageSet) {
  ZRBgmManager& bgm = MakeManager();
  bgm.m_bBgmOn(false);  // before the create step: ignored
  bgm.Create();
  EXPECT_TRUE(bgm.m_bBgmOn());

  bgm.m_bBgmOn(false);
  EXPECT_FALSE(Source(bgm).isPlaying());
  bgm.PlayWar();
  EXPECT_TRUE(bgm.m_gBgmList.empty()) << "the playlist stays as it was";
  h.stepSeconds(2.0f);
  EXPECT_FALSE(Source(bgm).isPlaying());

  bgm.m_bBgmOn(true);
  EXPECT_EQ(bgm.m_gBgmList, std::vector<SoundClipPtr>{stage});
  EXPECT_TRUE(h.stepUntil([&] { return Source(bgm).clip == stage && Source(bgm).isPlaying(); }, 2000));
}

TEST_P(Music, OneClipSetRepeatsAndAnEmptySetChangesNothing) {
  ZRBgmManager& bgm = MakeManager();
  bgm.Create();
  bgm.PlayStage();
  ASSERT_TRUE(h.stepUntil([&] { return Source(bgm).clip == stage; }, 2000));
  // Covers the longer of the two fade-ins, 6 s at 60 frames per second.
  h.stepSeconds(7.0f);  // the fade-in; the poll resumes after it
  h.rt.audio().recording()->clear();
  h.stepSeconds(5.0f);
  std::vector<double> starts;
  for (const PlayEvent& e : Events(h, PlayEvent::Kind::Play)) {
    if (e.clip == stage) starts.push_back(e.realTime);
  }
  // Starts lie at most 1.5 s apart, 0.5 s of clip plus up to 1 s until the poll notices its end,
  // so 5 s hold at least three.
  ASSERT_GE(starts.size(), 3u) << "a 0.5 s clip comes back within a second of its end";
  for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_LE(starts[i] - starts[i - 1], 1.5 + 1e-6);

  // Emptied after the stage set was chosen, so the checks can show that the playlist and the
  // selected clip both survive the refused request.
  bgm.m_gWar.clear();
  bgm.PlayWar();
  EXPECT_EQ(bgm.m_gBgmList, std::vector<SoundClipPtr>{stage});
  EXPECT_EQ(bgm.m_gSelect, stage);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "m_gWar is empty"), 1);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, Music, ::testing::Values(1.0f / 60.0f, 1.0f / 30.0f));

// ---- Vibration ----

TEST(Vibration, OnlyWhileTheSwitchIsOn) {
  // The log holds just the 300 ms call; the 100 ms call came while the switch was off and left no
  // entry. The switch is global, so it is turned off again for later tests.
  engine::test::Harness h(Options());
  ZRGlobal::g_bVibration = false;
  ZRVibration::Vibrate(100);
  ZRGlobal::g_bVibration = true;
  ZRVibration::Vibrate(300);
  ZRGlobal::g_bVibration = false;
  const auto& log = h.rt.device().vibrationLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].millis, 300);
}

}  // namespace
