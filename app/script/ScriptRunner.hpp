#pragma once
// ScriptRunner: plays a GameScript on the whole game, from the boot scene on, as a player would:
// clicks through the UI event router's named dispatch, taps and keys through the engine's input
// injector. It watches the pages, windows, requests sent and stages, writes each as a JSON line
// of the run report, prints a progress line each second of game time and ends the run: status 0
// once every step has passed, 1 at the first failed step (its report line names the step, the
// page and the open windows). The country lookup of a new profile is answered here, so the run
// leaves the machine only for the game servers. A component of its own object. Main thread only.

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/script/GameScript.hpp"
#include "engine/codec/json.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace script {

// The login and the multiplayer world as a run saw them.
struct SessionReport {
  double fLoginSeconds = -1.0;  // wall time from the start to logged in with the profile filled
  std::string szLoginType;
  bool bStoredAccount = false;  // the start found a stored login
  bool bConsentShown = false;
  std::vector<std::pair<std::string, int>> kSheets;  // server sheets taken over, by name and version
  std::map<std::string, std::string> kCells;         // "sheet:key:column" -> the value read back
  int nWorldEntries = 0;
  int nWorldLeaves = 0;
  int nBlockMapCells = -1;  // cells the last world entry's block map held; -1 before one
  std::set<int> kRemoteShips;
  std::set<int> kBots;
  std::set<int> kOwners;  // computer units this client owned
  int nOwnerEntries = 0;  // the most owner entries held at once
  std::size_t nDatagramsSent = 0;
  std::size_t nDatagramsApplied = 0;
  int nRemoteMoves = 0;         // frames in which a remote player's ship moved
  int nBotMoves = 0;            // frames in which a bot moved
  int nBotHits = 0;             // drops of a bot's hit points
  int nShots = 0;               // the ship's shots over the run
  std::size_t nBlocksSent = 0;  // terrain cells the face handed to the link
  // Game time and the simulation time per frame in the world.
  double fWorldSeconds = 0.0;
  int nWorldFrames = 0;
  double fWorldMeanMs = 0.0;
  double fWorldWorstMs = 0.0;

  engine::Json ToJson() const;
};

// What a run did; owned by the caller, filled by the runner.
struct ScriptReport {
  std::string szReportFile;  // JSON lines; empty: printed only
  bool bProgress = true;
  bool bPassed = false;
  int nStepsDone = 0;
  std::string szFailure;             // the failed step's report line
  double fTitleReadySeconds = -1.0;  // wall time from the start to the title's play button
  // Simulation time per frame while a war stage runs.
  int nStageFrames = 0;
  double fStageMeanMs = 0.0;
  double fStageWorstMs = 0.0;
  std::vector<engine::Json> kStages;    // the stage results
  std::vector<std::string> kLevelEnds;  // the analytics level ends, as "stage:Result"
  SessionReport kSession;

  engine::Json Summary(int nErrorLines) const;
};

class ScriptRunner : public engine::Component {
 public:
  GameScript m_kScript;
  ScriptReport* m_pReport = nullptr;
  // Writes the screen as a PNG; unset when the run draws nothing.
  std::function<bool(const std::string& szFile, std::string& szWhy)> m_fnScreenshot;

  void onWake() override;
  void onDestroy() override;
  void onUpdate() override;

 private:
  bool Holds(const Condition& c);
  bool Flag(const std::string& szName);
  double Value(const std::string& szName) const;
  bool RunStep(const Step& s);  // true when the step is done
  bool Act(const Step& s);      // the step's action once; false while its object is missing
  bool FireAtUnit();
  bool TapAt(const engine::Vec3& vWorld);
  void ReadCell(const Step& s);
  void ObserveWorld();
  void TakeSheets();
  void Turn(int nKey);
  void Forward(bool bOn);
  void Observe();
  void ObserveStage();
  void Progress(int nSecond);
  void Line(engine::Json line);
  void Fail(const Step& s, const std::string& szWhy);
  void Finish();
  engine::Json Where() const;
  std::string PageName() const;
  std::vector<std::string> OpenWindows() const;

  std::size_t m_nStep = 0;
  bool m_bStepStarted = false;
  double m_fStepWall = 0.0;
  double m_fStepGame = 0.0;
  double m_fLastRepeat = -1.0;
  bool m_bStarted = false;
  bool m_bDone = false;
  std::string m_szPage;
  std::set<std::string> m_kWindows;
  std::vector<std::string> m_kRequests;
  std::size_t m_nRequestCursor = 0;  // past the last request a condition took
  std::size_t m_nRequestMark = 0;    // requests sent before the step before this one began
  std::size_t m_nStepRequests = 0;   // requests sent before this step began
  std::size_t m_nRequestsReported = 0;
  int m_nLastSecond = -1;
  // The stage being watched.
  bool m_bInStage = false;
  int m_nStage = 0;
  int m_nWarType = 0;
  int m_nKills = 0;
  int m_nKillsToWin = 0;
  std::int32_t m_nGoldAtStart = 0;
  int m_nBagPeak = 0;     // the most units the bag held in the stage
  int m_nLastResult = 0;  // 1 won, -1 lost, 0 none yet
  std::size_t m_nLevelEndsSeen = 0;
  std::unique_ptr<std::ofstream> m_pFile;
  bool m_bDrawingForShot = false;  // drawing turned on for a screenshot step
  bool m_bPointerDown = false;     // a tap's press, lifted the frame after it went down
  int m_nTurnKey = -1;      // the key held to turn toward a unit out of view
  bool m_bForward = false;  // W held to fly toward it
  // The world as last seen.
  bool m_bInWorld = false;
  std::map<int, engine::Vec3> m_kLastPos;  // users' last positions
  std::map<int, float> m_kLastHP;          // bots' last hit points
  int m_nShotsSeen = 0;                    // the ship's shot count when last seen
};

}  // namespace script
