#include "shell/ZRGameScene.hpp"

#include <array>
#include <string>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/map/ZRMeshManager.hpp"
#include "blockworld/meshing/ZRSellGroup.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/scene_look.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/ui_rect.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "ui/framework/MainUI.hpp"
#include "net/users/ZRUserManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/GameTitle.hpp"
#include "shell/Space_Map.hpp"
#include "shell/Game_App.hpp"
#include "shell/TutoHelpDlg.hpp"
#include "shell/ZRMainGame.hpp"
#include "world/controls/ZRCamera.hpp"
#include "world/effects/ZRBombManager.hpp"
#include "world/effects/ZRDemageManager.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/ship/ZRHero.hpp"

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

namespace {

// The create broadcast runs these in this order, one after another (ZRBaseManager::SendCreate).
// Types are named as registered, so managers of the folders above the shell stand here too.
constexpr std::array<ZRGameScene::MANAGER, 33> kManagers{{
    {"ZRPrefsManager", "ZRPrefsManager",
     "first: the day values and the user file below name their files after the device id it keeps"},
    {"ZRDayValueManager", "ZRDayValueManager",
     "after the preferences: its create step loads today's counters from the device id's file"},
    {"ZRUserFileManager", "ZRUserFileManager",
     "after the preferences: its create step loads the device id's key-value file"},
    {"ZRFileManager", "ZRFileManager",
     "before the tables: its create step loads the data pack whose index and sheets they read"},
    {"ZRTableManager", "ZRTableManager",
     "after the pack; its sheets arrive with the sheet update, after the broadcast"},
    {"ZRArrayManager", "ZRArrayManager",
     "after the tables: the sheet update builds the typed data from them into it"},
    {"ZRLocalization", "ZRLocalization",
     "after the tables: the language table is built from the translation sheet"},
    {"ZRResourceManager", "ZRResourceManager",
     "before every manager that makes objects: its create step loads the effect sounds and particle templates"},
    {"ZRPoolManager", "ZRPoolManager",
     "after the resources its pools make objects from; its create step sizes them by the device class"},
    {"ZRBgmManager", "ZRBgmManager",
     "after the resources: its create step starts the lobby music on its sound source"},
    {"ZRDebugManager", "ZRDebugManager", "its create step only clears the on-screen log texts"},
    {"ConfigMgr", "ConfigMgr", "nothing reads it; its create step is the base one"},
    {"ZRMeshManager", "ZRMeshManager",
     "before the stage map is entered: LoadMap asks it for the coarse background faces"},
    {"ZRQuestManager", "ZRQuestManager",
     "before the profile: its create step makes the quest slots the user record's progress fills"},
    {"ZRInvenManager", "ZRInvenManager", "before the profile: the user record fills the inventory through it"},
    {"ZRCoinManager", "ZRCoinManager", "before the profile: the user record's coins go to the wallet"},
    {"ZRHeroManager", "ZRHeroManager",
     "after the data, resources, quests, inventory and wallet the user record and the ship's load need"},
    {"ZREffectManager", "ZREffectManager", "after the resources its effect templates come from"},
    {"ZRDemageManager", "ZRDemageManager", "after the resources; floating texts for hits on the ship"},
    {"ZRBombManager", "ZRBombManager",
     "after the resources and the device class: its create step makes the debris boxes from its template"},
    {"ZRUserBuildManager", "ZRUserBuildManager", "after the profile whose structures it registers"},
    {"ZRBuildManager", "ZRBuildManager", "after the profile: its create step starts the rest-timer routine"},
    {"ZRAIOwnerManager", "ZRAIOwnerManager", "after the world objects whose ownership it keeps"},
    {"ZRTurretManager", "ZRTurretManager", "after the world: it takes the face's turrets when a face is selected"},
    {"ZRUserManager", "ZRUserManager",
     "before the link: the world pushes register the remote players in it"},
    {"ZRUdpManager", "ZRUdpManager", "before the link, which opens the position link after entering a world"},
    {"ZRChattingManager", "ZRChattingManager",
     "before the link: the world's chat and kill pushes post their lines to it; its create step only marks it created"},
    {"ZRRankingManager", "ZRRankingManager",
     "before the link: its create step starts the ranking fetch, which asks only once the link is logged in"},
    {"ZRCashManager", "ZRCashManager",
     "before the link it closes and reopens around a purchase; its start registers the store products"},
    {"ZRADManager", "ZRADManager",
     "before the link it closes and reopens around an advert; its create step starts the advert service"},
    {"GPGManager", "GPGManager", "before the link: the first login signs in to the game services through it"},
    {"ZRSocket", "ZRSocket",
     "the address-server connection the root opens after the broadcast (no create step); it removes "
     "its own object once the greeting names the game server"},
    {"ZRSocketManager", "ZRSocketManager",
     "last: the root connects after the broadcast, and the replies feed every manager above"},
}};

Ref<SceneObject> Child(SceneObject* parent, const char* name) {
  Ref<SceneObject> o = SceneObject::create(name, parent);
  o->transform().setLocalPosition(Vec3::zero());
  return o;
}

// An object from a template file under parent (prototypes go under the inactive holder); none
// when the file is missing (the caller then goes without it).
// The stage's look: a sky from deep blue overhead to a pale horizon, and the far terrain fading
// into the horizon's colour.
constexpr engine::Color kSkyTop{0.30f, 0.52f, 0.86f, 1.0f};
constexpr engine::Color kHorizon{0.72f, 0.82f, 0.92f, 1.0f};
// The terrain material's colour, times the chunks' vertex colours, when there is no atlas.
constexpr engine::Color kTerrain{0.55f, 0.68f, 0.36f, 1.0f};

void SetLook() {
  engine::render::SceneLook& look = engine::Runtime::current().render().look();
  auto sky = std::make_shared<engine::render::Material>(engine::render::Shader::find("Skybox"), "Sky");
  sky->setColor(kSkyTop);
  sky->setColor("_GroundColor", kHorizon);
  look.sky = std::move(sky);
  look.fog = true;
  look.fogMode = engine::render::FogMode::Linear;
  look.fogColor = kHorizon;
  look.fogStart = 150.0f;
  look.fogEnd = 420.0f;
  look.ambient = {0.45f, 0.45f, 0.45f, 1.0f};
}

Ref<SceneObject> Prototype(SceneObject& parent, const char* path) {
  std::shared_ptr<engine::Template> templ = engine::Resources::current()->templ(path);
  if (!templ) {
    engine::log::warn(std::string("game scene: no template \"") + path + "\"");
    return {};
  }
  return engine::instantiate(*templ, &parent);
}

}  // namespace

