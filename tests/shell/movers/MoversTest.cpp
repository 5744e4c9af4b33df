// The object movers on the stepped clock: flights by time and by speed, the ship-camera hold of
// two flights, the catch-up follower, the timed turn, and all three carried by a template.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "blockworld/register_types.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/Game_App.hpp"
#include "shell/movers/FollowMove.hpp"
#include "shell/movers/MoveObject.hpp"
#include "shell/movers/RotateObject.hpp"
#include "shell/register_types.hpp"
#include "ui/register_types.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Json;
using engine::Quat;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

// A scene hub whose children are found by name, and a camera-like object to move.
struct Movers : ::testing::Test {
  // Built before the scene objects below and destroyed after them, because members follow their
  // order of declaration.
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                            opponents::registerTypes, net::registerTypes, ui::registerTypes, shell::registerTypes}}};
  Ref<SceneObject> hub = SceneObject::create("Game_App");
  Ref<SceneObject> cam = SceneObject::create("Cam");
  int calls = 0;

  Movers() { hub->addComponent<Game_App>(); }
  // The hold flag is a global shared by all tests, so it is put back to one fixed value after
  // each. Tests that depend on it set it themselves at their start.
  ~Movers() override { ZRGlobal::g_bStopHeroCamera = true; }

  // Anchors are made as children of the hub, because the movers that are given only a name search
  // there. Calling it twice with the same name leaves two children of that name.
  SceneObject& Anchor(const std::string& name, const Vec3& pos, const Vec3& euler = {}) {
    SceneObject& o = *SceneObject::create(name, hub.get());
    o.transform().setPosition(pos);
    o.transform().setEuler(euler);
    return o;
  }
  // Sets only the lifetime and a callback that counts arrivals. The caller fills in the end object
  // or its name before the next step, since a flight without one removes itself.
  MoveObject& Flight(SceneObject& on, float fLifetime) {
    MoveObject& m = on.addComponent<MoveObject>();
    m.m_fLifetime = fLifetime;
    m.CBCloseFuc = [this] { ++calls; };
    return m;
  }
  // Compares without tolerance, to tell a final snap onto the end pose from a movement that merely
  // came close.
  static bool Exactly(const engine::Transform& tr, const SceneObject& end) {
    return Vec3::exactlyEqual(tr.position(), end.transform().position()) &&
           Quat::exactlyEqual(tr.rotation(), end.transform().rotation());
  }
};

TEST_F(Movers, ATimedFlightSnapsToTheExactEndPoseWithinItsLifetimeAndCallsBackOnce) {
  struct Case {
    bool bRealtime;
    bool bLookTarget;
  };
  // The four rows cover both clocks, each with and without looking at the target.
  for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(::testing::Message() << "realtime " << c.bRealtime << " look " << c.bLookTarget);
    // The camera and the counter are shared by the rows, so each row starts by putting them back.
    calls = 0;
    cam->transform().setPosition({});
    cam->transform().setRotation({});
    SceneObject& end = Anchor("Anchor", {10, 0, 0}, {0, 90, 0});
    MoveObject& m = Flight(*cam, 2.0f);
    // This flight gets its end by name; the tests below hand over the object itself.
    m.m_szEndObject = "Anchor";
    m.m_bRealtime = c.bRealtime;
    m.m_bLookTarget = c.bLookTarget;
    h.stepSeconds(1.0f);
    EXPECT_EQ(calls, 0);
    // After 1 of the 2 seconds an even flight over 10 units is near 5. The window from 3 to 7
    // leaves room for the step in which the flight starts and for the shape of its motion.
    EXPECT_GT(cam->transform().position().x, 3.0f);
    EXPECT_LT(cam->transform().position().x, 7.0f);
    // 60 steps are the second that remains, so the flight may not take longer than its lifetime.
    EXPECT_TRUE(h.stepUntil([&] { return calls > 0; }, 60));
    EXPECT_TRUE(Exactly(cam->transform(), end));
    // Another second shows that the callback does not come again and that nothing moves the camera
    // after the landing.
    h.stepSeconds(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cam->getComponent<MoveObject>(), nullptr);
    EXPECT_TRUE(Exactly(cam->transform(), end));
    // The next row creates another child called Anchor; without the new name the search by name
    // could find this old one.
    end.setName("Used");
  }
}

