/*
 * Runs the music on one sound source with two routines that follow each other. Choosing a set
 * stores its playlist and a clip, stops the running routines and starts a fade; when the fade is
 * done it starts a poll, which moves on through the playlist each time the source falls silent.
 * m_gSelect ties them together, naming both the clip to fade to and the poll's place in the list.
 * Create has to run first, because it finds the source.
 */
#include "foundation/media/ZRBgmManager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"

void ZRBgmManager::m_bBgmOn(bool bValue) {
  if (!_bCreated) return;
  // Set before PlayStart, because PlaySet and PlayBgm return at once while the flag is false.
  _BgmOn = bValue;
  if (bValue) {
    PlayStart();
  } else {
    PlayStop();
  }
}

engine::audio::SoundSource* ZRBgmManager::Source() { return m_gSource.get(); }

// Fades can step slightly past their end, so the value is clamped here: -0.004 is stored as 0.
void ZRBgmManager::SetVolume(float v) {
  if (engine::audio::SoundSource* src = Source()) src->volume = std::clamp(v, 0.0f, 1.0f);
}

void ZRBgmManager::Create() {
  auto* src = object().getComponent<engine::audio::SoundSource>();
  if (src == nullptr) {
    // The scene should carry it; without one the music would never play.
    engine::log::warn("ZRBgmManager: no audio source on '" + object().name() + "', adding one");
    src = &object().addComponent<engine::audio::SoundSource>();
  }
  m_gSource = engine::Ref<engine::audio::SoundSource>(src);
  m_gSelect = m_gLobby.empty() ? nullptr : m_gLobby.front();
  if (m_gSelect) {
    src->clip = m_gSelect;
    src->play();
  } else {
    engine::log::warn("ZRBgmManager: the lobby set is empty, no music at start");
  }
  _BgmOn = true;
  startRoutine(RunRoutine(), "RunRoutine");
  _bCreated = true;
  ZRBaseManager::Create();
}

void ZRBgmManager::PlaySet(const std::vector<Clip>& set, const char* szName) {
  if (!_BgmOn) return;
  if (set.empty()) {
    engine::log::warn(std::string("ZRBgmManager: the play set ") + szName + " is empty, the music stays");
    return;
  }
  const int k = engine::globalRandom().range(0, static_cast<int>(set.size()));
  // The poll looks for m_gSelect in this list, so the two must come from the same set. Starting at
  // the second of three clips, the order is second, third, first.
  m_gBgmList = set;
  PlayBgm(set[static_cast<std::size_t>(k)]);
}

void ZRBgmManager::PlayStage() { PlaySet(m_gStage, "m_gStage"); }
void ZRBgmManager::PlayWar() { PlaySet(m_gWar, "m_gWar"); }
void ZRBgmManager::PlayEdit() { PlaySet(m_gEdit, "m_gEdit"); }
void ZRBgmManager::PlayDungeon() { PlaySet(m_gDeongeon, "m_gDeongeon"); }

void ZRBgmManager::PlayBgm(Clip gSelect) {
  if (!_BgmOn) return;
  m_gSelect = std::move(gSelect);
  // Ends a fade still under way as well as the poll; otherwise two routines would move the same
  // volume. The new fade starts from whatever volume was reached.
  stopAllRoutines();
  startRoutine(SoundStartRoutine(), "SoundStartRoutine");
}

void ZRBgmManager::PlayStart() {
  PlayStage();
  // With an empty stage set PlayStage starts no routine, so this line is what brings the poll back
  // after PlayStop.
  startRoutine(RunRoutine(), "RunRoutine");
}

void ZRBgmManager::PlayStop() {
  stopAllRoutines();
  if (engine::audio::SoundSource* src = Source()) src->stop();
  _BgmOn = false;
}

engine::Routine ZRBgmManager::RunRoutine() {
  while (true) {
    auto wait = engine::seconds(1.0f);
    co_await wait;
    engine::audio::SoundSource* src = Source();
    if (src == nullptr || src->isPlaying()) continue;
    const auto it = std::find(m_gBgmList.begin(), m_gBgmList.end(), m_gSelect);
    if (it == m_gBgmList.end()) continue;  // the lobby clip before any set was chosen
    const auto next = std::next(it) == m_gBgmList.end() ? m_gBgmList.begin() : std::next(it);
    m_gSelect = *next;
    // An empty slot stays in m_gSelect, so the next poll finds it in the list and steps past it a
    // second later.
    if (!m_gSelect) continue;
    src->clip = m_gSelect;
    src->play();
    _BgmOn = true;
  }
}

engine::Routine ZRBgmManager::SoundStartRoutine() {
  // Each step moves the volume by that frame's time x m_fSpeed, 0.05 s apart.
  float v = m_gSelect && Source() != nullptr ? Source()->volume : 0.0f;
  // With 0.02 s frames and m_fSpeed 0.5 a step is 0.01, so fading from 1 takes about 100 steps,
  // some 5 s. m_fSpeed must be above 0 or the loop does not end.
  while (v > 0.0f) {
    v -= engine::Time::delta() * m_fSpeed;
    SetVolume(v);
    auto wait = engine::seconds(0.05f);
    co_await wait;
  }
  if (engine::audio::SoundSource* src = Source(); src != nullptr && m_gSelect) {
    src->clip = m_gSelect;
    src->play();
  }
  _BgmOn = true;
  float u = 0.0f;
  while (u < m_fMaxvolume) {
    u += engine::Time::delta() * m_fSpeed;
    SetVolume(u);
    auto wait = engine::seconds(0.05f);
    co_await wait;
  }
  // PlayBgm stopped the previous poll, so a new one is needed for the playlist to go on after this
  // clip.
  startRoutine(RunRoutine(), "RunRoutine");
}

engine::Routine ZRBgmManager::SoundStopRoutine() {
  float v = Source() != nullptr ? Source()->volume : 0.0f;
  while (v > 0.2f) {
    // A 0.016 s frame moves the volume by 0.32, so it goes 1, 0.68, 0.36, 0.04 and can land well
    // below 0.2.
    v -= engine::Time::delta() * 20.0f;
    SetVolume(v);
    auto wait = engine::seconds(0.05f);
    co_await wait;
  }
  auto hold = engine::seconds(5.0f);
  co_await hold;
  while (v < m_fMaxvolume) {
    v += engine::Time::delta() * 20.0f;
    SetVolume(v);
    auto wait = engine::seconds(0.05f);
    co_await wait;
  }
  if (engine::audio::SoundSource* src = Source()) src->stop();
  _BgmOn = false;
}
