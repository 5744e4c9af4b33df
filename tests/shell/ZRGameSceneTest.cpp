#include "shell/ZRGameScene.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/meshing/ZRSellGroup.hpp"
#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "net/users/ZRFakeUser.hpp"
#include "net/users/ZRFightUser.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"
#include "net/register_types.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "opponents/register_types.hpp"
#include "opponents/units/ZRDrone.hpp"
#include "net/users/ZRUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "shell/ZRMainGame.hpp"
#include "shell/galaxy/ZRGalaxy.hpp"
#include "shell/spacemap/SpaceMapCtrl.hpp"
#include "shell/production/ZRProductionPage.hpp"
#include "shell/register_types.hpp"
#include "tests/shell/SceneContent.hpp"
#include "ui/covers/AccountDlgs.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "ui/popups/TextEffectDlg.hpp"
#include "ui/popups/TipMessageDlg.hpp"
#include "ui/register_types.hpp"
#include "world/effects/ZRBombManager.hpp"
#include "world/effects/ZRDemageManager.hpp"
#include "engine/ui/text.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using Registration = std::function<void(engine::TypeRegistry&)>;

const std::vector<Registration> kAll{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                                     opponents::registerTypes,  net::registerTypes,        ui::registerTypes,
                                     dialogs::registerTypes,    shell::registerTypes};

// The shipped templates (from, placed under prefix) under the harness's content root; their
// resource paths.
std::vector<std::string> CopyTemplates(const fs::path& root, const fs::path& from, const fs::path& prefix) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = prefix / fs::relative(entry.path(), from);
    fs::create_directories((root / rel).parent_path());
    fs::copy_file(entry.path(), root / rel, fs::copy_options::overwrite_existing);
    std::string path = rel.generic_string();
    path.resize(path.size() - std::string(".template.json").size());
    paths.push_back(path);
  }
  return paths;
}

struct GameScene : ::testing::Test {
  explicit GameScene(std::vector<Registration> r = kAll) : h{{std::move(r)}} {
    templates = CopyTemplates(h.contentRoot(), ZR_CONTENT_TEMPLATES, "");
    for (std::string& p : CopyTemplates(h.contentRoot(), ZR_CONTENT_UI, "UI")) templates.push_back(std::move(p));
    shelltest::CopyScenesAndMaterials(h);
    ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BEST;
    h.rt.scenes().registerScene("Game", ZRGameScene::Build);
  }
  SceneObject* Root() const {
    return engine::Scene::find(ZRGameScene::kRoot);
  }
  engine::test::Harness h;
  std::vector<std::string> templates;
};

// Every object of the scene, inactive ones too, in tree order.
void Walk(SceneObject& o, const std::function<void(SceneObject&)>& f) {
  f(o);
  for (int i = 0; i < o.childCount(); ++i) Walk(*o.child(i), f);
}
void WalkScene(const std::function<void(SceneObject&)>& f) {
  for (SceneObject* root : engine::Runtime::current().scenes().active().rootObjects()) Walk(*root, f);
}

// Whether a registered class derives, through its registered bases, from the named one.
bool Derives(const engine::ClassInfo* c, std::string_view base) {
  for (const engine::ClassInfo* k = c != nullptr ? c->base() : nullptr; k != nullptr; k = k->base()) {
    if (k->name() == base) return true;
  }
  return false;
}

// How many components of exactly this class the scene holds.
int CountOf(const engine::ClassInfo& type, const engine::TypeRegistry& registry) {
  int n = 0;
  WalkScene([&](SceneObject& o) {
    for (engine::Component* c : o.components()) n += registry.classOf(*c) == &type ? 1 : 0;
  });
  return n;
}

