#pragma once
// ZRBgmManager: the background music. Three play sets chosen by the game's modes (stage, war,
// editor) are played as cyclic playlists on the manager's own audio source, with a fade from one
// clip to the next. A manager on the main game object, alive as long as the app; the music starts
// with the lobby clip in its create step. Main thread only.

#include <memory>
#include <vector>

#include "engine/audio/sound_clip.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

class ZRBgmManager : public ZRManager<ZRBgmManager> {
 public:
  using Clip = engine::audio::SoundClipPtr;

  // Play sets, scene data. Each set the game switches to should hold at least one clip; an
  // empty set is refused with a log line.
  std::vector<Clip> m_gStage;
  std::vector<Clip> m_gWar;
  std::vector<Clip> m_gEdit;
  std::vector<Clip> m_gLobby;
  std::vector<Clip> m_gDeongeon;
  std::vector<Clip> m_gHeagol;  // no mode plays it

  engine::Ref<engine::audio::SoundSource> m_gSource;  // on the manager's object, from Create
  Clip m_gSelect;                                     // playing or about to play
  std::vector<Clip> m_gBgmList;                       // the current playlist, a copy of a set
  float m_fMaxvolume = 1.0f;                          // what a fade-in reaches
  float m_fSpeed = 0.5f;                              // fade per second of frame time
  bool _BgmOn = false;
  bool _bCreated = false;

  // Music on. Setting it before the create step does nothing; after, true plays the stage set
  // and false stops the music.
  bool m_bBgmOn() const { return _BgmOn; }
  void m_bBgmOn(bool bValue);

  void Create() override;

  // Switch to a play set at a random clip, fading over; nothing while music is off.
  void PlayStage();
  void PlayWar();
  void PlayEdit();
  void PlayDungeon();
  void PlayTuto() { PlayWar(); }
  void PlayLobby() {}
  // Fades over to gSelect; nothing while music is off.
  void PlayBgm(Clip gSelect);
  void PlayStart();
  void PlayStop();

  // Routines, registered by these names.
  // Every second: when the source has stopped, the next clip of the playlist plays.
  engine::Routine RunRoutine();
  // Fade out, switch to m_gSelect, fade in, then poll.
  engine::Routine SoundStartRoutine();
  // A dip to 0.2 for five seconds, then stop; nothing starts it.
  engine::Routine SoundStopRoutine();

 private:
  void PlaySet(const std::vector<Clip>& set, const char* szName);
  engine::audio::SoundSource* Source();
  void SetVolume(float v);
};
