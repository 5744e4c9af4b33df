/*
 * Stamps log lines from any thread with the frame and time and hands them to the one installed
 * sink. The info, warn and error calls all go through write, which holds the state mutex while it
 * runs the frame source and the sink. That mutex is not recursive, so neither of the two may log
 * or change the sink.
 */
#include "engine/core/log.hpp"

#include <chrono>
#include <cstdio>

namespace engine::log {
namespace {

struct State {
  std::mutex mutex;
  std::shared_ptr<Sink> sink = std::make_shared<ConsoleSink>();
  std::function<std::int64_t()> frame;
  // Set when state() first runs, so times count from the first use of the log.
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

State& state() {
  static State s;
  return s;
}

}  // namespace

const char* levelName(Level level) {
  switch (level) {
    case Level::Info: return "I";
    case Level::Warning: return "W";
    case Level::Error: return "E";
  }
  return "?";
}

void ConsoleSink::write(const Entry& e) {
  std::FILE* out = e.level == Level::Info ? stdout : stderr;
  std::fprintf(out, "[frame %lld %.3fs] %s: %s\n", static_cast<long long>(e.frame), e.realTime,
               levelName(e.level), e.text.c_str());
  // Flushed line by line, so the text is out even if the process dies right after.
  std::fflush(out);
}

void CaptureSink::write(const Entry& e) {
  std::lock_guard lock(mutex_);
  entries_.push_back(e);
}

std::vector<Entry> CaptureSink::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

int CaptureSink::count(Level level) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& e : entries_) n += e.level == level;
  return n;
}

int CaptureSink::countContaining(Level level, std::string_view needle) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  // An empty needle is found in every text, so the result then equals count(level).
  for (const auto& e : entries_) n += e.level == level && e.text.find(needle) != std::string::npos;
  return n;
}

void CaptureSink::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void write(Level level, std::string_view text) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  Entry e{level, s.frame ? s.frame() : 0,
          std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count(),
          std::string(text)};
  s.sink->write(e);
}

void info(std::string_view text) { write(Level::Info, text); }
void warn(std::string_view text) { write(Level::Warning, text); }
void error(std::string_view text) { write(Level::Error, text); }

std::shared_ptr<Sink> setSink(std::shared_ptr<Sink> sink) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  auto previous = s.sink;
  // Null is replaced here, so s.sink is non-null whenever write uses it.
  s.sink = sink ? std::move(sink) : std::make_shared<ConsoleSink>();
  return previous;
}

void setFrameSource(std::function<std::int64_t()> source) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.frame = std::move(source);
}

}  // namespace engine::log
