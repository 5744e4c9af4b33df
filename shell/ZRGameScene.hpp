#pragma once
// ZRGameScene: loads the game's two scenes from their scene files. "Start" (index 0) holds
// StartGame alone, which loads "Game". "Game" holds the guard, the root ZRMainGame with one
// manager per direct child in start-up order, the camera rig, the stage map holder with its
// chunk prototypes and background faces, the player's ship object, the UI root with one object
// per page and dialog, the second UI root, and the scene hub (Game_App) with its directories,
// the effect camera and the help-bubble template. The scene files are content (Scenes/Start,
// Scenes/Game); their loader is strict, so a file naming an unknown type, field or handler, or an
// object that does not exist, is refused whole with a line naming the place.

namespace engine {
class Scene;
}

class ZRGameScene {
 public:
  // Registered as the builder of the "Game" scene: makes every object of its file in the active
  // scene. A refused file is logged as an error and leaves the scene empty.
  static void Build(engine::Scene& scene);
  // Registered as the builder of the boot scene kStartScene, index 0.
  static void BuildStart(engine::Scene& scene);

  // The two scenes, registered in this order (the guard goes back to index 0), and their files.
  static constexpr const char* kStartScene = "Start";
  static constexpr const char* kGameScene = "Game";
  static constexpr const char* kStartFile = "Scenes/Start";
  static constexpr const char* kGameFile = "Scenes/Game";

  // Object names the rest of the game finds the scene's parts by.
  static constexpr const char* kRoot = "ZRMainGame";
  static constexpr const char* kCamera = "Main Camera";
  static constexpr const char* kMap = "ZRMapManager";
  static constexpr const char* kHero = "Hero";
  static constexpr const char* kUIRoot = "UI Root";
  static constexpr const char* kEUIRoot = "EUI Root";  // the second UI root
  static constexpr const char* kHub = "Game_App";
  static constexpr const char* kGuard = "CheckReady";
  // The block atlas the terrain, the ships' material and the debris boxes draw their tiles from.
  static constexpr const char* kAtlasTexture = "Texture/terrain";
  // The ships' material (ZRObject's "Airterrain") and the terrain's, both over the atlas.
  static constexpr const char* kShipMaterial = "Materials/Airterrain";
  static constexpr const char* kTerrainMaterial = "Materials/Terrain";
};