// --- The play page ---
namespace {

// The play page on a root object of its own, reached through GamePlay::Instance(). It keeps the
// stage's sky when it opens.
void BuildPlayPage() {
  Ref<SceneObject> o = SceneObject::create("GamePlay");
  GamePlay& page = o->addComponent<GamePlay>();
  page.m_kSkyMat = engine::Runtime::current().render().look().sky;
}

}  // namespace
// --- end of the play page ---

std::span<const ZRGameScene::MANAGER> ZRGameScene::Managers() { return kManagers; }

void ZRGameScene::Build(engine::Scene&) {
  // The guard stands before the managers: it looks for them at its start, once all have woken.
  SceneObject::create(kGuard)->addComponent<CheckReady>();
  SetLook();
  const BLOCKLOOK look = BuildMaterials();
  SceneObject& root = BuildManagers(look);
  BuildCameraRig();
  BuildMapHolder(look);
  BuildHero(root);
  SceneObject& ui = BuildUIRoot();
  BuildHub(ui);
  BuildPlayPage();
}

void ZRGameScene::BuildStart(engine::Scene&) { SceneObject::create("StartGame")->addComponent<StartGame>(); }

ZRGameScene::BLOCKLOOK ZRGameScene::BuildMaterials() {
  engine::Resources* resources = engine::Resources::current();
  std::shared_ptr<engine::render::Texture> atlas = resources ? resources->texture(kAtlasTexture) : nullptr;
  if (atlas) {
    // Texel for texel: no tile blends into its neighbour, near or far.
    atlas->filter = engine::render::FilterMode::Point;
    atlas->wrap = engine::render::WrapMode::Clamp;
  } else {
    engine::log::warn(std::string("game scene: no block atlas \"") + kAtlasTexture +
                      "\"; the terrain is drawn in one colour and the ships in their cell colours only");
  }
  const engine::render::ShaderPtr shader = engine::render::Shader::find("ZRShader");
  auto terrain = std::make_shared<engine::render::Material>(shader, "Terrain");
  // Ships: each cell's tile times its colour.
  auto ship = std::make_shared<engine::render::Material>(shader, "Airterrain");
  if (atlas) {
    for (const auto& m : {terrain, ship}) {
      m->setMainTexture(atlas);
      // Every face shows its block's tile only: repeated over faces wider than one cell (the
      // coarse faces), and never a texel of the next tile where the two meet.
      m->setFloat("_AtlasCell", 32.0f);
      m->setFloat("_TexelInset", 0.5f);
    }
  } else {
    terrain->setColor(kTerrain);
  }
  if (resources != nullptr) resources->add(kShipMaterial, ship);
  return {atlas, terrain};
}