TEST_F(GameScene, TheSceneFileLoadsWholeWithOneObjectPerManagerPageAndDialog) {
  engine::Resources::current()->add(ZRGameScene::kAtlasTexture, std::make_shared<engine::render::Texture>(64, 64));
  ASSERT_TRUE(h.rt.scenes().loadImmediately("Game"));
  ASSERT_NE(engine::render::Camera::main(), nullptr);
  const engine::Vec3 rig = engine::render::Camera::main()->transform().position();
  h.step(60);
  // No load error, no unresolved reference, resource or call list in the creation pass and the
  // first 60 frames (the test content has no data pack, music or server: those lines may show).
  std::string problems;
  for (const engine::log::Entry& e : h.log().entries()) {
    const bool content = e.text.find(".json") != std::string::npos || e.text.find("CallList") != std::string::npos ||
                         e.text.find("game scene") != std::string::npos;
    if (e.level == engine::log::Level::Error || (e.level == engine::log::Level::Warning && content)) {
      problems += e.text + "\n";
    }
  }
  EXPECT_EQ(problems, "");
  SceneObject* root = Root();
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->getComponent<ZRMainGame>(), nullptr);
  const engine::TypeRegistry& registry = h.rt.registry();
  // Each manager child carries the manager its name names.
  ASSERT_GT(root->childCount(), 0);
  for (int i = 0; i < root->childCount(); ++i) {
    const SceneObject* child = root->child(i);
    const engine::ClassInfo* type = registry.find(child->name());
    ASSERT_NE(type, nullptr) << child->name();
    bool found = false;
    for (engine::Component* c : child->components()) found = found || type->isInstance(*c);
    EXPECT_TRUE(found) << child->name();
  }
  // The start-up order the managers rely on (the reasons are in content/README.md).
  auto at = [root](const char* name) {
    for (int i = 0; i < root->childCount(); ++i) {
      if (root->child(i)->name() == name) return i;
    }
    return -1;
  };
  for (const auto& [before, after] :
       std::vector<std::pair<const char*, const char*>>{{"ZRPrefsManager", "ZRDayValueManager"},
                                                        {"ZRFileManager", "ZRTableManager"},
                                                        {"ZRTableManager", "ZRArrayManager"},
                                                        {"ZRResourceManager", "ZRPoolManager"},
                                                        {"ZRQuestManager", "ZRHeroManager"},
                                                        {"ZRInvenManager", "ZRHeroManager"},
                                                        {"ZRCoinManager", "ZRHeroManager"},
                                                        {"ZRResourceManager", "ZRBombManager"},
                                                        {"ZRUserManager", "ZRSocketManager"},
                                                        {"ZRSocket", "ZRSocketManager"}}) {
    EXPECT_GE(at(before), 0) << before;
    EXPECT_LT(at(before), at(after)) << before << " before " << after;
  }
  EXPECT_EQ(at("ZRSocketManager"), root->childCount() - 1);
  // Every manager, page and dialog class of the game has exactly one object; the help bubble is
  // a template the hub copies, the other window bases are never placed.
  int managers = 0;
  int windows = 0;
  for (const std::string& name : registry.classNames()) {
    const engine::ClassInfo* type = registry.find(name);
    if (type == nullptr || !type->canCreate()) continue;
    if (Derives(type, "ZRBaseManager")) {
      ++managers;
      EXPECT_EQ(CountOf(*type, registry), 1) << "manager " << name;
    } else if (Derives(type, "BaseUI")) {
      ++windows;
      EXPECT_EQ(CountOf(*type, registry), 1) << "window " << name;
    }
  }
  EXPECT_GE(managers, 30);
  EXPECT_GE(windows, 60);
  // The create broadcast reached the debris manager, which made its boxes from the template.
  ASSERT_NE(ZRBombManager::Instance(), nullptr);
  EXPECT_EQ(ZRBombManager::Instance()->m_kList.size(), 200u);
  EXPECT_FALSE(ZRBombManager::Instance()->m_kPSystemList.empty());
  // The map holder owns the face and its chunk prototypes; the profile owns the ship object.
  ZRFaceMap* face = ZRMapManager::SelectMap();
  ASSERT_NE(face, nullptr);
  ASSERT_NE(face->m_gMeshPreb.get(), nullptr);
  EXPECT_NE(face->m_gMeshPreb->m_kTemplates.get(), nullptr);
  EXPECT_EQ(ZRMapManager::Instance()->m_kMeshs.size(), static_cast<std::size_t>(ZRMapManager::kBackgroundFaces));
  ASSERT_NE(ZRHeroManager::Instance(), nullptr);
  EXPECT_EQ(ZRHeroManager::Instance()->m_gHero.get(), ZRHero::Instance());
  ASSERT_NE(ZRHero::Instance(), nullptr);
  EXPECT_EQ(ZRHero::Instance()->object().name(), ZRGameScene::kHero);
  ASSERT_NE(engine::render::Camera::main(), nullptr);
  EXPECT_EQ(engine::render::Camera::main()->object().name(), ZRGameScene::kCamera);
  // The unit registry stands at the world origin with the drone template.
  ZRTurretManager* units = ZRTurretManager::Instance();
  ASSERT_NE(units, nullptr);
  EXPECT_EQ(units->transform().position(), engine::Vec3::zero());
  ASSERT_NE(units->m_gDrone, nullptr);
  EXPECT_NE(units->m_gDrone->root()->getComponent<ZRDrone>(), nullptr);
  // The user registry holds the remote players' ship template.
  ASSERT_NE(ZRUserManager::Instance(), nullptr);
  ASSERT_NE(ZRUserManager::Instance()->m_gUserTemplate, nullptr);
  EXPECT_NE(ZRUserManager::Instance()->m_gUserTemplate->root()->getComponent<ZRUser>(), nullptr);
  ASSERT_NE(ZRUserManager::Instance()->m_gFakeUserTemplate, nullptr);
  EXPECT_NE(ZRUserManager::Instance()->m_gFakeUserTemplate->root()->getComponent<ZRFakeUser>(), nullptr);
  ASSERT_NE(ZRUserManager::Instance()->m_gFightUserTemplate, nullptr);
  const ZRFightUser* duel = ZRUserManager::Instance()->m_gFightUserTemplate->root()->getComponent<ZRFightUser>();
  ASSERT_NE(duel, nullptr);
  EXPECT_NE(duel->m_gTemplatePVPAI, nullptr);
  // The pages and dialogs woke under the UI root and answer through their instances.
  SceneObject* ui = engine::Scene::find(ZRGameScene::kUIRoot);
  ASSERT_NE(ui, nullptr);
  for (const char* part : {"GameTitle", "Space_Map", "NoticeBox", "TutoDir", "Productiondir"}) {
    EXPECT_NE(ZRVexalLib::ZRLib::FindChild(ui, part), nullptr) << part;
  }
  EXPECT_NE(MessageBoxDlg::Instance(), nullptr);
  EXPECT_NE(NoticeMessage::Instance(), nullptr);
  EXPECT_NE(TipMessageDlg::Instance(), nullptr);
  EXPECT_NE(TextEffectDlg::Instance(), nullptr);
  // The galaxy placed from its template drives the space map's drag control.
  ASSERT_NE(ZRGalaxy::Instance(), nullptr);
  SceneObject* page = ZRVexalLib::ZRLib::FindChild(ui, "Space_Map");
  ASSERT_NE(page, nullptr);
  EXPECT_NE(ZRGalaxy::Instance()->m_kCtrl.get(), nullptr);
  EXPECT_EQ(ZRGalaxy::Instance()->m_kCtrl.get(), page->getComponentInChildren<SpaceMapCtrl>(true));
  // The title page opened first and flies the main camera towards the first star's title anchor
  // (the galaxy selected it at its start, before the UI root's).
  ASSERT_NE(ZRGalaxy::Instance()->m_kSelectStar.get(), nullptr);
  const engine::Vec3 anchor = ZRGalaxy::Instance()->m_kSelectStar->m_gTitlePos->transform().position();
  EXPECT_LT(engine::Vec3::distance(engine::render::Camera::main()->transform().position(), anchor),
            engine::Vec3::distance(rig, anchor) * 0.9f);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "template"), 0);
}

