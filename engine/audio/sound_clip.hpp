#pragma once
// SoundClip: a sound's facts (length, channels, frequency) and, for a PCM WAV, its samples. A
// resource shared through shared_ptr by sources and play events; it dies with its last holder.
// Playback timing needs only the length; the samples are for a mixing backend.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/bytes.hpp"

namespace engine::audio {

class SoundClip {
 public:
  SoundClip() = default;
  SoundClip(std::string name_, float length_, int channels_ = 1, int frequency_ = 44100)
      : name(std::move(name_)), length(length_), channels(channels_), frequency(frequency_) {}

  std::string name;
  float length = 0.0f;  // seconds
  int channels = 1;
  int frequency = 44100;  // samples per second
  // Interleaved samples in [-1, 1], `channels` per frame; null for a description or a WAV whose
  // sample format is not PCM (8, 16, 24, 32 bit) or 32-bit float.
  std::shared_ptr<const std::vector<float>> samples;

  // From a RIFF/WAVE file: fmt chunk for channels, rate and sample size, data chunk size for
  // the length, and the samples it decodes. Every chunk size is checked against the bytes
  // present. Null with a warning when the file is not a usable WAV. Never throws.
  static std::shared_ptr<SoundClip> fromWav(ByteView bytes, std::string name);
  // From a description {"length": 1.25} with optional "channels" and "frequency". Null with a
  // warning when length is missing, not a number or negative. Never throws.
  static std::shared_ptr<SoundClip> fromDescription(const nlohmann::ordered_json& description,
                                                    std::string name);
};

using SoundClipPtr = std::shared_ptr<SoundClip>;

}  // namespace engine::audio
