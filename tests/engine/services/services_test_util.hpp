#pragma once
// Test helpers: a log capture and a fixture that starts and ends each test with an empty
// main-thread queue.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/core/main_thread_queue.hpp"

namespace servicestest {

// Routes the engine log into a CaptureSink for one test and restores the previous sink after.
class ScopedLogCapture {
 public:
  ScopedLogCapture() : sink_(std::make_shared<engine::log::CaptureSink>()), previous_(engine::log::setSink(sink_)) {}
  ~ScopedLogCapture() { engine::log::setSink(previous_); }
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  engine::log::CaptureSink& operator*() const { return *sink_; }
  engine::log::CaptureSink* operator->() const { return sink_.get(); }

 private:
  std::shared_ptr<engine::log::CaptureSink> sink_;
  std::shared_ptr<engine::log::Sink> previous_;
};

// The runtime drains the queue once per frame; frame() stands in for one frame.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::mainThreadQueue().clear(); }
  void TearDown() override { engine::mainThreadQueue().clear(); }
  static std::size_t frame() { return engine::mainThreadQueue().drain(); }
};

}  // namespace servicestest