SceneObject& ZRGameScene::BuildManagers(const BLOCKLOOK& kLook) {
  Ref<SceneObject> root = SceneObject::create(kRoot);
  ZRMainGame& game = root->addComponent<ZRMainGame>();
  // Sound, music and vibration start on.
  game.m_bSoundOn = true;
  game.m_bVibration = true;
  const engine::TypeRegistry& registry = engine::Runtime::current().registry();
  for (const MANAGER& m : kManagers) {
    Ref<SceneObject> o = Child(root.get(), m.szName);
    if (registry.addComponent(*o, m.szType) == nullptr) {
      engine::log::error(std::string("game scene: the manager type \"") + m.szType + "\" is not registered");
      engine::destroy(o.get());
    }
  }
  if (SceneObject* bgm = ZRVexalLib::ZRLib::FindChild(root.get(), "ZRBgmManager")) bgm->addComponent<engine::audio::SoundSource>();
  if (SceneObject* bombs = ZRVexalLib::ZRLib::FindChild(root.get(), "ZRBombManager")) {
    ZRBombManager* manager = bombs->getComponent<ZRBombManager>();
    manager->m_gBombBox = engine::Resources::current()->templ(kBombBoxTemplate);
    manager->m_Texture = kLook.m_kAtlas;
    if (!manager->m_gBombBox) engine::log::warn(std::string("game scene: no template \"") + kBombBoxTemplate + "\"");
    // The bursts fly as the particles of this system.
    Child(bombs, "Debris")->addComponent<engine::render::ParticleEmitter>();
  }
  SceneObject* texts = ZRVexalLib::ZRLib::FindChild(root.get(), "ZRDemageManager");
  if (ZRDemageManager* manager = texts != nullptr ? texts->getComponent<ZRDemageManager>() : nullptr) {
    manager->m_gDamageInfo = engine::Resources::current()->templ(kDamageTextTemplate);
    manager->m_gHPTextInfo = engine::Resources::current()->templ(kHPTextTemplate);
    manager->m_gNumTextInfo = engine::Resources::current()->templ(kNumTextTemplate);
  }
  if (SceneObject* units = ZRVexalLib::ZRLib::FindChild(root.get(), "ZRTurretManager")) {
    // Units spawn at world positions under the registry, so it stands at the world origin.
    units->transform().setPosition(Vec3::zero());
    units->transform().setRotation(engine::Quat{});
    ZRTurretManager* manager = units->getComponent<ZRTurretManager>();
    manager->m_gDrone = engine::Resources::current()->templ(kDroneTemplate);
    if (!manager->m_gDrone) engine::log::warn(std::string("game scene: no template \"") + kDroneTemplate + "\"");
  }
  if (SceneObject* users = ZRVexalLib::ZRLib::FindChild(root.get(), "ZRUserManager")) {
    // Remote players' ships are made from this template.
    ZRUserManager* manager = users->getComponent<ZRUserManager>();
    manager->m_gUserTemplate = engine::Resources::current()->templ(kUserTemplate);
    if (!manager->m_gUserTemplate) engine::log::warn(std::string("game scene: no template \"") + kUserTemplate + "\"");
  }
  if (SceneObject* users = ZRVexalLib::ZRLib::FindChild(root.get(), "ZRUserManager")) {
    // Bots and duel opponents are made from these.
    ZRUserManager* manager = users->getComponent<ZRUserManager>();
    manager->m_gFakeUserTemplate = engine::Resources::current()->templ(kFakeUserTemplate);
    if (!manager->m_gFakeUserTemplate) engine::log::warn(std::string("game scene: no template \"") + kFakeUserTemplate + "\"");
    manager->m_gFightUserTemplate = engine::Resources::current()->templ(kFightUserTemplate);
    if (!manager->m_gFightUserTemplate) engine::log::warn(std::string("game scene: no template \"") + kFightUserTemplate + "\"");
  }
  return *root;
}

