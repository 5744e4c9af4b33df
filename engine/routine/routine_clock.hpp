#pragma once
// Ids and time sources shared by the routine scheduler and the delayed-call queue.

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

// A component's unique id; 0 = no owner. The routine module never looks behind it.
using OwnerId = std::uint64_t;

// Time the scheduler and the delayed calls read. Implemented (and owned) by the runtime; it must
// outlive every scheduler and queue built on it. Game time is scaled, real time is not.
class RoutineClock {
 public:
  virtual ~RoutineClock() = default;
  virtual double now() const = 0;           // scaled game time, seconds
  virtual double realNow() const = 0;       // real (unscaled) seconds
  virtual std::int64_t frame() const = 0;   // frame count
};

// Receives every exception thrown by a routine step or a delayed call: the owner, the routine or
// call name, and the exception's what() ("unknown exception" for non-std exceptions).
using RoutineErrorReporter =
    std::function<void(OwnerId owner, std::string_view name, std::string_view what)>;

// Timed comparisons allow this much, so sixty waits of 1/60 s end exactly at 1 s.
inline constexpr double kRoutineTimeTolerance = 1e-6;

}  // namespace engine
