/*
 * Checks clip parsing, playing state and volume arithmetic through return values and recorded
 * events, without listening to any sound. AudioFixture starts a harness and borrows its audio
 * system, whose recorder keeps the play and stop events that the tests count. makeSource puts a
 * source into the scene, and the harness clock, stepped in whole frames, decides when a clip has
 * run out. The WAV tests instead build files byte by byte with wav and wavOf and compare what
 * SoundClip reads from them.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/test/harness.hpp"

namespace {

using engine::SceneObject;
using engine::log::Level;
using namespace engine::audio;
using Kind = PlayEvent::Kind;

struct AudioFixture {
  // recording() gives a pointer that is dereferenced at once, so the fixture needs an audio system
  // that has a recorder.
  RecordingAudio& recorded() { return *audio.recording(); }

  engine::test::Harness h;
  // Has to stay below h: members are initialised in the order they are declared, and this
  // reference is taken from h.rt.
  AudioSystem& audio = h.rt.audio();
};

// The component is added first and gets its clip afterwards, so the source is enabled while it has
// no clip; StopPauseAndPlayOnAwake depends on that order. The local handle ends with the function,
// so the returned reference holds only while the scene keeps the object.
SoundSource& makeSource(const char* name, SoundClipPtr clip = nullptr) {
  auto obj = SceneObject::create(name);
  auto& s = obj->addComponent<SoundSource>();
  s.clip = std::move(clip);
  return s;
}

// dataBytes zero bytes really follow the header, while declaredData is the size the header claims,
// so a caller can make the two disagree.
engine::Bytes wav(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                  std::uint32_t dataBytes, std::uint32_t declaredData, bool withList = false) {
  engine::Bytes b;
  auto put = [&b](const void* p, std::size_t n) {
    const auto* c = static_cast<const std::uint8_t*>(p);
    b.insert(b.end(), c, c + n);
  };
  // Copies the integer as it lies in memory, which is WAV's low-byte-first order on a
  // little-endian host.
  auto u32 = [&put](std::uint32_t v) { put(&v, 4); };
  auto u16 = [&put](std::uint16_t v) { put(&v, 2); };
  put("RIFF", 4);
  u32(0);
  put("WAVE", 4);
  if (withList) {  // an odd-sized chunk before fmt, padded to even
    put("LIST", 4);
    // The size counts three bytes and not the pad, so a reader has to skip four to land on the
    // next chunk.
    u32(3);
    put("abc\0", 4);
  }
  put("fmt ", 4);
  u32(16);
  // Format code 1 is PCM. Without the LIST chunk it sits at offset 20, where wavOf overwrites it.
  u16(1);
  u16(channels);
  u32(rate);
  u32(rate * channels * bits / 8);
  u16(static_cast<std::uint16_t>(channels * bits / 8));
  u16(bits);
  put("data", 4);
  u32(declaredData);
  b.resize(b.size() + dataBytes, 0);
  return b;
}

TEST(Audio, TwoOneShotsOnOneSourceAreBothRecorded) {
  AudioFixture f;
  auto boom = std::make_shared<SoundClip>("boom", 0.5f);
  auto& s = makeSource("gun");
  s.volume = 0.5f;
  // The recorded volume is the source's volume times the scale given here: 0.5 * 1.0 = 0.5, then
  // 0.5 * 0.5 = 0.25.
  s.playOneShot(boom, 1.0f);
  s.playOneShot(boom, 0.5f);
  EXPECT_FALSE(s.isPlaying());  // one-shots leave the playing state alone

  const auto& ev = f.recorded().events();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].kind, Kind::OneShot);
  EXPECT_EQ(ev[1].kind, Kind::OneShot);
  EXPECT_EQ(ev[0].clip, boom);
  EXPECT_FLOAT_EQ(ev[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(ev[1].volume, 0.25f);
  EXPECT_EQ(ev[1].object.get(), &s.object());
}

TEST(Audio, IsPlayingEndsAfterTheClipLengthOverPitch) {
  struct Case {
    const char* name;
    float pitch;
    bool loop;
    // Negative marks a source that must not end. Otherwise the 1 s clip lasts 60 / |pitch| frames,
    // so pitch 2 and pitch -2 both give 30.
    int framesPlaying;  // at 1/60 s per frame
  };
  const Case cases[] = {
      {"normal", 1.0f, false, 60},
      {"pitch 2", 2.0f, false, 30},
      {"pitch -2", -2.0f, false, 30},
      {"looping", 1.0f, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioFixture f;
    auto& s = makeSource("music", std::make_shared<SoundClip>("song", 1.0f));
    s.playOnAwake = false;
    s.pitch = c.pitch;
    s.loop = c.loop;
    s.play();
    if (c.framesPlaying < 0) {
      // 150 frames are 2.5 s, so the 1 s clip has wrapped twice and stands at 0.5 s.
      f.h.step(150);
      EXPECT_TRUE(s.isPlaying());
      EXPECT_NEAR(s.time(), 0.5f, 1e-3f);
      continue;
    }
    // Stops one frame short, which pins the end to a single frame: at normal pitch the source
    // still plays after 59 frames and has ended after 60.
    f.h.step(c.framesPlaying - 1);
    EXPECT_TRUE(s.isPlaying());
    f.h.step();
    EXPECT_FALSE(s.isPlaying());
  }
}

TEST(Audio, StopPauseAndPlayOnAwake) {
  AudioFixture f;
  auto clip = std::make_shared<SoundClip>("hum", 1.0f);
  auto& s = makeSource("engine");
  s.clip = clip;
  s.playOnAwake = true;
  EXPECT_EQ(f.recorded().count(Kind::Play), 0);  // enabled before it had a clip
  s.setEnabled(false);
  s.setEnabled(true);  // enabled again: plays
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(f.recorded().count(Kind::Play), 1);

  f.h.step(30);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  f.h.step(60);  // paused time does not count
  s.unpause();
  // 30 + 29 = 59 counted frames, one short of the clip's 60; had the paused frames counted, it
  // would have ended long before.
  f.h.step(29);
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(f.recorded().count(Kind::Stop), 1);
  s.object().setActive(false);  // not playing: no second Stop
  EXPECT_EQ(f.recorded().count(Kind::Stop), 1);
}

TEST(Audio, GainFollowsListenerAndRolloff) {
  AudioFixture f;
  auto ear = SceneObject::create("ear");
  ear->addComponent<SoundListener>().masterVolume = 0.5f;
  auto& s = makeSource("far");
  s.volume = 0.8f;
  s.object().transform().setPosition({0, 0, 10});
  EXPECT_FLOAT_EQ(s.gainFor(s.volume), 0.4f);  // 2D: no roll-off
  s.spatialBlend = 1.0f;
  s.minDistance = 2.0f;
  // Logarithmic roll-off is minDistance over distance, 2 / 10 = 0.2, on top of 0.8 * 0.5 = 0.4
  // from source and listener.
  EXPECT_NEAR(s.gainFor(s.volume), 0.4f * 0.2f, 1e-6f);
  s.rolloff = Rolloff::Linear;
  s.maxDistance = 12.0f;
  // Linear roll-off falls from minDistance to maxDistance: (12 - 10) / (12 - 2) = 0.2.
  EXPECT_NEAR(s.gainFor(s.volume), 0.4f * 0.2f, 1e-6f);
  s.mute = true;
  EXPECT_EQ(s.gainFor(s.volume), 0.0f);
  EXPECT_EQ(SoundListener::first(), ear->getComponent<SoundListener>());
}

TEST(Audio, WavHeadersGiveTheLength) {
  engine::test::Harness h;
  struct Case {
    const char* name;
    engine::Bytes bytes;
    float length;  // < 0: refused
  };
  engine::Bytes truncatedFmt = wav(1, 8000, 16, 0, 0);
  // The fmt body starts at byte 20 and needs 16 bytes, so a cut at 30 leaves ten of them.
  truncatedFmt.resize(30);
  // Length is data bytes over bytes per second: 44100 / (44100 * 2 * 2) = 0.25. In the
  // never-patched case the 500 bytes present count, not the declared size.
  const Case cases[] = {
      {"mono 16-bit", wav(1, 8000, 16, 16000, 16000), 1.0f},
      {"stereo after a padded chunk", wav(2, 44100, 16, 44100, 44100, true), 0.25f},
      {"size never patched", wav(1, 1000, 8, 500, 0xFFFFFFFFu), 0.5f},
      {"not riff", engine::toBytes("RIFX....WAVEfmt "), -1},
      {"fmt cut off", truncatedFmt, -1},
      {"zero channels", wav(0, 8000, 16, 100, 100), -1},
  };
  int refused = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = SoundClip::fromWav(c.bytes, c.name);
    if (c.length < 0) {
      EXPECT_EQ(clip, nullptr);
      ++refused;
    } else {
      ASSERT_NE(clip, nullptr);
      EXPECT_NEAR(clip->length, c.length, 1e-6f);
      EXPECT_EQ(clip->name, c.name);
    }
  }
  EXPECT_EQ(h.log().count(Level::Warning), refused);
}

// A WAV holding the given data bytes in the given format code.
engine::Bytes wavOf(std::uint16_t format, std::uint16_t channels, std::uint16_t bits,
                    const std::vector<std::uint8_t>& data) {
  engine::Bytes b = wav(channels, 8000, bits, 0, static_cast<std::uint32_t>(data.size()));
  // The two bytes of the format code, low byte first, replacing the 1 that wav wrote.
  b[20] = static_cast<std::uint8_t>(format);
  b[21] = static_cast<std::uint8_t>(format >> 8);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

TEST(Audio, PcmAndFloatWavsKeepTheirSamplesScaledToOne) {
  engine::test::Harness h;
  const float half = 0.5f;
  std::uint8_t halfBytes[4];
  std::memcpy(halfBytes, &half, 4);
  struct Case {
    const char* name;
    engine::Bytes bytes;
    std::vector<float> samples;  // empty: none kept
  } cases[] = {
      {"8-bit is unsigned", wavOf(1, 1, 8, {0, 128, 255}), {-1.0f, 0.0f, 127 / 128.0f}},
      {"16-bit little end first", wavOf(1, 1, 16, {0x00, 0x80, 0x00, 0x40, 0xFF, 0xFF}), {-1.0f, 0.5f, -1 / 32768.0f}},
      {"24-bit stereo", wavOf(1, 2, 24, {0, 0, 0x80, 0xFF, 0xFF, 0x7F}), {-1.0f, 8388607 / 8388608.0f}},
      {"32-bit float", wavOf(3, 1, 32, {halfBytes[0], halfBytes[1], halfBytes[2], halfBytes[3]}), {0.5f}},
      {"a cut-off last frame is dropped", wavOf(1, 1, 16, {0x00, 0x40, 0x00}), {0.5f}},
      {"A-law keeps no samples", wavOf(6, 1, 8, {1, 2}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = SoundClip::fromWav(c.bytes, c.name);
    ASSERT_NE(clip, nullptr);
    // An unsupported format still yields a clip, but its samples pointer is null rather than an
    // empty vector.
    if (c.samples.empty()) {
      EXPECT_EQ(clip->samples, nullptr);
      continue;
    }
    ASSERT_NE(clip->samples, nullptr);
    ASSERT_EQ(clip->samples->size(), c.samples.size());
    for (std::size_t i = 0; i < c.samples.size(); ++i) EXPECT_FLOAT_EQ((*clip->samples)[i], c.samples[i]) << i;
  }
  EXPECT_EQ(h.log().count(Level::Warning), 1) << "the A-law file's note";
}

TEST(Audio, DescriptionsGiveTheLength) {
  engine::test::Harness h;
  auto clip = SoundClip::fromDescription(nlohmann::ordered_json::parse(R"({"length": 1.25})"), "click");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length, 1.25f);
  EXPECT_EQ(clip->channels, 1);
  // A missing length, a wrong type, a negative number and a non-object root: each is refused with
  // one warning.
  for (const char* bad : {R"({})", R"({"length": "long"})", R"({"length": -1})", "[1]"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(SoundClip::fromDescription(nlohmann::ordered_json::parse(bad), "bad"), nullptr);
  }
  EXPECT_EQ(h.log().count(Level::Warning), 4);
}

TEST(Audio, RegisteredSourceFieldsReadFromJson) {
  AudioFixture f;
  auto obj = SceneObject::create("speaker");
  auto* c = f.h.rt.registry().addComponent(*obj, "engine.audio.SoundSource");
  ASSERT_NE(c, nullptr);
  const auto* info = f.h.rt.registry().classOf(*c);
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->readField(*c, "pitch", nlohmann::ordered_json(1.5)));
  // Enum fields are read from the enumerator's name, not from its number.
  EXPECT_TRUE(info->readField(*c, "rolloff", nlohmann::ordered_json("Linear")));
  auto* s = dynamic_cast<SoundSource*>(c);
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->pitch, 1.5f);
  EXPECT_EQ(s->rolloff, Rolloff::Linear);
}

}  // namespace
