/*
 * Drives manager components through a test harness and checks when one registers as its type's
 * Instance(), when its create step runs and when it drops out again. A root component broadcasts
 * the create step from its own start step, so a test builds the tree first and then calls h.step()
 * to set the broadcast off. The order of creation is read back from the shared list g_created,
 * which the fixture empties before each test. The later tests cover OnceRun(), which waits for the
 * process-wide flag ZRGlobal::g_bGameStart and is called again each frame until it answers true.
 */
#include "foundation/framework/ZRBaseManager.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/destroy.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/CDontDestroyOnLoad.hpp"
#include "foundation/framework/ZRBehaviour.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;

std::vector<std::string> g_created;

// A manager that records its create step by object name; each letter is its own manager type.
template <char N>
class Mgr : public ZRManager<Mgr<N>> {
 public:
  void Create() override {
    g_created.push_back(this->object().name());
    // An override has to call the base step as well: the tests expect m_bCreated to be true
    // afterwards, and nothing else in this method sets it.
    ZRBaseManager::Create();
  }
};

// C's create step adds a new last child under the root, as a manager making a sibling would.
class MgrAddsSibling : public ZRManager<MgrAddsSibling> {
 public:
  void Create() override {
    g_created.push_back(object().name());
    // D joins the end of the child list while the broadcast is still walking it. A walk over a
    // copy of the children made beforehand would miss D.
    auto d = SceneObject::create("D", object().parent());
    d->addComponent<Mgr<'D'>>();
    ZRBaseManager::Create();
  }
};

class MgrThrows : public ZRManager<MgrThrows> {
 public:
  void Create() override { throw std::runtime_error("set-up failed"); }
};

class Single : public ZRSingleton<Single> {};

// A root whose start step runs the broadcast, as the game and tool roots do.
class Root : public engine::Component {
 public:
  explicit Root(bool bActiveOnly) : bActiveOnly_(bActiveOnly) {}
  // Runs at the first step, not inside addComponent, which leaves time to hang children under the
  // root.
  void onStart() override { ZRBaseManager::SendCreate(object(), bActiveOnly_); }
  bool bActiveOnly_;
};

class ManagerFramework : public ::testing::Test {
 protected:
  void SetUp() override { g_created.clear(); }

  // Root with children B, A (inactive), C (adds D when created) and E (no manager); B holds a
  // grandchild G.
  SceneObject* BuildScene(bool bActiveOnly) {
    auto root = SceneObject::create("Root");
    root->addComponent<Root>(bActiveOnly);
    auto b = SceneObject::create("B", root.get());
    b->addComponent<Mgr<'B'>>();
    SceneObject::create("G", b.get())->addComponent<Mgr<'G'>>();
    auto a = SceneObject::create("A", root.get());
    // Must come before addComponent: on an active object the manager would wake and register at
    // once, and Instance() would not stay null.
    a->setActive(false);
    a->addComponent<Mgr<'A'>>();
    SceneObject::create("C", root.get())->addComponent<MgrAddsSibling>();
    SceneObject::create("E", root.get());
    return a.get();
  }

  engine::test::Harness h{{{foundation::registerTypes}}};
};

TEST_F(ManagerFramework, GameRootCreatesActiveDirectChildrenInOrderAndReachesAddedOnes) {
  SceneObject* a = BuildScene(true);
  EXPECT_NE(Mgr<'B'>::Instance(), nullptr);  // registered at wake, before any create step
  EXPECT_EQ(Mgr<'A'>::Instance(), nullptr);
  EXPECT_TRUE(g_created.empty());

  h.step();
  // A is inactive, E has no manager and G is a grandchild, which leaves B, C and the D that C
  // added on the way.
  EXPECT_EQ(g_created, (std::vector<std::string>{"B", "C", "D"}));
  EXPECT_TRUE(Mgr<'B'>::Instance()->m_bCreated);

  // Activating A registers it; nothing sends it the create message.
  a->setActive(true);
  ASSERT_NE(Mgr<'A'>::Instance(), nullptr);
  EXPECT_EQ(&Mgr<'A'>::Instance()->object(), a);
  h.step(3);
  EXPECT_FALSE(Mgr<'A'>::Instance()->m_bCreated);
  EXPECT_EQ(g_created.size(), 3u);
}

TEST_F(ManagerFramework, ToolRootCreatesEveryChildWithoutLookingAtTheFlag) {
  BuildScene(false);
  h.step();
  EXPECT_EQ(g_created, (std::vector<std::string>{"B", "A", "C", "D"}));
  EXPECT_EQ(Mgr<'A'>::Instance(), nullptr);  // created, yet not woken, so not registered
}

