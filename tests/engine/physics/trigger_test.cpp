/*
 * Steps the physics world by hand and checks which trigger callbacks fire, on which object and in
 * what order. Recorders on the colliders' objects append to one shared list in the fixture, and
 * each check takes that list and empties it, so it sees just the events since the last take. Most
 * tests call the world's fixed step directly, while the moving one goes through the fixture's
 * fixedSteps so that component updates run too. Pair counts are checked beside the log, because a
 * pair can end without any callback.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "physics_fixture.hpp"

namespace engine::physics::test {
namespace {

// Logs "<object>:<event>:<other object>" for every trigger call it receives.
struct Recorder : Component {
  // Not owned; it points at the fixture's list, and while it is null events are dropped.
  std::vector<std::string>* log = nullptr;
  void note(const char* what, Collider& other) {
    if (log) log->push_back(object().name() + ":" + what + ":" + other.object().name());
  }
  void onTriggerEnter(Collider& other) override { note("enter", other); }
  void onTriggerStay(Collider& other) override { note("stay", other); }
  void onTriggerExit(Collider& other) override { note("exit", other); }
};

struct Mover : Component {
  Vec3 velocity;
  void onFixedUpdate() override {
    transform().setPosition(transform().position() + velocity * Time::fixedDelta());
  }
};

struct Thrower : Component {
  void onTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

class TriggerTest : public PhysicsTest {
 protected:
  // Call order matters when an object has other trigger components: callbacks run in the order the
  // components were added.
  Recorder& record(Collider& c) {
    auto& r = c.object().addComponent<Recorder>();
    r.log = &events;
    return r;
  }
  std::vector<std::string> take() { return std::exchange(events, {}); }
  std::vector<std::string> events;
};

using Log = std::vector<std::string>;

TEST_F(TriggerTest, EnterStayExitOverThreeStepsOnBothSides) {
  for (bool otherIsTrigger : {false, true}) {
    SCOPED_TRACE(otherIsTrigger);
    // The first pass leaves its colliders in the world, so the second works 50 units away to keep
    // the pairs apart.
    float z = otherIsTrigger ? 50.0f : 0.0f;
    BoxShape& zone = box("zone", {0, 0, z}, {2, 2, 2});
    zone.setIsTrigger(true);
    SphereShape& probe = sphere("probe", {10, 0, z}, 0.5f);
    probe.setIsTrigger(otherIsTrigger);
    record(zone);
    record(probe);

    world.fixedStep(0.02f);
    EXPECT_TRUE(take().empty());
    probe.transform().setPosition({0.5f, 0, z});
    world.fixedStep(0.02f);
    // Order is checked as well: a lone trigger's side is expected first, and with two triggers the
    // zone's side.
    EXPECT_EQ(take(), (Log{"zone:enter:probe", "probe:enter:zone"}));
    world.fixedStep(0.02f);
    EXPECT_EQ(take(), (Log{"zone:stay:probe", "probe:stay:zone"}));
    probe.transform().setPosition({10, 0, z});
    world.fixedStep(0.02f);
    EXPECT_EQ(take(), (Log{"zone:exit:probe", "probe:exit:zone"}));
    world.fixedStep(0.02f);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(world.triggerPairCount(), 0);
  }
}

TEST_F(TriggerTest, FastTriggerDoesNotTunnelThroughAUnitBox) {
  // 60 units/s at 0.02 s steps: 1.2 units a step; positions -0.6 and 0.6 both miss the box.
  BoxShape& cell = box("cell", {0, 0, 0});
  // Starts at -4.2, so three steps of 1.2 end at -0.6 and the fourth at 0.6.
  SphereShape& shot = sphere("shot", {-0.6f - 1.2f * 3, 0, 0}, 0.05f);
  shot.setIsTrigger(true);
  shot.object().addComponent<Mover>().velocity = {60, 0, 0};
  record(cell);
  record(shot);
  ASSERT_FLOAT_EQ(Time::fixedDelta(), 0.02f);
  fixedSteps(3);
  EXPECT_NEAR(shot.transform().position().x, -0.6f, 1e-3f);
  EXPECT_TRUE(take().empty());
  // The shot's near edge is at -0.55 before this step and 0.55 after, both outside the box's faces
  // at 0.5, so only the path between them can give the enter.
  fixedSteps(1);
  EXPECT_NEAR(shot.transform().position().x, 0.6f, 1e-3f);
  EXPECT_EQ(take(), (Log{"shot:enter:cell", "cell:enter:shot"}));
  fixedSteps(1);
  EXPECT_EQ(take(), (Log{"shot:exit:cell", "cell:exit:shot"}));
}

TEST_F(TriggerTest, TriggerTouchingAStaticMeshChunkEnters) {
  auto& chunk = make("chunk", {-4, 0, -4}).addComponent<MeshShape>();
  // The world origin lies at grid point (4, 4), where the height is 0.8, so ram's centre sits on
  // the surface. The highest corner is 1.6, well under above's bottom at 4.5.
  chunk.setMesh(gridMesh(8, [](int x, int z) { return 0.1f * static_cast<float>(x + z); }));
  BoxShape& ram = box("ram", {0, 0.8f, 0});
  ram.setIsTrigger(true);
  BoxShape& above = box("above", {0, 5, 0});
  above.setIsTrigger(true);
  record(ram);
  record(above);
  record(chunk);
  world.fixedStep(0.02f);
  EXPECT_EQ(take(), (Log{"ram:enter:chunk", "chunk:enter:ram"}));
}

TEST_F(TriggerTest, PairOfARemovedColliderIsDroppedWithoutExit) {
  enum class How { Destroy, Disable, Deactivate };
  for (How how : {How::Destroy, How::Disable, How::Deactivate}) {
    SCOPED_TRACE(static_cast<int>(how));
    BoxShape& zone = box("zone", {0, 0, 0}, {2, 2, 2});
    zone.setIsTrigger(true);
    BoxShape& rock = box("rock", {0.5f, 0, 0});
    record(zone);
    record(rock);
    world.fixedStep(0.02f);
    EXPECT_EQ(take(), (Log{"zone:enter:rock", "rock:enter:zone"}));
    switch (how) {
      case How::Destroy: destroy(&rock.object()); break;
      case How::Disable: rock.setEnabled(false); break;
      case How::Deactivate: rock.object().setActive(false); break;
    }
    // The pair must be gone at once, before another step runs.
    EXPECT_EQ(world.triggerPairCount(), 0);
    world.fixedStep(0.02f);
    EXPECT_TRUE(take().empty());
    h.step();  // frees the destroyed object
    destroy(&zone.object());
    // A destroyed rock was already freed by the step above, so its reference may be used only in
    // the other two cases. Clearing both objects keeps them from overlapping the next pass's pair.
    if (how != How::Destroy) destroy(&rock.object());
    h.step();
    take();
  }
}

TEST_F(TriggerTest, CallbackThatDestroysItsPartnerStopsThatPairsCalls) {
  BoxShape& zone = box("zone", {0, 0, 0}, {2, 2, 2});
  zone.setIsTrigger(true);
  BoxShape& rock = box("rock", {0.5f, 0, 0});
  struct Killer : Component {
    void onTriggerEnter(Collider& other) override { destroy(&other.object()); }
  };
  // Must be added before the zone's recorder, or that recorder would log the enter before rock is
  // destroyed.
  zone.object().addComponent<Killer>();
  record(zone);
  record(rock);
  world.fixedStep(0.02f);
  // The recorder after the killer sees nothing: the pair ended when its partner died.
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(world.triggerPairCount(), 0);
  h.step();
}

TEST_F(TriggerTest, ThrowingCallbackIsLoggedAndTheOtherSideStillHears) {
  BoxShape& zone = box("zone", {0, 0, 0}, {2, 2, 2});
  zone.setIsTrigger(true);
  BoxShape& rock = box("rock", {0.5f, 0, 0});
  zone.object().addComponent<Thrower>();
  record(rock);
  world.fixedStep(0.02f);
  EXPECT_EQ(take(), (Log{"rock:enter:zone"}));
  // The exception does not leave fixedStep; it shows up as one counted error.
  EXPECT_EQ(h.rt.errorCount(), 1);
  h.expectErrors(1);
}

TEST_F(TriggerTest, IgnoredLayersAndOwnObjectMakeNoPairs) {
  BoxShape& zone = box("zone", {0, 0, 0}, {2, 2, 2}, 8);
  zone.setIsTrigger(true);
  zone.object().addComponent<SphereShape>();  // same object: never a pair
  box("rock", {0.5f, 0, 0}, Vec3::one(), 9);
  Physics::ignoreLayerCollision(8, 9);
  world.fixedStep(0.02f);
  EXPECT_EQ(world.triggerPairCount(), 0);
  Physics::ignoreLayerCollision(8, 9, false);
  world.fixedStep(0.02f);
  // Nothing moved, so lifting the ignore alone creates the pair. The count of one is zone with
  // rock, which also shows that the zone's own sphere still adds none.
  EXPECT_EQ(world.triggerPairCount(), 1);
}

}  // namespace
}  // namespace engine::physics::test
