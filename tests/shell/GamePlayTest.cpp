// The play page's tutorial-world flag as the scripts' path idle reads it: units of the tutorial's
// multiplayer world are placed at once, elsewhere they go through the steering's send; the kill
// reports and the clock the group controller reaches through its hooks.
#include "shell/GamePlay.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/render/render_system.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "net/register_types.hpp"
#include "shell/ZRGameScene.hpp"
#include "ui/covers/AccountDlgs.hpp"
#include "ui/register_types.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "tests/shell/SceneContent.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/group/ZRGroupAI.hpp"
#include "opponents/register_types.hpp"
#include "shell/register_types.hpp"
#include "world/object/ZRObject.hpp"
#include "world/object/ZRPower.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::SceneObject;
using engine::Vec3;

TEST(GamePlayTest, TheTutorialWorldPlacesPathUnitsAtOnce) {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, shell::registerTypes}}};
  engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRMapManager& map = SceneObject::create("ZRMapManager", root.get())->addComponent<ZRMapManager>();
  ZRFaceMap& face = SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();
  face.CreateMap(1, 256);
  map.m_kSelectMap = &face;
  SceneObject* o = SceneObject::create("Unit", root.get()).get();
  ZRObject& unit = o->addComponent<ZRObject>();
  ZRPower& power = o->addComponent<ZRPower>();
  power.m_nHp = 100;
  power.SetHP(100);
  unit.KPower(&power);
  ZRAIEntity& ai = o->addComponent<ZRAIEntity>();
  ai.m_gParent = &unit;
  ZRGlobal::g_bSingleGame = false;  // outside single play only the placing shows
  h.step();

  EXPECT_FALSE(GamePlay::IsTutoMulti());  // no play page
  ai.PathIdle({30, 0, 40}, 90, 0, 12);
  EXPECT_EQ(unit.GetPosition(), Vec3{});  // not this client's unit: only the logical position
  EXPECT_EQ(ai.m_vPos, (Vec3{30, 12, 40}));

  GamePlay& page = SceneObject::create("GamePlay", root.get())->addComponent<GamePlay>();
  EXPECT_EQ(GamePlay::Instance(), &page);
  EXPECT_FALSE(GamePlay::IsTutoMulti());
  page.m_bTutoMulti = true;
  EXPECT_TRUE(GamePlay::IsTutoMulti());
  ai.PathIdle({50, 0, 60}, 90, 0, 12);
  EXPECT_EQ(unit.GetPosition(), (Vec3{50, 12, 60}));
  EXPECT_NEAR(unit.GetYaw(), 90.0f, 1e-3f);

  engine::destroyNow(&page);
  EXPECT_FALSE(GamePlay::IsTutoMulti());
  ZRGlobal::g_bSingleGame = true;
}

TEST(GamePlayTest, GroupDronesReportKillsAndTheClockToThePlayPage) {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, shell::registerTypes}}};
  const ZRGroupAI::Services& hooks = ZRGroupAI::g_kServices;
  ASSERT_TRUE(hooks.SetDieDrone && hooks.SetBossDie && hooks.Boss_OK && hooks.MiddleBoss_OK && hooks.GetPastTime);
  // Without a play page: no kill is counted anywhere and there is no clock.
  hooks.SetDieDrone();
  EXPECT_FALSE(hooks.GetPastTime());
  EXPECT_TRUE(hooks.Boss_OK());
  EXPECT_TRUE(hooks.MiddleBoss_OK());

  engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  GamePlay& page = SceneObject::create("GamePlay", root.get())->addComponent<GamePlay>();
  hooks.SetDieDrone();
  hooks.SetDieDrone();
  hooks.SetBossDie();
  EXPECT_EQ(page.m_nKillCount(), 3);
  page.m_fPastTime = 42.5f;
  EXPECT_EQ(hooks.GetPastTime(), std::optional<float>(42.5f));
  EXPECT_EQ(page.GetRespPlayTime(), 42.5f);
}

TEST(GamePlayTest, TheGameSceneHoldsTheClosedPlayPageWhichPlacesTheShip) {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, net::registerTypes, ui::registerTypes, shell::registerTypes,
                             dialogs::registerTypes}}};
  shelltest::CopySceneContent(h);
  h.rt.scenes().registerScene("Game", ZRGameScene::Build);
  ASSERT_TRUE(h.rt.scenes().loadImmediately("Game"));
  h.step(2);
  GamePlay* page = GamePlay::Instance();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->IsShow());
  EXPECT_FALSE(page->IsMultiPlay());
  ASSERT_NE(page->m_kSkyMat, nullptr);
  EXPECT_EQ(page->m_kSkyMat, engine::Runtime::current().render().look().sky);
  // A page that is there but closed does not count as a stage in play.
  EXPECT_FALSE(OptionDlg::g_kServices.IsGamePlay());

  // The ship's placement at the start of a play.
  ZRHero* hero = ZRHero::Instance();
  ASSERT_NE(hero, nullptr);
  page->StartPlay();
  EXPECT_EQ(hero->GetPosition(), GamePlay::kStartPos);
  EXPECT_TRUE(hero->object().activeSelf());
  EXPECT_FALSE(ZRGlobal::g_bStopHeroCamera);
  const Vec3 ahead = hero->transform().forward();
  EXPECT_GT(ahead.z, 0.9f);  // towards (128, 64, 128): straight down the face, slightly down
  EXPECT_LT(ahead.y, 0.0f);
  ZRGlobal::g_bStopHeroCamera = true;
}

}  // namespace
