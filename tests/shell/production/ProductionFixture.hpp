#pragma once
// Productions on the stepped clock: the shell's libraries registered, a resource manager whose
// production folder sits under a UI root, and a scene hub holding the objects the pages name
// (a target "Cam", poses "Start", "End", "End2", "End3", plain objects "ObjA", "ObjB"). Tests
// write tiny production templates ("Production/{name}") with the builders below; each call a
// page makes to the root's Tally is recorded in order.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/Game_App.hpp"
#include "shell/production/Pd_BeginerTalk.hpp"
#include "shell/production/ZRProductionPage.hpp"
#include "shell/production/ZRProductionRoot.hpp"
#include "shell/register_types.hpp"
#include "ui/framework/WindowUI.hpp"
#include "ui/register_types.hpp"
#include "world/register_types.hpp"

namespace prodtest {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

// Records the calls of a production's call lists.
class Tally : public engine::Component {
 public:
  static inline std::vector<std::string> g_kCalls;
  void Hit(const std::string& szWhat) { g_kCalls.push_back(szWhat); }
};

// A window that does nothing but open and close.
template <int N>
class Probe : public WindowUI<Probe<N>> {};

// A call-list entry on the root's component of that type.
inline Json Call(const std::string& szMethod, const std::string& szComponent = "ZRProductionRoot") {
  return {{"target", {{"ref", "."}}}, {"component", szComponent}, {"method", szMethod}};
}
// An entry that records szWhat.
inline Json Hit(const std::string& szWhat) {
  return {{"target", {{"ref", "."}}}, {"component", "Tally"}, {"method", "Hit"}, {"arg", {{"string", szWhat}}}};
}

// A page object: its page with `fields` (the visual object "Visual" filled in), the visual
// object (inactive) holding `children` and the components `steps`.
inline Json Page(const std::string& szName, Json fields, std::vector<Json> children = {}, Json steps = Json::array()) {
  fields["type"] = "ZRProductionPage";
  fields["m_visable"] = {{"ref", "@/Visual"}};
  Json visual = {{"name", "Visual"}, {"active", false}, {"components", steps}, {"children", Json::array()}};
  for (Json& c : children) visual["children"].push_back(std::move(c));
  return {{"name", szName}, {"components", Json::array({fields})}, {"children", Json::array({visual})}};
}

// Refs written "@..." name the node they sit in; this makes them paths from the template root.
inline void ResolveSelf(Json& node, const std::string& szPath) {
  std::function<void(Json&)> fix = [&](Json& j) {
    if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
      std::string ref = j["ref"];
      if (!ref.empty() && ref[0] == '@') {
        ref = ref.substr(1);
        if (szPath != ".") {
          ref = szPath + ref;
        } else if (!ref.empty()) {
          ref = ref.substr(1);
        } else {
          ref = ".";
        }
        j["ref"] = ref;
      }
      return;
    }
    if (j.is_object() || j.is_array()) {
      for (auto& v : j) fix(v);
    }
  };
  if (node.contains("components")) fix(node["components"]);
  if (node.contains("children")) {
    for (Json& c : node["children"]) ResolveSelf(c, (szPath == "." ? "" : szPath + "/") + c["name"].get<std::string>());
  }
}

// A production template: the root (ZRProductionRoot with rootFields, and a Tally) over pages.
inline Json ProductionDoc(const std::string& szName, std::vector<Json> pages, Json rootFields = Json::object()) {
  rootFields["type"] = "ZRProductionRoot";
  Json root = {
      {"name", szName}, {"components", Json::array({rootFields, {{"type", "Tally"}}})}, {"children", Json::array()}};
  for (Json& p : pages) root["children"].push_back(std::move(p));
  ResolveSelf(root, ".");
  return {{"format", "engine-template/1"}, {"root", root}};
}

