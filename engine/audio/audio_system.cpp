/*
 * Drives sound once per frame: update advances the active sources, and the events they send are
 * stamped with frame and time and passed to the backend. The current system is a global that
 * nests, each new one remembering its predecessor.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_world.hpp"

namespace engine::audio {
namespace {

AudioSystem* gCurrent = nullptr;

}  // namespace

int RecordingAudio::count(PlayEvent::Kind kind) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                        [kind](const PlayEvent& e) { return e.kind == kind; }));
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<RecordingAudio>()) {
  if (gCurrent) log::warn("AudioSystem: a second audio system takes over until it dies");
  previous_ = gCurrent;
  gCurrent = this;
}

AudioSystem::~AudioSystem() {
  shutdown();
  if (gCurrent == this) gCurrent = previous_;
}

AudioSystem* AudioSystem::current() { return gCurrent; }

void AudioSystem::update(float realDelta) {
  if (shutDown_) return;
  // A NaN, infinite or negative delta counts as 0, so the clock never runs backwards; the backend
  // is still updated.
  const double dt = std::isfinite(realDelta) && realDelta > 0.0f ? realDelta : 0.0;
  accumulated_ += dt;
  // A local copy, so that sources starting or stopping during advance can't disturb the loop.
  const std::vector<SoundSource*> sources = SoundSource::active();
  for (SoundSource* s : sources) {
    if (s->isActiveAndEnabled() && !s->isDestroyed()) s->advance(dt);
  }
  backend_->update(static_cast<float>(dt));
}

void AudioSystem::send(PlayEvent event) {
  if (shutDown_) return;
  if (SceneWorld* w = SceneWorld::current()) event.frame = w->frame();
  event.realTime = realTime();
  backend_->onEvent(event);
}

void AudioSystem::shutdown() {
  if (shutDown_) return;
  // Set before the backend call, so a repeated shutdown, such as the destructor's, returns early.
  shutDown_ = true;
  backend_->shutdown();
}

}  // namespace engine::audio
