#pragma once
// GamePlay: the in-stage page and the owner of one play, found through its one instance, which
// is absent while no play page exists. Main thread only.

#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

namespace engine {
class SceneObject;
}

class GamePlay : public ZRSingleton<GamePlay> {
 public:
  // The play modes.
  enum class WTYPE : int { WAR = 0, PARMING = 1, MULTI = 2, PVP = 3 };

  WTYPE m_nWType = WTYPE::WAR;  // mode of the play
  // The multiplayer world is the tutorial's.
  bool m_bTutoMulti = false;
  // Seconds left on the stage clock.
  float m_fPastTime = 0.0f;
  // Scene setting: play the "TargetView" production at the first mob of a war stage; the wave
  // manager clears it.
  bool m_bTargetViewON = false;
  engine::Ref<engine::SceneObject> m_gMission;  // the mission banner

  // The tutorial's multiplayer world is in play: false when no play page exists.
  static bool IsTutoMulti();

  // Kills of this stage.
  int m_nKillCount() const { return _KillCount; }
  void m_nKillCount(int value) { _KillCount = value; }
  // The stage's kill reports of a drone and of a boss: one kill each, then the kill display.
  void SetDieDrone();
  void SetBossDie();
  // The kill display; the kill text is not built yet.
  void UpdateWarInfo() {}
  // A boss or middle boss may appear: always.
  static bool Boss_OK() { return true; }
  static bool MiddleBoss_OK() { return true; }
  float GetRespPlayTime() const { return m_fPastTime; }
  // The mission banner: it jumps in at scale 4, shrinks to 1 over 1 s, slides to its corner over
  // 0.5 s and stays 4 s. Nothing without a banner.
  void StartWarMessage();
  // Times the banner was started.
  int m_nWarMessageCount() const { return _WarMessageCount; }

 private:
  int _KillCount = 0;
  int _WarMessageCount = 0;
};
