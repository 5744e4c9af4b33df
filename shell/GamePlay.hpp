#pragma once
// GamePlay: the in-stage page (a PageUI) and the owner of one play, found through its one
// instance, which is absent while no play page exists. A play is entered in one of four modes,
// its intro production loads the face, the set-up places the ship and the head-up parts, and the
// stage run counts the clock and the kills down to a win or a loss; the outcome dialogs get the
// page's own continuations. The page reaches the dialogs through g_kServices. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/render/material.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "ui/framework/PageUI.hpp"

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
class BombSlot;
class ZRMobManager;
class ZRHero;

class GamePlay : public PageUI<GamePlay> {
 public:
  // The play modes.
  enum class WTYPE : int { WAR = 0, PARMING = 1, MULTI = 2, PVP = 3 };

  using CBFunction = std::function<void()>;
  // The dialogs the page opens and closes (the dialogs install them). An empty entry logs a
  // warning; one that was to run a continuation runs it at once, so the play goes on.
  struct Services {
    // The win's result dialog: kClose1 mines this face, kClose2 goes on to the next one.
    ZRSlot<void(CBFunction kClose1, CBFunction kClose2), "GamePlay::ShowStageResult", "StageResultDlg"> ShowStageResult;
    // The loss's dialog; kClose leaves the stage.
    ZRSlot<void(CBFunction kClose), "GamePlay::ShowFailStage", "FailStageDlg"> ShowFailStage;
    // The mining start popup; kContinue sets the run up.
    ZRSlot<void(CBFunction kContinue), "GamePlay::ShowParmingStart", "ParmingStartDlg"> ShowParmingStart;
    ZRSlot<void(), "GamePlay::CloseParmingStart", "ParmingStartDlg"> CloseParmingStart;
    // The mining-end window; kClose returns to the space map.
    ZRSlot<void(CBFunction kClose), "GamePlay::ShowParmingEnd", "ParmingEndDlg"> ShowParmingEnd;
    // The automatic-mining question at the start of a mining run.
    ZRSlot<void(), "GamePlay::ShowAskAutoParming", "AskAutoParmingDlg"> ShowAskAutoParming;
    // The boost dialog of automatic mining: opened with its exit question and its close action;
    // closed by the page without running that action, since the page is already leaving.
    ZRSlot<void(const std::string& szMessage, CBFunction kClose), "GamePlay::ShowGard", "GardDlg"> ShowGard;
    ZRSlot<void(), "GamePlay::CloseGard", "GardDlg"> CloseGard;
    // The inventory dialog: closed, and refreshed when shown.
    ZRSlot<void(), "GamePlay::CloseInventory", "InventoryDlg"> CloseInventory;
    ZRSlot<void(), "GamePlay::RefreshInventory", "InventoryDlg"> RefreshInventory;
    // The mining bag shown (not the bag's full view).
    ZRSlot<void(), "GamePlay::ShowTempInven", "TempInvenDlg"> ShowTempInven;
    // Quest progress: nAmount more of quest nQuest.
    ZRSlot<void(int nQuest, int nAmount), "GamePlay::CheckUpdateData", "ZRQuestManager"> CheckUpdateData;
    // The mining-end window's skip flag raised: the next mining end empties the bag and shows the
    // space map instead of the window.
    ZRSlot<void(), "GamePlay::SkipParmingEnd", "ParmingEndDlg"> SkipParmingEnd;
  };
  static inline Services g_kServices;