void ZRGameScene::BuildCameraRig() {
  // The chase rig holds still (type 1): in play the ship's ZRCamera drives the main camera.
  Ref<SceneObject> rig = SceneObject::create(kCamera);
  rig->setTag("MainCamera");
  rig->transform().setPosition({128.0f, 90.0f, 100.0f});
  engine::render::Camera& camera = rig->addComponent<engine::render::Camera>();
  camera.clear = engine::render::CameraClear::Sky;
  camera.background = kHorizon;
  ZRCamManger& chase = rig->addComponent<ZRCamManger>();
  chase.m_Type = 1;
  chase.m_gMain = rig;
}

void ZRGameScene::BuildMapHolder(const BLOCKLOOK& kLook) {
  Ref<SceneObject> holder = SceneObject::create(kMap);
  ZRMapManager& map = holder->addComponent<ZRMapManager>();

  // Prototypes are copied, never woken: their holder stays inactive.
  Ref<SceneObject> prefabs = Child(holder.get(), "Prefabs");
  prefabs->setActive(false);
  Ref<SceneObject> chunk = Prototype(*prefabs, kMapSellTemplate);
  Ref<SceneObject> group = Prototype(*prefabs, kSellGroupTemplate);
  // One terrain material for the chunks (copied with the prototype), the whole face and the
  // background faces.
  const std::shared_ptr<engine::render::Material>& terrain = kLook.m_kTerrain;
  map.m_kMaterial = terrain;
  if (auto* drawer = chunk ? chunk->getComponent<engine::render::MeshDrawer>() : nullptr) {
    drawer->setSharedMaterial(terrain);
  }

  Ref<SceneObject> planet = Child(holder.get(), "Planet");
  map.m_gVisable = planet;
  Ref<SceneObject> faceObject = Child(planet.get(), "FaceMap");
  ZRFaceMap& face = faceObject->addComponent<ZRFaceMap>();
  map.m_kSelectMap = &face;
  Ref<SceneObject> whole = Child(faceObject.get(), "FaceMesh");
  whole->addComponent<engine::render::MeshHolder>();
  whole->addComponent<engine::render::MeshDrawer>().setSharedMaterial(terrain);
  face.m_gMeshObject = whole;
  if (ZRSellGroup* g = group ? group->getComponent<ZRSellGroup>() : nullptr) {
    g->m_kTemplates = chunk;
    face.m_gMeshPreb = g;
  }
  // The planet is a cube whose top is the face in play; the background faces stand on its four
  // sides and its bottom, each with its ground outward.
  constexpr float kSide = static_cast<float>(ZRMeshManager::kWidth);
  const Vec3 centre{kSide / 2, -kSide / 2, kSide / 2};
  const std::array<engine::Quat, 5> turn = {
      engine::Quat::angleAxis(-90.0f, Vec3::forward()), engine::Quat::angleAxis(90.0f, Vec3::forward()),
      engine::Quat::angleAxis(90.0f, Vec3::right()), engine::Quat::angleAxis(-90.0f, Vec3::right()),
      engine::Quat::angleAxis(180.0f, Vec3::right())};
  for (int i = 0; i < kBackgroundFaces; ++i) {
    Ref<SceneObject> back = Child(planet.get(), ("Face_" + std::to_string(i)).c_str());
    const engine::Quat& q = turn[static_cast<std::size_t>(i) % turn.size()];
    const Vec3 middle = centre + (q * Vec3::up()) * (kSide / 2);
    back->transform().setLocalRotation(q);
    back->transform().setLocalPosition(middle - q * Vec3{kSide / 2, 0.0f, kSide / 2});
    auto& mesh = back->addComponent<engine::render::MeshHolder>();
    back->addComponent<engine::render::MeshDrawer>().setSharedMaterial(terrain);
    map.m_kMeshs.emplace_back(&mesh);
  }

  Ref<SceneObject> bound = Child(holder.get(), "Bound");
  bound->setActive(false);
  map.m_gBound = bound;
  map.m_gSingle = Child(holder.get(), "Single");
  Ref<SceneObject> multi = Child(holder.get(), "Multi");
  multi->setActive(false);
  map.m_gMulti = multi;
}

