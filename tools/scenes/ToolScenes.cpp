/*
 * Builds the object trees of the tools program's five scenes in code and lists the builders in a
 * table by scene name. A builder creates its root object, hangs the managers under it by
 * registered type name, then creates the tool's helpers and stores references to them in the
 * tool's fields. Objects come before whatever refers to them, so the order of the blocks matters.
 * UI events reach the tools through component and method names held in strings. The developer
 * panel's buttons at the end find their panel through its static instance.
 */
#include "tools/scenes/ToolScenes.hpp"

#include <array>
#include <string>

#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/kit2/label.hpp"
#include "shell/ZRGameScene.hpp"
#include "shell/ZRMainGame.hpp"
#include "engine/ui/kit2/text_input.hpp"
#include "tools/airedit/AirPlaneEdit.hpp"
#include "tools/airedit/ZREditCamera.hpp"
#include "tools/devtest/ConvertJsonFile.hpp"
#include "tools/devtest/DebugTest.hpp"
#include "tools/devtest/ToolMain.hpp"
#include "tools/mapedit/MakeMapTool.hpp"
#include "tools/mapedit/MapEditManager.hpp"
#include "ui/widgets/ZRInput.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/structures/ZRUserBuild.hpp"

using engine::Ref;
using engine::SceneObject;

namespace {

// The first entry is the default scene, so a new scene goes after it. The size is spelled out: if
// it is raised without adding an entry, the last one has a null name and a null builder.
constexpr std::array<ToolScenes::SCENE, 5> kScenes{{
    {"ToolMain", &ToolScenes::BuildToolMain},
    {"MakeUser", &ToolScenes::BuildMakeUser},
    {"DebugGame", &ToolScenes::BuildDebugGame},
    {"MakeMapTool", &ToolScenes::BuildMakeMapTool},
    {"AirPlaneEdit", &ToolScenes::BuildAirPlaneEdit},
}};

// Preferences first (the files below are named after the device id), the pack before the tables,
// the tables before the typed data and the language table, the resources before the pools.
constexpr std::array<const char*, 7> kDataManagers{{"ZRPrefsManager", "ZRFileManager", "ZRTableManager",
                                                    "ZRArrayManager", "ZRLocalization", "ZRResourceManager",
                                                    "ZRPoolManager"}};

// One child per manager under root, in order; a type the registry lacks is logged and left out.
void AddManagers(SceneObject& root, std::span<const char* const> kTypes) {
  // Managers are created by type name through the registry, so this file needs no header for them.
  // The same string names the child object.
  const engine::TypeRegistry& registry = engine::Runtime::current().registry();
  for (const char* type : kTypes) {
    Ref<SceneObject> o = SceneObject::create(type, &root);
    // A null result means the name is unknown. The child made for it is destroyed again, so no
    // empty object stays under the root, and the loop goes on with the next manager.
    if (registry.addComponent(*o, type) == nullptr) {
      engine::log::error(std::string("tool scene: the manager type \"") + type + "\" is not registered");
      engine::destroy(o.get());
    }
  }
}

}  // namespace

// The span views a constant with static storage, so callers may keep it for the whole run.
std::span<const ToolScenes::SCENE> ToolScenes::Scenes() { return kScenes; }

std::span<const char* const> ToolScenes::DataManagers() { return kDataManagers; }

// The converter is a root object of its own, beside the tool root and its managers rather than
// under them.
void ToolScenes::BuildToolMain(engine::Scene&) {
  Ref<SceneObject> root = SceneObject::create("ToolMain");
  root->addComponent<ToolMain>();
  AddManagers(*root, kDataManagers);
  SceneObject::create("ConvertJsonFile")->addComponent<ConvertJsonFile>();
}

void ToolScenes::BuildMakeUser(engine::Scene&) {
  Ref<SceneObject> root = SceneObject::create("MakeUserTool");
  root->addComponent<MakeUserTool>();
  // The root in operator mode connects straight to its local address and logs in as the operator.
  Ref<SceneObject> game = SceneObject::create(ZRGameScene::kRoot, root.get());
  // The flag is written after addComponent has returned, so code that runs during the add still
  // sees the default value.
  game->addComponent<ZRMainGame>().m_bManagerTool = true;
  AddManagers(*game, kDataManagers);
  // These two are created after the seven data managers, under the same root, so the tables and
  // preferences come before the link to the server.
  static constexpr std::array<const char*, 2> kLink{{"ZRHeroManager", "ZRSocketManager"}};
  AddManagers(*game, kLink);
}