  // Seconds after ShowMulti that the ship stays invincible.
  static constexpr float kMusukTime = 5.0f;
  // Where StartPlay puts the ship, and the point it turns to.
  static constexpr engine::Vec3 kStartPos{128.0f, 70.0f, 32.0f};
  static constexpr engine::Vec3 kStartLook{128.0f, 64.0f, 128.0f};
  // Where the tutorial's mining stage puts the ship, and the seconds before its play starts.
  static constexpr engine::Vec3 kTutoStartPos{127.0f, 27.0f, 77.0f};
  static constexpr float kTutoStartWait = 1.0f;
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
  // The sky of the multiplayer world.
  engine::render::MaterialPtr m_kMultiSkyMat;
  // Head-up parts shown only in war stages, mining stages, the multiplayer world and single plays.
  std::vector<engine::Ref<engine::SceneObject>> m_gWar;
  std::vector<engine::Ref<engine::SceneObject>> m_gParming;
  std::vector<engine::Ref<engine::SceneObject>> m_gMulti;
  std::vector<engine::Ref<engine::SceneObject>> m_gSingle;
  engine::Ref<engine::ui::Text> m_kMissionText;  // the mission banner's text
  engine::Ref<engine::ui::Image> m_CoolTime;     // shot cool-down fill
  engine::Ref<engine::SceneObject> m_gMusukbar;  // invincibility bar
  engine::Ref<engine::ui::Image> m_MusukTime;    // and its fill
  engine::Ref<engine::ui::Text> m_kTimerPro;     // the stage clock
  ZRArrayManager::StageData m_kStage;            // the stage's table record
  engine::Ref<engine::ui::Text> m_kPercent;      // kills "{0}/{1}"
  // A stage clock or a duel runs.
  bool m_bGamePlay = false;
  engine::Ref<engine::SceneObject> m_gMobManager;  // the stage's unit group "GroupAI"
  engine::Ref<ZRMobManager> kMobManager;           // the wave manager on it
  float ftimef = 0.0f;                             // written by DebugFun only
  engine::Ref<BombSlot> m_gBomb;                   // the bomb slot
  engine::Ref<engine::ui::Image> m_BombCoolTime;   // bomb cool-down fill
  float m_fMax = 30.0f;                            // camera distance range
  engine::Ref<engine::ui::Slider> m_kSlier;        // camera distance, 0 to 1
  engine::Ref<engine::SceneObject> m_gTarget;      // camera target; its local z is the distance
  engine::Ref<engine::SceneObject> m_gAutoObject;  // the automatic-mining button

  // Frames in which the event unit of a mining run appears: one in kEventRange, or in about one
  // run of three one in kEventRangeMin .. kEventRangeMax - 1.
  static constexpr int kEventRange = 500000;
  static constexpr int kEventRangeMin = 1500;
  static constexpr int kEventRangeMax = 4000;
  // Below this many seconds left the clock is red.
  static constexpr float kRedClock = 20.0f;
  // The won stage's invincible wait and the wait before its end.
  static constexpr float kWinWait = 2.0f;
  static constexpr float kEndWait = 1.2f;
  // Kills that win the stage: every path unit and the boss when there is one (the wave manager
  // makes no others).
  static int KillsToWin(const ZRArrayManager::StageData& kStage);

  // The tutorial's multiplayer world is in play: false when no play page exists.
  static bool IsTutoMulti();

  // Usage-log code of stage play.
  int GetUINumber() override { return 2; }
  // The end of a play, run by every close of the page.
  void _Close() override;
  // The page's sky and environment, in the multiplayer world its sky.
  void EnvironmaenON() override;
  // A stage clock or a duel runs.
  bool IsGamePlay() const { return m_bGamePlay; }
  void DebugFun(float f1, float f2, float f3) { ftimef = f1 + f2 + f3; }

  // Kills of this stage.
  int m_nKillCount() const { return _KillCount; }
  void m_nKillCount(int value) { _KillCount = value; }
  // The stage's kill reports of a drone and of a boss: one kill each, then the kill display.
  void SetDieDrone();
  void SetBossDie();
  // The kill text "{kills}/{to win}" with its punch and its parent's pulse.
  void UpdateWarInfo();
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
  // Enters the world: multiplayer and the position sync on, the inventory dialog closed, the
  // inventory hook, no bomb selected, the room asked, the ship invincible for kMusukTime whatever
  // follows. Not logged in, no room can be asked: the entry ends at once.
  void ShowMulti();
  // The room reply: "ok" joins room "roomnumber" (1 up); anything else, or a join that cannot be
  // sent, ends the entry: single play, the sync stopped, a toast, invincibility off and the
  // space map again.
  void OnRoomNumber(const engine::Json& jData);
  // The join reply: unit owners, the room's players and bots, the removed blocks, then the
  // world's face loads.
  void ReceiveWorldData(const engine::Json& jData);
  // Invincibility off.
  void Musuk();
  // The player's ship destroyed Count players: the day's MULTI mission counts once, the counter
  // grows by Count, the reward popup opens and its close counts quest 10 once.
  void MultiKill(int Count);
  void CloseMultiMap() { m_nMultiCount(0); }
  int m_nMultiCount() const { return _nMultiCount; }
  void m_nMultiCount(int value) { _nMultiCount = value; }