TEST_F(Movers, ALifetimeOfZeroOrLessArrivesOnTheFirstStep) {
  // Zero and a negative value both mean arriving at once, and neither may divide the way by the
  // lifetime or wait for ever.
  for (const float fLifetime : {0.0f, -1.0f}) {
    for (const bool bRealtime : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "lifetime " << fLifetime << " realtime " << bRealtime);
      calls = 0;
      cam->transform().setPosition({});
      SceneObject& end = Anchor("End", {0, 0, 30}, {0, 45, 0});
      MoveObject& m = Flight(*cam, fLifetime);
      // Several children named End gather under the hub here, which does no harm because the
      // flight holds the object directly.
      m.m_gEndObject = &end;
      m.m_bRealtime = bRealtime;
      m.m_bLookTarget = false;
      h.step(2);  // the first fixed step falls in the second frame
      EXPECT_EQ(calls, 1);
      EXPECT_TRUE(Exactly(cam->transform(), end));
      EXPECT_EQ(cam->getComponent<MoveObject>(), nullptr);
    }
  }
}

// With a speed set, the target point moves at that speed and the zero lifetime does not end the
// flight at once. Arrival depends on a step ending close enough to the goal.
TEST_F(Movers, ASpeedFlightStopsWithinTheRestDistanceOrOvershootsAndKeepsGoing) {
  struct Case {
    float fEnd;
    float fSpeed;
    bool bRealtime;
    bool bArrives;
  };
  // At 200 units a second one step carries the target from 1.5 short of the end to more than 1
  // beyond it.
  for (const Case c : {Case{10, 5, false, true}, Case{10, 5, true, true}, Case{1.5f, 200, false, false},
                       Case{1.5f, 200, true, false}}) {
    SCOPED_TRACE(::testing::Message() << "end " << c.fEnd << " speed " << c.fSpeed << " realtime " << c.bRealtime);
    calls = 0;
    // Each row needs a new ship, because a flight that overshoots stays on its object and would go
    // on moving it.
    Ref<SceneObject> ship = SceneObject::create("Ship");
    SceneObject& end = Anchor("End", {c.fEnd, 0, 0}, {0, 30, 0});
    MoveObject& m = Flight(*ship, 0.0f);
    m.m_gEndObject = &end;
    m.m_fSpeed = c.fSpeed;
    m.m_bRealtime = c.bRealtime;
    h.stepSeconds(3.0f);
    if (c.bArrives) {
      EXPECT_EQ(calls, 1);
      EXPECT_TRUE(Exactly(ship->transform(), end));
      EXPECT_EQ(ship->getComponent<MoveObject>(), nullptr);
    } else {
      EXPECT_EQ(calls, 0);
      // In 3 seconds at speed 200 the target gets about 600 units away, so 100 is a cautious limit
      // that still proves the ship went on.
      EXPECT_GT(ship->transform().position().x, 100.0f);
      EXPECT_NE(ship->getComponent<MoveObject>(), nullptr);
    }
  }
}

TEST_F(Movers, TwoFlightsOnOneCameraEachRestoreTheHoldTheySawAtTheirStart) {
  // The first flight must see a released camera at its start, so that the two flights have
  // different values to restore.
  ZRGlobal::g_bStopHeroCamera = false;
  int first = 0;
  int second = 0;
  MoveObject& a = cam->addComponent<MoveObject>();
  a.m_gEndObject = &Anchor("PlanetView", {10, 0, 0});
  a.m_fLifetime = 2.0f;
  a.m_bLookTarget = false;
  a.m_bHeroStop = true;
  a.CBCloseFuc = [&] { ++first; };
  // One step is enough for the flight to start, and starting is what records the old flag and sets
  // the hold.
  h.step();
  EXPECT_TRUE(ZRGlobal::g_bStopHeroCamera);
  h.stepSeconds(0.5f);

  // Added while the first flight still holds the camera, so the value it records is true.
  MoveObject& b = cam->addComponent<MoveObject>();
  b.m_gEndObject = &Anchor("SystemView", {0, 0, -10});
  b.m_fLifetime = 2.0f;
  b.m_bLookTarget = false;
  b.m_bHeroStop = true;
  b.CBCloseFuc = [&] { ++second; };
  // The first flight has about 1.5 seconds left and 120 steps allow 2. The second started half a
  // second later, so it must still be flying.
  ASSERT_TRUE(h.stepUntil([&] { return first > 0; }, 120));
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(ZRGlobal::g_bStopHeroCamera);  // the first restores what it saw
  ASSERT_TRUE(h.stepUntil([&] { return second > 0; }, 120));
  // Because the flights overlap, the flag ends up true although it was false before both: the last
  // to land restores the other's hold and not the original value.
  EXPECT_TRUE(ZRGlobal::g_bStopHeroCamera);  // the second saw the first's hold
  EXPECT_EQ(first, 1);
  EXPECT_EQ(cam->getComponent<MoveObject>(), nullptr);
  // Child 1 of the hub is SystemView, the second anchor created, so the flight that lands last
  // decides the final pose.
  EXPECT_TRUE(Exactly(cam->transform(), *hub->child(1)));
}

