#pragma once
// SdlAudio: the sound device backend. Play events become mixer voices: a source's Play replaces
// its one voice, Stop ends it, one-shots overlap. Each frame the voices of playing sources take
// the source's current gain (listener volume and distance roll-off), pitch and pause. The device is
// SDL's default output (SDL_AUDIODRIVER chooses the driver); output is float stereo. Built with
// ENGINE_SDL. Main thread for everything but the device's pull.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/sdl/mixer.hpp"

namespace engine::audio::sdl {

class SdlAudio : public AudioBackend {
 public:
  // Without a device: the mixer is pulled by hand (tests).
  explicit SdlAudio(int rate = 44100);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the default output device and starts pulling; null with a warning when SDL's audio
  // cannot start or no device opens.
  static std::unique_ptr<SdlAudio> open(int rate = 44100, int bufferFrames = 1024);

  void onEvent(const PlayEvent& event) override;
  void update(float realDelta) override;
  // Closes the device; later events are ignored.
  void shutdown() override;

  Mixer& mixer() { return mixer_; }
  bool hasDevice() const { return device_ != 0; }

 private:
  struct Tracked {
    Ref<SoundSource> source;
    std::uint64_t voice = 0;
  };
  static void pull(void* self, std::uint8_t* stream, int bytes);

  Mixer mixer_;
  std::vector<Tracked> tracked_;      // one voice per source that plays a clip
  std::vector<std::string> warned_;   // clips without samples, warned once each
  std::uint32_t device_ = 0;
  bool shutDown_ = false;
};

}  // namespace engine::audio::sdl
