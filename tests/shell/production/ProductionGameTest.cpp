// The productions the world starts, in the "Game" scene as app/zrgame builds it, through the
// hooks the shell's registration installs.

#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/register_types.hpp"
#include "engine/scene/scene_manager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "shell/ZRGameScene.hpp"
#include "tests/shell/SceneContent.hpp"
#include "tests/shell/production/ProductionFixture.hpp"
#include "world/ship/ZRHero.hpp"

namespace prodtest {
namespace {

// Builds the "Game" scene, kills the ship in network play and follows the HeroDie production from
// its start to its removal. The constructor copies the scene content and registers the scene
// builder before the test loads the scene, with type registrations borrowed from
// Production::Options(). The production list and the ZRGlobal flags are statics that outlive the
// harness, so the destructor puts them back for the tests that follow.
struct GameProduction : ::testing::Test {
  engine::test::Harness h{Production::Options()};
  GameProduction() {
    shelltest::CopySceneContent(h);
    ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BEST;
    h.rt.scenes().registerScene("Game", ZRGameScene::Build);
  }
  ~GameProduction() override {
    ZRProductionRoot::g_kLists.clear();
    ZRGlobal::g_bSingleGame = true;
    ZRGlobal::g_bStopHeroCamera = true;
    ZRGlobal::g_bStopAIAttack = false;
  }
};

TEST_F(GameProduction, TheShipsDeathInNetworkPlayPlaysHeroDieUnderTheProductionFolderAndClosesIt) {
  ASSERT_TRUE(h.content.writeTemplate(
      "Production/HeroDie",
      ProductionDoc("HeroDie", {Page("Fly", {{"m_fLifetime", 1.0},
                                             {"m_szTargetObject", ""},
                                             {"EventFunction", Json::array({Call("OnStopAIAttackON")})}})})));
  ASSERT_TRUE(h.rt.scenes().loadImmediately("Game"));
  h.step(2);
  ZRHero* hero = ZRHero::Instance();
  ASSERT_NE(hero, nullptr);
  // Switched after the scene has loaded and right before the death, so SetDie() runs with network
  // play in force.
  ZRGlobal::g_bSingleGame = false;
  hero->SetDie();

  ASSERT_EQ(ZRProductionRoot::g_kLists.size(), 1u) << "the death begins the production";
  Ref<ZRProductionRoot> root = ZRProductionRoot::g_kLists.back();
  ASSERT_TRUE(root);
  ASSERT_NE(root->object().parent(), nullptr);
  EXPECT_EQ(root->object().parent()->name(), "Productiondir");
  h.step(2);
  EXPECT_TRUE(ZRGlobal::g_bStopAIAttack) << "its page runs";

  // The Ref turns false once the object is destroyed. The page lasts 1.0 s, which is 60 frames, so
  // 120 leaves ample room.
  EXPECT_TRUE(h.stepUntil([&] { return !root; }, 120)) << "and its end closes it";
  EXPECT_TRUE(ZRProductionRoot::g_kLists.empty());
  // The test never clears this flag itself, so false here shows that the production's end did.
  EXPECT_FALSE(ZRGlobal::g_bStopAIAttack);
}

}  // namespace
}  // namespace prodtest
