/*
 * Runs sound descriptions written as text through the synthesiser and checks the WAV bytes that
 * come back. Clip turns a description into a decoded clip, and Peak then measures how loud a
 * stretch of it is, so the tests compare loudness and length, not exact waveforms. Refused
 * descriptions are checked by the text of their error. The last test goes through the command line
 * instead: it builds the description files under the sample folder into a temporary WAV and
 * decodes that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/sound_clip.hpp"
#include "tools/ZRSoundTool.hpp"
#include "tools/ZRTool.hpp"

namespace {

// Seconds become sample indices by truncation, and the end is cut to the sample count. A window
// past the end gives 0, the same as silence. The index takes no account of channels, so the times
// are right for mono clips.
float Peak(const engine::audio::SoundClip& clip, float from, float to) {
  float peak = 0.0f;
  const auto& s = *clip.samples;
  const auto a = static_cast<std::size_t>(from * clip.frequency);
  const auto b = std::min(s.size(), static_cast<std::size_t>(to * clip.frequency));
  for (std::size_t i = a; i < b; ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

engine::audio::SoundClipPtr Clip(const std::string& text) {
  std::string error;
  auto bytes = ZRSoundTool::Synthesise(text, error);
  // A failed synthesis is recorded here with its message and comes back as null, so callers assert
  // the pointer before they read samples.
  EXPECT_TRUE(bytes) << error;
  if (!bytes) return nullptr;
  return engine::audio::SoundClip::fromWav(*bytes, "clip");
}

TEST(ZRSoundTool, TonesNoiseAndSequencesBecomeAMonoPcmClip) {
  // A tone at 0.5 from 0 to 0.2 s, silence, then noise from 0.3 to 0.4 s.
  auto clip = Clip("rate 8000\n# comment\ntone 0 0.2 sine 440 440 0.5\nnoise 0.3 0.1 0.25  # hiss\n");
  ASSERT_TRUE(clip && clip->samples);
  EXPECT_EQ(clip->channels, 1);
  EXPECT_EQ(clip->frequency, 8000);
  // The length is the end of the last sound: 0.3 + 0.1 = 0.4 s.
  EXPECT_NEAR(clip->length, 0.4f, 1e-3f);
  EXPECT_NEAR(Peak(*clip, 0.0f, 0.2f), 0.5f, 0.01f);
  // The window stays 10 ms clear of both sounds, so rounding at their edges can't spoil the exact
  // zero.
  EXPECT_EQ(Peak(*clip, 0.21f, 0.29f), 0.0f);
  // Noise has no fixed peak, so it is held between a floor that proves it sounds and its volume of
  // 0.25.
  EXPECT_GT(Peak(*clip, 0.3f, 0.4f), 0.1f);
  EXPECT_LE(Peak(*clip, 0.3f, 0.4f), 0.25f);

  // Eight steps of half a beat at 120 bpm: 2 s; a rest stays silent; gain scales everything.
  clip = Clip("tempo 120\ngain 0.5\nseq 0 0.5 square 0.8 C4 - E4 G4 C5 G4 F#4 Bb3 # the end\n");
  ASSERT_TRUE(clip && clip->samples);
  EXPECT_NEAR(clip->length, 2.0f, 1e-3f);
  // Volume 0.8 times gain 0.5 gives 0.4.
  EXPECT_NEAR(Peak(*clip, 0.05f, 0.2f), 0.4f, 0.01f);
  // The rest is the second step, from 0.25 to 0.5 s.
  EXPECT_EQ(Peak(*clip, 0.26f, 0.49f), 0.0f);

  // Overlapping loud sounds are clipped, never wrapped.
  clip = Clip("tone 0 0.1 square 100 100 1\ntone 0 0.1 square 100 100 1\n");
  ASSERT_TRUE(clip && clip->samples);
  EXPECT_NEAR(Peak(*clip, 0.0f, 0.1f), 1.0f, 1e-4f);
  // Peak drops the sign, so a sum wrapped to the negative end could pass it. This sample lies in
  // the wave's first, positive half and is read with its sign.
  EXPECT_GT((*clip->samples)[10], 0.99f);
}

TEST(ZRSoundTool, BadDescriptionsAreRefusedNamingTheLine) {
  const struct {
    // The expected text need only be part of the error. A volume of 2 is refused with the same
    // words as a value that can't be read, and 50 + 20 = 70 s breaks the limit of 60.
    const char* text;
    const char* why;
  } cases[] = {
      {"tone 0 1 sine 440 440 0.5\nbeep 1\n", "line 2: unknown statement \"beep\""},
      {"tone 0 1 organ 440 440 0.5\n", "line 1: unknown wave \"organ\""},
      {"tone 0 1 sine 440 440 2\n", "line 1: \"2\" is not a number"},
      {"tone 0 1 sine 440\n", "line 1: \"tone\" needs more numbers"},
      {"tone 0 1 sine 440 440 0.5 0 0 9\n", "line 1: too many values"},
      {"seq 0 1 sine 0.5 C4 H4\n", "line 1: unknown note \"H4\""},
      {"rate 100\ntone 0 1 sine 440 440 0.5\n", "line 1: \"100\" is not a number"},
      {"# nothing\n\n", "no sound in the description"},
      {"tone 50 20 sine 440 440 0.5\n", "more than 60"},
      {"noise 0 nan 0.5\n", "\"nan\" is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(ZRSoundTool::Synthesise(c.text, error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

TEST(ZRSoundTool, TheContentDescribesEveryClipTheGamePlaysAndEachBuilds) {
  const std::filesystem::path root = ZR_SAMPLE_SOUNDS;
  for (const char* name : {"v1", "v2", "v3", "blockadd", "blockdel", "btt6", "drum1", "button1", "BuildDie_1",
                           "missmissle", "hammer_01", "Robots2", "Robots3"}) {
    EXPECT_TRUE(std::filesystem::exists(root / "EffectSound" / (std::string(name) + ".txt"))) << name;
  }
  int built = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(entry.path().string());
    // One temporary name serves every round, so the file is read back and removed before the next.
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "zrsound_test.wav";
    std::ostringstream o, e;
    ASSERT_EQ(ZRTool::Run({"sound", entry.path().string(), out.string()}, o, e), 0) << e.str();
    std::ifstream in(out, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const engine::ByteView view(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    auto clip = engine::audio::SoundClip::fromWav(view, "sample");
    ASSERT_TRUE(clip && clip->samples);
    EXPECT_GT(Peak(*clip, 0.0f, clip->length), 0.1f) << "audible";
    std::filesystem::remove(out);
    ++built;
  }
  // An empty folder would pass the loop without a check, so the number built is tested as well.
  EXPECT_GE(built, 16);
}

}  // namespace