// The game scene is built first because the panel hangs under an object of that scene, which is
// looked up by name.
void ToolScenes::BuildDebugGame(engine::Scene& scene) {
  ZRGameScene::Build(scene);
  SceneObject* ui = engine::Scene::find(ZRGameScene::kEUIRoot);
  // When the lookup finds nothing, the panel becomes a plain root object: the third argument, true
  // for the objects this file lays out through rect(), is then false.
  Ref<SceneObject> panel = SceneObject::create("DebugTest", ui, ui != nullptr);
  DebugTest& debug = panel->addComponent<DebugTest>();
  debug.m_kLabel = &SceneObject::create("Label", panel.get(), true)->addComponent<engine::ui::kit2::Label>();
  panel->addComponent<DebugTestButtons>();
}

// Goes from the managers to the map, the camera, the tool, the UI and last the two panels, since
// the tool needs the face and the later parts need the tool.
void ToolScenes::BuildMakeMapTool(engine::Scene&) {
  Ref<SceneObject> root = SceneObject::create("ToolMain");
  root->addComponent<ToolMain>();
  AddManagers(*root, kDataManagers);
  // The save step rebuilds the turret registry from the units placed under it.
  static constexpr std::array<const char*, 1> kMapManagers{{"ZRTurretManager"}};
  AddManagers(*root, kMapManagers);

  // The planet root stays hidden until the tool has started; the tool face map lies under it.
  Ref<SceneObject> map = SceneObject::create("ZRMapManager");
  ZRMapManager& manager = map->addComponent<ZRMapManager>();
  Ref<SceneObject> planet = SceneObject::create("Planet", map.get());
  manager.m_gVisable = planet;
  // This one face is shared: the map manager takes it as its selected map and the tool edits it as
  // its block map, so both work on the same cells.
  MapEditManager& face = SceneObject::create("BlockMap", planet.get())->addComponent<MapEditManager>();
  manager.m_kSelectMap = Ref<ZRFaceMap>(&face);

  // Over the middle of a 256-wide face, looking down at it.
  Ref<SceneObject> eye = SceneObject::create("Main Camera");
  eye->setTag("MainCamera");
  eye->addComponent<engine::render::Camera>();
  // The view runs 168 units forward along z and 140 down, a pitch of about 40 degrees, with x held
  // at 128, half the face's width.
  eye->transform().setPosition({128.0f, 160.0f, -40.0f});
  eye->transform().lookAt({128.0f, 20.0f, 128.0f});

  Ref<SceneObject> toolObject = SceneObject::create("MakeMapTool");
  MakeMapTool& tool = toolObject->addComponent<MakeMapTool>();
  tool.m_gBlockMap = Ref<MapEditManager>(&face);
  tool.m_gWorldEditDir = SceneObject::create("WorldEditDir", toolObject.get());
  // No field holds this folder, so it has to be reached through WorldEditDir. Its name and its
  // place under that parent matter.
  SceneObject::create("Building", tool.m_gWorldEditDir.get());
  tool.m_gSelect = SceneObject::create("Select", toolObject.get());
  tool.m_gSelectBox = SceneObject::create("SelectBox", toolObject.get());
  // The selection box starts hidden, while the marker created just before it stays active.
  tool.m_gSelectBox->setActive(false);

  // Later children take the pointer first: the command field and the label lie over the click
  // forwarder, which spans the screen.
  Ref<SceneObject> ui = SceneObject::create("MapToolUI", nullptr, true);
  ui->addComponent<engine::ui::Canvas>();
  Ref<SceneObject> click = SceneObject::create("ClickEvent", ui.get(), true);
  // Anchors on opposite corners make the rectangle follow its parent, and a zero size delta adds
  // nothing to that, so it keeps covering the screen at any window size.
  click->rect()->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  click->rect()->setSizeDelta({0.0f, 0.0f});
  // The image is fully transparent but still gives the object something for the pointer to hit;
  // without it, presses on the open view would have no target.
  click->addComponent<engine::ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.0f};
  MapToolClickEvent& forwarder = click->addComponent<MapToolClickEvent>();
  // The component and the method are given as strings, which the compiler can't check. Renaming
  // either one means changing it here too.
  forwarder.PressFunction.add(toolObject, "MakeMapTool", "OnPress");
  forwarder.RelaseFunction.add(toolObject, "MakeMapTool", "OnRelease");
  Ref<SceneObject> field = SceneObject::create("Input", ui.get(), true);
  // Both anchors lie on the top edge and the pivot is at the top, so this is a strip of full width
  // hanging 40 units down.
  field->rect()->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  field->rect()->setPivot({0.5f, 1.0f});
  field->rect()->setSizeDelta({0.0f, 40.0f});
  field->addComponent<engine::ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.5f};
  Ref<SceneObject> typed = SceneObject::create("Text", field.get(), true);
  typed->rect()->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  typed->rect()->setSizeDelta({0.0f, 0.0f});
  ZRInput& input = field->addComponent<ZRInput>();
  input.textComponent = Ref<engine::ui::Text>(&typed->addComponent<engine::ui::Text>());
  // The text lies over the field's own image, so it lets the pointer through and a click lands on
  // the field.
  input.textComponent->raycastTarget = false;
  input.onSubmit.add(toolObject, "MakeMapTool", "Submit");
  tool.m_kInput = Ref<engine::ui::TextInput>(&input);
  Ref<SceneObject> info = SceneObject::create("MapInfo", ui.get(), true);
  info->rect()->setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  info->rect()->setPivot({0.5f, 0.0f});
  info->rect()->setSizeDelta({0.0f, 30.0f});
  tool.m_kMapInfo = Ref<engine::ui::Text>(&info->addComponent<engine::ui::Text>());
  tool.m_kMapInfo->raycastTarget = false;

  // The two panels are root objects that reach the map only through their reference to the tool,
  // so they are made once it exists.
  MapCtrl& ctrl = SceneObject::create("MapCtrl")->addComponent<MapCtrl>();
  ctrl.m_kMapTool = Ref<MakeMapTool>(&tool);
  MapMake& make = SceneObject::create("MapMake")->addComponent<MapMake>();
  make.m_kMapTool = Ref<MakeMapTool>(&tool);
}

