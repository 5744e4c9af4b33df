// ZRLib's effect sounds: one-shots through the scene's listener, a repeat of the same clip
// within a tenth of a second dropped, and the volume falling with the distance from the camera.

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/audio/sound_clip.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"

namespace ZRVexalLib {

namespace {

constexpr float kRepeatWindow = 0.1f;  // seconds
constexpr const char* kSoundPref = "Sound";

// The library's sound state. It belongs to one runtime: a new runtime (the next test, a
// restarted app) starts from the defaults rather than from objects of a world that is gone.
struct SoundState {
  engine::Runtime* owner = nullptr;
  std::filesystem::path ownerPrefs;  // tells a runtime from a later one made at the same address
  engine::Ref<engine::audio::SoundListener> mListener;
  std::shared_ptr<engine::audio::SoundClip> mLastClip;
  float mLastTimestamp = 0.0f;
  bool mLoaded = false;
  float mGlobalVolume = 1.0f;
};

SoundState& State() {
  static SoundState state;
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  if (state.owner != rt || (rt != nullptr && state.ownerPrefs != rt->preferences().file())) {
    state = SoundState{};
    state.owner = rt;
    if (rt != nullptr) state.ownerPrefs = rt->preferences().file();
  }
  return state;
}

engine::audio::SoundListener* FindOrMakeListener(SoundState& s) {
  engine::audio::SoundListener* listener = s.mListener.get();
  if (listener != nullptr && listener->object().activeInHierarchy()) return listener;
  listener = engine::audio::SoundListener::first();
  if (listener == nullptr) {
    engine::render::Camera* cam = engine::render::Camera::main();
    if (cam == nullptr) {
      const std::vector<engine::render::Camera*> cams = engine::render::Camera::all();
      if (!cams.empty()) cam = cams.front();
    }
    if (cam != nullptr) listener = &cam->object().addComponent<engine::audio::SoundListener>();
  }
  s.mListener = engine::Ref<engine::audio::SoundListener>(listener);
  return listener;
}

}  // namespace

float ZRLib::soundVolume() {
  SoundState& s = State();
  if (!s.mLoaded) {
    s.mLoaded = true;
    if (s.owner != nullptr) s.mGlobalVolume = s.owner->preferences().getFloat(kSoundPref, 1.0f);
  }
  return s.mGlobalVolume;
}

void ZRLib::soundVolume(float value) {
  SoundState& s = State();
  if (s.mLoaded && value == s.mGlobalVolume) return;
  s.mLoaded = true;
  s.mGlobalVolume = value;
  if (s.owner != nullptr) s.owner->preferences().setFloat(kSoundPref, value);
}

engine::Ref<engine::audio::SoundSource> ZRLib::PlaySound(const std::shared_ptr<engine::audio::SoundClip>& clip,
                                                         float volume, float pitch) {
  if (!clip) return {};
  SoundState& s = State();
  const float now = engine::Time::now();
  if (clip == s.mLastClip && now < s.mLastTimestamp + kRepeatWindow) return {};
  s.mLastClip = clip;
  s.mLastTimestamp = now;

  const float v = soundVolume();
  if (v * volume <= 0.01f) return {};

  engine::audio::SoundListener* listener = FindOrMakeListener(s);
  if (listener == nullptr || !listener->enabled() || !listener->object().activeInHierarchy()) return {};

  engine::SceneObject& host = listener->object();
  auto* source = host.getComponent<engine::audio::SoundSource>();
  if (source == nullptr) source = &host.addComponent<engine::audio::SoundSource>();
  source->priority = 50;
  source->pitch = pitch;
  source->playOneShot(clip, v * volume);
  return engine::Ref<engine::audio::SoundSource>(source);
}

engine::Ref<engine::audio::SoundSource> ZRLib::PlaySound(const std::shared_ptr<engine::audio::SoundClip>& clip,
                                                         engine::SceneObject* gTarget, float /*fVolumnRate*/) {
  if (!clip || !ZRGlobal::g_bSoundOn) return {};
  float volume = 1.0f;
  engine::render::Camera* cam = engine::render::Camera::main();
  // Without a main camera there is no distance to measure; the sound plays unattenuated.
  if (gTarget != nullptr && cam != nullptr) {
    const float d = engine::Vec3::distance(gTarget->transform().position(), cam->transform().position());
    if (d > 150.0f) return {};
    volume = d > 50.0f ? 0.5f : 1.0f - d / 100.0f;
  }
  return PlaySound(clip, volume, 1.0f);
}

}  // namespace ZRVexalLib