namespace {

// Radius of the player's ship's hit sphere: the starter ships are about 5 cells across.
constexpr float kHeroHullRadius = 3.0f;

}  // namespace

void ZRGameScene::BuildHero(SceneObject& root) {
  // The profile loads the ship's document into this object at login.
  Ref<SceneObject> ship = SceneObject::create(kHero);
  ZRHero& hero = ship->addComponent<ZRHero>();
  ship->addComponent<ZRAction>();
  ZRCamera& camera = ship->addComponent<ZRCamera>();
  Ref<SceneObject> anchor = Child(ship.get(), "CamPos");
  anchor->transform().setLocalPosition({0.0f, 8.0f, -14.0f});
  Ref<SceneObject> look = Child(ship.get(), "LookAt");
  look->transform().setLocalPosition({0.0f, 0.0f, 10.0f});
  camera.m_gCamPos = anchor;
  camera.m_gLookAt = look;
  hero.m_gCamPos = anchor;
  // The ship's own load end sets no collider: this sphere is what the computer's shots meet.
  auto& hull = ship->addComponent<engine::physics::SphereShape>();
  hull.setRadius(kHeroHullRadius);
  hull.setCenter({0.0f, kHeroHullRadius * 0.5f, 0.0f});
  if (SceneObject* profile = ZRVexalLib::ZRLib::FindChild(&root, "ZRHeroManager")) {
    if (auto* manager = profile->getComponent<ZRHeroManager>()) manager->m_gHero = &hero;
  }
}

namespace {

// A UI object under parent spanning it.
Ref<SceneObject> Spanning(SceneObject* parent, const char* name) {
  Ref<SceneObject> o = SceneObject::create(name, parent, true);
  o->rect()->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  o->rect()->setSizeDelta({0.0f, 0.0f});
  return o;
}

// A UI object of size s at offset p from its parent's centre.
Ref<SceneObject> Placed(SceneObject* parent, const char* name, engine::Vec2 p, engine::Vec2 s) {
  Ref<SceneObject> o = SceneObject::create(name, parent, true);
  o->rect()->setAnchoredPosition(p);
  o->rect()->setSizeDelta(s);
  return o;
}

engine::ui::Text& Label(SceneObject* parent, const char* name, engine::Vec2 p, engine::Vec2 s, int fontSize) {
  Ref<SceneObject> o = Placed(parent, name, p, s);
  auto& text = o->addComponent<engine::ui::Text>();
  text.fontSize = fontSize;
  text.alignment = engine::ui::TextAnchor::MiddleCenter;
  text.raycastTarget = false;
  return text;
}

}  // namespace

