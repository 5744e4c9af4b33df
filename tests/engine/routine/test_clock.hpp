#pragma once
// A clock the tests step by hand, with the frame loop's routine and delayed-call phases.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/delayed_calls.hpp"
#include "engine/routine/scheduler.hpp"

namespace engine::test {

class TestClock : public RoutineClock {
 public:
  double now() const override { return game; }
  double realNow() const override { return real; }
  std::int64_t frame() const override { return frames; }

  // One frame: game time advances by dt x scale, real time by dt.
  void advance(double dt = 1.0 / 60) {
    ++frames;
    game += dt * scale;
    real += dt;
  }

  double game = 0;
  double real = 0;
  std::int64_t frames = 0;
  double scale = 1;
};

struct Report {
  OwnerId owner;
  std::string name;
  std::string what;
};

// The routine-related steps of one frame, in the runtime's order.
struct Loop {
  Loop()
      : scheduler(clock, [this](OwnerId o, std::string_view n, std::string_view w) {
          reports.push_back({o, std::string(n), std::string(w)});
        }),
        calls(clock, [this](OwnerId o, std::string_view n, std::string_view w) {
          reports.push_back({o, std::string(n), std::string(w)});
        }) {}

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      clock.advance();
      scheduler.runFramePhase();
      calls.runDue();
      scheduler.runEndOfFramePhase();
    }
  }

  TestClock clock;
  std::vector<Report> reports;
  RoutineScheduler scheduler;
  DelayedCalls calls;
};

}  // namespace engine::test
