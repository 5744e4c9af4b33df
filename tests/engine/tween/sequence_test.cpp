/*
 * Plays sequences of child tweens on the manual 1/60 s clock and checks where the children land,
 * when callbacks fire, and how kills and refusals act on the group. A sequence is itself a tween:
 * chained calls place children on its time line, then the tests step frames and read the
 * transform. The first stepped frame stands at time 0, so after n steps a tween is at (n - 1) / 60
 * s, and one of d seconds needs 60 * d + 1 steps. The expected step counts rest on that offset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/destroy.hpp"
#include "tween_fixture.hpp"

namespace {

using engine::Time;
using engine::Vec3;
using namespace engine::tween;
using tweentest::TweenTest;

using Sequences = TweenTest;

// Scale 2 in 0.6 s; then scale 1 in 0.2 s joined with a local-x move in 0.4 s; then local x + 1
// in 3 s; then back in 0.2 s.
SequencePtr hiddenBlockTimeline(engine::Transform& tr, std::vector<std::string>& log) {
  // The joined move starts with the second scale at 0.6 s and outlasts it, so the next append
  // waits for the longer one: 0.6 + max(0.2, 0.4) = 1.0 s, then 4.0 s, then 4.2 s. The callbacks
  // hold log by reference, so it must outlive the sequence.
  return sequence()
      ->append(scale(tr, 2.0f, 0.6f))
      ->append(scale(tr, 1.0f, 0.2f))
      ->join(moveLocalX(tr, 2.0f, 0.4f)->onComplete([&log] { log.push_back("joined"); }))
      ->append(moveLocalX(tr, 1.0f, 3.0f)->relative())
      ->append(moveLocalX(tr, -1.0f, 0.2f)->relative())
      ->appendCallback([&log] { log.push_back("callback"); });
}

TEST_F(Sequences, TheHiddenBlockTimelineEndsAtFourPointTwoSecondsOnTheExpectedValues) {
  auto obj = make();
  auto& tr = obj->transform();
  std::vector<std::string> log;
  int completes = 0;
  std::int64_t begin = h.rt.world().currentOrNextFrame(), done = -1;
  auto seq = hiddenBlockTimeline(tr, log);
  seq->onComplete([&] {
    ++completes;
    done = Time::frameCount();
    log.push_back("complete");
  });
  EXPECT_FLOAT_EQ(seq->duration(), 4.2f);
  // Two scales and three moves; the appended callback does not count as a child.
  EXPECT_EQ(seq->childCount(), 5u);
  EXPECT_EQ(sys.runningCount(), 1u);  // children are driven only by the sequence

  // 37 steps put the time at 36 / 60 s.
  h.step(37);  // 0.6 s in: the first scale has landed, the second took 2 as its start
  EXPECT_EQ(tr.localScale(), Vec3(2, 2, 2));
  h.step(24);  // 1.0 s: scale back to 1, x at 2
  EXPECT_EQ(tr.localScale(), Vec3::one());
  EXPECT_FLOAT_EQ(tr.localPosition().x, 2.0f);
  h.step(180);  // 4.0 s: x + 1 (the way back has just begun)
  EXPECT_NEAR(tr.localPosition().x, 3.0f, 1e-4);
  h.stepUntil([&] { return completes > 0; }, 100);
  // Counted from the frame it begins in: 4.2 s * 60 = 252 frames.
  EXPECT_EQ(done - begin, 252);
  EXPECT_FLOAT_EQ(tr.localPosition().x, 2.0f);
  EXPECT_EQ(tr.localScale(), Vec3::one());
  EXPECT_EQ(log, (std::vector<std::string>{"joined", "callback", "complete"}));
  h.step(10);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(seq->active());
}

TEST_F(Sequences, OneLongFrameStillPlaysEveryChildInOrder) {
  auto obj = make();
  std::vector<std::string> log;
  auto seq = hiddenBlockTimeline(obj->transform(), log);
  h.step();
  // Children must still be applied in time order here. If scale 2 landed after scale 1 the scale
  // would stay 2, and the relative moves reach 2 only by way of 2 + 1 - 1.
  h.rt.step(10.0f);  // one frame past the whole timeline
  EXPECT_FALSE(seq->active());
  EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 2.0f);
  EXPECT_EQ(obj->transform().localScale(), Vec3::one());
  EXPECT_EQ(log, (std::vector<std::string>{"joined", "callback"}));
}

TEST_F(Sequences, InsertIntervalAndCallbacksFireWhenTheTimePassesThem) {
  auto obj = make();
  std::vector<std::pair<std::string, std::int64_t>> fired;
  std::int64_t begin = h.rt.world().currentOrNextFrame();
  auto at = [&](std::string name) {
    return [&fired, name] { fired.emplace_back(name, Time::frameCount()); };
  };
  auto seq = sequence()
                 ->appendCallback(at("zero"))
                 ->appendInterval(0.5f)
                 ->appendCallback(at("half"))
                 ->insert(1.0f, moveLocalY(obj->transform(), 1.0f, 0.5f)->onComplete(at("moved")))
                 ->insertCallback(0.25f, at("quarter"));
  // The inserted move ends at 1.0 + 0.5 s, past the appended part, which ends at 0.5 s, so it sets
  // the duration.
  EXPECT_FLOAT_EQ(seq->duration(), 1.5f);
  framesUntilDone(seq);
  ASSERT_EQ(fired.size(), 4u);
  // Ordered by time, not by the order of the calls: "quarter" was added last but fires second.
  // Frames are seconds * 60, and "moved" fires at the end of its tween, 1.5 s.
  std::vector<std::pair<std::string, std::int64_t>> expected{
      {"zero", 0}, {"quarter", 15}, {"half", 30}, {"moved", 90}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(fired[i].first, expected[i].first);
    EXPECT_EQ(fired[i].second - begin, expected[i].second) << fired[i].first;
  }
}

TEST_F(Sequences, YoyoLoopsEndAtTheStartAndRestartLoopsRewindTheChildren) {
  for (LoopKind kind : {LoopKind::Yoyo, LoopKind::Restart}) {
    SCOPED_TRACE(static_cast<int>(kind));
    auto obj = make();
    auto& tr = obj->transform();
    int callbacks = 0;
    auto seq = sequence()
                   ->append(moveLocalX(tr, 1.0f, 0.25f))
                   ->append(moveLocalY(tr, 1.0f, 0.25f))
                   ->appendCallback([&] { ++callbacks; });
    seq->loops(2, kind);
    h.step(16);  // first play, halfway: x done, y not started
    EXPECT_EQ(tr.localPosition(), Vec3(1, 0, 0));
    // Two plays of 0.5 s take 60 + 1 steps, and 16 are already spent.
    EXPECT_EQ(framesUntilDone(seq), 45);
    // The backward play has to undo both children, y first and then x. A restart play rewinds them
    // and runs forward again, so it ends on both targets.
    EXPECT_EQ(tr.localPosition(), kind == LoopKind::Yoyo ? Vec3(0, 0, 0) : Vec3(1, 1, 0));
    EXPECT_EQ(callbacks, kind == LoopKind::Yoyo ? 1 : 2);  // callbacks fire going forward
    engine::destroy(obj.get());
  }
}

TEST_F(Sequences, KillTweensOfAChildsObjectKillsTheSequenceAndADestroyedOneSilently) {
  for (bool destroyTarget : {false, true}) {
    auto a = make("A");
    auto b = make("B");
    int completes = 0;
    auto seq = sequence()
                   ->append(moveLocalX(a->transform(), 1.0f, 0.5f))
                   ->append(moveLocalX(b->transform(), 1.0f, 0.5f));
    seq->onComplete([&] { ++completes; });
    // At 9 / 60 s only a's move is under way; b's child has yet to start. Its target must still
    // count as belonging to the sequence.
    h.step(10);
    if (destroyTarget) {
      engine::destroy(b.get());
      h.step(100);
      EXPECT_EQ(completes, 0);
    } else {
      // The child is not counted on its own: the one kill is the whole sequence. Completing it
      // carries a's half-done move to its end as well.
      EXPECT_EQ(killTweensOf(*b, true), 1);
      EXPECT_EQ(completes, 1);
      EXPECT_EQ(b->transform().localPosition().x, 1.0f);
    }
    EXPECT_FALSE(seq->active());
    if (!destroyTarget) {
      EXPECT_EQ(a->transform().localPosition().x, 1.0f);
    }
  }
  EXPECT_EQ(h.errorLines(), 0);
}

TEST_F(Sequences, RefusesStartedOwnedAndSelfTweensAndChildrenIgnoreTheirOwnControls) {
  auto obj = make();
  auto running = moveLocalX(obj->transform(), 1.0f, 1.0f);
  // One step starts this tween, which is what makes the sequence refuse it below.
  h.step();
  auto child = moveLocalY(obj->transform(), 1.0f, 0.5f);
  auto seq = sequence()->append(running)->append(child);
  auto other = sequence()->append(child);
  // Three appends are refused: the running tween, a child that seq already owns, and seq itself,
  // which would otherwise contain itself.
  seq->append(seq);
  EXPECT_EQ(seq->childCount(), 1u);
  EXPECT_EQ(other->childCount(), 0u);
  child->kill();
  child->pause();
  EXPECT_TRUE(child->active());
  EXPECT_TRUE(child->inSequence());
  // 0.5 s is 31 steps, so the refused 1 s tween added no length and the child's kill and pause
  // changed nothing.
  EXPECT_EQ(framesUntilDone(seq), 31);
  EXPECT_FALSE(child->active());
  EXPECT_EQ(obj->transform().localPosition().y, 1.0f);
}

}  // namespace
