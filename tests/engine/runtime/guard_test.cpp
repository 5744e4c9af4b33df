/*
 * Checks that exceptions thrown from component callbacks and from posted main-thread items are
 * caught, logged and counted while the frame carries on. Each test makes something throw, steps or
 * toggles the scene, then looks for the expected text in the harness log. Each test tells the
 * harness beforehand how many errors it will cause, so that number must change together with the
 * throwing code.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"

namespace {

using engine::Component;
using engine::SceneObject;

class Thrower : public Component {
 public:
  void onUpdate() override { throw std::runtime_error("boom"); }
};

class Counter : public Component {
 public:
  void onUpdate() override { ++updates; }
  int updates = 0;
};

TEST(Guard, AThrowingUpdateIsLoggedAndCountedAndTheNextComponentStillRuns) {
  engine::test::Harness h;
  h.expectErrors(2);
  auto parent = SceneObject::create("Ship");
  SceneObject::create("Hull", parent.get())->addComponent<Thrower>();
  auto& next = SceneObject::create("Next")->addComponent<Counter>();
  // Thrower is not switched off after its first exception: it throws in both frames, giving two
  // errors, and only one of those lines carries the frame 1 prefix.
  h.step(2);
  EXPECT_EQ(next.updates, 2);
  EXPECT_EQ(h.rt.errorCount(), 2);
  auto lines = h.log().entries();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "on 'Ship/Hull' onUpdate: boom"), 2);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "[frame 1] "), 1);
}

TEST(Guard, AThrowingWakeStillCountsAsWokenAndEnableRuns) {
  struct BadWake : Component {
    void onWake() override {
      ++wakes;
      throw 42;  // not a std::exception
    }
    void onEnable() override { ++enables; }
    int wakes = 0;
    int enables = 0;
  };
  engine::test::Harness h;
  h.expectErrors(1);
  auto o = SceneObject::create("O");
  auto& c = o->addComponent<BadWake>();
  // The add already ran onWake and the first onEnable; this off-on cycle brings the second enable
  // but must not retry the failed wake.
  o->setActive(false);
  o->setActive(true);
  EXPECT_EQ(c.wakes, 1);
  EXPECT_EQ(c.enables, 2);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "onWake: unknown exception"), 1);
}

TEST(Guard, AnEmptyRefDereferenceIsALoggedNullRefAndMainThreadItemsAreGuarded) {
  struct Chaser : Component {
    void onUpdate() override { target->name(); }
    engine::Ref<SceneObject> target;
  };
  engine::test::Harness h;
  h.expectErrors(2);
  SceneObject::create("C")->addComponent<Chaser>();
  // The posted item throws in the same step as Chaser's update, and both errors appear, so neither
  // failure stops the other from running.
  h.rt.postToMain([] { throw std::runtime_error("bad reply"); });
  h.step();
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "empty Ref"), 1);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "main-thread item run: bad reply"), 1);
}

}  // namespace