SceneObject& ZRGameScene::BuildUIRoot() {
  // Built inactive and woken once, so every window's content groups are in place when it wakes.
  Ref<SceneObject> ui = SceneObject::create(kUIRoot);
  ui->setActive(false);
  ui->addComponent<engine::ui::Canvas>();
  MainUI& main = ui->addComponent<MainUI>();
  // Later children draw over earlier ones: the title and its notice stay under the popups.
  GameTitle& title = BuildTitle(*ui);
  BuildSpaceMap(*ui);
  BuildNoticeBox(*ui);
  for (const char* name : kPopups) Prototype(*ui, (std::string("UI/") + name).c_str());
  Spanning(ui.get(), "TutoDir");
  Spanning(ui.get(), "Productiondir");
  main.m_gStartOpen = engine::Ref<BaseUI>(&title);
  ui->setActive(true);
  // The second UI root, over the first.
  Ref<SceneObject> second = SceneObject::create(kEUIRoot);
  second->addComponent<engine::ui::Canvas>().sortingOrder = 1;
  return *ui;
}

GameTitle& ZRGameScene::BuildTitle(SceneObject& ui) {
  Ref<SceneObject> page = Spanning(&ui, "GameTitle");
  GameTitle& title = page->addComponent<GameTitle>();
  Ref<SceneObject> group = Spanning(page.get(), "Group");
  title.m_visible = {group};
  // The page keeps the scene's sky.
  title.m_kSkyMat = engine::Runtime::current().render().look().sky;
  engine::ui::Text& start = Label(group.get(), "StartText", {0.0f, -240.0f}, {800.0f, 64.0f}, 40);
  start.setText(kStartText);
  title.m_gButton = &start;
  // The whole screen is the play button.
  Ref<SceneObject> button = Spanning(group.get(), "PlayButton");
  button->addComponent<engine::ui::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};
  button->addComponent<engine::ui::Button>().onClick.add(page, "GameTitle", "OnPlay");
  title.m_kClickBtn = button;
  return title;
}

Space_Map& ZRGameScene::BuildSpaceMap(SceneObject& ui) {
  Ref<SceneObject> page = Spanning(&ui, "Space_Map");
  Space_Map& map = page->addComponent<Space_Map>();
  Ref<SceneObject> group = Spanning(page.get(), "Group");
  map.m_visible = {group};
  map.m_kSkyMat = engine::Runtime::current().render().look().sky;
  // Views 0 and 4 show the main group, views 1 to 3 the map group.
  Ref<SceneObject> mainUI = Spanning(group.get(), "MainUI");
  Ref<SceneObject> mapUI = Spanning(group.get(), "MapUI");
  map.m_gMainUI = {mainUI};
  map.m_gMapUI = {mapUI};
  // Tickets pay for entry while the ticket panel shows.
  map.m_gTicket = Placed(group.get(), "Ticket", {-300.0f, 300.0f}, {200.0f, 60.0f});
  map.m_gPlanetCtrl = Spanning(group.get(), "PlanetCtrl");
  Ref<SceneObject> info = Placed(group.get(), "PlanetInfo", {0.0f, 260.0f}, {600.0f, 80.0f});
  map.m_tPlanetInfo = info;
  map.m_gUIPos = {{0.0f, 260.0f}, {0.0f, 300.0f}, {0.0f, 300.0f}, {0.0f, 300.0f}, {0.0f, 260.0f}};
  map.m_kInfoText = &Label(info.get(), "InfoText", {0.0f, 0.0f}, {600.0f, 80.0f}, 36);
  Ref<SceneObject> enter = Placed(group.get(), "EnterButton", {0.0f, -280.0f}, {320.0f, 96.0f});
  enter->addComponent<engine::ui::Image>().color = {0.23f, 0.43f, 0.65f, 1.0f};
  enter->addComponent<engine::ui::Button>().onClick.add(page, "Space_Map", "OnEnter");
  return map;
}