TEST_F(ManagerFramework, AThrowingCreateStepIsLoggedAndTheBroadcastGoesOn) {
  h.expectErrors(1);
  auto root = SceneObject::create("Root");
  root->addComponent<Root>(true);
  // X stands before B, so finding B in the list shows that the exception did not end the loop.
  SceneObject::create("X", root.get())->addComponent<MgrThrows>();
  SceneObject::create("B", root.get())->addComponent<Mgr<'B'>>();
  h.step();
  EXPECT_EQ(g_created, (std::vector<std::string>{"B"}));
}

TEST_F(ManagerFramework, InstanceIsTheLastWokenAndReadsEmptyOnceDestroyed) {
  auto first = SceneObject::create("First");
  auto& m1 = first->addComponent<Mgr<'M'>>();
  auto& s1 = first->addComponent<Single>();
  EXPECT_EQ(Mgr<'M'>::Instance(), &m1);
  EXPECT_EQ(Single::Instance(), &s1);

  auto second = SceneObject::create("Second");
  auto& m2 = second->addComponent<Mgr<'M'>>();
  auto& s2 = second->addComponent<Single>();
  EXPECT_EQ(Mgr<'M'>::Instance(), &m2);
  EXPECT_EQ(Single::Instance(), &s2);

  // The earlier instance does not take over again: Instance() goes to null although m1 and s1
  // still exist.
  engine::destroy(second.get());
  EXPECT_EQ(Mgr<'M'>::Instance(), nullptr);
  EXPECT_EQ(Single::Instance(), nullptr);
}

TEST_F(ManagerFramework, KeptObjectSurvivesASceneLoad) {
  engine::SceneManager& scenes = h.rt.scenes();
  // Filled in by the scene builder during the load. A Ref tests false once its object is
  // destroyed, which the last two checks rely on.
  Ref<SceneObject> kept, dropped;
  scenes.registerScene("First", [&](engine::Scene&) {
    kept = SceneObject::create("Kept");
    kept->addComponent<CDontDestroyOnLoad>();
    dropped = SceneObject::create("Dropped");
  });
  scenes.registerScene("Second", [](engine::Scene&) {});
  scenes.loadImmediately("First");
  h.step();  // start step
  scenes.load("Second");
  h.step(2);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
}

// Counts its deferred set-up calls and answers what the test says.
class Deferred : public ZRVexalLib::ZRBehaviour {
 public:
  bool OnceRun() override {
    ++calls;
    return result;
  }
  int calls = 0;
  bool result = true;
};

class DeferredSetUp : public ::testing::Test {
 protected:
  // The flag outlives each test, so it is reset on both sides; left true, it would make OnceRun()
  // run at once in the waiting test.
  void SetUp() override { ZRGlobal::g_bGameStart = false; }
  void TearDown() override { ZRGlobal::g_bGameStart = false; }
  engine::test::Harness h{{{foundation::registerTypes}}};
};

TEST_F(DeferredSetUp, WaitsForGameStartThenRunsOnceAndStops) {
  auto o = SceneObject::create("Ship");
  auto& d = o->addComponent<Deferred>();
  h.step(5);
  EXPECT_EQ(d.calls, 0);

  ZRGlobal::G_bGameStart(true);
  h.step();
  EXPECT_EQ(d.calls, 1);
  EXPECT_TRUE(d.g_bOnce);
  h.step(5);
  EXPECT_EQ(d.calls, 1);
  EXPECT_EQ(d.runningRoutineCount(), 0);
}

TEST_F(DeferredSetUp, AfterGameStartRunsWithinTheEnablingAndEveryFrameUntilDone) {
  ZRGlobal::g_bGameStart = true;
  auto o = SceneObject::create("Ship");
  auto& d = o->addComponent<Deferred>();
  EXPECT_EQ(d.calls, 1);  // the base answers true: done at the first step

  d.result = false;
  // Disabling clears g_bOnce, so enabling starts a new set-up. Call 2 comes inside
  // setEnabled(true) itself, and with false as the answer each of the 4 steps adds one, giving 6.
  d.setEnabled(false);
  EXPECT_FALSE(d.g_bOnce);
  d.setEnabled(true);
  EXPECT_EQ(d.calls, 2);
  h.step(4);
  EXPECT_EQ(d.calls, 6);

  d.result = true;
  // The first of these steps makes call 7, gets true and ends the set-up; the other two add
  // nothing.
  h.step(3);
  EXPECT_EQ(d.calls, 7);
}

TEST_F(DeferredSetUp, ReactivatingTheObjectRunsTheSetUpAgain) {
  ZRGlobal::g_bGameStart = true;
  auto o = SceneObject::create("Ship");
  auto& d = o->addComponent<Deferred>();
  h.step(2);
  ASSERT_EQ(d.calls, 1);
  o->setActive(false);
  h.step(2);
  o->setActive(true);
  EXPECT_EQ(d.calls, 2);
}

}  // namespace
