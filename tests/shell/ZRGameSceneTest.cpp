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
#include "shell/register_types.hpp"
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
    ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BEST;
    h.rt.scenes().registerScene("Game", ZRGameScene::Build);
  }
  SceneObject* Root() const {
    return engine::Scene::find(ZRGameScene::kRoot);
  }
  engine::test::Harness h;
  std::vector<std::string> templates;
};

TEST_F(GameScene, TheManagersStandInTheirOrderAndComeUpWithTheRigTheMapHolderAndTheShip) {
  ASSERT_TRUE(h.rt.scenes().loadImmediately("Game"));
  h.step(2);
  SceneObject* root = Root();
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->getComponent<ZRMainGame>(), nullptr);
  const auto managers = ZRGameScene::Managers();
  ASSERT_EQ(root->childCount(), static_cast<int>(managers.size()));
  const engine::TypeRegistry& registry = h.rt.registry();
  for (int i = 0; i < root->childCount(); ++i) {
    const SceneObject* child = root->child(i);
    const ZRGameScene::MANAGER& m = managers[static_cast<std::size_t>(i)];
    EXPECT_EQ(child->name(), m.szName);
    const engine::ClassInfo* type = registry.find(m.szType);
    ASSERT_NE(type, nullptr) << m.szType;
    bool found = false;
    for (engine::Component* c : child->components()) found = found || type->isInstance(*c);
    EXPECT_TRUE(found) << m.szName << " carries no " << m.szType;
    EXPECT_NE(std::string(m.szWhy), "") << m.szName;
  }
  // The create broadcast reached the debris manager, which made its boxes from the template.
  ASSERT_NE(ZRBombManager::Instance(), nullptr);
  EXPECT_EQ(ZRBombManager::Instance()->m_kList.size(), 200u);
  EXPECT_FALSE(ZRBombManager::Instance()->m_kPSystemList.empty());
  // The map holder owns the face and its chunk prototypes; the profile owns the ship object.
  ZRFaceMap* face = ZRMapManager::SelectMap();
  ASSERT_NE(face, nullptr);
  ASSERT_NE(face->m_gMeshPreb.get(), nullptr);
  EXPECT_NE(face->m_gMeshPreb->m_kTemplates.get(), nullptr);
  EXPECT_EQ(ZRMapManager::Instance()->m_kMeshs.size(), static_cast<std::size_t>(ZRGameScene::kBackgroundFaces));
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
  // The common popups woke under the UI root and answer through their instances.
  SceneObject* ui = engine::Scene::find(ZRGameScene::kUIRoot);
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->childCount(), static_cast<int>(std::size(ZRGameScene::kPopups) + std::size(ZRGameScene::kUIParts)));
  for (const char* part : ZRGameScene::kUIParts) EXPECT_NE(ZRVexalLib::ZRLib::FindChild(ui, part), nullptr) << part;
  EXPECT_NE(MessageBoxDlg::Instance(), nullptr);
  EXPECT_NE(NoticeMessage::Instance(), nullptr);
  EXPECT_NE(TipMessageDlg::Instance(), nullptr);
  EXPECT_NE(TextEffectDlg::Instance(), nullptr);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "template"), 0);
}

// The block atlas dresses the terrain, the ships' material and the debris boxes, drawn texel for
// texel; without it the terrain keeps one colour and one warning says so. The background faces
// stand on the cube's other five sides, none over the face in play.
TEST_F(GameScene, TheBlockAtlasDressesTheTerrainShipsAndDebrisAndTheBackgroundFacesRingTheCube) {
  for (bool withAtlas : {false, true}) {
    SCOPED_TRACE(withAtlas ? "with the atlas" : "without the atlas");
    auto atlas = std::make_shared<engine::render::Texture>(64, 64);
    engine::Resources::current()->add(ZRGameScene::kAtlasTexture, withAtlas ? atlas : nullptr);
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
      EXPECT_NE(map->m_kMaterial->color(), engine::Color::white());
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
    if (c.color != nullptr) EXPECT_EQ(text->color, *c.color);
  }
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "ZRDemageManager"), 0);
}

TEST_F(GameScene, EveryShippedTemplateLoadsStrictly) {
  ASSERT_FALSE(templates.empty());
  for (const std::string& path : templates) EXPECT_NE(h.rt.resources().templ(path), nullptr) << path;
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 0);
}

struct GameSceneWithoutDialogs : GameScene {
  GameSceneWithoutDialogs()
      : GameScene({foundation::registerTypes, blockworld::registerTypes, world::registerTypes, opponents::registerTypes,
                   net::registerTypes, shell::registerTypes}) {}
};

TEST_F(GameSceneWithoutDialogs, AManagerTypeTheRegistryLacksIsLoggedAndLeftOut) {
  h.expectErrors(1);
  ASSERT_TRUE(h.rt.scenes().loadImmediately("Game"));
  h.step(2);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "\"ZRQuestManager\""), 1);
  SceneObject* root = Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->childCount(), static_cast<int>(ZRGameScene::Managers().size()) - 1);
  EXPECT_NE(ZRHeroManager::Instance(), nullptr);
}

}  // namespace