// Neither component gets an end object or a name for one. Both must give up with one warning, and
// without moving the camera, calling back or leaving the hold set.
TEST_F(Movers, WithoutAnEndObjectAMoverOrTurnLogsOnceAndRemovesItself) {
  ZRGlobal::g_bStopHeroCamera = false;
  MoveObject& m = Flight(*cam, 2.0f);
  m.m_bHeroStop = true;
  // The run below is far shorter than either lifetime, so the components cannot be gone simply
  // because their time ran out.
  cam->addComponent<RotateObject>().m_fLifetime = 5.0f;
  cam->transform().setPosition({1, 2, 3});
  h.stepSeconds(0.5f);
  // Exactly one line: a mover that stayed and tried again would log one with each step.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "MoveObject"), 1);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "RotateObject"), 1);
  EXPECT_EQ(cam->getComponent<MoveObject>(), nullptr);
  EXPECT_EQ(cam->getComponent<RotateObject>(), nullptr);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(Vec3::exactlyEqual(cam->transform().position(), {1, 2, 3}));
  EXPECT_FALSE(ZRGlobal::g_bStopHeroCamera);
}

// Each catch-up is a tween towards the place where the leader stood when it began. The test counts
// the running tweens to show that a moving leader never starts a second one beside it.
TEST_F(Movers, AFollowerIdlesWithinItsDistanceAndRunsOneCatchUpAtATime) {
  engine::tween::TweenSystem& tweens = *engine::tween::TweenSystem::current();
  Ref<SceneObject> tail = SceneObject::create("Tail");
  tail->transform().setPosition({3, 0, 0});
  FollowMove& f = tail->addComponent<FollowMove>();
  // The name is set before such an object exists, so the follower has to keep looking until the
  // leader appears.
  f.m_szFollowObject = "Leader";
  h.stepSeconds(0.5f);  // no leader yet: it waits
  SceneObject& leader = Anchor("Leader", {0, 0, 0});
  h.stepSeconds(1.0f);
  // A gap of 3 units lies within the distance at which the follower rests, so no tween starts.
  EXPECT_EQ(tweens.runningCount(), 0u);
  EXPECT_TRUE(Vec3::exactlyEqual(tail->transform().position(), {3, 0, 0}));

  leader.transform().setPosition({20, 0, 0});
  h.step(2);
  EXPECT_EQ(tweens.runningCount(), 1u);
  EXPECT_TRUE(f.m_bflag);
  // The leader moves on during the catch-up, which tempts the follower to start another.
  leader.transform().setPosition({40, 0, 0});
  for (int i = 0; i < 100; ++i) {
    h.step();
    ASSERT_LE(tweens.runningCount(), 1u) << i;
  }
  // The first catch-up ends where the leader was when it began; the next one heads for 40.
  ASSERT_TRUE(h.stepUntil([&] { return Vec3::exactlyEqual(tail->transform().position(), {20, 0, 0}); }, 60));
  // Passing 20.5 within 10 steps shows that the next catch-up follows at once, without a further
  // move of the leader.
  ASSERT_TRUE(h.stepUntil([&] { return tail->transform().position().x > 20.5f; }, 10));
  EXPECT_EQ(tweens.runningCount(), 1u);
  h.stepSeconds(2.1f);
  EXPECT_TRUE(Vec3::exactlyEqual(tail->transform().position(), {40, 0, 0}));
  h.stepSeconds(1.0f);
  EXPECT_EQ(tweens.runningCount(), 0u);
  // The flag is set while a catch-up runs and is cleared at its end; if it stayed set, the
  // follower could not start again.
  EXPECT_FALSE(f.m_bflag);
}