  // The page is shown and the mode is MULTI.
  bool IsMultiPlay() const { return IsShow() && m_nWType == WTYPE::MULTI; }
  // The multiplayer world's map id.
  static int GetMultiID();

  // --- Stage set-up ---
  // A single-player stage of the face chosen on the space map: war (bWar) or mining.
  void Show(bool bWar);
  // The retry of a lost war stage: set up again at once on the loaded face.
  void ReShow();
  // The page of a duel: no map, set-up or stage run.
  void ShowPVP();
  // Mining of the face just won, after the mining start popup.
  void GoParming();
  // The next unfinished face of the planet; none: the page closes and nothing opens.
  void NextStage();
  // The inventory-change hook of a stage: the inventory dialog refreshed, then the bomb slot.
  void UpdateInven();
  // The bomb slot bound to the held bomb of the highest item id; hidden without one.
  void UpdateBomb();
  // The selected bomb slot, -1 for shooting. Setting -1 after a bomb pulses the shoot mark;
  // the shoot mark and the bomb slot's selection follow the value.
  int NSelectBomb() const { return nSelectBomb; }
  void NSelectBomb(int value);
  // The tutorial's visit of the multiplayer world: no position sync, the inventory dialog
  // closed, the inventory hook, no bomb selected, the tutorial world asked (only while logged
  // in; without a reply nothing follows).
  void ShowMultibyTuto();
  // The tutorial world's reply: every "UserList" player registered with 20 current hit points,
  // then MULTI and the map.
  void ReceiveTutoWorld(const engine::Json& jData);
  // Current hit points of every player of the tutorial world.
  static constexpr std::int32_t kTutoUserHP = 20;

  // --- The tutorial's stages (called by productions and scene controls) ---
  // The tutorial's mining stage: its intro, then TutoBeginOpen.
  void TutoShow();
  // The reduced set-up of the tutorial's mining stage: the mining and single-play parts, the
  // bag, the page opened, the ship at kTutoStartPos; no music, time limit, clock or stage run.
  // TutoGameStart kTutoStartWait later.
  void TutoBeginOpen();
  void TutoGameStart() { m_bGamePlay = true; }
  // Leaves a tutorial stage: the page closed (the end of the play), then the space map's face
  // view.
  void GoStageByTuto();
  // The intro production of the mode ("GamePlay", "ParmingPlay", "MultiPlay"), which loads the
  // face; in MULTI the world's face loads here. The set-up (in PARMING the mining start popup)
  // follows the production's end once the face has loaded.
  void LoadMap();
  // The mining start popup, then the set-up.
  void ParmingStart();
  // The set-up of the play: helps and multipliers reset, the usage log, the music, the stage
  // record, the head-up parts of the mode, the page opened, the ship placed, then (but in PVP)
  // the stage run and the camera distance.
  void BeginOpen();
  // The set-up's usage-log event: 101 to 104 by mode.
  void SetLogDB();
  // The camera target to 0 over 2 s, then to m_fMax x the stored "CameraCtrl" over 1 s.
  void InitHeroBodyPos();
  // The stage run: the unit group, the clock (stopped while paused), losses by hit points and
  // by time, the mining event unit, the boss, the won and lost endings.
  engine::Routine IPlay();
  // The event unit's range of the running stage run (see kEventRange); 0 before the first.
  int EventRange() const { return _nEventRange; }
  // The stage-update reply of a win: "ok" takes the stage list and opens the result dialog;
  // anything else leaves through a toast and the space map.
  void ReceiveData(const engine::Json& jData);
  // The ship at kStartPos facing kStartLook, its camera and the computer units running, shown
  // in play view with its block probe on; the fog mask reset.
  void StartPlay();
  // Back to the space map: the started flag off, the turrets cleared, the ship as the editor's
  // showcase, the mining bag and the page closed (the end of the play), automatic mining off;
  // then the space map when the war flag is set, else the mining-end window (which returns to
  // the map) and the face's removed cells saved.
  void GoStage();
  // The space map, reset.
  void GoStage2();
  // Automatic mining off.
  void OnReleaseAuto();
  bool m_bAutoPlay = false;  // automatic mining is on

