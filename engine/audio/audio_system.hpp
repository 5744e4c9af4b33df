#pragma once
// AudioSystem: the audio step of the frame. It owns the audio backend (RecordingAudio unless one
// is given), advances playing sources on real time and hands play events to the backend. The
// runtime owns one for its lifetime; it is current from construction until destruction.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/audio/audio_backend.hpp"

namespace engine::audio {

class AudioSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* current();

  AudioBackend& backend() { return *backend_; }
  // The backend as RecordingAudio, null when it is another kind.
  RecordingAudio* recording() { return dynamic_cast<RecordingAudio*>(backend_.get()); }

  // Advances every playing source by realDelta seconds, then updates the backend.
  void update(float realDelta);
  // Stamps and forwards one event (sources call it).
  void send(PlayEvent event);
  // Real time stamped on events: the given source (the runtime's real clock) or, by default,
  // the sum of update() deltas.
  void setRealTimeSource(std::function<double()> source) { realTime_ = std::move(source); }
  double realTime() const { return realTime_ ? realTime_() : accumulated_; }
  // Shuts the backend down once; later events are dropped.
  void shutdown();

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::function<double()> realTime_;
  AudioSystem* previous_ = nullptr;  // current again when this one dies
  double accumulated_ = 0.0;
  bool shutDown_ = false;
};

}  // namespace engine::audio
