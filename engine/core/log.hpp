#pragma once
// One process-wide log. Lines go to one sink: stdout by default, a capture sink in tests.
// Each line carries the current frame number and the real time since the process began.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

struct Entry {
  Level level;
  std::int64_t frame;
  double realTime;
  std::string text;
};

// Receives every line; called under the log's lock, from any thread.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void write(const Entry& entry) = 0;
};

// Prints "[frame N 1.234s] W: text" to stdout (warnings and errors to stderr).
class ConsoleSink : public Sink {
 public:
  void write(const Entry& entry) override;
};

// Keeps every line for tests to inspect.
class CaptureSink : public Sink {
 public:
  void write(const Entry& entry) override;
  std::vector<Entry> entries() const;
  int count(Level level) const;
  // Number of lines at `level` whose text contains `needle`.
  int countContaining(Level level, std::string_view needle) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

void info(std::string_view text);
void warn(std::string_view text);
void error(std::string_view text);
void write(Level level, std::string_view text);

// Installs a sink and returns the previous one (null restores the console).
std::shared_ptr<Sink> setSink(std::shared_ptr<Sink> sink);
// The runtime installs its frame counter here; lines show 0 until then.
void setFrameSource(std::function<std::int64_t()> source);

const char* levelName(Level level);

}  // namespace engine::log