// The block atlas dresses the terrain, the ships' material and the debris boxes, drawn texel for
// texel; without it one warning says so and the materials go without a tile. The background faces
// stand on the cube's other five sides, none over the face in play.
TEST_F(GameScene, TheBlockAtlasDressesTheTerrainShipsAndDebrisAndTheBackgroundFacesRingTheCube) {
  for (bool withAtlas : {false, true}) {
    SCOPED_TRACE(withAtlas ? "with the atlas" : "without the atlas");
    auto atlas = std::make_shared<engine::render::Texture>(64, 64);
    engine::Resources::current()->add(ZRGameScene::kAtlasTexture, withAtlas ? atlas : nullptr);
    // The materials over the atlas load anew.
    engine::Resources::current()->forget(ZRGameScene::kTerrainMaterial);
    engine::Resources::current()->forget(ZRGameScene::kShipMaterial);
    const int warnings = h.log().countContaining(engine::log::Level::Warning, "no block atlas");
    ASSERT_TRUE(h.rt.scenes().loadImmediately("Game"));
    h.step(2);
    EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "no block atlas") - warnings, withAtlas ? 0 : 1);
    ZRMapManager* map = ZRMapManager::Instance();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->m_kMaterial, nullptr);
    auto ship = engine::Resources::current()->material(ZRGameScene::kShipMaterial);
    ASSERT_NE(ship, nullptr);
    if (withAtlas) {
      EXPECT_EQ(map->m_kMaterial->mainTexture(), atlas);
      EXPECT_EQ(map->m_kMaterial->color(), engine::Color::white());
      EXPECT_EQ(atlas->filter, engine::render::FilterMode::Point);
      EXPECT_GT(map->m_kMaterial->getFloat("_TexelInset"), 0.0f);
      EXPECT_EQ(ship->mainTexture(), atlas);
      EXPECT_EQ(ZRBombManager::Instance()->m_Texture, atlas);
    } else {
      EXPECT_EQ(map->m_kMaterial->mainTexture(), nullptr);
      EXPECT_EQ(ship->mainTexture(), nullptr);
    }
    // Each background face's ground (local up) points out of the cube through its own side.
    std::vector<engine::Vec3> outward;
    for (const auto& holder : map->m_kMeshs) {
      ASSERT_NE(holder.get(), nullptr);
      const engine::Transform& t = holder->transform();
      const engine::Vec3 up = t.rotation() * engine::Vec3::up();
      const engine::Vec3 middle = t.position() + t.rotation() * engine::Vec3{128.0f, 0.0f, 128.0f};
      EXPECT_LT(engine::Vec3::distance(middle, engine::Vec3{128.0f, -128.0f, 128.0f} + up * 128.0f), 0.01f);
      EXPECT_LT(up.y, 0.5f) << "a background face lies over the face in play";
      for (const engine::Vec3& other : outward) EXPECT_LT(engine::Vec3::dot(up, other), 0.5f);
      outward.push_back(up);
    }
  }
}