struct Production : ::testing::Test {
  engine::test::Harness h{Options()};
  ZRResourceManager* resources = nullptr;
  Game_App* app = nullptr;
  Ref<SceneObject> uiRoot;
  Ref<SceneObject> productionDir;

  static engine::test::HarnessOptions Options() {
    engine::test::HarnessOptions options;
    options.registrations = {foundation::registerTypes,
                             blockworld::registerTypes,
                             world::registerTypes,
                             opponents::registerTypes,
                             net::registerTypes,
                             ui::registerTypes,
                             dialogs::registerTypes,
                             shell::registerTypes,
                             [](engine::TypeRegistry& r) { r.component<Tally>("Tally").message("Hit", &Tally::Hit); }};
    return options;
  }

  Production() {
    Tally::g_kCalls.clear();
    Pd_BeginerTalk::m_nCount = 0;
    uiRoot = SceneObject::create("UI Root");
    productionDir = SceneObject::create("Productiondir", uiRoot.get());
    Ref<SceneObject> hub = SceneObject::create("Game_App");
    for (const char* name : {"Cam", "Start", "End", "End2", "End3", "ObjA", "ObjB"}) {
      SceneObject::create(name, hub.get());
    }
    app = &hub->addComponent<Game_App>();
    app->m_gUIDir = uiRoot;
    Find("End")->transform().setPosition({10.0f, 0.0f, 0.0f});
    Find("End")->transform().setEuler({0.0f, 90.0f, 0.0f});
    Find("End2")->transform().setPosition({0.0f, 20.0f, 0.0f});
    Find("End3")->transform().setPosition({0.0f, 0.0f, 30.0f});
    Find("End3")->transform().setEuler({0.0f, 180.0f, 0.0f});
    resources = &SceneObject::create("ZRResourceManager")->addComponent<ZRResourceManager>();
    resources->m_gProductiondir = productionDir;
  }
  ~Production() override {
    ZRProductionRoot::g_kLists.clear();
    ZRGlobal::g_bStopHeroCamera = true;
    ZRGlobal::g_bStopAIAttack = false;
    ZRGlobal::g_bDontSave = false;
    ZRMapManager::m_bMapDontChange = false;
    ZRGlobal::g_bSingleGame = true;
  }

  SceneObject* Find(const std::string& szName) { return ZRGlobal::FindObject(szName); }

  void Write(const std::string& szName, std::vector<Json> pages, Json rootFields = Json::object()) {
    ASSERT_TRUE(h.content.writeTemplate("Production/" + szName, ProductionDoc(szName, std::move(pages), rootFields)));
  }
  // A new instance of the production, not yet begun; null when it does not load.
  ZRProductionRoot* Make(const std::string& szName) {
    Ref<SceneObject> o = resources->GetProduction(szName);
    return o ? o->getComponent<ZRProductionRoot>() : nullptr;
  }
  // Makes and begins it; the counters count the callbacks.
  Ref<ZRProductionRoot> Play(const std::string& szName, int* closed = nullptr, int* started = nullptr) {
    ZRProductionRoot* root = Make(szName);
    EXPECT_NE(root, nullptr) << szName;
    if (root == nullptr) return {};
    root->Begin(
        [closed] {
          if (closed) ++*closed;
        },
        [started] {
          if (started) ++*started;
        });
    return Ref<ZRProductionRoot>(root);
  }
  // The page of that object name inside a production.
  static ZRProductionPage* PageNamed(ZRProductionRoot& root, const std::string& szName) {
    for (ZRProductionPage* p : root.object().getComponentsInChildren<ZRProductionPage>(true)) {
      if (p->object().name() == szName) return p;
    }
    return nullptr;
  }
  bool At(const std::string& szTarget, const std::string& szPose) {
    const SceneObject* t = Find(szTarget);
    const SceneObject* p = Find(szPose);
    return t != nullptr && p != nullptr && t->transform().position() == p->transform().position() &&
           t->transform().rotation() == p->transform().rotation();
  }
};

}  // namespace prodtest
