#pragma once
// Mixer: sums playing voices of clip samples into interleaved float output at one rate, with
// gain, pitch (linear resampling) and looping. No device: the SDL backend's audio thread pulls
// from it, tests call mix() directly. Thread-safe: commands and mix() take one lock.

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/sound_clip.hpp"

namespace engine::audio::sdl {

class Mixer {
 public:
  // Output rate in frames per second and 1 or 2 output channels.
  explicit Mixer(int rate = 44100, int channels = 2);

  int rate() const { return rate_; }
  int channels() const { return channels_; }

  // A new voice from the clip's start; 0 (nothing plays) when the clip has no samples.
  std::uint64_t start(const SoundClipPtr& clip, float gain, float pitch, bool loop);
  void stop(std::uint64_t voice);
  void stopAll();
  // Unknown or finished voices are ignored.
  void setGain(std::uint64_t voice, float gain);
  void setPitch(std::uint64_t voice, float pitch);
  void setLoop(std::uint64_t voice, bool loop);
  // A paused voice keeps its place and adds nothing.
  void setPaused(std::uint64_t voice, bool paused);
  bool playing(std::uint64_t voice) const;
  int voiceCount() const;

  // Writes `frames` frames of output (overwriting out), then drops the voices that ended.
  void mix(float* out, int frames);

 private:
  struct Voice {
    std::uint64_t id;
    SoundClipPtr clip;  // holds the samples alive
    double position = 0.0;  // in clip frames
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
    bool done = false;
  };
  Voice* find(std::uint64_t voice);
  const Voice* find(std::uint64_t voice) const;
  void mixVoice(Voice& v, float* out, int frames);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::uint64_t nextId_ = 1;
  int rate_;
  int channels_;
};

}  // namespace engine::audio::sdl
