#include "tools/scenes/ToolScenes.hpp"

#include <array>
#include <string>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/kit2/label.hpp"
#include "shell/ZRGameScene.hpp"
#include "shell/ZRMainGame.hpp"
#include "tools/devtest/ConvertJsonFile.hpp"
#include "tools/devtest/DebugTest.hpp"
#include "tools/devtest/ToolMain.hpp"

using engine::Ref;
using engine::SceneObject;

namespace {

constexpr std::array<ToolScenes::SCENE, 3> kScenes{{
    {"ToolMain", &ToolScenes::BuildToolMain},
    {"MakeUser", &ToolScenes::BuildMakeUser},
    {"DebugGame", &ToolScenes::BuildDebugGame},
}};

// Preferences first (the files below are named after the device id), the pack before the tables,
// the tables before the typed data and the language table, the resources before the pools.
constexpr std::array<const char*, 7> kDataManagers{{"ZRPrefsManager", "ZRFileManager", "ZRTableManager",
                                                    "ZRArrayManager", "ZRLocalization", "ZRResourceManager",
                                                    "ZRPoolManager"}};

// One child per manager under root, in order; a type the registry lacks is logged and left out.
void AddManagers(SceneObject& root, std::span<const char* const> kTypes) {
  const engine::TypeRegistry& registry = engine::Runtime::current().registry();
  for (const char* type : kTypes) {
    Ref<SceneObject> o = SceneObject::create(type, &root);
    if (registry.addComponent(*o, type) == nullptr) {
      engine::log::error(std::string("tool scene: the manager type \"") + type + "\" is not registered");
      engine::destroy(o.get());
    }
  }
}

}  // namespace

std::span<const ToolScenes::SCENE> ToolScenes::Scenes() { return kScenes; }

std::span<const char* const> ToolScenes::DataManagers() { return kDataManagers; }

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
  game->addComponent<ZRMainGame>().m_bManagerTool = true;
  AddManagers(*game, kDataManagers);
  static constexpr std::array<const char*, 2> kLink{{"ZRHeroManager", "ZRSocketManager"}};
  AddManagers(*game, kLink);
}

void ToolScenes::BuildDebugGame(engine::Scene& scene) {
  ZRGameScene::Build(scene);
  SceneObject* ui = engine::Scene::find(ZRGameScene::kEUIRoot);
  Ref<SceneObject> panel = SceneObject::create("DebugTest", ui, ui != nullptr);
  DebugTest& debug = panel->addComponent<DebugTest>();
  debug.m_kLabel = &SceneObject::create("Label", panel.get(), true)->addComponent<engine::ui::kit2::Label>();
  panel->addComponent<DebugTestButtons>();
}

void DebugTestButtons::onToolGui() {
  DebugTest* panel = DebugTest::Instance();
  if (panel == nullptr) return;
  void (DebugTest::*const buttons[])() = {&DebugTest::OnButton1, &DebugTest::OnButton2, &DebugTest::OnButton3,
                                          &DebugTest::OnButton4, &DebugTest::OnButton5, &DebugTest::OnButton6};
  for (int i = 0; i < 6; ++i) {
    if (engine::gui::button({0.0f, 60.0f * static_cast<float>(i), 60.0f, 50.0f}, std::to_string(i + 1))) {
      (panel->*buttons[i])();
    }
  }
}
