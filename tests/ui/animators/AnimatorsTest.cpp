// The orbit with its armed stop, the cube transition, the tween add-on and the physics-step movers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../UiTestWorld.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/kit2/tween.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "ui/animators/DragRotators.hpp"
#include "ui/animators/Movers.hpp"
#include "ui/animators/RotateAround.hpp"
#include "ui/animators/ScreenBox.hpp"
#include "ui/animators/TweenAddons.hpp"
#include "ui/widgets/PostionLink.hpp"

using ZRVexalLib::ZRMath;

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

// Both objects stand at the scene root rather than under the sleeping UI root, so the orbit runs
// without Wake().
struct Orbit : ::testing::Test, uitest::World {
  SceneObject* centre = SceneObject::create("Centre").get();
  SceneObject* planet = SceneObject::create("Planet").get();
  RotateAround& orbit = planet->addComponent<RotateAround>();
  int calls = 0;

  // The planet starts 10 units ahead of the centre, which lies at the origin. At() uses the same
  // 10 as its radius, so changing one without the other breaks the position checks.
  Orbit() {
    planet->transform().setPosition({0, 0, 10});
    orbit.Target = centre;
  }
  // The expected spot for a yaw: the forward direction turned by it and stretched to the radius.
  // Yaw 0 gives back the starting point (0, 0, 10).
  Vec3 At(float yaw) const { return ZRMath::CalYaw(yaw, Vec3::forward()) * 10.0f; }
};

