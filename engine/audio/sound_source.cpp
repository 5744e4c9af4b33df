/*
 * Keeps each source's play state and clock, reports changes as PlayEvents and computes the gain
 * toward the listener. play, stop and playOneShot go through send, which drops the event when no
 * audio system is current; the play state changes all the same. advance moves the clock separately
 * and sends nothing. onEnable and onDisable maintain the lists that active and first read.
 */
#include "engine/audio/sound_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_world.hpp"

namespace engine::audio {
namespace {

// One list per component type, made on first use. The pointers do not own: an entry must be erased
// in onDisable before its component goes away.
template <class T>
std::vector<T*>& enabledList() {
  static std::vector<T*> list;
  return list;
}

template <class T>
void addEnabled(T* item) {
  auto& list = enabledList<T>();
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Timed comparisons allow a microsecond, so sixty 1/60 s frames make exactly one second.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

// ---- SoundSource ----

SoundSource::SoundSource(const SoundSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      priority(other.priority),
      spatialBlend(other.spatialBlend),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      rolloff(other.rolloff) {}

const std::vector<SoundSource*>& SoundSource::active() { return enabledList<SoundSource>(); }

void SoundSource::onEnable() {
  addEnabled(this);
  // Testing clip here avoids the warning play() would log.
  if (playOnAwake && clip) play();
}

void SoundSource::onDisable() {
  std::erase(enabledList<SoundSource>(), this);
  stop();
}

void SoundSource::play() {
  if (!clip) {
    log::warn("SoundSource on '" + object().path() + "': play() without a clip");
    return;
  }
  playing_ = true;
  paused_ = false;
  elapsed_ = 0.0;
  send(static_cast<int>(PlayEvent::Kind::Play), clip, volume);
}

void SoundSource::stop() {
  // Read before the reset below. A paused source still counts as playing and sends Stop; one that
  // ran out sends none.
  const bool wasPlaying = playing_;
  playing_ = false;
  paused_ = false;
  elapsed_ = 0.0;
  if (wasPlaying) send(static_cast<int>(PlayEvent::Kind::Stop), clip, volume);
}

void SoundSource::pause() {
  if (playing_) paused_ = true;
}

void SoundSource::unpause() { paused_ = false; }

float SoundSource::time() const {
  if (!clip || !playing_) return 0.0f;
  // elapsed_ is real time, so 1.5 s at pitch 2 is 3 s into the clip, capped at its length.
  return static_cast<float>(std::min<double>(elapsed_ * std::abs(pitch), clip->length));
}

void SoundSource::playOneShot(const SoundClipPtr& c, float volumeScale) {
  if (!c) {
    log::warn("SoundSource on '" + object().path() + "': playOneShot() without a clip");
    return;
  }
  send(static_cast<int>(PlayEvent::Kind::OneShot), c, volume * volumeScale);
}

float SoundSource::gainFor(float volumeValue) const {
  if (mute) return 0.0f;
  const SoundListener* listener = SoundListener::first();
  const float listenerVolume = listener ? listener->masterVolume : 1.0f;
  float rolled = 1.0f;
  const float blend = math::clamp01(spatialBlend);
  if (listener && blend > 0.0f) {
    const float d = Vec3::distance(transform().position(), listener->transform().position());
    const float lo = std::max(minDistance, 1e-3f);
    // A maxDistance below minDistance collapses the range: Linear then becomes a step, full up to
    // lo and silent beyond.
    const float hi = std::max(maxDistance, lo);
    float r = 1.0f;
    if (rolloff == Rolloff::Linear) {
      r = hi > lo ? 1.0f - math::clamp01((d - lo) / (hi - lo)) : (d <= lo ? 1.0f : 0.0f);
    } else {
      // Falls as lo / d and stops falling at hi: with distances 1 and 500, 2 units away gives 0.5
      // and anything past 500 stays at 0.002.
      r = d <= lo ? 1.0f : lo / std::min(d, hi);
    }
    rolled = math::lerpUnclamped(1.0f, r, blend);
  }
  return volumeValue * listenerVolume * rolled;
}

void SoundSource::send(int kind, const SoundClipPtr& c, float volumeValue) {
  AudioSystem* system = AudioSystem::current();
  if (!system) return;
  PlayEvent e;
  e.object = Ref<SceneObject>(&object());
  e.source = Ref<SoundSource>(this);
  e.clip = c;
  e.kind = static_cast<PlayEvent::Kind>(kind);
  e.volume = volumeValue;
  e.pitch = pitch;
  e.gain = gainFor(volumeValue);
  e.loop = loop && e.kind == PlayEvent::Kind::Play;
  system->send(std::move(e));
}

void SoundSource::advance(double dt) {
  // The negated test also turns away a NaN dt, which would stick in elapsed_.
  if (!playing_ || paused_ || !(dt > 0.0)) return;
  if (!clip) {
    playing_ = false;
    return;
  }
  const double speed = std::abs(static_cast<double>(pitch));
  if (speed < 1e-6) return;  // a stopped tape never ends
  const double duration = clip->length / speed;
  elapsed_ += dt;
  if (elapsed_ + kTimeTolerance < duration) return;
  if (loop) {
    // Keeps the overshoot: 2.25 s of a 1 s loop continues at 0.25. A zero duration is kept from
    // fmod, which would give NaN.
    elapsed_ = duration > 0.0 ? std::fmod(elapsed_, duration) : 0.0;
    // An elapsed_ of 0.9999995 in a 1 s loop passes the end test, yet fmod leaves it as it is;
    // here it becomes the start of the next pass.
    if (duration - elapsed_ <= kTimeTolerance) elapsed_ = 0.0;
  } else {
    // Ran out: no Stop event, the backend knows the clip's length.
    playing_ = false;
    elapsed_ = 0.0;
  }
}

// ---- SoundListener ----

void SoundListener::onEnable() { addEnabled(this); }
void SoundListener::onDisable() { std::erase(enabledList<SoundListener>(), this); }

// The list is in enable order, so all of it is searched for the lowest creationIndex; re-enabling
// a listener does not change which one wins.
SoundListener* SoundListener::first() {
  SoundListener* best = nullptr;
  for (SoundListener* l : enabledList<SoundListener>()) {
    if (!l->isActiveAndEnabled() || l->isDestroyed() || l->object().isDestroyed()) continue;
    if (!best || l->object().creationIndex() < best->object().creationIndex()) best = l;
  }
  return best;
}

}  // namespace engine::audio
