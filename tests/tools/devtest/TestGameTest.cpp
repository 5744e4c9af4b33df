// The developer hooks: the script reload goes out only over a logged-in operator session; the hero
// turns level toward the target.
#include "tools/devtest/TestGame.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/game_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/ZRMainGame.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tools/register_types.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::Json;
using engine::SceneObject;

// One link and one fake transport serve all three cases. The two flags are set directly instead of
// through a login exchange, so the test covers the condition on the session and not how a session
// comes about.
TEST(TestGameHooks, TheScriptReloadGoesOutOnlyAfterTheOperatorLogin) {
  engine::test::Harness h{{{app::registerGameTypes, tools::registerTypes}}};
  auto wire = std::make_shared<FakeSocketTransport>();
  engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRMainGame& game = root->addComponent<ZRMainGame>();
  game.setEnabled(false);  // registered, without its start-up
  ZRSocketManager& link = SceneObject::create("ZRSocketManager", root.get())->addComponent<ZRSocketManager>();
  link.SetTransport(wire);
  TestGame& hooks = SceneObject::create("TestGame")->addComponent<TestGame>();
  // Gives the "refile" value of each reload request sent since the last call. Frames are stepped
  // first so that a request has time to reach the wire, other traffic is filtered out by its
  // "File" value, and the list is cleared so that one case can't see another's frames.
  auto reloads = [&] {
    h.step(3);
    std::vector<std::string> out;
    for (const engine::Bytes& f : wire->sent) {
      const Json doc = Unframe(f);
      if (doc.value("File", std::string()) == "./file/refresh") out.push_back(doc.value("refile", std::string()));
    }
    wire->sent.clear();
    return out;
  };
  struct Case {
    const char* what;
    bool operatorMode;
    bool loggedIn;
    bool sent;
  };
  // The expected result is the logical AND of the two flags: either one alone must send nothing.
  for (const Case& c :
       {Case{"a player's session", false, true, false}, Case{"operator mode before the login", true, false, false},
        Case{"the operator's session", true, true, true}}) {
    SCOPED_TRACE(c.what);
    game.m_bManagerTool = c.operatorMode;
    link.m_bLogined = c.loggedIn;
    EXPECT_EQ(TestGame::IsOperatorSession(), c.sent);
    hooks.RefreshServerFile("login");
    // The short name "login" goes out as "./file/login". Comparing the whole list also catches a
    // request sent twice.
    EXPECT_EQ(reloads(), c.sent ? std::vector<std::string>{"./file/login"} : std::vector<std::string>{});
  }
}

TEST(TestGameHooks, ChangeDirTurnsTheHeroLevelTowardTheTargetInTwoSeconds) {
  engine::test::Harness h{{{app::registerGameTypes, tools::registerTypes}}};
  ZRHeroManager& profile = SceneObject::create("Profile")->addComponent<ZRHeroManager>();
  ZRHero& hero = SceneObject::create("Hero")->addComponent<ZRHero>();
  profile.m_gHero = &hero;
  TestGame& hooks = SceneObject::create("TestGame")->addComponent<TestGame>();
  hooks.ChangeDir();  // no target: nothing
  // Waits the full length of a turn, so a turn started without a target would show in the check
  // that follows.
  h.stepSeconds(2.0f);
  EXPECT_NEAR(hero.transform().forward().z, 1.0f, 1e-4f);

  engine::Ref<SceneObject> target = SceneObject::create("Target");
  target->transform().setPosition({10, 50, 0});  // far above: the turn stays level
  hooks.m_gTarget = target;
  hooks.ChangeDir();
  h.stepSeconds(1.0f);
  // An x below 0.99 leaves at least 8 degrees to go at half time, which rules out a turn that
  // snaps or ends early.
  EXPECT_LT(hero.transform().forward().x, 0.99f);  // still turning
  h.stepSeconds(1.0f);
  const engine::Vec3 f = hero.transform().forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-3f);
  EXPECT_NEAR(f.y, 0.0f, 1e-3f);
}

}  // namespace
