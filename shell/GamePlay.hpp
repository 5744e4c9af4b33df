#pragma once
// GamePlay: the in-stage page (a PageUI) and the owner of one play, found through its one
// instance, which is absent while no play page exists. What stands so far: the multiplayer
// world's entry (room, join, the room's players, unit owners and removed blocks, the face load),
// its kill counter, the ship placement and the world steps of the end of a play. The intro
// sequences, the head-up parts and the stage run come with the stage set-up. Main thread only.

#include "engine/codec/json.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "ui/framework/PageUI.hpp"

namespace engine {
class SceneObject;
}

class GamePlay : public PageUI<GamePlay> {
 public:
  // The play modes.
  enum class WTYPE : int { WAR = 0, PARMING = 1, MULTI = 2, PVP = 3 };

  // Seconds after ShowMulti that the ship stays invincible.
  static constexpr float kMusukTime = 5.0f;
  // Where StartPlay puts the ship, and the point it turns to.
  static constexpr engine::Vec3 kStartPos{128.0f, 70.0f, 32.0f};
  static constexpr engine::Vec3 kStartLook{128.0f, 64.0f, 128.0f};
  // Entries of the world reply's "UserList" beyond this many are not taken.
  static constexpr std::size_t kMaxWorldUsers = 256;

  int m_nTimeExtend = 0;  // time-extension presses in this stage; 0 at each set-up
  // The multiplayer world is the tutorial's.
  bool m_bTutoMulti = false;
  WTYPE m_nWType = WTYPE::WAR;  // mode of the play
  engine::Ref<engine::SceneObject> m_gMission;  // the mission banner
  // True from the set-up of a play until the stage is left.
  bool m_bStarted = false;
  int m_nMaxTime = 100;  // time limit of the stage in seconds
  float m_fStartUseTime = 0.0f;  // engine time at which a mining or multiplayer play started
  // Scene setting: play the "TargetView" production at the first mob of a war stage; the wave
  // manager clears it.
  bool m_bTargetViewON = false;
  // Seconds left on the stage clock.
  float m_fPastTime = 0.0f;

  // The tutorial's multiplayer world is in play: false when no play page exists.
  static bool IsTutoMulti();

  // Usage-log code of stage play.
  int GetUINumber() override { return 2; }
  // The end of a play, run by every close of the page.
  void _Close() override;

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

  // --- The multiplayer world ---
  // Enters the world: multiplayer and the position sync on, the room asked, the ship invincible
  // for kMusukTime whatever follows. Not logged in, no room can be asked: the entry ends at once.
  void ShowMulti();
  // The room reply: "ok" joins room "roomnumber" (1 up); anything else leaves the world's
  // entry (single play, the sync stopped) and opens nothing.
  void OnRoomNumber(const engine::Json& jData);
  // The join reply: unit owners, the room's players and bots, the removed blocks, then the
  // world's face loads.
  void ReceiveWorldData(const engine::Json& jData);
  // Invincibility off.
  void Musuk();
  // The player's ship destroyed Count players: the day's MULTI mission counts once, the counter
  // grows by Count, the reward popup opens.
  void MultiKill(int Count);
  void CloseMultiMap() { m_nMultiCount(0); }
  int m_nMultiCount() const { return _nMultiCount; }
  void m_nMultiCount(int value) { _nMultiCount = value; }

  // The page is shown and the mode is MULTI.
  bool IsMultiPlay() const { return IsShow() && m_nWType == WTYPE::MULTI; }
  // The multiplayer world's map id.
  static int GetMultiID();

  // --- Stage set-up ---
  // A single-player stage of the face chosen on the space map: war (bWar) or mining. Of its steps
  // stand so far the mode, single play, the map and the war flag.
  void Show(bool bWar);
  // The tutorial's visit of the multiplayer world: no position sync; the tutorial world's
  // players come at 20 hit points each, then the world's map.
  void ShowMultibyTuto();
  // The tutorial world's reply: its "UserList" registered, then MULTI and the map.
  void ReceiveTutoWorld(const engine::Json& jData);
  // The map of the mode; in MULTI the world's face loads and the set-up follows its load end.
  void LoadMap();
  // The set-up of the play; of its steps stand so far the time limit and start time of the
  // multiplayer world, the page's opening, the ship's placement and the started flag.
  void BeginOpen();
  // The ship at kStartPos facing kStartLook, its camera and the computer units running, shown
  // in play view with its block probe on; the fog mask reset.
  void StartPlay();
  // Back to the space map: the started flag off, the turrets cleared, the ship as the editor's
  // showcase, the mining bag and the page closed (the end of the play), automatic mining off;
  // then the space map when the war flag is set, else the face's removed cells are saved.
  void GoStage();
  // Automatic mining off.
  void OnReleaseAuto();
  bool m_bAutoPlay = false;  // automatic mining is on

 private:
  // A world entry that gets no room: single play again and the position sync stopped.
  void LeaveEntry();
  // Waits for the selected face to end loading (or to fail), then sets up.
  engine::Routine IWaitFace();

  int _KillCount = 0;
  int _WarMessageCount = 0;
  int _nMultiCount = 0;
};
