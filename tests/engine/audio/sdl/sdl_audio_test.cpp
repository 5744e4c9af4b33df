/*
 * Measures the sound that the SDL backend produces, at three levels. Mixer is first pulled by
 * hand, with constant-level clips whose length and loudness can be counted in frames.
 * BackendFixture then puts a device-less SdlAudio behind an AudioSystem, so that source calls and
 * system updates show up in the pulled level. The last test opens a real device on SDL's disk
 * driver and analyses the file it leaves behind in 10 ms windows.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/sdl/sdl_audio.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"

namespace {

using namespace engine::audio;
using engine::audio::sdl::Mixer;
using engine::audio::sdl::SdlAudio;

// A mono clip of a constant level (easy to measure) or a sine.
SoundClipPtr clipOf(int frames, int rate, float level, float sineHz = 0.0f) {
  // The length is derived from the frame count, so 4410 frames at 44100 Hz make a clip of 0.1 s.
  auto clip = std::make_shared<SoundClip>("test", static_cast<float>(frames) / rate, 1, rate);
  auto samples = std::make_shared<std::vector<float>>(frames, level);
  if (sineHz > 0.0f) {
    for (int i = 0; i < frames; ++i) (*samples)[i] = level * std::sin(6.2831853f * sineHz * i / rate);
  }
  clip->samples = samples;
  return clip;
}

// Pulls `frames` frames in uneven blocks (crossing block edges); the left channel.
std::vector<float> pull(Mixer& m, int frames) {
  std::vector<float> left;
  std::vector<float> block(2 * 300);
  while (static_cast<int>(left.size()) < frames) {
    // The first block has 300 frames and the next 294, since 300 % 7 is 6; the second term stops
    // the last block at the requested count. n stays within the 300 stereo frames that block can
    // hold.
    const int n = std::min(300 - static_cast<int>(left.size() % 7), frames - static_cast<int>(left.size()));
    m.mix(block.data(), n);
    // The output is interleaved stereo, so the even entries are the left channel.
    for (int i = 0; i < n; ++i) left.push_back(block[2 * i]);
  }
  return left;
}

// Counts frames above a small threshold. That equals a voice's duration for constant-level clips,
// while a sine would lose the frames near its zero crossings.
int loudFrames(const std::vector<float>& s) {
  int n = 0;
  for (float v : s) n += std::abs(v) > 1e-4f;
  return n;
}

TEST(Mixer, PitchRateGainAndLoopShapeTheOutput) {
  struct Case {
    const char* what;
    int clipRate;
    float gain, pitch;
    // 1000 clip frames last 1000 * (44100 / clipRate) / |pitch| output frames: half the pitch or
    // half the clip rate gives 2000. The check allows one frame either way.
    int wantLoud;
    float wantLevel;
  } cases[] = {
      {"plain", 44100, 1.0f, 1.0f, 1000, 0.5f},
      {"twice the pitch lasts half", 44100, 1.0f, 2.0f, 500, 0.5f},
      {"half the pitch lasts twice", 44100, 1.0f, 0.5f, 2000, 0.5f},
      {"a 22050 Hz clip is stretched", 22050, 1.0f, 1.0f, 2000, 0.5f},
      {"gain scales the level", 44100, 0.5f, 1.0f, 1000, 0.25f},
      {"a negative pitch plays at its speed", 44100, 1.0f, -2.0f, 500, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mixer m(44100, 2);
    ASSERT_NE(m.start(clipOf(1000, c.clipRate, 0.5f), c.gain, c.pitch, false), 0u);
    // 4000 frames outlast the longest case, so the voice has ended by the time voiceCount is read.
    const std::vector<float> out = pull(m, 4000);
    EXPECT_NEAR(loudFrames(out), c.wantLoud, 1);
    EXPECT_NEAR(out[10], c.wantLevel, 1e-5);
    EXPECT_EQ(m.voiceCount(), 0) << "an ended voice is dropped";
  }
}

TEST(Mixer, LoopsUntilStoppedOverlapsSumAndClipsWithoutSamplesAreRefused) {
  Mixer m(44100, 2);
  // 5000 frames are a little over seven rounds of this 700-frame loop, so a seam that dropped a
  // frame would show in the loud count.
  const std::uint64_t music = m.start(clipOf(700, 44100, 0.25f), 1.0f, 1.0f, true);
  m.start(clipOf(100, 44100, 0.5f), 1.0f, 1.0f, false);
  std::vector<float> out = pull(m, 5000);
  // Frame 50 lies inside the 100-frame one-shot, so the voices add up: 0.25 + 0.5 = 0.75.
  EXPECT_NEAR(out[50], 0.75f, 1e-5) << "one-shot over the music";
  EXPECT_NEAR(out[4999], 0.25f, 1e-5) << "still looping after seven rounds";
  EXPECT_EQ(loudFrames(out), 5000);
  m.stop(music);
  EXPECT_EQ(loudFrames(pull(m, 1000)), 0);

  // Far beyond full scale: the output stays within [-1, 1].
  for (int i = 0; i < 4; ++i) m.start(clipOf(100, 44100, 0.9f), 1.0f, 1.0f, false);
  // Four voices at 0.9 sum to 3.6, which is clamped to 1.
  EXPECT_FLOAT_EQ(pull(m, 10)[0], 1.0f);

  // This clip has a length but no samples, so there is nothing to mix and start returns 0, the
  // value that stands for no voice.
  auto silent = std::make_shared<SoundClip>("described", 1.0f);
  EXPECT_EQ(m.start(silent, 1.0f, 1.0f, false), 0u);
  EXPECT_EQ(m.start(nullptr, 1.0f, 1.0f, false), 0u);
}

// The backend without a device, pulled by hand, behind an audio system of its own.
struct BackendFixture {
  BackendFixture() {
    auto backend = std::make_unique<SdlAudio>();
    // The raw pointer is taken before ownership moves into the system, and is valid only while the
    // system lives.
    sdl = backend.get();
    system = std::make_unique<AudioSystem>(std::move(backend));
    auto l = engine::SceneObject::create("listener");
    l->addComponent<SoundListener>();
  }
  // Each call also advances the voices by 64 frames; the reading is taken from the middle of that
  // block.
  float level() { return pull(sdl->mixer(), 64)[32]; }

  // Declared first and therefore destroyed last, so the harness outlives the audio system.
  engine::test::Harness h;
  SdlAudio* sdl = nullptr;
  std::unique_ptr<AudioSystem> system;
};

TEST(SdlAudio, VoicesFollowTheirSourceDistancePauseAndStop) {
  BackendFixture f;
  auto obj = engine::SceneObject::create("engine sound");
  obj->transform().setPosition({0, 0, 1});
  auto& s = obj->addComponent<SoundSource>();
  s.playOnAwake = false;
  s.clip = clipOf(4410, 44100, 0.5f);
  s.loop = true;
  s.spatialBlend = 1.0f;
  s.play();
  EXPECT_NEAR(f.level(), 0.5f, 1e-5);

  // Four times the minimum distance: a quarter on the logarithmic roll-off, from the next update.
  obj->transform().setPosition({0, 0, 4});
  EXPECT_NEAR(f.level(), 0.5f, 1e-5);
  // The mixer goes on with the gain it was given until an update recomputes it from the source's
  // position, here 0.5 * 1/4 = 0.125.
  f.system->update(1.0f / 60);
  EXPECT_NEAR(f.level(), 0.125f, 1e-5);

  // Paused, the voice holds; unpaused it goes on.
  s.pause();
  f.system->update(1.0f / 60);
  EXPECT_EQ(f.level(), 0.0f);
  s.unpause();
  f.system->update(1.0f / 60);
  EXPECT_NEAR(f.level(), 0.125f, 1e-5);

  // A second play replaces the source's voice; a one-shot adds one.
  s.play();
  s.playOneShot(clipOf(4410, 44100, 0.5f), 0.5f);
  EXPECT_EQ(f.sdl->mixer().voiceCount(), 2);
  // The one-shot adds 0.5 (clip) * 0.5 (scale) * 0.25 (distance) = 0.0625.
  EXPECT_NEAR(f.level(), 0.125f + 0.0625f, 1e-5);

  s.stop();
  EXPECT_EQ(f.sdl->mixer().voiceCount(), 1) << "stop leaves the one-shot";
  s.play();
  engine::destroy(obj.get());
  f.h.step();
  f.system->update(1.0f / 60);
  // 4410 frames let the leftover one-shot run out, so a voice still counted afterwards could only
  // be the loop.
  pull(f.sdl->mixer(), 4410);
  EXPECT_EQ(f.sdl->mixer().voiceCount(), 0) << "a destroyed source's loop ends";
}

// RMS of each 10 ms window of the left channel of interleaved stereo.
std::vector<float> windowLevels(const std::vector<float>& stereo, int rate) {
  const std::size_t window = static_cast<std::size_t>(rate / 100);
  std::vector<float> levels;
  // at counts frames while the vector holds two values per frame, hence the factor 2. A partial
  // window at the end is left out.
  for (std::size_t at = 0; (at + window) * 2 <= stereo.size(); at += window) {
    double sum = 0.0;
    for (std::size_t i = at; i < at + window; ++i) sum += double(stereo[2 * i]) * stereo[2 * i];
    levels.push_back(static_cast<float>(std::sqrt(sum / window)));
  }
  return levels;
}

TEST(SdlAudio, TheDiskDriverFileIsLoudWhileAClipPlaysAndSilentAfter) {
  // The process id keeps test processes running side by side from writing to the same file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("sdl_audio_test_" + std::to_string(::getpid()) + ".raw");
  // SDL reads these variables when it opens the audio device, so they must be set before
  // SdlAudio::open.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  constexpr int kRate = 44100;
  {
    engine::test::Harness h;
    std::unique_ptr<SdlAudio> device = SdlAudio::open(kRate, 512);
    ASSERT_NE(device, nullptr) << "SDL's disk audio driver did not open";
    SdlAudio* sdl = device.get();
    AudioSystem system(std::move(device));
    auto obj = engine::SceneObject::create("speaker");
    auto& s = obj->addComponent<SoundSource>();
    s.playOnAwake = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a stretch of silence first
    s.playOneShot(clipOf(kRate / 4, kRate, 0.5f, 440.0f));          // 0.25 s
    // Waits for the device to consume the clip, for at most about 500 * 10 ms = 5 s, so a stuck
    // voice fails the test instead of hanging it.
    for (int i = 0; i < 500 && sdl->mixer().voiceCount() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(sdl->mixer().voiceCount(), 0) << "the clip never finished";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // and silence after
    // The device has to be shut down before the file is read below, or its end might still be
    // unwritten.
    system.shutdown();
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");

  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << "no output file " << file;
  // The driver writes bare samples with no header, read here as interleaved 32-bit floats.
  std::vector<float> stereo;
  float v;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) stereo.push_back(v);
  in.close();
  std::filesystem::remove(file);

  const std::vector<float> levels = windowLevels(stereo, kRate);
  int first = -1, last = -1;
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    // Well below the sine's 0.354, so a window that the clip fills only in part can still count as
    // loud.
    if (levels[i] > 0.05f) {
      if (first < 0) first = i;
      last = i;
    }
  }
  ASSERT_GE(first, 0) << "nothing above silence in " << levels.size() << " windows";
  EXPECT_GT(first, 0) << "silence before the clip";
  // A 0.5 sine has an RMS of 0.354; 25 windows of it, give or take the two partly filled ones.
  EXPECT_NEAR(last - first + 1, 25, 1);
  // The first and last loud windows may be partly filled and are left out. A 10 ms window holds
  // 4.4 cycles of 440 Hz, not a whole number, so its RMS wanders slightly around 0.354.
  for (int i = first + 1; i < last; ++i) EXPECT_NEAR(levels[i], 0.354f, 0.01f) << "window " << i;
  ASSERT_GT(static_cast<int>(levels.size()) - last, 5) << "the file ends with the clip";
  for (std::size_t i = static_cast<std::size_t>(last) + 1; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i], 0.0f) << "window " << i << " after the clip";
  }
}

}  // namespace
