#pragma once
// Test helpers: the log capture and a fixture that starts and ends each test with an empty
// main-thread queue.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/core/main_thread_queue.hpp"
#include "tests/support/log_capture.hpp"

namespace servicestest {

using testsupport::ScopedLogCapture;

// The runtime drains the queue once per frame; frame() stands in for one frame.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::mainThreadQueue().clear(); }
  void TearDown() override { engine::mainThreadQueue().clear(); }
  static std::size_t frame() { return engine::mainThreadQueue().drain(); }
};

}  // namespace servicestest
