#pragma once
// NetSession: the headless network session of the game executable, standing where the title page
// and the space map will stand. It lets ZRMainGame start up, connect through the address server and
// take the first-start login path (the consent box's two toggles pressed by name through the UI
// event router; the sign-in stand-ins fail, so a guest account is made), waits for the login and
// the profile, enters the multiplayer world (GamePlay::ShowMulti, whose set-up places the ship at
// its spawn point), flies it along a scripted path for the configured game time with the play
// page's keyboard controls, drops one bomb with the play page's bomb slot, fires once at the bot,
// ends the play once the bomb's use has gone to the server, and quits (with a cycle set, the path
// and the bomb repeat each cycle for a long run). It prints a progress line
// each second and keeps the run's figures in the caller's NetSessionReport. Every wait is
// bounded by wall time; a run that misses one logs an error and quits with 1.
//
// It only calls what the pages will call (ZRMainGame's start-up and quit, the consent box's
// buttons, GamePlay's world entry and end of play, the bomb slot's selection and drop as the
// stage run makes them) and reads public state to report it. A component of its own object; the
// bomb slot is a child of it. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class BombSlot;
namespace ZRStruct {
class SLOTITEM;
}

namespace netsession {

// A sheet cell to read back once the tables are built: the sheet, the row key and the column.
struct CellProbe {
  std::string szSheet;
  int nKey = 0;
  std::string szColumn;
};

struct NetSessionSettings {
  double fGameSeconds = 20.0;  // game time flown in the world
  double fPauseAt = -1.0;      // game time in the world at which the app pauses; < 0: never
  // > 0: the scripted path and the bomb repeat every this much game time (the one shot at the
  // bot stays in the first pass), the ship kept near its start; 0: one pass over fGameSeconds.
  double fCycleSeconds = 0.0;
  bool bProgress = true;       // a progress line each second
  double fWaitLimit = 15.0;    // wall seconds each phase (connect, login, entry, leave) may take
  std::vector<CellProbe> kCells;
};

// What a run did; owned by the caller, filled by the session.
struct NetSessionReport {
  double fConnectSeconds = -1.0;  // wall time from boot to the server's greeting
  double fLoginSeconds = -1.0;    // wall time from boot to logged in with the profile filled
  bool bConsentBox = false;       // the consent box opened (and its toggles were pressed)
  bool bStoredAccount = false;    // the start found a stored login
  std::string szLoginType;
  std::vector<std::pair<std::string, int>> kSheets;  // server sheets taken over, by name and version
  std::map<std::string, std::string> kCells;        // "sheet:key:column" -> the value read back
  bool bWorldEntered = false;
  double fWorldSeconds = -1.0;  // wall time from ShowMulti to the world data applied
  std::set<int> kRemoteShips;   // remote players registered
  std::set<int> kBots;          // bots registered
  std::set<int> kOwners;        // computer units this client owns
  int nOwnerEntries = 0;        // owner entries recorded at any time
  std::size_t nDatagramsSent = 0;
  std::size_t nDatagramsApplied = 0;
  int nRemoteMoves = 0;         // frames in which a remote player's ship moved
  int nBotMoves = 0;            // frames in which a bot moved
  int nShots = 0;
  int nBotTarget = 0;           // the bot shot at
  float fBotHPBefore = -1.0f;
  float fBotHPAfter = -1.0f;
  int nDamagePushes = 0;        // drops of the bot's hit points seen after the shot
  int nBombItem = 0;            // the item the bomb slot was bound to; 0: no bomb held
  int nBombsBefore = -1;        // the slot's count before the drop
  int nBombsAfter = -1;         // and after it
  int nBombsUsed = 0;           // units of the item the drops took from the inventory
  std::size_t nBlocksSent = 0;  // terrain cells the face handed to the link
  int nBlockMapCells = -1;      // cells the world entry's block map held; -1 before the entry
  bool bPaused = false;
  bool bReconnected = false;    // logged in again after the pause without a new login
  bool bLeftWorld = false;
  bool bFinished = false;
  int nPlayFrames = 0;
  double fPlaySeconds = 0.0;
  double fMeanFrameMs = 0.0;    // simulation time of a frame in the world
  double fWorstFrameMs = 0.0;
  std::vector<std::string> kErrors;  // the session's own failures

  engine::Json ToJson(int nErrorLines) const;
  // ToJson as printed (indented by 2); bytes of outside text that are not UTF-8 print as U+FFFD.
  std::string ToText(int nErrorLines) const;
};

class NetSession : public engine::Component {
 public:
  NetSessionSettings m_kSettings;
  NetSessionReport* m_pReport = nullptr;

  void onWake() override;
  void onDestroy() override;
  void onUpdate() override;

 private:
  enum class Phase { Connect, Login, Enter, Spawn, Play, Leave, Done };

  void ConnectFrame();
  void LoginFrame();
  void EnterFrame();
  void SpawnFrame();
  void PlayFrame();
  void LeaveFrame();
  void Observe();
  void ReadCells();
  void Steer(double t);
  void ShootBot();
  void PlaceBombSlot();
  void BindBomb();
  void BombFrame(double t);
  // The pass of the scripted path at play time t, and the share of it done.
  int CycleOf(double t) const;
  double ShareOf(double t) const;
  bool BombUploadPending() const;
  void Progress(int nSecond);
  void Fail(const std::string& szWhy);
  void Next(Phase e);
  double PhaseWall() const;

  Phase m_ePhase = Phase::Connect;
  bool m_bStarted = false;
  double m_fPhaseWall = 0.0;
  double m_fPlayStart = 0.0;
  int m_nLastSecond = 0;
  bool m_bPressed1 = false;
  bool m_bPressed2 = false;
  bool m_bShot = false;
  bool m_bPauseSent = false;
  double m_fReconnectedAt = 0.0;
  double m_fLastSimMs = 0.0;
  std::vector<std::pair<int, engine::Vec3>> m_kLastPos;  // remote ships' last positions
  int m_nLastBotHP = -1;
  int m_nHeldKey = -1;
  bool m_bForward = false;
  engine::Ref<BombSlot> m_gBomb;
  bool m_bBombSelected = false;
  bool m_bBombDone = false;
  int m_nBombCycle = 0;
  engine::Vec3 m_vStart;
  std::shared_ptr<ZRStruct::SLOTITEM> m_kDroppedFrom;  // the inventory slot the bomb came from
};

}  // namespace netsession
