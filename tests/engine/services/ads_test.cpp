/*
 * Checks that the fake ad service answers a show request one frame later with the outcome scripted
 * for its placement, and that it records each show with its result. Requests that can't be served
 * still get an answer, as Failed.
 */
#include "engine/services/ads.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "tests/engine/services/services_test_util.hpp"

namespace {

using engine::services::FakeAds;
using engine::services::ShowResult;
using servicestest::ScopedLogCapture;

class FakeAdsTest : public servicestest::FrameTest {};

TEST_F(FakeAdsTest, ShowAnswersOneFrameLaterWithTheScriptedOutcome) {
  FakeAds ads;
  EXPECT_FALSE(ads.isReady("rewardedVideo"));
  ads.initialize("game-id-from-settings", true);
  EXPECT_EQ(ads.gameId(), "game-id-from-settings");
  EXPECT_TRUE(ads.testMode());
  EXPECT_TRUE(ads.isReady("rewardedVideo"));

  // Placements without a script finish normally, as rewardedVideo does below.
  ads.setOutcome("video", ShowResult::Skipped);
  ads.setReady("interstitial", false);
  std::vector<ShowResult> results;
  auto record = [&](ShowResult r) { results.push_back(r); };
  ads.show("rewardedVideo", record);
  ads.show("video", record);
  ads.show("interstitial", record);
  EXPECT_TRUE(results.empty());
  // Each show queued one item, the one that was not ready included.
  EXPECT_EQ(frame(), 3u);
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}));
  ASSERT_EQ(ads.shows().size(), 3u);
  EXPECT_EQ(ads.shows()[2].placement, "interstitial");
  EXPECT_EQ(ads.shows()[2].result, ShowResult::Failed);
}

TEST_F(FakeAdsTest, ShowBeforeInitialiseFailsAndAThrowingCallbackIsLogged) {
  FakeAds ads;
  ScopedLogCapture log;
  std::optional<ShowResult> result;
  ads.show("rewardedVideo", [&](ShowResult r) { result = r; });
  // The exception must not escape frame(); it ends up as one logged error.
  ads.show("rewardedVideo", [](ShowResult) { throw std::runtime_error("reward bug"); });
  frame();
  EXPECT_EQ(result, ShowResult::Failed);
  EXPECT_EQ(log->countContaining(engine::log::Level::Error, "reward bug"), 1);
  ads.initialize("", false);  // the settings file gave no id
  // Counts from the start of the capture, so the two early shows logged no warning of their own.
  EXPECT_EQ(log->count(engine::log::Level::Warning), 1);
}

}  // namespace
