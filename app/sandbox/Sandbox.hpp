#pragma once
// The sandbox run of the game executable: the "Game" scene with the local server and the stage
// stand-in beside it, flying the starter ship over a face of stage 1 by an input script.

#include <string>

#include "app/sandbox/SandboxScript.hpp"
#include "app/sandbox/SandboxStage.hpp"

namespace sandbox {

struct SandboxSettings {
  double fGameSeconds = 30.0;  // game time of play
  int nStage = 1;
  bool bProgress = true;  // a progress line each second of play
};

// Adds the sandbox's own object (LocalServer, SandboxStage) to the active scene. The report is
// the caller's and must outlive the scene.
void AddToScene(const SandboxSettings& kSettings, const SandboxScript& kScript, SandboxReport& kReport);

// Ends the run as the player closing the window does (SandboxStage::Close); a plain quit when
// the sandbox's object is gone.
void Close();

// Ends the run once the screenshot asked for was taken (SandboxStage::EndAtShot); a plain quit
// when the sandbox's object is gone.
void EndAtShot();

// The summary of a run: its figures and the checks the run is held to. nErrors is the number of
// error lines logged; nMeshesAfter the live block meshes once the scene was gone.
std::string Summary(const SandboxReport& r, int nErrors, int nMeshesAfter);

}  // namespace sandbox
