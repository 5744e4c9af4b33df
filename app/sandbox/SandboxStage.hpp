#pragma once
// SandboxStage: the stand-in for the stage run of the play page, until the game shell runs
// stages. Once the local server has logged the player in and the ship has loaded, it enters the
// face of the stage as a mining run, places the ship on the face's start marker and a mineral
// ahead of it, lays out the play page's controls (keyboard, turning panel with taps that aim,
// height stick, fire button, aim cursor), and then plays the input script through the engine's
// input injector for the configured game time. It reports a progress line each second of play
// and a summary at the end, keeps the figures in the caller's SandboxReport, leaves the stage
// (the face's removed cells are saved, so the next run finds them mined) and asks the
// application to quit.
//
// It opens the game scene's play page in mining mode with its clock flag set, so the world's
// questions to the page (shown, in play, mining) are answered by the page itself; the page's own
// stage run stays off. A component of the sandbox's own object. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/sandbox/SandboxScript.hpp"
#include "engine/core/math.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class GamePlay;
class ZRMineral;

namespace engine {
class SceneObject;
}

namespace sandbox {

// What a run did; owned by the caller, filled by the stage while it plays.
struct SandboxReport {
  bool bPlayStarted = false;
  bool bFinished = false;   // the configured play time ran out
  bool bClosed = false;     // the player closed the window
  bool bShotEnd = false;    // play ended once the screenshot asked for was taken
  int nPlayFrames = 0;
  double fPlaySeconds = 0.0;
  int nBlocksRemoved = 0;   // cells the face lost during play
  int nChunksRebuilt = 0;   // chunk meshes replaced after the load pass
  int nShots = 0;           // shots the ship fired
  int nMeshesBefore = 0;    // live block meshes before the game scene was built
  int nLiveMeshes = 0;      // live block meshes at the last frame of play
  float fHP = 0.0f;
  int nMaxHP = 0;
  float fMinHP = 0.0f;
  engine::Vec3 vMin{1e9f, 1e9f, 1e9f};  // the ship's position range during play
  engine::Vec3 vMax{-1e9f, -1e9f, -1e9f};
  double fMeanFrameMs = 0.0;   // wall time from one frame of play to the next
  double fWorstFrameMs = 0.0;

  // The ship stayed over the face (0..256 in x and z) and between the flight heights 10 and 100.
  bool InBounds() const;
};

class SandboxStage : public engine::Component {
 public:
  // The stage entered and seconds of game time played.
  int m_nStage = 1;
  double m_fPlaySeconds = 30.0;
  SandboxScript m_kScript;
  SandboxReport* m_pReport = nullptr;
  bool m_bProgress = true;
  // Seconds of game time the login, the ship and the face's meshing may take before the run
  // counts as failed.
  double m_fStartLimit = 30.0;

  // Where the page's controls sit, in screen pixels from the bottom-left corner.
  static constexpr engine::Vec2 kHeightStick{1180.0f, 200.0f};
  static constexpr engine::Vec2 kFireButton{1180.0f, 460.0f};
  static constexpr float kStickSize = 160.0f;
  static constexpr float kButtonSize = 120.0f;
  // The mineral sits this far ahead of the ship's start, on the terrain.
  static constexpr float kMineralAhead = 80.0f;

  void onWake() override;
  void onDestroy() override;
  void onUpdate() override;

  // The player closed the window: the stage is left as at the end of play (what was mined is
  // kept) and the application quits with 0.
  void Close();
  // The screenshot asked for was taken: play ends there, left as Close leaves it.
  void EndAtShot();

 private:
  enum class Phase { Login, Meshing, Play, Done };

  void EnterFace();
  void StartPlay();
  void BuildPage();
  void PlaceMineral();
  void PlayFrame();
  void RunEvent(const ScriptEvent& e);
  void PointerFrame();
  void DropBomb();
  void CountChunks();
  void Progress(int nSecond);
  void Finish();
  void LeaveEarly();
  void Fail(const std::string& szWhy);
  engine::Vec2 ControlCentre(const std::string& szOn) const;

  Phase m_ePhase = Phase::Login;
  double m_fPhaseStart = 0.0;
  double m_fPlayStart = 0.0;
  std::size_t m_nNext = 0;  // next script event
  int m_nLastSecond = 0;
  int m_nAddAtStart = 0;
  std::uint64_t m_nLastFrameNs = 0;
  double m_fFrameMsSum = 0.0;
  double m_fSecondMsSum = 0.0;
  int m_nSecondFrames = 0;
  // Every chunk's mesh as last seen, by chunk. Held, so a new mesh never reuses its address.
  std::map<const void*, engine::render::MeshPtr> m_kChunkMesh;

  // The pointer gesture in progress: a tap releases the frame after its press; a drag moves
  // from its start to start + offset over its duration, then releases.
  struct Gesture {
    bool bActive = false;
    bool bDrag = false;
    engine::Vec2 vStart;
    engine::Vec2 vBy;
    double fBegin = 0.0;
    double fDuration = 0.0;
  };
  Gesture m_kGesture;
  std::vector<ScriptEvent> m_kWaiting;  // pointer events held while a gesture runs

  engine::Ref<engine::SceneObject> m_gPage;
  engine::Ref<engine::SceneObject> m_gCursor;
  engine::Ref<ZRMineral> m_gMineral;
  engine::Ref<GamePlay> m_gPlayPage;
};

}  // namespace sandbox
