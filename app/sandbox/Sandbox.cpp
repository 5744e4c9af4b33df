/*
 * Wires a sandbox run into the active scene and reports on it afterwards. Setup removes the server
 * link, then puts the local server and the stage on one new object, and the stage writes its
 * results into the caller's report as it plays. Ending a run goes through that stage when it can
 * be found, so that mined blocks are saved first. Summary turns the filled report into text.
 */
#include "app/sandbox/Sandbox.hpp"

#include <cstdio>

#include "app/sandbox/LocalServer.hpp"
#include "engine/runtime/application.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "shell/ZRGameScene.hpp"

namespace sandbox {

void AddToScene(const SandboxSettings& kSettings, const SandboxScript& kScript, SandboxReport& kReport) {
  // The sandbox plays without the game server: the local stand-in answers in the link's place,
  // so the link goes before the root's start step would connect it.
  if (engine::SceneObject* root = engine::Scene::find(ZRGameScene::kRoot)) {
    // A scene without the root or the link is accepted as it stands; there is then no link to
    // remove.
    if (engine::SceneObject* link = ZRVexalLib::ZRLib::FindChild(root, "ZRSocketManager")) engine::destroy(link);
  }
  engine::Ref<engine::SceneObject> o = engine::SceneObject::create("Sandbox");
  o->addComponent<LocalServer>();
  SandboxStage& stage = o->addComponent<SandboxStage>();
  // The stage's onWake reads none of these fields, so they can be set after the component is
  // added. The script is copied, the report kept as a pointer.
  stage.m_nStage = kSettings.nStage;
  stage.m_fPlaySeconds = kSettings.fGameSeconds;
  stage.m_kScript = kScript;
  stage.m_pReport = &kReport;
  stage.m_bProgress = kSettings.bProgress;
}

void Close() {
  if (SandboxStage* stage = engine::Scene::findObjectOfType<SandboxStage>()) {
    stage->Close();
  } else {
    engine::Application::quit(0);
  }
}

void EndAtShot() {
  if (SandboxStage* stage = engine::Scene::findObjectOfType<SandboxStage>()) {
    stage->EndAtShot();
  } else {
    engine::Application::quit(0);
  }
}

// The outcome printed is the first flag that holds. The stage sets at most one, since its done
// phase blocks the others; a login timeout sets none and reads "never started".
std::string Summary(const SandboxReport& r, int nErrors, int nMeshesAfter) {
  char text[1024];
  std::snprintf(text, sizeof text,
                "sandbox summary: %s after %.2f s of play in %d frames\n"
                "  shots %d, blocks removed %d, chunks rebuilt %d, hp %.0f/%d (lowest %.0f)\n"
                "  ship x %.1f..%.1f, y %.1f..%.1f, z %.1f..%.1f: %s\n"
                "  frame time mean %.3f ms, worst %.3f ms\n"
                "  live block meshes: %d before the scene, %d at the end of play, %d after it unloaded\n"
                "  error lines logged: %d",
                r.bFinished  ? "finished"
                : r.bClosed  ? "window closed"
                : r.bShotEnd ? "ended at the screenshot"
                             : (r.bPlayStarted ? "stopped" : "never started"), r.fPlaySeconds,
                r.nPlayFrames, r.nShots, r.nBlocksRemoved, r.nChunksRebuilt, static_cast<double>(r.fHP), r.nMaxHP,
                static_cast<double>(r.fMinHP), static_cast<double>(r.vMin.x), static_cast<double>(r.vMax.x),
                static_cast<double>(r.vMin.y), static_cast<double>(r.vMax.y), static_cast<double>(r.vMin.z),
                static_cast<double>(r.vMax.z), r.InBounds() ? "within the face" : "OUTSIDE the face", r.fMeanFrameMs,
                r.fWorstFrameMs, r.nMeshesBefore, r.nLiveMeshes, nMeshesAfter, nErrors);
  return text;
}

}  // namespace sandbox