TEST_F(GameScene, TheSessionWindowsOpenFromTheirTemplatesAndClose) {
  ASSERT_TRUE(h.rt.scenes().loadImmediately("Game"));
  h.step(2);
  ASSERT_NE(ServiceDialogBox::Instance(), nullptr);
  ASSERT_NE(MessageBoxDlg::Instance(), nullptr);
  ASSERT_NE(MessageBoxDlg2::Instance(), nullptr);
  ASSERT_NE(MessageOneBoxDlg::Instance(), nullptr);
  ASSERT_NE(NoticeMessage::Instance(), nullptr);
  ASSERT_NE(NetworkWaitDlg::Instance(), nullptr);
  ASSERT_NE(LoginDlg::Instance(), nullptr);
  // The consent box's close starts the sign-in; here it is only counted.
  int signIns = 0;
  ServiceDialogBox::g_kServices.AutoLogin = [&signIns] { ++signIns; };
  struct Case {
    const char* name;
    BaseUI* window;
    std::function<void()> open;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"ServiceDialogBox", ServiceDialogBox::Instance(), [] { ServiceDialogBox::Instance()->Open(); },
       [] {
         ServiceDialogBox::Instance()->OnClick1();
         ServiceDialogBox::Instance()->OnClick2();  // both agreements close it
       }},
      {"MessageBoxDlg", MessageBoxDlg::Instance(), [] { MessageBoxDlg::Instance()->Show(nullptr, nullptr, "t", "m"); },
       [] { MessageBoxDlg::Instance()->Click_OK(); }},
      {"MessageBoxDlg2", MessageBoxDlg2::Instance(), [] { MessageBoxDlg2::Instance()->Show("t", "m", "m2", nullptr); },
       [] { MessageBoxDlg2::Instance()->Click_Close(); }},
      {"MessageOneBoxDlg", MessageOneBoxDlg::Instance(), [] { MessageOneBoxDlg::Instance()->Show("t", "m"); },
       [] { MessageOneBoxDlg::Instance()->Click_Close(); }},
      {"NoticeMessage", NoticeMessage::Instance(), [] { NoticeMessage::Instance()->Show("toast", 0.5f); },
       [] { NoticeMessage::Instance()->Close(); }},
      {"NetworkWaitDlg", NetworkWaitDlg::Instance(), [] { NetworkWaitDlg::Instance()->Open(); },
       [] { NetworkWaitDlg::Instance()->Close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    h.step(2);
    EXPECT_TRUE(c.window->IsShow());
    c.close();
    h.step(12);  // the whole run stays inside the gateway's 3 s wait
    EXPECT_FALSE(c.window->IsShow());
  }
  EXPECT_EQ(signIns, 1);
  ServiceDialogBox::g_kServices.AutoLogin = nullptr;
  EXPECT_EQ(h.log().count(engine::log::Level::Error), 0);
}

TEST_F(GameScene, TheFloatingTextsComeFromTheirTemplatesAndShowTheirValues) {
  ASSERT_TRUE(h.rt.scenes().loadImmediately("Game"));
  h.step(2);
  ZRDemageManager* texts = ZRDemageManager::Instance();
  ASSERT_NE(texts, nullptr);
  ASSERT_NE(texts->m_gDamageInfo, nullptr);
  ASSERT_NE(texts->m_gHPTextInfo, nullptr);
  ASSERT_NE(texts->m_gNumTextInfo, nullptr);
  engine::Ref<SceneObject> parent = SceneObject::create("TextParent");
  const engine::Color cyan{0.0f, 1.0f, 1.0f, 1.0f};
  struct Case {
    std::function<void()> show;
    SceneObject* parent;
    const char* szText;
    const engine::Color* color;  // null: the template's own
  };
  SceneObject* ui = ZRGlobal::g_kServices.GetUIRoot ? ZRGlobal::g_kServices.GetUIRoot() : nullptr;
  ASSERT_NE(ui, nullptr);
  for (const Case& c : {Case{[&] { texts->ShowDamage(parent.get(), "-12", 0.0f); }, parent.get(), "-12", nullptr},
                        Case{[&] { texts->ShowHpText("+40", cyan, 0.0f); }, ui, "+40", &cyan},
                        Case{[&] { texts->ShowNumText(parent.get(), "Lv.3", 0.0f); }, parent.get(), "Lv.3", nullptr}}) {
    SCOPED_TRACE(c.szText);
    const int before = c.parent->childCount();
    c.show();
    ASSERT_EQ(c.parent->childCount(), before + 1);
    SceneObject* made = c.parent->child(before);
    auto* text = made->getComponentInChildren<engine::ui::Text>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), c.szText);
    if (c.color != nullptr) {
      EXPECT_EQ(text->color, *c.color);
    }
  }
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "ZRDemageManager"), 0);
}