// Follows the same plan as the map scene, with one more camera and with the edited objects in
// place of the face.
void ToolScenes::BuildAirPlaneEdit(engine::Scene&) {
  Ref<SceneObject> root = SceneObject::create("ToolMain");
  root->addComponent<ToolMain>();
  AddManagers(*root, kDataManagers);

  // Behind and above the ship's middle, looking at it.
  Ref<SceneObject> eye = SceneObject::create("Main Camera");
  eye->setTag("MainCamera");
  eye->addComponent<engine::render::Camera>();
  eye->transform().setPosition({20.0f, 24.0f, -28.0f});
  eye->transform().lookAt({0.0f, 5.0f, 0.0f});
  Ref<SceneObject> capture = SceneObject::create("CaptureCam");
  engine::render::Camera& captureCam = capture->addComponent<engine::render::Camera>();
  capture->transform().setPosition({20.0f, 24.0f, -28.0f});
  capture->transform().lookAt({0.0f, 5.0f, 0.0f});
  // The capture camera starts with the main camera's pose but inactive, so it adds no second view,
  // and it has no MainCamera tag, so a lookup by that tag can't return it.
  capture->setActive(false);

  Ref<SceneObject> toolObject = SceneObject::create("AirPlaneEdit");
  AirPlaneEdit& tool = toolObject->addComponent<AirPlaneEdit>();
  tool.m_kCaptureCam = Ref<engine::render::Camera>(&captureCam);
  // The ship, the structure and the copy are root objects, unlike the marker, box and mesh folder
  // below, so moving the tool object doesn't move them.
  tool.m_kAir = Ref<ZRAirObject>(&SceneObject::create("noname")->addComponent<ZRAirObject>());
  tool.m_kUserBuild = Ref<ZRUserBuild>(&SceneObject::create("UserBuild")->addComponent<ZRUserBuild>());
  tool.m_kCopyBuild = Ref<ZRAirObject>(&SceneObject::create("CopyBuild")->addComponent<ZRAirObject>());
  tool.m_gSelect = SceneObject::create("Select", toolObject.get());
  tool.m_gSelectBox = SceneObject::create("SelectBox", toolObject.get());
  tool.m_gSelectBox->setActive(false);
  tool.m_gMeshDir = SceneObject::create("MeshDir", toolObject.get());

  // Later children take the pointer first: the console line and the labels lie over the click
  // forwarder, which spans the screen.
  Ref<SceneObject> ui = SceneObject::create("AirEditUI", nullptr, true);
  ui->addComponent<engine::ui::Canvas>();
  Ref<SceneObject> click = SceneObject::create("ClickEvent", ui.get(), true);
  click->rect()->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  click->rect()->setSizeDelta({0.0f, 0.0f});
  click->addComponent<engine::ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.0f};
  // Just the press is forwarded here; the map scene binds the release as well.
  click->addComponent<MapToolClickEvent>().PressFunction.add(toolObject, "AirPlaneEdit", "OnPress");
  Ref<SceneObject> field = SceneObject::create("Input", ui.get(), true);
  field->rect()->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  field->rect()->setPivot({0.5f, 1.0f});
  field->rect()->setSizeDelta({0.0f, 40.0f});
  field->addComponent<engine::ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.5f};
  Ref<SceneObject> typed = SceneObject::create("Text", field.get(), true);
  typed->rect()->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  typed->rect()->setSizeDelta({0.0f, 0.0f});
  engine::ui::kit2::TextInput& input = field->addComponent<engine::ui::kit2::TextInput>();
  input.textComponent = Ref<engine::ui::Text>(&typed->addComponent<engine::ui::Text>());
  input.textComponent->raycastTarget = false;
  input.onSubmit.add(toolObject, "AirPlaneEdit", "Submit");
  tool.m_kInput = Ref<engine::ui::kit2::TextInput>(&input);
  // The view flies with the mouse and the keys, held while the console line has focus.
  eye->addComponent<ZREditCamera>().m_kInput = tool.m_kInput;
  // Makes a label strip of full width and 30 units height, with its bottom edge y units above the
  // screen's. It ignores the pointer, so clicks fall through to the forwarder.
  const auto label = [&ui](const char* name, float y) {
    Ref<SceneObject> o = SceneObject::create(name, ui.get(), true);
    o->rect()->setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    o->rect()->setPivot({0.5f, 0.0f});
    o->rect()->setAnchoredPosition({0.0f, y});
    o->rect()->setSizeDelta({0.0f, 30.0f});
    engine::ui::kit2::Label& l = o->addComponent<engine::ui::kit2::Label>();
    l.raycastTarget = false;
    return Ref<engine::ui::kit2::Label>(&l);
  };
  // Info covers heights 30 to 60 and Info2 covers 0 to 30, so the two lines stack without overlap.
  tool.m_kInfo = label("Info", 30.0f);
  tool.m_kInfo2 = label("Info2", 0.0f);
}

// Without a live panel nothing is drawn. The lookup is repeated on each call, so no stale pointer
// is kept.
void DebugTestButtons::onToolGui() {
  DebugTest* panel = DebugTest::Instance();
  if (panel == nullptr) return;
  // Entry i belongs to the button labelled i + 1; the loop bound has to match the number of
  // entries.
  void (DebugTest::*const buttons[])() = {&DebugTest::OnButton1, &DebugTest::OnButton2, &DebugTest::OnButton3,
                                          &DebugTest::OnButton4, &DebugTest::OnButton5, &DebugTest::OnButton6};
  for (int i = 0; i < 6; ++i) {
    // Buttons are 50 high at a spacing of 60, leaving gaps of 10: the first covers y 0 to 50, the
    // sixth 300 to 350.
    if (engine::gui::button({0.0f, 60.0f * static_cast<float>(i), 60.0f, 50.0f}, std::to_string(i + 1))) {
      (panel->*buttons[i])();
    }
  }
}
