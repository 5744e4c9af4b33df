/*
 * Plays the audio system's events on an SDL device. Events start and stop mixer voices, update
 * copies each tracked source's settings to its voice once a frame, and SDL's audio thread calls
 * pull for the mixed samples. That thread touches only mixer_, which has its own lock.
 */
#include "engine/audio/sdl/sdl_audio.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"

namespace engine::audio::sdl {

SdlAudio::SdlAudio(int rate) : mixer_(rate, 2) {}

SdlAudio::~SdlAudio() { shutdown(); }

std::unique_ptr<SdlAudio> SdlAudio::open(int rate, int bufferFrames) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn(std::string("SdlAudio: SDL audio does not start: ") + SDL_GetError());
    return nullptr;
  }
  auto audio = std::make_unique<SdlAudio>(rate);
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(std::clamp(bufferFrames, 64, 8192));
  want.callback = &SdlAudio::pull;
  // SDL keeps this raw pointer for the callback, so the object has to stay at its heap address
  // while the device is open.
  want.userdata = audio.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    log::warn(std::string("SdlAudio: no sound device opens: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  audio->device_ = device;
  log::info(std::string("SdlAudio: ") + SDL_GetCurrentAudioDriver() + " device at " + std::to_string(rate) +
            " Hz");
  // SDL opens devices paused; this starts the callbacks.
  SDL_PauseAudioDevice(device, 0);
  return audio;
}

void SdlAudio::pull(void* self, std::uint8_t* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  // A stereo float frame is 8 bytes, so 4096 bytes ask for 512 frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * 2);
  audio->mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudio::onEvent(const PlayEvent& e) {
  if (shutDown_) return;
  auto trackedOf = [this](const Ref<SoundSource>& source) {
    return std::find_if(tracked_.begin(), tracked_.end(),
                        [&](const Tracked& t) { return t.source.key().generation == source.key().generation; });
  };
  // Play replaces the source's tracked voice, so a source has at most one. A one-shot passes by
  // and leaves it playing.
  if (e.kind == PlayEvent::Kind::Stop || e.kind == PlayEvent::Kind::Play) {
    if (auto it = trackedOf(e.source); it != tracked_.end()) {
      mixer_.stop(it->voice);
      tracked_.erase(it);
    }
    if (e.kind == PlayEvent::Kind::Stop) return;
  }
  if (!e.clip) return;
  if (!e.clip->samples) {
    if (std::find(warned_.begin(), warned_.end(), e.clip->name) == warned_.end()) {
      warned_.push_back(e.clip->name);
      log::warn("SdlAudio: clip '" + e.clip->name + "' has no samples (not a PCM WAV); it plays silent");
    }
    return;
  }
  const std::uint64_t voice = mixer_.start(e.clip, e.gain, e.pitch, e.loop);
  // One-shots aren't tracked: they keep their starting gain and pitch, and a Stop doesn't end
  // them.
  if (voice != 0 && e.kind == PlayEvent::Kind::Play && e.source.get()) tracked_.push_back({e.source, voice});
}

void SdlAudio::update(float) {
  if (shutDown_) return;
  std::erase_if(tracked_, [this](const Tracked& t) {
    SoundSource* s = t.source.get();
    // A source that is gone or disabled sends its voice to stop here, even without a Stop event.
    if (!s || !s->isActiveAndEnabled() || !mixer_.playing(t.voice)) {
      mixer_.stop(t.voice);
      return true;
    }
    mixer_.setGain(t.voice, s->gainFor(s->volume));
    mixer_.setPitch(t.voice, s->pitch);
    mixer_.setLoop(t.voice, s->loop);
    mixer_.setPaused(t.voice, s->isPaused());
    return false;
  });
}

void SdlAudio::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  // The device closes before the voices are cleared, so no callback runs any more. When open
  // failed, device_ is 0 and the subsystem isn't quit a second time.
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  mixer_.stopAll();
  tracked_.clear();
}

}  // namespace engine::audio::sdl
