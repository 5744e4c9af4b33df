#pragma once
// ZRGameScene: the "Game" scene as its scene data holds it. The guard first, the root ZRMainGame
// with one manager per direct child in start-up order (kManagers, the one place that order is
// written), the camera rig, the stage map holder with the planet root, the face map, its chunk
// prototypes and the background faces, the unit registry (at the world origin) with its drone
// template, the player's ship object that the profile fills at login, the UI root (MainUI) with
// the common popups, the title page it opens first and the notice box, the second UI root, and
// the scene hub (Game_App) with its directories and the help-bubble template. Also the boot scene
// "Start", which only loads "Game" and stands at index 0 before it. The objects belong to their
// scene and die with it; the prototypes under the inactive "Prefabs" holders are never woken and
// only copied.

#include <memory>
#include <span>

namespace engine {
class Scene;
class SceneObject;
namespace render {
class Material;
class Texture;
}  // namespace render
}  // namespace engine

class GameTitle;
class Space_Map;

class ZRGameScene {
 public:
  // One manager child of the root: its object, its registered component type, and why it stands
  // where it does in the create broadcast.
  struct MANAGER {
    const char* szName;
    const char* szType;
    const char* szWhy;
  };

  // The manager children of ZRMainGame in child order.
  static std::span<const MANAGER> Managers();

  // Registered as the builder of the "Game" scene: makes every object of the scene in the active
  // scene. A manager type the registry lacks is logged and left out.
  static void Build(engine::Scene& scene);
  // Registered as the builder of the boot scene kStartScene, index 0: StartGame alone.
  static void BuildStart(engine::Scene& scene);

  // The two scenes, registered in this order (the guard goes back to index 0).
  static constexpr const char* kStartScene = "Start";
  static constexpr const char* kGameScene = "Game";

  // Object names the rest of the game finds the scene's parts by.
  static constexpr const char* kRoot = "ZRMainGame";
  static constexpr const char* kCamera = "Main Camera";
  static constexpr const char* kMap = "ZRMapManager";
  static constexpr const char* kHero = "Hero";
  static constexpr const char* kUIRoot = "UI Root";
  static constexpr const char* kEUIRoot = "EUI Root";  // the second UI root
  static constexpr const char* kHub = "Game_App";
  static constexpr const char* kGuard = "CheckReady";
  // What the UI root holds besides the popups: the title page, the space map and the notice box
  // beneath them, the bubble parent and the productions' parent above them.
  static constexpr const char* kUIParts[] = {"GameTitle", "Space_Map", "NoticeBox", "TutoDir", "Productiondir"};
  // The title page's start text (a scene value).
  static constexpr const char* kStartText = "화면을 터치하세요";
  // The common popups placed under the UI root, from "UI/{name}".
  static constexpr const char* kPopups[] = {"MessageBoxDlg",  "MessageBoxDlg2",   "MessageOneBoxDlg",
                                            "NoticeMessage",  "TipMessageDlg",    "TextEffectDlg",
                                            "NetworkWaitDlg", "ServiceDialogBox", "LoginDlg"};
  // Templates the scene makes its chunk prototypes and debris boxes from.
  static constexpr const char* kSellGroupTemplate = "Templates/SellGroup";
  static constexpr const char* kMapSellTemplate = "Templates/MapSell";
  static constexpr const char* kBombBoxTemplate = "Templates/BombBox";
  // The block atlas: the terrain, the ships' material and the debris boxes draw their tiles from it.
  static constexpr const char* kAtlasTexture = "Texture/terrain";
  // The ships' material (ZRObject's "Airterrain"), made here over the atlas.
  static constexpr const char* kShipMaterial = "Materials/Airterrain";
  // The computer's drones are copies of this template (the unit registry's drone template).
  static constexpr const char* kDroneTemplate = "Templates/Drone";
  // Remote players' ships are copies of this one (the user registry's template).
  static constexpr const char* kUserTemplate = "Templates/User";
  // Bots and duel opponents are copies of these (the user registry's other two templates).
  static constexpr const char* kFakeUserTemplate = "Templates/FakeUser";
  static constexpr const char* kFightUserTemplate = "Templates/FightUser";
  // The floating texts of damage, HP and levels (the text manager's three templates).
  static constexpr const char* kDamageTextTemplate = "Templates/DamageText";
  static constexpr const char* kHPTextTemplate = "Templates/HPText";
  static constexpr const char* kNumTextTemplate = "Templates/NumText";
  // How many coarse background faces the map holder draws around the face in play.
  static constexpr int kBackgroundFaces = 5;

 private:
  // The block atlas and the terrain material over it; the ships' material goes to the resources.
  struct BLOCKLOOK {
    std::shared_ptr<engine::render::Texture> m_kAtlas;  // none when the content has no atlas
    std::shared_ptr<engine::render::Material> m_kTerrain;
  };
  static BLOCKLOOK BuildMaterials();
  static engine::SceneObject& BuildManagers(const BLOCKLOOK& kLook);
  static void BuildCameraRig();
  static void BuildMapHolder(const BLOCKLOOK& kLook);
  static void BuildHero(engine::SceneObject& root);
  static engine::SceneObject& BuildUIRoot();
  static GameTitle& BuildTitle(engine::SceneObject& ui);
  static void BuildNoticeBox(engine::SceneObject& ui);
  // The space map page: its two view groups, the ticket panel, the info line and panel, the
  // face picker's place and the enter button.
  static Space_Map& BuildSpaceMap(engine::SceneObject& ui);
  static void BuildHub(engine::SceneObject& ui);
};
