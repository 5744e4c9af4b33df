/*
 * Checks when components wake, enable, start, update, disable and get destroyed, and how
 * hierarchy, lookups and references behave around those moments. Probe writes each step to a
 * shared events list, and take() returns that list and empties it, so each check covers only what
 * happened since the previous one. Wake and enable run as soon as an object is active, start waits
 * for the flush in the next step, and ordinary destruction marks at once but runs its steps at the
 * frame's end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/destroy.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"

namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;

std::vector<std::string> events;

// Records every lifecycle step as "<tag>.<step>".
class Probe : public Component {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  void onWake() override { events.push_back(tag_ + ".wake"); }
  void onEnable() override { events.push_back(tag_ + ".enable"); }
  void onStart() override { events.push_back(tag_ + ".start"); }
  void onUpdate() override { events.push_back(tag_ + ".update"); }
  void onDisable() override { events.push_back(tag_ + ".disable"); }
  void onDestroy() override { events.push_back(tag_ + ".destroy"); }
  std::string tag_;
};

class Plain : public Component {};

// A moved-from vector has an unspecified state, so the explicit clear is what guarantees an empty
// list for the next check.
std::vector<std::string> take() {
  auto out = std::move(events);
  events.clear();
  return out;
}

using Steps = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  engine::test::Harness h;
};

TEST_F(Lifecycle, CreationPassWakesActiveChildrenBeforeAnyStartAndAnInactiveOneOnlyOnActivation) {
  engine::SceneManager& scenes = h.rt.scenes();
  SceneObject* a = nullptr;
  scenes.registerScene("Start", [&](engine::Scene&) {
    auto root = SceneObject::create("Root");
    for (const char* name : {"B", "A", "C"}) {
      auto child = SceneObject::create(name, root.get());
      child->addComponent<Probe>(name);
      if (std::string(name) == "A") {
        // A is still active when its Probe is added, yet it logs no wake: while a scene is being
        // built, waking waits until the whole build function has returned. Outside a build the add
        // itself wakes the component.
        child->setActive(false);
        a = child.get();
      }
    }
  });
  scenes.loadImmediately("Start");
  EXPECT_EQ(take(), (Steps{"B.wake", "B.enable", "C.wake", "C.enable"}));
  h.step();
  EXPECT_EQ(take(), (Steps{"B.start", "C.start", "B.update", "C.update"}));
  a->setActive(true);
  EXPECT_EQ(take(), (Steps{"A.wake", "A.enable"}));
  h.step();
  // A updates last although it sits between B and C among the siblings: update order follows when
  // a component joined, not its place in the tree.
  EXPECT_EQ(take(), (Steps{"A.start", "B.update", "C.update", "A.update"}));
}

TEST_F(Lifecycle, AddOnActiveObjectWakesAndEnablesInsideTheAdd) {
  auto o = SceneObject::create("O");
  o->addComponent<Probe>("P");
  EXPECT_EQ(take(), (Steps{"P.wake", "P.enable"}));
  h.step();
  EXPECT_EQ(take(), (Steps{"P.start", "P.update"}));
}

TEST_F(Lifecycle, ObjectCreatedInactiveWakesOnlyOnFirstActivationAndWakesOnce) {
  auto o = SceneObject::create("O");
  o->setActive(false);
  // The object is inactive, so this add does not wake the component; three frames pass without any
  // step.
  auto& p = o->addComponent<Probe>("P");
  h.step(3);
  EXPECT_TRUE(take().empty());
  EXPECT_FALSE(p.isActiveAndEnabled());
  o->setActive(true);
  EXPECT_EQ(take(), (Steps{"P.wake", "P.enable"}));
  o->setActive(false);
  o->setActive(true);
  EXPECT_EQ(take(), (Steps{"P.disable", "P.enable"}));
}

TEST_F(Lifecycle, DisableAndEnableRerunEnableAndStartWaitsForTheNextEnable) {
  auto o = SceneObject::create("O");
  auto& p = o->addComponent<Probe>("P");
  // The component leaves before the start flush reaches it, so its start is held back, not lost,
  // and runs in the first step after it is enabled again.
  p.setEnabled(false);  // before its start flush
  h.step(2);
  EXPECT_EQ(take(), (Steps{"P.wake", "P.enable", "P.disable"}));
  p.setEnabled(true);
  h.step();
  EXPECT_EQ(take(), (Steps{"P.enable", "P.start", "P.update"}));
  p.setEnabled(false);
  p.setEnabled(true);
  EXPECT_EQ(take(), (Steps{"P.disable", "P.enable"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndDisabledComponentsAreNotUpdated) {
  auto root = SceneObject::create("Root");
  auto child = SceneObject::create("Child", root.get());
  child->addComponent<Probe>("C");
  h.step();
  take();
  root->setActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // Only the parent's own flag changed; the child keeps its own and is inactive through the
  // hierarchy.
  EXPECT_TRUE(child->activeSelf());
  h.step();
  EXPECT_EQ(take(), (Steps{"C.disable"}));
}

TEST_F(Lifecycle, DestroyEmptiesRefsAtOnceShrinksTheChildListAndRunsStepsAtFrameEnd) {
  auto root = SceneObject::create("Root");
  auto child = SceneObject::create("Child", root.get());
  auto grandchild = SceneObject::create("Grand", child.get());
  Probe& p = child->addComponent<Probe>("C");
  Probe& g = grandchild->addComponent<Probe>("G");
  Ref<Probe> pref(&p);
  SceneObject* raw = child.get();
  h.step();
  take();

  // Destruction has two stages. This call empties the Refs, takes the child off its parent's list
  // and hides the subtree from lookups; the callbacks wait for the step. Until then the raw
  // pointer and p may still be read, but not after it.
  engine::destroy(raw);
  EXPECT_FALSE(child);
  EXPECT_FALSE(grandchild);
  EXPECT_FALSE(pref);
  EXPECT_EQ(root->childCount(), 0);
  EXPECT_TRUE(raw->isDestroyed());
  EXPECT_EQ(raw->name(), "Child");  // memory lasts to the frame's end
  EXPECT_EQ(p.tag_, "C");
  EXPECT_EQ(engine::Scene::find("Child"), nullptr);
  EXPECT_EQ(engine::Scene::findObjectOfType<Probe>(), nullptr);
  EXPECT_TRUE(take().empty());
  engine::destroy(raw);  // twice is harmless

  h.step();
  // The parent object's component finishes both steps before the grandchild's begins, and the
  // second destroy above adds no repeats.
  EXPECT_EQ(take(), (Steps{"C.disable", "C.destroy", "G.disable", "G.destroy"}));
  h.step();
  EXPECT_TRUE(take().empty());
  (void)g;
}

TEST_F(Lifecycle, DestroyInsideUpdateSkipsTheRestOfTheFrameButRawThisStaysUsable) {
  struct Killer : Component {
    void onUpdate() override {
      engine::destroy(&object());
      // The component is still readable after its object was destroyed.
      events.push_back(object().name() + (isDestroyed() ? ":gone" : ":live"));
    }
  };
  auto o = SceneObject::create("K");
  o->addComponent<Killer>();
  h.step();
  EXPECT_EQ(take(), (Steps{"K:gone"}));
  EXPECT_FALSE(o);
}

TEST_F(Lifecycle, DestroyMarkListenersHearEveryComponentOfTheSubtreeAtOnce) {
  auto root = SceneObject::create("Root");
  root->addComponent<Probe>("R");
  SceneObject::create("Child", root.get())->addComponent<Probe>("C");
  take();
  // The listener runs inside destroy(), before any disable or destroy step. The cast holds because
  // the components added in this test are all Probes.
  auto id = h.rt.world().addDestroyMarkListener(
      [](Component& c) { events.push_back("marked " + static_cast<Probe&>(c).tag_); });
  engine::destroy(root.get());
  EXPECT_EQ(take(), (Steps{"marked R", "marked C"}));
  h.step();
  EXPECT_EQ(take(), (Steps{"R.disable", "R.destroy", "C.disable", "C.destroy"}));
  // Listeners are removed by the id that adding them returned.
  h.rt.world().removeDestroyMarkListener(id);
}

TEST_F(Lifecycle, OnlyWokenComponentsGetTheDestroyStep) {
  auto o = SceneObject::create("O");
  o->setActive(false);
  o->addComponent<Probe>("Sleeper");
  // Sleeper was added to an inactive object and never woke, so it gets neither a disable nor a
  // destroy step.
  engine::destroy(o.get());
  h.step();
  EXPECT_TRUE(take().empty());
}

TEST_F(Lifecycle, DestroyNowRunsStepsAtOnceAndDelayedDestroySurvivesDeactivation) {
  auto o = SceneObject::create("O");
  auto& p = o->addComponent<Probe>("P");
  h.step();
  take();
  // Unlike destroy(), this runs both steps before returning, without a frame.
  engine::destroyNow(&p);
  EXPECT_EQ(take(), (Steps{"P.disable", "P.destroy"}));
  EXPECT_EQ(o->getComponent<Probe>(), nullptr);

  auto timed = SceneObject::create("Timed");
  timed->addComponent<Probe>("T");
  take();
  engine::destroy(timed.get(), 0.05f);  // 3 frames at 1/60
  // The delay belongs to the runtime, not to the object's activity. After 2 frames 0.033 s have
  // passed and the object lives; the third reaches 0.05 s.
  timed->setActive(false);
  h.step(2);
  EXPECT_TRUE(timed);
  h.step();
  EXPECT_FALSE(timed);
  // The disable comes from the deactivation and is not repeated on destruction. There is no start,
  // as the object was switched off before a flush.
  EXPECT_EQ(take(), (Steps{"T.disable", "T.destroy"}));
}

TEST_F(Lifecycle, DestroyingAComponentAloneKeepsItsObject) {
  auto o = SceneObject::create("O");
  auto& p = o->addComponent<Probe>("P");
  o->addComponent<Plain>();
  engine::destroy(&p);
  EXPECT_EQ(o->getComponent<Probe>(), nullptr);
  // Only Plain is left, already before the frame ends; removal from the list is immediate.
  EXPECT_EQ(o->components().size(), 1u);
  h.step();
  EXPECT_TRUE(o);
  EXPECT_EQ(o->components().size(), 1u);
}

TEST_F(Lifecycle, LookupsWalkSelfFirstPreOrderAndSkipInactiveUnlessAsked) {
  //  Root(P0) -> [X(P1) -> [Y(P2)], Z(inactive, P3)]
  auto root = SceneObject::create("Root");
  auto x = SceneObject::create("X", root.get());
  auto y = SceneObject::create("Y", x.get());
  auto z = SceneObject::create("Z", root.get());
  root->addComponent<Probe>("0");
  x->addComponent<Probe>("1");
  y->addComponent<Probe>("2");
  z->addComponent<Probe>("3");
  z->setActive(false);
  // Joins the tags in list order, so one string checks both which components were found and their
  // order.
  auto tags = [](const std::vector<Probe*>& list) {
    std::string s;
    for (auto* p : list) s += p->tag_;
    return s;
  };
  EXPECT_EQ(tags(root->getComponentsInChildren<Probe>()), "012");
  EXPECT_EQ(tags(root->getComponentsInChildren<Probe>(true)), "0123");
  EXPECT_EQ(z->getComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(z->getComponentInChildren<Probe>(true)->tag_, "3");
  // The search begins at y itself, so y's own component wins over those of X and Root.
  EXPECT_EQ(y->getComponentInParent<Probe>()->tag_, "2");
  EXPECT_EQ(y->getComponentInParent<Plain>(), nullptr);
  EXPECT_EQ(engine::Scene::find("Root/X/Y"), y.get());
  EXPECT_EQ(engine::Scene::find("/X/Y"), nullptr);  // X is not a root
  EXPECT_EQ(engine::Scene::find("Z"), nullptr);
  EXPECT_EQ(tags(engine::Scene::findObjectsOfType<Probe>()), "012");
}

TEST_F(Lifecycle, ChildCountIsLiveAndSiblingOrderIsData) {
  auto root = SceneObject::create("Root");
  SceneObject::create("a", root.get());
  int visited = 0;
  // childCount() is read again on every pass: it is 1 at first, then "b" joins during i = 0 and
  // makes it 2, so the loop visits both.
  for (int i = 0; i < root->childCount(); ++i) {
    ++visited;
    if (i == 0) SceneObject::create("b", root.get());
  }
  EXPECT_EQ(visited, 2);
  // Moving "b" to the front pushes "a" to index 1.
  root->child(1)->setSiblingIndex(0);
  EXPECT_EQ(root->child(0)->name(), "b");
  EXPECT_EQ(root->child(1)->siblingIndex(), 1);
}

TEST_F(Lifecycle, OnlyClassesOverridingACallbackJoinItsPhase) {
  struct Updater : Component {
    void onUpdate() override { ++updates; }
    int updates = 0;
  };
  struct Derived : Updater {};
  EXPECT_EQ(engine::componentType<Plain>().phases, 0u);
  // Derived overrides nothing itself; the override inherited from Updater is enough to join the
  // update phase, and no other bit is set.
  EXPECT_EQ(engine::componentType<Derived>().phases, unsigned(engine::kPhaseUpdate));
  auto o = SceneObject::create("O");
  auto& d = o->addComponent<Derived>();
  h.step(2);
  EXPECT_EQ(d.updates, 2);
}

TEST_F(Lifecycle, RefsFromAnEarlierRuntimeNeverMatch) {
  Ref<SceneObject> stale;
  {
    // While this inner harness lives, new objects belong to it; once its scope ends, create()
    // makes objects in the fixture's runtime again. The Ref outlives its runtime and must stay
    // empty, even with a new object present.
    engine::test::Harness other;
    stale = SceneObject::create("Old");
  }
  auto fresh = SceneObject::create("New");
  EXPECT_FALSE(stale);
  EXPECT_THROW((void)stale->name(), engine::NullRef);
  EXPECT_TRUE(fresh);
}

TEST_F(Lifecycle, SetParentRefusesCyclesAndTagsLayersCheckInput) {
  auto a = SceneObject::create("a");
  auto b = SceneObject::create("b", a.get());
  // b is a child of a, so this would close a loop; a stays a root and a warning is logged. The
  // layer of 40 is refused likewise and leaves 0, making two warnings.
  a->setParent(b.get());
  EXPECT_EQ(a->parent(), nullptr);
  a->setLayer(40);
  EXPECT_EQ(a->layer(), 0);
  EXPECT_EQ(a->tag(), "Untagged");
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 2);
}

}  // namespace
