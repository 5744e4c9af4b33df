/*
 * Logs one message at each of three levels into a capturing sink and checks that counts are kept
 * per level and that entries keep their order, text and frame number.
 */
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Log, CaptureSinkCountsByLevelAndCarriesTheFrame) {
  auto capture = std::make_shared<log::CaptureSink>();
  auto previous = log::setSink(capture);
  log::setFrameSource([] { return std::int64_t{42}; });
  log::info("hello");
  log::warn("careful: disk");
  log::error("broken");
  // Detached before the sink returns, so later messages don't carry 42.
  log::setFrameSource(nullptr);
  log::setSink(previous);

  EXPECT_EQ(capture->count(log::Level::Info), 1);
  EXPECT_EQ(capture->countContaining(log::Level::Warning, "disk"), 1);
  EXPECT_EQ(capture->countContaining(log::Level::Warning, "nothing"), 0);
  ASSERT_EQ(capture->entries().size(), 3u);
  EXPECT_EQ(capture->entries()[2].frame, 42);
  EXPECT_EQ(capture->entries()[2].text, "broken");
}

}  // namespace
}  // namespace engine
