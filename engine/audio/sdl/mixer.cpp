/*
 * Turns clips into voices and sums them into one float buffer. Control calls find a voice by its
 * id and change it under the lock; mix holds the same lock while it reads the voices, so a change
 * lands between two buffers and never inside one. Ending a voice has two stages: stop or the
 * clip's end marks it done, which hides it from find, and the next sweep in mix erases it.
 */
#include "engine/audio/sdl/mixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine::audio::sdl {
namespace {

// A NaN or infinite gain becomes 0, which is silence.
float sane(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }

// Pitch is a speed: its sign is ignored, as for the source's timing.
float sanePitch(float p) { return std::isfinite(p) ? std::min(std::abs(p), 8.0f) : 1.0f; }

}  // namespace

Mixer::Mixer(int rate, int channels) : rate_(std::max(rate, 1)), channels_(std::clamp(channels, 1, 2)) {}

// Ids count up from 1, so the 0 returned for an unusable clip never names a voice.
std::uint64_t Mixer::start(const SoundClipPtr& clip, float gain, float pitch, bool loop) {
  if (!clip || !clip->samples || clip->samples->empty() || clip->channels < 1 || clip->frequency < 1) {
    return 0;
  }
  std::lock_guard lock(mutex_);
  Voice v;
  v.id = nextId_++;
  v.clip = clip;
  v.gain = sane(gain, 0.0f, 4.0f);
  v.pitch = sanePitch(pitch);
  v.loop = loop;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

// The caller must hold the lock, since the pointer is into voices_ and a start or a sweep can move
// the elements.
Mixer::Voice* Mixer::find(std::uint64_t voice) {
  for (Voice& v : voices_) {
    if (v.id == voice && !v.done) return &v;
  }
  return nullptr;
}

const Mixer::Voice* Mixer::find(std::uint64_t voice) const {
  return const_cast<Mixer*>(this)->find(voice);
}

void Mixer::stop(std::uint64_t voice) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(voice)) v->done = true;
}

void Mixer::stopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

void Mixer::setGain(std::uint64_t voice, float gain) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(voice)) v->gain = sane(gain, 0.0f, 4.0f);
}

void Mixer::setPitch(std::uint64_t voice, float pitch) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(voice)) v->pitch = sanePitch(pitch);
}

void Mixer::setLoop(std::uint64_t voice, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(voice)) v->loop = loop;
}

void Mixer::setPaused(std::uint64_t voice, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(voice)) v->paused = paused;
}

bool Mixer::playing(std::uint64_t voice) const {
  std::lock_guard lock(mutex_);
  return find(voice) != nullptr;
}

int Mixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.done; }));
}

// Adds to out instead of overwriting it, and runs under the lock taken by mix.
void Mixer::mixVoice(Voice& v, float* out, int frames) {
  const std::vector<float>& s = *v.clip->samples;
  const int inChannels = v.clip->channels;
  const std::size_t length = s.size() / static_cast<std::size_t>(inChannels);
  if (length == 0) {
    v.done = true;
    return;
  }
  // Clip frames per output frame: a 22050 Hz clip at a 44100 Hz output and pitch 1 steps by 0.5,
  // so each clip frame spans two output frames.
  const double step = static_cast<double>(v.clip->frequency) / rate_ * v.pitch;
  if (step < 1e-6) return;  // a stopped tape holds its place and stays silent
  auto sample = [&](std::size_t frame, int channel) {
    // A mono clip's one channel feeds both outputs.
    return s[frame * inChannels + std::min(channel, inChannels - 1)];
  };
  for (int f = 0; f < frames; ++f) {
    if (v.position >= static_cast<double>(length)) {
      if (!v.loop) {
        v.done = true;
        return;
      }
      // Keeps the overshoot so that the loop stays in time: with 100 frames, position 100.5 goes
      // on at 0.5.
      v.position = std::fmod(v.position, static_cast<double>(length));
    }
    const auto i = static_cast<std::size_t>(v.position);
    // At position 2.25, i is 2 and t is 0.25, giving three quarters of frame 2 and one quarter of
    // frame 3.
    const float t = static_cast<float>(v.position - static_cast<double>(i));
    // The next frame for interpolation: the clip's start when looping, else the last frame.
    const std::size_t j = i + 1 < length ? i + 1 : (v.loop ? 0 : i);
    for (int c = 0; c < channels_; ++c) {
      float value;
      // For mono output, the clip's first two channels are averaged.
      if (channels_ == 1 && inChannels > 1) {
        value = 0.5f * ((sample(i, 0) + (sample(j, 0) - sample(i, 0)) * t) +
                        (sample(i, 1) + (sample(j, 1) - sample(i, 1)) * t));
      } else {
        value = sample(i, c) + (sample(j, c) - sample(i, c)) * t;
      }
      out[f * channels_ + c] += value * v.gain;
    }
    v.position += step;
  }
}

void Mixer::mix(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + static_cast<std::size_t>(frames) * channels_, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (!v.done && !v.paused) mixVoice(v, out, frames);
  }
  std::erase_if(voices_, [](const Voice& v) { return v.done; });
  // Clamps only after all voices are summed: two at 0.8 make 1.6 and come out as 1.0.
  for (std::size_t k = 0; k < static_cast<std::size_t>(frames) * channels_; ++k) {
    out[k] = std::clamp(out[k], -1.0f, 1.0f);
  }
}

}  // namespace engine::audio::sdl