void ZRGameScene::BuildNoticeBox(SceneObject& ui) {
  Ref<SceneObject> window = Spanning(&ui, "NoticeBox");
  NoticeBox& box = window->addComponent<NoticeBox>();
  Ref<SceneObject> group = Placed(window.get(), "Group", {0.0f, 0.0f}, {720.0f, 480.0f});
  group->addComponent<engine::ui::Image>().color = {0.11f, 0.14f, 0.2f, 0.92f};
  box.m_visible = {group};
  // View 0 with the gem reward, view 1 without.
  for (int view = 0; view < 2; ++view) {
    Ref<SceneObject> v = Spanning(group.get(), view == 0 ? "View0" : "View1");
    box.m_View.emplace_back(v);
    engine::ui::Text& title = Label(v.get(), "Title", {0.0f, 190.0f}, {680.0f, 48.0f}, 32);
    engine::ui::Text& text = Label(v.get(), "Text", {0.0f, 40.0f}, {680.0f, 220.0f}, 26);
    engine::ui::Text& date = Label(v.get(), "Date", {0.0f, -110.0f}, {680.0f, 36.0f}, 22);
    (view == 0 ? box.m_kTitle : box.m_kTitle2) = &title;
    (view == 0 ? box.m_kText : box.m_kText2) = &text;
    (view == 0 ? box.m_kDate : box.m_kDate2) = &date;
    if (view == 0) box.m_kGem = &Label(v.get(), "Gem", {0.0f, -160.0f}, {680.0f, 36.0f}, 26);
  }
  Ref<SceneObject> close = Placed(group.get(), "Close", {0.0f, -210.0f}, {200.0f, 56.0f});
  close->addComponent<engine::ui::Image>().color = {0.23f, 0.43f, 0.65f, 1.0f};
  close->addComponent<ZRDlgClose>();
  close->addComponent<engine::ui::Button>().onClick.add(close, "ZRDlgClose", "OnClick");
  Label(close.get(), "Label", {0.0f, 0.0f}, {200.0f, 56.0f}, 26).setText("확인");
}

void ZRGameScene::BuildHub(SceneObject& ui) {
  // At the world origin: the units made under it stand where they are placed.
  Ref<SceneObject> hub = SceneObject::create(kHub);
  hub->transform().setPosition(Vec3::zero());
  Game_App& app = hub->addComponent<Game_App>();
  app.m_gUIDir = &ui;
  app.m_gEUIDir = engine::Scene::find(kEUIRoot);
  app.Canvas_Window = ui.getComponent<engine::ui::Canvas>();
  app.m_gGameEnvDir = Child(hub.get(), "GameEnvDir");
  app.m_gMobDir = Child(hub.get(), "MobDir");
  app.m_tTutoDir = ZRVexalLib::ZRLib::FindChild(&ui, "TutoDir");
  // The help bubble's prototype: its three views (talk, cursor, simple cursor) stay empty until
  // the tutorial dresses them.
  Ref<SceneObject> prefabs = Child(hub.get(), "Prefabs");
  prefabs->setActive(false);
  Ref<SceneObject> bubble = Spanning(prefabs.get(), "TutoHelpDlg");
  TutoHelpDlg& help = bubble->addComponent<TutoHelpDlg>();
  for (const char* view : {"Talk", "Cursor", "SimpleCursor"}) help.m_visible.emplace_back(Spanning(bubble.get(), view));
  app.m_gTutoHlep = &help;
}
