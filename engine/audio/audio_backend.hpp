#pragma once
// AudioBackend: where a sound device plugs in. The audio system owns exactly one and passes it
// every play, one-shot and stop as it happens. RecordingAudio is the headless default: it keeps
// the events for tests.

#include <cstdint>
#include <vector>

#include "engine/audio/sound_clip.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

namespace engine::audio {

class SoundSource;

// One play, one-shot or stop. A plain value; the clip is shared, the object a checked Ref.
struct PlayEvent {
  enum class Kind { Play, OneShot, Stop };
  std::int64_t frame = 0;
  double realTime = 0.0;
  Ref<SceneObject> object;  // the source's object
  Ref<SoundSource> source;  // the sending source, for backends that follow it while it plays
  SoundClipPtr clip;
  Kind kind = Kind::Play;
  float volume = 1.0f;  // the source's volume (times the one-shot's scale)
  float pitch = 1.0f;
  float gain = 1.0f;    // volume x listener volume x distance roll-off; 0 when muted
  bool loop = false;    // the source loops (Play only)
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void onEvent(const PlayEvent& event) = 0;
  // Once per frame after the sources advanced, with the real frame time.
  virtual void update(float /*realDelta*/) {}
  virtual void shutdown() {}
};

class RecordingAudio : public AudioBackend {
 public:
  void onEvent(const PlayEvent& event) override { events_.push_back(event); }
  void update(float) override { ++updates_; }

  const std::vector<PlayEvent>& events() const { return events_; }
  int count(PlayEvent::Kind kind) const;
  void clear() { events_.clear(); }
  int updates() const { return updates_; }

 private:
  std::vector<PlayEvent> events_;
  int updates_ = 0;
};

}  // namespace engine::audio
