#include "engine/services/analytics.hpp"

#include <gtest/gtest.h>

#include "engine/services/services.hpp"
#include "tests/engine/services/services_test_util.hpp"

namespace {

using engine::services::CurrencyFlow;
using engine::services::RecordingAnalytics;
using engine::services::Services;
using Kind = RecordingAnalytics::Kind;

TEST(RecordingAnalyticsTest, RecordsEveryCallInOrder) {
  RecordingAnalytics a;
  a.levelStart("Stage_3", {});
  // Parameter values are a variant, so the integer type is spelled out and the readers below must
  // ask for the exact type stored.
  a.levelEnd("Stage_3", {{"success", std::int64_t{1}}, {"time", 12.5}});
  a.selectContent("shop", "gem_100");
  a.currency(CurrencyFlow::Earn, "Gold", {{"value", std::int64_t{500}}});
  a.currency(CurrencyFlow::Spend, "Gem", {{"value", std::int64_t{10}}, {"item", std::string("hull")}});
  a.event("tutorial_done", {});
  const auto& r = a.records();
  ASSERT_EQ(r.size(), 6u);
  // The one currency call maps to two kinds, chosen by its flow argument.
  const Kind kinds[] = {Kind::LevelStart, Kind::LevelEnd, Kind::SelectContent,
                        Kind::EarnCurrency, Kind::SpendCurrency, Kind::Event};
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].kind, kinds[i]) << i;
  EXPECT_EQ(r[1].params[1].name, "time");
  EXPECT_EQ(std::get<double>(r[1].params[1].value), 12.5);
  EXPECT_EQ(r[2].name, "shop");
  // The content type becomes the record's name and the item id its first parameter.
  EXPECT_EQ(std::get<std::string>(r[2].params[0].value), "gem_100");
  EXPECT_EQ(r[4].name, "Gem");
  EXPECT_EQ(std::get<std::string>(r[4].params[1].value), "hull");
}

TEST(RecordingAnalyticsTest, KeepsOnlyTheLatestRecords) {
  RecordingAnalytics a;
  // Five more than fit, so e0 to e4 are dropped and e5 becomes the oldest record.
  for (std::size_t i = 0; i < RecordingAnalytics::kMaxRecords + 5; ++i) a.event("e" + std::to_string(i), {});
  EXPECT_EQ(a.records().size(), RecordingAnalytics::kMaxRecords);
  EXPECT_EQ(a.dropped(), 5u);
  EXPECT_EQ(a.records().front().name, "e5");
}

class StandInsTest : public servicestest::FrameTest {};

TEST_F(StandInsTest, DefaultsLandOnTheSignedOutGuestPath) {
  Services s = Services::standIns();
  ASSERT_TRUE(s.store && s.ads && s.gameServices && s.socialLogin && s.analytics);
  s.gameServices->activate();
  std::optional<bool> signedIn;
  s.gameServices->authenticate([&](bool ok) { signedIn = ok; });
  bool cancelled = false;
  // Logging in from the ready callback is allowed. The request is made while the queue is being
  // drained, so its answer takes a second frame.
  s.socialLogin->init([&] {
    s.socialLogin->logIn({"public_profile"}, [&](const engine::services::LoginResult& r) { cancelled = r.cancelled; });
  }, nullptr);
  frame();
  EXPECT_EQ(signedIn, false);
  EXPECT_FALSE(cancelled);  // the login was asked during this frame; it answers next frame
  frame();
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(s.store->supportsRestore());
}

}  // namespace
