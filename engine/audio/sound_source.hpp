#pragma once
// SoundSource plays clips from its object; SoundListener hears them. Components owned by their
// object. Playback time runs on real time, advanced by the audio system each frame.

#include <vector>

#include "engine/audio/sound_clip.hpp"
#include "engine/scene/component.hpp"

namespace engine::audio {

enum class Rolloff { Logarithmic, Linear };

class SoundSource : public Component {
 public:
  SoundClipPtr clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed; the clip lasts length / |pitch|
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  int priority = 128;
  float spatialBlend = 0.0f;  // 0: no distance roll-off, 1: full
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  Rolloff rolloff = Rolloff::Logarithmic;

  // A copy takes the settings, not the play state.
  SoundSource() = default;
  SoundSource(const SoundSource& other);

  void onEnable() override;
  void onDisable() override;

  // Plays clip from its start (restarting if playing). Without a clip: a warning, nothing.
  void play();
  void stop();
  void pause();
  void unpause();
  // From play() until length / |pitch| seconds of real time passed (never, when looping) or
  // stop(); false while paused. One-shots leave it alone.
  bool isPlaying() const { return playing_ && !paused_; }
  // Between pause() and unpause() of a playing clip.
  bool isPaused() const { return playing_ && paused_; }
  // Seconds into the clip.
  float time() const;
  // Plays c once over whatever plays, at volume x volumeScale.
  void playOneShot(const SoundClipPtr& c, float volumeScale = 1.0f);

  // Gain toward the first listener: volume x listener volume x roll-off (0 when muted).
  float gainFor(float volumeValue) const;
  // Advances playback by dt seconds of real time; the audio system calls it each frame.
  void advance(double dt);

  // Enabled sources on active objects, in enable order.
  static const std::vector<SoundSource*>& active();

 private:
  void send(int kind, const SoundClipPtr& c, float volumeValue);

  double elapsed_ = 0.0;  // real seconds since play()
  bool playing_ = false;
  bool paused_ = false;
};

class SoundListener : public Component {
 public:
  float masterVolume = 1.0f;

  void onEnable() override;
  void onDisable() override;

  // First enabled listener on an active object, in creation order; null if none.
  static SoundListener* first();
};

}  // namespace engine::audio
