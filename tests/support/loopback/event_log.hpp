#pragma once
// The loopback servers' log: every line is kept for the test that waits on it and handed to a
// sink (zrloopd writes them to stderr). Safe from any thread.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport::loopback {

class EventLog {
 public:
  using Sink = std::function<void(const std::string& line)>;
  static constexpr std::size_t kMaxKept = 10000;  // later lines go only to the sink

  void line(std::string text);
  void setSink(Sink sink);
  std::vector<std::string> lines() const;
  // Waits until a line containing `needle` was logged.
  bool waitFor(std::string_view needle, std::chrono::milliseconds cap = std::chrono::milliseconds(3000)) const;
  bool contains(std::string_view needle) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<std::string> lines_;  // guarded by mutex_
  Sink sink_;                       // guarded by mutex_
};

}  // namespace testsupport::loopback
