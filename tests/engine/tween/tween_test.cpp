/*
 * Pins down the life of a single tween: when it begins and ends, how it loops, pauses, restarts
 * and is killed, what happens when its target goes away, and how callbacks fit into the tween
 * step. The tests start tweens through the free functions, which hand them to the current tween
 * system, and then step the fixture's harness frame by frame. A tween takes its start value in its
 * first step at time 0, so 0.5 s means 30 frames after the beginning frame, or 31 steps from
 * creation. The last two tests do without the harness to check how the current system is chosen.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/destroy.hpp"
#include "tween_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Time;
using engine::Vec3;
using namespace engine::tween;
using tweentest::Hooks;
using tweentest::TweenTest;

using Timing = TweenTest;

// The point in the frame at which the tween is created; what matters is whether that frame's tween
// step is still to come.
enum class MadeIn { BetweenFrames, Update, LateUpdate };

TEST_F(Timing, AHalfSecondMoveCompletesThirtyFramesAfterTheFrameItBeginsWithOneCallback) {
  struct Case {
    MadeIn where;
    int framesAfterCreationFrame;  // late update is past the tween step: it begins a frame later
  };
  for (Case c : {Case{MadeIn::BetweenFrames, 30}, Case{MadeIn::Update, 30},
                 Case{MadeIn::LateUpdate, 31}}) {
    SCOPED_TRACE(static_cast<int>(c.where));
    auto obj = make();
    int callbacks = 0;
    std::int64_t made = -1, completed = -1;
    TweenPtr t;
    auto start = [&] {
      // Between frames this is the number of the coming frame, and inside a phase that of the
      // running one, so the three cases share one zero point.
      made = h.rt.world().currentOrNextFrame();
      t = move(obj->transform(), Vec3(1, 2, 3), 0.5f)->onComplete([&] {
        ++callbacks;
        completed = Time::frameCount();
        // The end value must already be in place when the completion callback runs.
        EXPECT_TRUE(Vec3::exactlyEqual(obj->transform().position(), Vec3(1, 2, 3)));
      });
    };
    auto& hooks = obj->addComponent<Hooks>();
    if (c.where == MadeIn::BetweenFrames) start();
    if (c.where == MadeIn::Update) hooks.update = start;
    if (c.where == MadeIn::LateUpdate) hooks.lateUpdate = start;
    h.stepUntil([&] { return callbacks > 0; }, 100);
    EXPECT_EQ(completed - made, c.framesAfterCreationFrame);
    // Extra frames would expose a second completion call.
    h.step(5);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(t->active());
    EXPECT_TRUE(t->isComplete());
    engine::destroy(obj.get());
    h.step();
  }
}

TEST_F(Timing, TheStartValueIsReadInTheTweenPhaseNotAtCreation) {
  auto obj = make();
  auto t = moveX(obj->transform(), 10.0f, 1.0f)->ease(Ease::Linear);
  obj->transform().setPosition(Vec3(4, 1, 0));  // set after the call, before the first tween step
  // The first step applies the start value with no time elapsed, so x must still be 4, not the 0
  // it had at creation.
  h.step();
  EXPECT_FLOAT_EQ(obj->transform().position().x, 4.0f);
  EXPECT_FLOAT_EQ(t->elapsed(), 0.0f);
  h.step(30);
  // 31 steps are 0.5 s of a linear 4 to 10: 4 + 3 = 7.
  EXPECT_NEAR(obj->transform().position().x, 7.0f, 1e-4);
  EXPECT_FLOAT_EQ(obj->transform().position().y, 1.0f);  // an axis tween leaves the others alone
}

TEST_F(Timing, ADelayedTweenTakesItsStartWhenTheDelayEnds) {
  auto obj = make();
  auto t = moveLocalX(obj->transform(), 1.0f, 0.5f)->delay(0.5f);
  h.step(10);
  // Moved while the delay is still running; a start value taken at creation would be 0 and make x
  // jump at the end of the delay.
  obj->transform().setLocalPosition(Vec3(-1, 0, 0));
  h.step(21);  // frame 31: the delay has just run out
  EXPECT_NEAR(obj->transform().localPosition().x, -1.0f, 1e-4);
  EXPECT_EQ(framesUntilDone(t), 30);  // 60 frames after the frame it began in
  EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 1.0f);
}

TEST_F(Timing, UnscaledTweensRunAtTimeScaleZeroWhileScaledOnesWait) {
  auto obj = make();
  auto scaled = scaleX(obj->transform(), 3.0f, 0.5f);
  auto unscaled = moveLocalY(obj->transform(), 2.0f, 0.5f)->clock(TweenClock::Unscaled);
  Time::setTimeScale(0.0f);
  // Time scale 0 stops the scaled clock only, so the unscaled tween needs its usual 30 + 1 steps.
  EXPECT_EQ(framesUntilDone(unscaled), 31);
  EXPECT_FLOAT_EQ(obj->transform().localPosition().y, 2.0f);
  EXPECT_TRUE(scaled->active());
  EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1.0f);
  Time::setTimeScale(1.0f);
  // 30 and not 31: the scaled tween had its beginning frame while time stood still, so the first
  // step at scale 1 already moves it on.
  EXPECT_EQ(framesUntilDone(scaled), 30);
}

TEST_F(Timing, PauseFreezesAndPlayResumesWhereItStopped) {
  auto obj = make();
  auto t = moveLocalX(obj->transform(), 1.0f, 1.0f);
  // 31 steps reach 0.5 s, exactly half, which leaves 30 steps after play().
  h.step(31);
  t->pause();
  float x = obj->transform().localPosition().x;
  h.step(40);
  EXPECT_EQ(obj->transform().localPosition().x, x);
  EXPECT_FALSE(t->playing());
  EXPECT_TRUE(t->active());
  t->play();
  // The 40 paused frames must not count; if they did, the tween would end on the first step.
  EXPECT_EQ(framesUntilDone(t), 30);
  EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 1.0f);
}

TEST_F(Timing, RestartGoesBackToTheStartAndAFinishedTweenCanBeRestarted) {
  auto obj = make();
  int completions = 0;
  auto t = moveLocalX(obj->transform(), 2.0f, 0.5f)->onComplete([&] { ++completions; });
  h.step(20);
  t->restart();
  // Restart puts the start value back at once, without waiting for a step.
  EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 0.0f);
  // A restarted tween has no further frame at time 0, so it takes 30 steps instead of 31.
  EXPECT_EQ(framesUntilDone(t), 30);
  t->restart();
  EXPECT_TRUE(t->active());
  EXPECT_EQ(framesUntilDone(t), 30);
  // The play cut short by the first restart does not count as a completion.
  EXPECT_EQ(completions, 2);
}

using Loops = TweenTest;

TEST_F(Loops, PlaysCountWithTheirKindAndAnEvenYoyoEndsExactlyAtItsStart) {
  struct Case {
    int plays;
    LoopKind kind;
    float endX;
  };
  // From 0.5 to 2.5: an even number of yoyo plays ends back on 0.5 and an odd one on 2.5.
  // Incremental moves the start on by 2 per play, so two plays reach 4.5.
  for (Case c : {Case{2, LoopKind::Yoyo, 0.5f}, Case{4, LoopKind::Yoyo, 0.5f},
                 Case{3, LoopKind::Yoyo, 2.5f}, Case{3, LoopKind::Restart, 2.5f},
                 Case{2, LoopKind::Incremental, 4.5f}}) {
    SCOPED_TRACE(c.plays);
    auto obj = make();
    obj->transform().setLocalPosition(Vec3(0.5f, 0, 0));
    int steps = 0, completes = 0;
    auto t = moveLocalX(obj->transform(), 2.5f, 0.25f)
                 ->ease(Ease::InOutBack)
                 ->loops(c.plays, c.kind)
                 ->onStepComplete([&] { ++steps; })
                 ->onComplete([&] {
                   ++completes;
                   EXPECT_EQ(steps, c.plays);  // the last play's step comes first
                 });
    // Each play is 15 frames, and the frame at time 0 is spent once, not once per play.
    EXPECT_EQ(framesUntilDone(t), 15 * c.plays + 1);
    EXPECT_EQ(obj->transform().localPosition().x, c.endX);
    EXPECT_EQ(steps, c.plays);
    EXPECT_EQ(completes, 1);
    engine::destroy(obj.get());
  }
}

TEST_F(Loops, EndlessLoopsNeverCompleteUntilCompletedAtTheEndOfAPlay) {
  auto obj = make();
  int completes = 0, steps = 0;
  auto t = moveLocalX(obj->transform(), 1.0f, 0.1f)
               ->loops(-1, LoopKind::Yoyo)
               ->onStepComplete([&] { ++steps; })
               ->onComplete([&] { ++completes; });
  // A play is 6 frames. 604 steps are 603 frames of time, or 100.5 plays, and stopping in mid-play
  // keeps rounding from tipping the count of 100.
  h.step(604);
  EXPECT_TRUE(t->active());
  EXPECT_EQ(steps, 100);
  EXPECT_EQ(completes, 0);
  t->complete();
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t->active());
  float x = obj->transform().localPosition().x;
  // Completing an endless yoyo may land on either end, but not in between.
  EXPECT_TRUE(x == 0.0f || x == 1.0f) << x;
}

TEST_F(Loops, AZeroDurationTweenLandsOnItsEndInTheFrameItBegins) {
  auto obj = make();
  int completes = 0;
  auto t = scale(obj->transform(), 2.0f, 0.0f)->onComplete([&] { ++completes; });
  // One step is enough: with no duration, the frame at time 0 is also the last.
  h.step();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(obj->transform().localScale(), Vec3(2, 2, 2));
}

using Kill = TweenTest;

TEST_F(Kill, KillStopsSilentlyAndKillTrueJumpsToTheEndWithOneCallback) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    auto obj = make();
    int completes = 0;
    auto t = moveLocalZ(obj->transform(), 5.0f, 1.0f)->onComplete([&] { ++completes; });
    h.step(30);
    float z = obj->transform().localPosition().z;
    ASSERT_GT(z, 0.0f);
    t->kill(complete);
    // The second kill must do nothing; with complete set it would otherwise call back twice.
    t->kill(complete);
    EXPECT_FALSE(t->active());
    // A plain kill leaves the value where it was, and the steps below show that nothing moves it
    // afterwards.
    EXPECT_EQ(obj->transform().localPosition().z, complete ? 5.0f : z);
    h.step(60);
    EXPECT_EQ(obj->transform().localPosition().z, complete ? 5.0f : z);
    EXPECT_EQ(completes, complete ? 1 : 0);
    engine::destroy(obj.get());
  }
}

TEST_F(Kill, CompletingBeforeTheFirstTweenStepTakesTheStartThenJumps) {
  auto obj = make();
  obj->transform().setLocalPosition(Vec3(1, 1, 1));
  auto t = moveLocal(obj->transform(), Vec3(2, 0, 0), 1.0f)->relative()->loops(2, LoopKind::Incremental);
  // No step has run yet, so complete() has to read the start itself. Two incremental plays of +2
  // then take x from 1 to 5.
  t->complete();
  EXPECT_EQ(obj->transform().localPosition(), Vec3(5, 1, 1));
}

TEST_F(Kill, KillTweensOfReachesTheObjectsTweensOnlyAndCounts) {
  auto a = make("A");
  auto b = make("B");
  auto ta1 = moveLocalX(a->transform(), 1.0f, 1.0f);
  auto ta2 = scale(a->transform(), 2.0f, 1.0f);
  auto tb = moveLocalX(b->transform(), 1.0f, 1.0f);
  // A plain value has no object of its own; target() ties it to one so that kills by object reach
  // it.
  auto v = value(0.0f, 1.0f, 1.0f, [](float) {})->target(*a);
  h.step(10);
  EXPECT_TRUE(sys.isTweening(*a));
  // The two transform tweens and the tied value; b's tween is left for killAll() to count.
  EXPECT_EQ(killTweensOf(*a, true), 3);
  EXPECT_EQ(a->transform().localScale(), Vec3(2, 2, 2));
  EXPECT_FALSE(ta1->active() || ta2->active() || v->active());
  EXPECT_TRUE(tb->active());
  EXPECT_FALSE(sys.isTweening(*a));
  EXPECT_EQ(killAll(), 1);
  EXPECT_EQ(sys.runningCount(), 0u);
}

using Targets = TweenTest;

TEST_F(Targets, ADestroyedTargetKillsItsTweenSilently) {
  auto obj = make();
  int calls = 0;
  auto t = moveLocalX(obj->transform(), 1.0f, 0.5f)->onComplete([&] { ++calls; });
  h.step(10);
  engine::destroy(obj.get());
  h.step(60);
  EXPECT_FALSE(t->active());
  // A tween that lost its target is inactive but not complete, so active() alone does not tell how
  // it ended.
  EXPECT_FALSE(t->isComplete());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(h.errorLines(), 0);
}

TEST_F(Targets, AMaterialIsHeldWeaklyAndItsTweenDiesWithIt) {
  auto mat = std::make_shared<engine::render::Material>();
  int calls = 0;
  auto t = color(mat, engine::Color::red(), 0.5f)->onComplete([&] { ++calls; });
  auto f = fade(mat, 0.25f, 0.25f);
  EXPECT_EQ(framesUntilDone(f), 16);
  // The fade was made after the colour tween, so its alpha is the one that stands at the end of
  // the frame.
  EXPECT_EQ(mat->color().a, 0.25f);
  std::weak_ptr<engine::render::Material> weak = mat;
  mat.reset();
  // Expires at once, with the colour tween still running: neither tween may share ownership of the
  // material.
  EXPECT_TRUE(weak.expired());
  h.step();
  EXPECT_FALSE(t->active());
  EXPECT_EQ(calls, 0);
}

TEST_F(Targets, MaterialColourEndsExactlyOnTheNamedProperty) {
  auto mat = std::make_shared<engine::render::Material>();
  auto t = color(mat, engine::Color(0.2f, 0.4f, 0.6f, 0.8f), 0.5f, "_EmissionColor");
  EXPECT_EQ(framesUntilDone(t), 31);
  EXPECT_TRUE(engine::Color::exactlyEqual(mat->getColor("_EmissionColor"),
                                          engine::Color(0.2f, 0.4f, 0.6f, 0.8f)));
  // Only the named property may change; the main colour keeps its default white.
  EXPECT_EQ(mat->color(), engine::Color::white());
  auto other = std::make_shared<engine::render::Material>();
  // The returned pointers are dropped on purpose: the system keeps running tweens alive. The
  // finished tween t is no longer counted, so one is left on mat.
  color(mat, engine::Color::black(), 1.0f);
  color(other, engine::Color::black(), 1.0f);
  EXPECT_EQ(killTweensOf(*mat), 1);
}

TEST_F(Targets, TweensRunOnInactiveObjects) {
  auto obj = make();
  // Tweens are advanced by the system, not by the object's own update, so an inactive object takes
  // the usual 31 steps.
  obj->setActive(false);
  auto t = moveLocalX(obj->transform(), 3.0f, 0.5f);
  EXPECT_EQ(framesUntilDone(t), 31);
  EXPECT_EQ(obj->transform().localPosition().x, 3.0f);
}

TEST_F(Targets, OfTwoTweensOnOneValueBothActAndTheLaterWinsEachFrame) {
  auto obj = make();
  auto first = moveLocalX(obj->transform(), 10.0f, 1.0f)->ease(Ease::Linear);
  auto later = moveLocalX(obj->transform(), -10.0f, 0.5f)->ease(Ease::Linear);
  // At 0.25 s the first tween writes 2.5 and the later one then writes -5 over it.
  h.step(16);
  EXPECT_NEAR(obj->transform().localPosition().x, -5.0f, 1e-3);  // the later one's value
  h.step(30);
  EXPECT_FALSE(later->active());
  EXPECT_TRUE(first->active());
  // The first kept running from its own start (0): at 0.75 s it shows 7.5.
  EXPECT_NEAR(obj->transform().localPosition().x, 7.5f, 1e-3);
}

TEST_F(Targets, UiAnchoredPositionEndsExactlyAndANonUiObjectIsRefused) {
  auto ui = make("Panel", true);
  auto t = anchorPos(*ui, engine::Vec2(30, -12), 0.5f);
  // Starts when the other tween ends and changes y alone, so x must stay at 30 while y goes from
  // -12 to 7.
  auto ty = anchorPosY(*ui, 7.0f, 0.25f)->delay(0.5f);
  framesUntilDone(ty);
  EXPECT_FALSE(t->active());
  EXPECT_EQ(ui->rect()->anchoredPosition(), engine::Vec2(30, 7));

  auto plain = make("Plain");
  auto refused = anchorPosX(*plain, 1.0f, 1.0f);
  // A refused call still returns a tween, already inactive, so callers can go on chaining.
  EXPECT_FALSE(refused->active());
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "no UI rectangle"), 1);
}

using Callbacks = TweenTest;

TEST_F(Callbacks, AThrowingCallbackOrSetterIsLoggedAndTheTweenGoesOn) {
  auto obj = make();
  int completes = 0;
  auto t = moveLocalX(obj->transform(), 1.0f, 0.1f)
               ->loops(3)
               ->onStepComplete([] { throw std::runtime_error("step boom"); })
               ->onComplete([&] { ++completes; });
  int sets = 0;
  auto v = value(0.0f, 1.0f, 0.1f, [&](float) {
    // Throws on its second call only; later calls show that the tween kept running after the
    // error.
    if (++sets == 2) throw std::runtime_error("setter boom");
  });
  // Three plays each throw once from the step callback, and the setter throws once. The number is
  // announced before the frames that log them.
  h.expectErrors(4);
  // 3 plays * 6 frames + 1.
  EXPECT_EQ(framesUntilDone(t), 19);
  EXPECT_FALSE(v->active());
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(obj->transform().localPosition().x, 1.0f);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "step boom"), 3);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "setter boom"), 1);
}

TEST_F(Callbacks, ATweenMadeInACallbackBeginsInTheSameTweenStep) {
  auto obj = make();
  TweenPtr second;
  std::int64_t secondDone = -1;
  auto first = moveLocalX(obj->transform(), 1.0f, 0.5f)->onComplete([&] {
    // Starts from the 1 the first move has just landed on. Captures are by reference, so obj and
    // secondDone must outlive both tweens.
    second = moveLocalX(obj->transform(), 0.0f, 0.5f)->onComplete([&] { secondDone = Time::frameCount(); });
  });
  std::int64_t begin = h.rt.world().currentOrNextFrame();
  h.stepUntil([&] { return secondDone >= 0; }, 200);
  // 30 + 30 frames: beginning one frame later would give 61.
  EXPECT_EQ(secondDone - begin, 60);
  EXPECT_EQ(obj->transform().localPosition().x, 0.0f);
}

TEST(TweenSystemCurrent, WithoutOneOperationsLogAndReturnADeadTween) {
  testsupport::ScopedLogCapture log;  // no runtime, so no tween system
  // This test uses TEST without the fixture, since a harness would bring a tween system with it.
  ASSERT_EQ(TweenSystem::current(), nullptr);
  float seen = -1.0f;
  auto t = value(0.0f, 1.0f, 0.5f, [&seen](float v) { seen = v; })->ease(Ease::Linear)->loops(2);
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->active());
  EXPECT_EQ(seen, -1.0f);
  // One error for the whole chain: ease() and loops() on the dead tween add none.
  EXPECT_EQ(log->count(engine::log::Level::Error), 1);
  EXPECT_EQ(killAll(), 0);
}

TEST(TweenSystemCurrent, ASecondSystemTakesOverWhileItLives) {
  TweenSystem first;
  EXPECT_EQ(TweenSystem::current(), &first);
  {
    TweenSystem second;
    EXPECT_EQ(TweenSystem::current(), &second);
  }
  // When the inner system is destroyed the earlier one must become current again, not null.
  EXPECT_EQ(TweenSystem::current(), &first);
}

}  // namespace
