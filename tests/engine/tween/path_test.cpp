/*
 * Checks path geometry, the path tween that moves a transform along it, and the PathTween
 * component that wraps such a tween. Curves are sampled by arc length, and tweens add the object's
 * current position as the first point. Frame counts serve as the clock: the harness runs 60 frames
 * per second, and a tween's first frame has elapsed time 0. The component reads its fields when a
 * play begins.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/destroy.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/tween/path_motion.hpp"
#include "engine/tween/path_tween.hpp"
#include "tween_fixture.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Time;
using engine::Vec3;
using namespace engine::tween;
using tweentest::TweenTest;

TEST(PathCurve, ArcLengthGivesConstantSpeedAndExactEnds) {
  PathCurve lShape({{0, 0, 0}, {3, 0, 0}, {3, 1, 0}}, PathKind::Linear, false);
  EXPECT_FLOAT_EQ(lShape.length(), 4.0f);
  // Half of the total length 4 is 2, still on the first leg; 0.75 gives 3, exactly the corner,
  // although that is only the second of three points.
  EXPECT_EQ(lShape.pointAt(0.5f), Vec3(2, 0, 0));
  EXPECT_EQ(lShape.pointAt(0.75f), Vec3(3, 0, 0));
  EXPECT_TRUE(Vec3::exactlyEqual(lShape.pointAt(1.0f), Vec3(3, 1, 0)));

  PathCurve arch({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, PathKind::CatmullRom, false);
  Vec3 mid = arch.pointAt(0.5f);
  EXPECT_NEAR(mid.x, 1.0f, 1e-4);  // symmetric: half the length is the apex
  EXPECT_NEAR(mid.y, 1.0f, 1e-4);
  EXPECT_TRUE(Vec3::exactlyEqual(arch.pointAt(1.0f), Vec3(2, 0, 0)));

  PathCurve loop({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, PathKind::CatmullRom, true);
  // A closed curve returns to its first point and not to the last one given.
  EXPECT_TRUE(Vec3::exactlyEqual(loop.pointAt(1.0f), Vec3(0, 0, 0)));
  EXPECT_EQ(PathCurve({}, PathKind::Linear, false).pointAt(0.5f), Vec3::zero());
}

using Paths = TweenTest;

const std::vector<Vec3> kSquare{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};

// Doubles the speed in three ways, globally, on the tween itself and globally with the component,
// and expects the same length from each: 4 s / 2 = 2 s, or 120 frames.
TEST_F(Paths, AFourPointPathOfFourSecondsAtSpeedFactorTwoEndsAtTwoSeconds) {
  enum class Speed { TimeScale, TweenTimeScale, ComponentUnderTimeScale };
  for (Speed speed : {Speed::TimeScale, Speed::TweenTimeScale, Speed::ComponentUnderTimeScale}) {
    SCOPED_TRACE(static_cast<int>(speed));
    auto obj = make();
    TweenPtr t;
    if (speed == Speed::ComponentUnderTimeScale) {
      auto& p = obj->addComponent<PathTween>();
      p.waypoints = kSquare;
      p.duration = 4.0f;
      p.kind = PathKind::CatmullRom;
      h.step();  // starts and plays (elapsed 0 in this frame)
      t = p.tween();
      ASSERT_TRUE(t);
    } else {
      t = path(obj->transform(), kSquare, 4.0f, PathKind::CatmullRom);
      if (speed == Speed::TweenTimeScale) t->timeScale(2.0f);
      h.step();
    }
    // Set after the first step, which has elapsed time 0 and so loses nothing by running at normal
    // speed.
    if (speed != Speed::TweenTimeScale) Time::setTimeScale(2.0f);
    EXPECT_EQ(framesUntilDone(t), 120);
    EXPECT_TRUE(Vec3::exactlyEqual(obj->transform().position(), Vec3(0, 0, 2)));
    // The time scale is global, so it must be back at 1 before the next round.
    Time::setTimeScale(1.0f);
    engine::destroy(obj.get());
  }
}

TEST_F(Paths, LocalPathsFollowTheParentAndLookAheadFacesAlongThePath) {
  auto parent = make("Parent");
  parent->transform().setPosition(Vec3(10, 0, 0));
  auto obj = SceneObject::create("Mover", parent.get());
  auto t = path(obj->transform(), {{0, 0, 4}, {4, 0, 4}}, 1.0f, PathKind::Linear, true, true, 0.0f)
               ->ease(Ease::Linear);
  // Five frames of motion keep the object on its first leg, from the local origin to (0, 0, 4),
  // where x does not change.
  h.step(6);
  // Compared as an angle difference because a yaw close to 0 may also read as nearly 360.
  EXPECT_NEAR(engine::math::deltaAngle(obj->transform().euler().y, 0.0f), 0.0f, 0.01f);  // along +z
  EXPECT_NEAR(obj->transform().position().x, 10.0f, 1e-4);
  framesUntilDone(t);
  EXPECT_TRUE(Vec3::exactlyEqual(obj->transform().localPosition(), Vec3::zero()));  // closed: back home
}

TEST_F(Paths, AYoyoPathOfTwoPlaysEndsAtItsStart) {
  auto obj = make();
  obj->transform().setPosition(Vec3(5, 0, 0));
  auto t = path(obj->transform(), {{6, 0, 0}, {6, 3, 0}}, 0.5f, PathKind::CatmullRom)->loops(2, LoopKind::Yoyo);
  // Two plays of 0.5 s make 60 frames, plus the first one; the second play runs backwards to (5,
  // 0, 0).
  EXPECT_EQ(framesUntilDone(t), 61);
  EXPECT_TRUE(Vec3::exactlyEqual(obj->transform().position(), Vec3(5, 0, 0)));
}

using PathTweens = TweenTest;

TEST_F(PathTweens, DestroyAtEndRunsOnCompleteThenEmptiesTheRef) {
  auto obj = make();
  auto& p = obj->addComponent<PathTween>();
  p.waypoints = kSquare;
  p.duration = 0.5f;
  p.destroyAtEnd = true;
  int completes = 0;
  p.onComplete.addListener([&] { ++completes; });
  Ref<PathTween> ref(&p);
  h.step();  // starts: the play begins here
  ASSERT_TRUE(p.tween());
  // The step above used up the frame at elapsed 0, which leaves 0.5 s * 60 = 30.
  EXPECT_EQ(framesUntilDone(p.tween()), 30);
  EXPECT_EQ(completes, 1);
  // The whole object is destroyed, not just the component, so both references read as empty.
  EXPECT_FALSE(obj);
  EXPECT_FALSE(ref);
}

TEST_F(PathTweens, PauseResumeAndPlayReadTheFieldsEachTime) {
  auto obj = make();
  auto& p = obj->addComponent<PathTween>();
  p.autoPlay = false;
  p.space = PathSpace::Local;
  p.waypoints = {{1, 0, 0}, {1, 0, 1}};
  p.duration = 1.0f;
  h.step(5);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_FALSE(p.tween());
  p.play();
  // One frame at elapsed 0 plus 30 of motion is 0.5 s, half of the path.
  h.step(31);
  EXPECT_TRUE(p.isPlaying());
  Vec3 where = p.position();
  EXPECT_EQ(where, obj->transform().position());
  p.pause();
  h.step(30);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(obj->transform().position(), where);
  p.resume();
  // The 30 paused frames did not count: the remaining half second takes 30 more.
  EXPECT_EQ(framesUntilDone(p.tween()), 30);
  EXPECT_TRUE(Vec3::exactlyEqual(obj->transform().position(), Vec3(1, 0, 1)));

  p.duration = 0.25f;  // read by the next play
  // The next play starts from the current position, so the object is moved back off the end of the
  // path first.
  obj->transform().setPosition(Vec3::zero());
  p.play();
  // 0.25 s is 15 frames, plus the first one of a new play.
  EXPECT_EQ(framesUntilDone(p.tween()), 16);
}

TEST_F(PathTweens, TemplateFieldsLoadByNameAndACopyPlaysWithTheTemplatesCurrentDuration) {
  auto proto = make("PathTemplate");
  // Inactive, so the template's own autoplay never begins; it just holds fields to copy.
  proto->setActive(false);
  auto& p = proto->addComponent<PathTween>();
  const engine::ClassInfo* info = h.rt.registry().find("engine.tween.PathTween");
  ASSERT_NE(info, nullptr);
  // Fields are set by name, and enum values are given as their names too.
  ASSERT_TRUE(info->readField(p, "ease", engine::Json("Linear")));
  ASSERT_TRUE(info->readField(p, "space", engine::Json("Local")));
  ASSERT_TRUE(info->readField(p, "kind", engine::Json("CatmullRom")));
  ASSERT_TRUE(info->readField(p, "loopKind", engine::Json("Yoyo")));
  ASSERT_TRUE(info->readField(p, "waypoints", engine::Json::parse("[[0,0,1],[0,0,2]]")));
  ASSERT_TRUE(info->readField(p, "duration", engine::Json(2.0)));
  EXPECT_EQ(p.ease, Ease::Linear);
  EXPECT_EQ(p.space, PathSpace::Local);
  EXPECT_EQ(p.kind, PathKind::CatmullRom);
  EXPECT_EQ(p.loopKind, LoopKind::Yoyo);
  ASSERT_EQ(p.waypoints.size(), 2u);
  EXPECT_NE(h.rt.registry().findEnum("engine.tween.Ease"), nullptr);

  // Overrides the loaded 2.0; the copy must take the value held at the moment of instantiation.
  p.duration = 0.5f;  // the game changes the template after loading it
  auto parent = make("Parent");
  parent->transform().setPosition(Vec3(0, 3, 0));
  auto copy = engine::instantiate(proto.get(), parent.get());
  // The copy inherits the inactive state and has to be switched on before it can start.
  copy->setActive(true);
  auto* cp = copy->getComponent<PathTween>();
  ASSERT_NE(cp, nullptr);
  // Local waypoints are resolved against the parent at (0, 3, 0): (0, 0, 1) becomes (0, 3, 1).
  EXPECT_EQ(cp->worldWaypoints(), (std::vector<Vec3>{{0, 3, 1}, {0, 3, 2}}));
  h.step();
  ASSERT_TRUE(cp->tween());
  EXPECT_FLOAT_EQ(cp->tween()->duration(), 0.5f);
  EXPECT_EQ(framesUntilDone(cp->tween()), 30);
  EXPECT_FALSE(p.tween());  // the inactive template never played
}

}  // namespace
