// The sandbox flight on the built content: the "Game" scene, the local server and the stage
// stand-in, 10 s of play with a fixed seed on the stepped clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/sandbox/Sandbox.hpp"
#include "app/sandbox/register_types.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/test/harness.hpp"
#include "foundation/register_types.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/ZRGameScene.hpp"
#include "shell/register_types.hpp"
#include "ui/register_types.hpp"
#include "world/register_types.hpp"

namespace {

namespace fs = std::filesystem;

// The parts of the built content a flight over stage 1 reads: the data pack and scripts, the
// ships and minerals, the templates, the scenes with their windows, materials and pictures, and
// the maps of planet 1 (the face and its background).
void CopyContent(const fs::path& to) {
  const fs::path from = ZR_CONTENT_RESOURCES;
  for (const char* folder : {"Gamedata", "AirCraft", "Templates", "Effect", "Particle", "Missile", "ItemObject",
                             "Scenes", "Scene", "Materials", "UI", "Production", "Texture", "Sprite"}) {
    if (fs::exists(from / folder))
      fs::copy(from / folder, to / folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  fs::create_directories(to / "MapData");
  for (int map = 1; map <= 6; ++map) {
    const std::string name = "Map_" + std::to_string(map) + ".bytes";
    fs::copy_file(from / "MapData" / name, to / "MapData" / name, fs::copy_options::overwrite_existing);
  }
}

TEST(SandboxRun, TenSecondsOfPlayMineTheFaceAndLeaveNoMeshBehind) {
  const int before = ZRMakeMesh::G_MeshCount();
  sandbox::SandboxReport report;
  {
    engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                              opponents::registerTypes, net::registerTypes, ui::registerTypes, dialogs::registerTypes,
                              shell::registerTypes, sandbox::registerTypes}}};
    CopyContent(h.contentRoot());
    engine::globalRandom().seed(7);
    std::string why;
    const auto script = sandbox::SandboxScript::Parse(sandbox::SandboxScript::DefaultDocument(), why);
    ASSERT_TRUE(script) << why;
    sandbox::SandboxSettings settings;
    settings.fGameSeconds = 10.0;
    report.nMeshesBefore = before;
    h.rt.scenes().registerScene("Game", [&](engine::Scene& scene) {
      ZRGameScene::Build(scene);
      sandbox::AddToScene(settings, *script, report);
    });
    ASSERT_TRUE(h.rt.scenes().loadImmediately("Game"));
    // Login, ship, meshing and 10 s of play fit in 15 s of game time.
    EXPECT_TRUE(h.stepUntil([&] { return report.bFinished; }, 15 * 60));
    h.step();  // the quit the stage asked for: the scene goes with every object
    EXPECT_TRUE(h.rt.finished());
    // The harness fails the test on any error line.
  }
  EXPECT_TRUE(report.bPlayStarted);
  EXPECT_GE(report.fPlaySeconds, 10.0 - 1e-3);
  EXPECT_GT(report.nShots, 0);
  EXPECT_GT(report.nBlocksRemoved, 0);
  EXPECT_GE(report.nChunksRebuilt, 1);
  EXPECT_TRUE(report.InBounds()) << "x " << report.vMin.x << ".." << report.vMax.x << ", y " << report.vMin.y << ".."
                                 << report.vMax.y << ", z " << report.vMin.z << ".." << report.vMax.z;
  EXPECT_GT(report.vMax.y, report.vMin.y) << "the script climbs";
  EXPECT_GT(report.nLiveMeshes, before) << "the face was meshed";
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), before) << "every block mesh went with the scene";
}

TEST(SandboxRun, ClosingTheWindowInPlayEndsCleanlyAndKeepsWhatWasMined) {
  sandbox::SandboxReport report;
  {
    engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                              opponents::registerTypes, net::registerTypes, ui::registerTypes, dialogs::registerTypes,
                              shell::registerTypes, sandbox::registerTypes}}};
    CopyContent(h.contentRoot());
    engine::globalRandom().seed(7);
    std::string why;
    const auto script = sandbox::SandboxScript::Parse(sandbox::SandboxScript::DefaultDocument(), why);
    ASSERT_TRUE(script) << why;
    sandbox::SandboxSettings settings;
    settings.fGameSeconds = 3600.0;
    h.rt.scenes().registerScene("Game", [&](engine::Scene& scene) {
      ZRGameScene::Build(scene);
      sandbox::AddToScene(settings, *script, report);
    });
    ASSERT_TRUE(h.rt.scenes().loadImmediately("Game"));
    // Past the first mining shots of the script.
    ASSERT_TRUE(h.stepUntil([&] { return report.nBlocksRemoved > 0; }, 30 * 60));
    ZRFaceMap* face = ZRMapManager::SelectMap();
    ASSERT_NE(face, nullptr);
    const fs::path removed = face->GetDelFilePath();
    fs::remove(removed);
    sandbox::Close();
    h.step();
    EXPECT_TRUE(h.rt.finished());
    EXPECT_EQ(h.rt.exitCode(), 0);
    EXPECT_TRUE(fs::exists(removed)) << removed << ": the removed cells were not kept";
  }
  EXPECT_TRUE(report.bClosed);
  EXPECT_FALSE(report.bFinished);
  EXPECT_NE(sandbox::Summary(report, 0, 0).find("window closed after"), std::string::npos);
}

}  // namespace