// The lifetime is left at its default, so each turret gets a single turn and the speed decides how
// much of the way that covers.
TEST_F(Movers, ATurnOfLifetimeZeroTurnsOnceAndRemovesItself) {
  struct Case {
    float fSpeed;
    float fDegrees;  // the one turn, of the 90 to go
  };
  // Speed 0 turns the whole way; speed 6 closes 1/60 x 6 = a tenth of the turn.
  for (const Case c : {Case{0.0f, 90.0f}, Case{6.0f, 9.0f}}) {
    SCOPED_TRACE(::testing::Message() << "speed " << c.fSpeed);
    // A new turret for each row, because the first one is already turned and its component is
    // gone.
    Ref<SceneObject> turret = SceneObject::create("Turret");
    RotateObject& r = turret->addComponent<RotateObject>();
    r.m_gEndObject = &Anchor("Facing", {}, {0, 90, 0});
    r.m_fSpeed = c.fSpeed;
    h.step();
    // Measured from the identity rotation in which the turret starts, so the angle is the size of
    // that one turn: 90 x 0.1 = 9 degrees at speed 6.
    EXPECT_NEAR(Quat::angle(turret->transform().rotation(), Quat::identity()), c.fDegrees, 0.01f);
    EXPECT_EQ(turret->getComponent<RotateObject>(), nullptr);
    const Quat once = turret->transform().rotation();
    // Ten more steps would carry a component that was still working closer to its goal, so the
    // exact comparison proves that it stopped.
    h.step(10);
    EXPECT_TRUE(Quat::exactlyEqual(turret->transform().rotation(), once));
  }
}

TEST_F(Movers, ATemplateCarriesAllThreeWithTheirFields) {
  // The reference names another object of the same template, so loading has to turn the text into
  // the End object created with this copy.
  const Json end = {{"ref", "End"}};
  const Json doc = {
      {"format", "engine-template/1"},
      {"root",
       {{"name", "Flight"},
        {"children", Json::array({
                         {{"name", "End"}, {"transform", {{"position", {6, 0, 0}}, {"euler", {0, 90, 0}}}}},
                         {{"name", "Ship"},
                          {"components", Json::array({{{"type", "MoveObject"},
                                                       {"m_gEndObject", end},
                                                       {"m_fLifetime", 1.0},
                                                       {"m_bLookTarget", false},
                                                       {"m_fRestDist", 0.5},
                                                       {"m_bRealtime", false},
                                                       {"m_fSpeed", 0.0},
                                                       {"m_bHeroStop", false},
                                                       {"m_szStartObject", ""},
                                                       {"m_szTargetObject", ""}}})}},
                         {{"name", "Turret"},
                          {"components", Json::array({{{"type", "RotateObject"},
                                                       {"m_gEndObject", end},
                                                       {"m_fLifetime", 0.0},
                                                       {"m_fSpeed", 0.0},
                                                       {"m_szEndObject", ""}}})}},
                         {{"name", "Tail"},
                          {"components", Json::array({{{"type", "FollowMove"},
                                                       {"m_szFollowObject", "Ship"},
                                                       {"m_fMindist", 2.0},
                                                       {"m_fSec", 0.5},
                                                       {"m_fSpeed", 20.0}}})}},
                     })}}}};
  ASSERT_TRUE(h.content.writeTemplate("Production/Flight", doc));
  auto templ = h.rt.resources().templ("Production/Flight");
  ASSERT_TRUE(templ);
  // The copy hangs under the hub, where the follower's search for Ship by name can find it.
  SceneObject& flight = *engine::instantiate(*templ, hub.get());
  // The flight takes 1 second; the rest gives the follower time to react after the ship has moved
  // beyond its distance of 2.
  h.stepSeconds(1.5f);
  // Children keep the order of the document: End is 0, Ship 1, Turret 2 and Tail 3.
  SceneObject& target = *flight.child(0);
  EXPECT_TRUE(Exactly(flight.child(1)->transform(), target));
  EXPECT_TRUE(flight.child(2)->transform().rotation() == target.transform().rotation());
  // The tail starts at 0 and moves only if its fields and the leader's name arrived from the
  // template.
  EXPECT_GT(flight.child(3)->transform().position().x, 1.0f);
  EXPECT_EQ(flight.child(1)->getComponent<MoveObject>(), nullptr);
  EXPECT_EQ(flight.child(2)->getComponent<RotateObject>(), nullptr);
  // Unlike the flight and the turn, a follower has no end and must still be there.
  EXPECT_NE(flight.child(3)->getComponent<FollowMove>(), nullptr);
}

}  // namespace