// The stop fires ten degrees early and then snaps. At 10 degrees a second, 70 grows to 79 after
// 0.9 s, still short of 80, and would pass 81 after 1.1 s. The angle then reads 90, not 81, and
// the object is moved to match.
TEST_F(Orbit, AnArmedStopPlacesTheObjectExactlyAndCallsBackOnce) {
  orbit.m_fAngle = 70.0f;
  orbit.SetAngle(90.0f, [this] { ++calls; });
  h.stepSeconds(0.9f);
  EXPECT_EQ(calls, 0);
  h.stepSeconds(0.2f);  // yaw 80 is reached within these frames
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(orbit.m_fAngle, 90.0f);
  EXPECT_TRUE(ZRMath::IsEqual(planet->transform().position(), At(90.0f), 0.001f));
  // Another second would add ten degrees if the orbit still ran, and would call back again if the
  // stop were still armed.
  h.stepSeconds(1.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(orbit.m_fAngle, 90.0f);
}

// The orbit starts at 0, just 5 degrees from 355 when measured across zero, so a test on the
// shortest distance would fire on the first frame. The stop has to wait for 345: at speed 100 the
// angle is about 340 after 3.4 s and passes 345 in the next 0.1 s.
TEST_F(Orbit, AStopNear360IsReachedOnTheWayRoundNotAcrossZero) {
  orbit.m_fSpeed = 100.0f;
  orbit.SetAngle(355.0f, [this] { ++calls; });
  h.stepSeconds(3.4f);
  EXPECT_EQ(calls, 0);
  EXPECT_LT(orbit.m_fAngle, 345.0f);
  h.stepSeconds(0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(orbit.m_fAngle, 355.0f);
}

TEST_F(Orbit, ResetPlacesHaltsAndDisablesAndPlayResumes) {
  h.stepSeconds(1.0f);
  EXPECT_GT(orbit.m_fAngle, 9.0f);
  // ResetAngle needs no frame: the callback, the disabling and the new position are all checked
  // before the next step.
  orbit.ResetAngle(0.0f, [this] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(orbit.enabled());
  EXPECT_TRUE(ZRMath::IsEqual(planet->transform().position(), At(0.0f), 0.001f));
  h.stepSeconds(0.5f);
  EXPECT_FLOAT_EQ(orbit.m_fAngle, 0.0f);
  // ResetPlay takes up the motion from the angle set by the reset, so half a second at 10 degrees
  // a second gives about 5.
  orbit.ResetPlay();
  EXPECT_TRUE(orbit.enabled());
  h.stepSeconds(0.5f);
  EXPECT_NEAR(orbit.m_fAngle, 5.0f, 0.2f);
  EXPECT_NEAR(planet->transform().position().magnitude(), 10.0f, 0.001f);
}

// A cube with five faces under the UI root. The base World is constructed before these members, so
// root already exists when they use it.
struct Cube : ::testing::Test, uitest::World {
  SceneObject* boxObject = SceneObject::create("ScreenBox", root.get(), true).get();
  SceneObject* cube = SceneObject::create("Cube", boxObject).get();
  ScreenBox* box = nullptr;

  // The cube and its faces are assigned while the UI root is still inactive, so the box wakes in
  // Wake() with its fields filled. The faces are added in index order, as Face() and the numbers
  // from GetFace() rely on it.
  Cube() {
    boxObject->setActive(false);
    box = &boxObject->addComponent<ScreenBox>();
    box->m_visible = cube;
    for (int i = 0; i < 5; ++i) {
      box->m_gRenderer.emplace_back(&SceneObject::create("Face" + std::to_string(i), cube)->addComponent<engine::render::MeshDrawer>());
    }
    boxObject->setActive(true);
    Wake();
    h.step();
  }
  // The picture on a face, null as long as nothing has been painted there.
  std::shared_ptr<engine::render::Texture> Face(int i) { return box->m_gRenderer[static_cast<std::size_t>(i)]->material()->mainTexture(); }
};

// The capture of the old screen goes on the face the cube currently shows, and the cube then turns
// to the face of the new one. Going to RANKING from the start paints face 0 and ends on face 4;
// the next transition therefore paints face 4, which was still empty during the first.
TEST_F(Cube, ATransitionTurnsToItsFaceAndTheNextPaintsItsCaptureThere) {
  EXPECT_EQ(ScreenBox::Instance(), box);
  EXPECT_EQ(ScreenBox::GetFace(ZREnum::UITYPE::MAP), 2);
  EXPECT_EQ(ScreenBox::GetFace(ZREnum::UITYPE::NONE), 0);
  EXPECT_EQ(box->GetRotate(ZREnum::UITYPE::STORE), Vec3(90, 0, 180));
  EXPECT_EQ(box->GetRotate(ZREnum::UITYPE::NONE), Vec3(0, 0, 0));
  EXPECT_FALSE(cube->activeSelf());
  std::string steps;
  box->SetScreen(ZREnum::UITYPE::RANKING, nullptr, [&] { steps += "start "; }, [&] { steps += "end "; });
  h.step();
  EXPECT_EQ(steps, "start ");
  EXPECT_TRUE(cube->activeSelf());
  EXPECT_NE(Face(0), nullptr);
  EXPECT_EQ(Face(4), nullptr);
  h.stepSeconds(1.0f);
  // A few frames beyond the full second let the end callback run and the cube be hidden again.
  h.step(2);
  EXPECT_EQ(steps, "start end ");
  EXPECT_FALSE(cube->activeSelf());
  EXPECT_EQ(box->m_nPrevNumber, 4);
  // The rotations are compared by the angle between them because different Euler triples can
  // describe the same orientation, above all at a pitch of -90.
  EXPECT_LT(engine::Quat::angle(cube->transform().localRotation(), engine::Quat::euler(-90, 0, 180)), 0.1f);

  // Null callbacks are accepted, and m_nPrevNumber, left at 4 by the first transition, picks the
  // face to paint.
  box->SetScreen(ZREnum::UITYPE::MAIN, nullptr, nullptr, nullptr);
  h.step();
  EXPECT_NE(Face(4), nullptr);
}

// The reading after half a second is about 50 whether the panel slides forwards or backwards, so
// it can't show the direction. The first frame can: it is near 0 for a fresh slide and would be
// near 100 for a reversed one.
TEST_F(Cube, EachOpeningOfAnActiveTweenRunSlidesTheSameWay) {
  SceneObject* panel = SceneObject::create("Panel", root.get(), true).get();
  panel->setActive(false);
  auto& tween = panel->addComponent<engine::ui::kit2::PositionTween>();
  tween.from = {0, 0, 0};
  tween.to = {100, 0, 0};
  panel->addComponent<ActiveTweenRun>();
  for (int opening = 0; opening < 3; ++opening) {
    panel->setActive(true);
    h.step();
    const float first = panel->transform().localPosition().x;
    h.stepSeconds(0.5f);
    const float half = panel->transform().localPosition().x;
    EXPECT_LT(first, 10.0f) << opening;
    EXPECT_NEAR(half, 50.0f, 5.0f) << opening;
    panel->setActive(false);
    h.step();
  }
}

TEST_F(Cube, TheLinkAndTheSpinnerMoveOnPhysicsSteps) {
  SceneObject* app = SceneObject::create("Game_App").get();
  SceneObject* leader = SceneObject::create("Leader", app).get();
  leader->transform().setPosition({1, 2, 3});
  // The link looks up its leader by name below the object this service returns. The leader has to
  // be a child of app for that.
  ZRGlobal::g_kServices.GetAppObject = [app] { return app; };
  SceneObject* follower = SceneObject::create("Follower").get();
  follower->addComponent<PostionLink>().GlobalValue = "Leader";
  auto& spin = SceneObject::create("Spinner")->addComponent<ZRRotate>();
  spin.m_vAnlge = {0, 1, 0};
  engine::Time::setFixedDelta(0.1f);
  h.stepSeconds(1.0f);
  // The follower has no parent, so its local position is also its world position and can be
  // compared with the leader's directly.
  EXPECT_EQ(follower->transform().localPosition(), Vec3(1, 2, 3));
  // Ten physics steps of 0.1 s at rate 1 and speed 10, whatever the frame count.
  EXPECT_NEAR(spin.transform().localEuler().y, 10.0f, 0.01f);
  // The service table is global and the lambda holds a pointer into this test's world, so it must
  // not outlive the test.
  ZRGlobal::g_kServices.GetAppObject = nullptr;
}

// With a duration of 0.5 s the toast is still active at 0.4 s and gone at 0.6 s.
TEST_F(Cube, TweenCloseDeactivatesAtTheFinishAndRollingBallTurnsByTheDrag) {
  SceneObject* toast = SceneObject::create("Toast", root.get(), true).get();
  auto& fade = toast->addComponent<engine::ui::kit2::ScaleTween>();
  fade.duration = 0.5f;
  toast->addComponent<TweenClose>();
  h.stepSeconds(0.4f);
  EXPECT_TRUE(toast->activeSelf());
  h.stepSeconds(0.2f);
  EXPECT_FALSE(toast->activeSelf());

  SceneObject* ball = SceneObject::create("Ball").get();
  auto& roll = SceneObject::create("Pad")->addComponent<RollingBall>();
  roll.m_tTarget = ball;
  engine::ui::PointerEvent drag;
  // The drag is the inverse of the turn: about 257.8 units, times 20, times 0.01745, gives 90.
  drag.delta = {90.0f / (20.0f * engine::math::kDeg2Rad), 0.0f};  // a 90-degree turn at speed 20
  roll.onDrag(drag);
  // A drag to the right turns the ball by -90 degrees about the vertical axis, taking forward from
  // +z to -x. No frame is stepped, so onDrag itself applies the turn.
  EXPECT_TRUE(ZRMath::IsEqual(ball->transform().forward(), Vec3(-1, 0, 0), 0.001f));
}

}  // namespace