  // --- In-stage controls and purchases (GamePlayControls.cpp) ---
  // Seconds of invincibility a purchase gives.
  static constexpr float kBuyMusukTime = 30.0f;
  // Seconds the first time extension of a stage offers.
  static constexpr int kFirstTimeExtend = 300;
  engine::Ref<engine::SceneObject> m_gShoot;        // the shoot button
  engine::Ref<engine::SceneObject> m_kShootImage;   // the shoot mark
  engine::Ref<engine::SceneObject> m_gSelectShoot;  // shown while shooting is selected
  float m_fStartCooltime = -1000.0f;                // engine time of the last shot
  // A shot fired less than ZRGlobal::COOLTIME ago.
  bool IsCooltime() const;
  // A shot at vPos unless cooling down: the button's turn, the locked target (with a short
  // vibration), the cool-down fill, shooting selected, then the damage tip in a war stage.
  void _Shoot(const engine::Vec3& vPos);
  // The shoot button: the cursor's search on, a shot at its aim point.
  void OnShootClick();
  // A tap on the world: the selected bomb is thrown (and the slot refreshed), else a shot.
  void ShootClickTarget(const engine::Vec3& vTarget);
  // Order of the bomb list: the higher item id first.
  static int CompareItem(const ZRStruct::SLOTITEM& a, const ZRStruct::SLOTITEM& b);
  // The camera slider: its value stored as "CameraCtrl" and the camera target moved to it.
  void OnCtrlValue();
  // The paid helps. Each takes effect only once the server has accepted the spend.
  // The stage clock lengthened: the first press of a stage through the purchase box, later
  // presses charged one ticket at once.
  void OnTimeExtend();
  // Seconds one time-extension press offers now.
  int TimeExtendSeconds() const;
  void OnRepair();
  // Invincibility for kBuyMusukTime; nothing while the ship is invincible already.
  void OnMusuk();
  // Homing shots until the next set-up.
  void OnYudotan();
  // Free automatic mining with its boost dialog, whose confirmed exit leaves the stage.
  void OnAuto();

 private:
  // A stage left: the boost dialog closed, the field of view back, the started flag off, the
  // turrets cleared, the ship as the editor's showcase, the mining bag closed.
  void EndStage();
  // The ship at vPos facing kStartLook, its camera and the computer units running, shown in play
  // view with its block probe on.
  static void PlaceHero(ZRHero& hero, const engine::Vec3& vPos);
  // A world entry that gets no room: single play again, the position sync stopped, a toast,
  // invincibility off and the space map shown.
  void LeaveEntry();
  // The inventory's change event := UpdateInven on this page.
  void HookInven();
  // Waits for the selected face to end loading (or to fail), then runs next.
  engine::Routine IWaitFace(CBFunction next);
  // Plays the production szName; when it closes, next runs once the face has loaded.
  void PlayIntro(const char* szName, CBFunction next);
  // Runs next once the face has loaded.
  void AfterFaceLoad(CBFunction next);
  // The clock text of fLeft seconds, red below kRedClock.
  void ShowClock(float fLeft);
  // The stage run's last step.
  void EndRun(bool bSuccess);
  // Stage entries' shared steps: single play, the inventory closed, the war flag, the hook.
  void EnterStage(bool bWar);
  // The end of bought invincibility.
  void EndMusuk();

  int _KillCount = 0;
  int nSelectBomb = -1;
  int _nEventRange = 0;
  int _WarMessageCount = 0;
  int _nMultiCount = 0;
};
