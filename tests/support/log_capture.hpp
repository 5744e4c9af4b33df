#pragma once
// Routes the engine log into a CaptureSink for one test and restores the previous sink after.
// For tests that run without a Harness (which captures the log itself).

#include <memory>

#include "engine/core/log.hpp"

namespace testsupport {

class ScopedLogCapture {
 public:
  ScopedLogCapture()
      : sink_(std::make_shared<engine::log::CaptureSink>()), previous_(engine::log::setSink(sink_)) {}
  ~ScopedLogCapture() { engine::log::setSink(previous_); }
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  engine::log::CaptureSink& operator*() const { return *sink_; }
  engine::log::CaptureSink* operator->() const { return sink_.get(); }
  // Warnings and errors together.
  int problems() const {
    return sink_->count(engine::log::Level::Warning) + sink_->count(engine::log::Level::Error);
  }

 private:
  std::shared_ptr<engine::log::CaptureSink> sink_;
  std::shared_ptr<engine::log::Sink> previous_;
};

}  // namespace testsupport