TEST_F(GameScene, EveryShippedTemplateLoadsStrictly) {
  // The content build always makes the block atlas the materials draw with.
  engine::Resources::current()->add(ZRGameScene::kAtlasTexture, std::make_shared<engine::render::Texture>(64, 64));
  ASSERT_FALSE(templates.empty());
  // The galaxy's planet faces name the terrain material, and it the block atlas.
  engine::Resources::current()->add(ZRGameScene::kAtlasTexture, std::make_shared<engine::render::Texture>(64, 64));
  for (const std::string& path : templates) EXPECT_NE(h.rt.resources().templ(path), nullptr) << path;
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 0);
}

// The names the code and the shipped productions find scene objects by (ZRGlobal::FindObject,
// ZRLib::FindChild) all resolve in the loaded scene, so a renamed object breaks this test, not a
// run.
TEST_F(GameScene, EveryObjectNameTheCodeAndTheProductionsLookUpIsInTheScene) {
  ASSERT_TRUE(h.rt.scenes().loadImmediately("Game"));
  h.step(2);
  std::vector<std::pair<std::string, std::string>> names = {
      {"Hero", "ZRProductionPage's look-at of the player's ship"},
      {"MainCamera", "ZRProductionPage's default target"},
      {"Productiondir", "ZRResourceManager::GetProduction's parent"},
      {"TutoDir", "Game_App's bubble parent"},
  };
  for (const std::string& path : templates) {
    if (path.rfind("Production/", 0) != 0) continue;
    std::shared_ptr<engine::Template> templ = h.rt.resources().templ(path);
    ASSERT_NE(templ, nullptr) << path;
    Walk(*templ->root(), [&](SceneObject& o) {
      auto* page = o.getComponent<ZRProductionPage>();
      if (page == nullptr) return;
      std::vector<std::string> named = page->m_szOpenList;
      named.insert(named.end(), page->m_szCloseList.begin(), page->m_szCloseList.end());
      for (const std::string* one :
           {&page->m_szTargetObject, &page->m_szStartObj, &page->m_szEndObj, &page->m_szLookAtObject}) {
        named.push_back(*one);
      }
      for (const std::string& n : named) {
        if (!n.empty()) names.emplace_back(n, path + "/" + o.name());
      }
    });
  }
  for (const auto& [name, who] : names) {
    // The selected target and the player's killer exist only in play.
    if (name == "Target" || name == "MyKiller") continue;
    EXPECT_NE(ZRGlobal::FindObject(name), nullptr) << name << " for " << who;
  }
}

struct GameSceneWithoutDialogs : GameScene {
  GameSceneWithoutDialogs()
      : GameScene({foundation::registerTypes, blockworld::registerTypes, world::registerTypes, opponents::registerTypes,
                   net::registerTypes, shell::registerTypes}) {}
};

TEST_F(GameSceneWithoutDialogs, AFileNamingATypeTheRegistryLacksIsRefusedWholeWithALineNamingIt) {
  h.expectErrors(1);
  ASSERT_TRUE(h.rt.scenes().loadImmediately("Game"));
  h.step(2);
  EXPECT_GE(h.log().countContaining(engine::log::Level::Warning, "unknown type"), 1);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "Scenes/Game"), 1);
  EXPECT_EQ(Root(), nullptr);
  EXPECT_EQ(ZRHeroManager::Instance(), nullptr);
}

}  // namespace
