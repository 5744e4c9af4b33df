/*
 * Command-line words become AppOptions, these become a RuntimeConfig, and one local Runtime built
 * from it is set up, stepped and shut down on the calling thread. A second thread, started when
 * the seconds option is not negative, waits beside the run and ends the process if time runs out
 * first. The argc overload only parses, prints usage and forwards without hooks. A scene is loaded
 * only after a set-up without errors, and each pass of the frame loop checks the cap, runs the
 * hooks around one step and then paces the real clock.
 */
#include "engine/runtime/app_main.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine {
namespace {

template <class T>
bool parseNumber(std::string_view text, T& out) {
  // The whole text has to be a number: "12x" parses 12 but stops before the end, so it is refused.
  // In that case out has already been written, which is why callers parse into a local first.
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Ends the process when a run outlives its wall-time budget, even if a frame never returns.
class Watchdog {
 public:
  explicit Watchdog(double seconds) {
    // A negative budget starts no thread, and the destructor recognises this by thread_ not being
    // joinable.
    if (seconds < 0) return;
    thread_ = std::thread([this, seconds] {
      std::unique_lock lock(mutex_);
      auto budget = std::chrono::duration<double>(seconds);
      // The predicate covers spurious wake-ups and a done_ set before the wait began; false means
      // the budget ran out with done_ still unset.
      if (!cv_.wait_for(lock, budget, [this] { return done_; })) {
        log::error("watchdog: the run passed its " + std::to_string(seconds) +
                   " s of wall time without finishing; treating it as hung");
        std::fflush(stdout);
        std::fflush(stderr);
        // _Exit skips destructors and exit handlers, which could block on the hung main thread. It
        // need not flush stdio, hence the two flushes before it.
        std::_Exit(kExitWatchdog);
      }
    });
  }
  ~Watchdog() {
    if (!thread_.joinable()) return;
    {
      // Setting done_ under the mutex keeps the notification from falling between the waiter's
      // test and its sleep.
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace

// Options are stored as they are read, so "--frames 10 --fps 0" returns false with frames already
// 10. A repeated argument keeps its last value.
bool parseAppArgs(int argc, const char* const* argv, AppOptions& out) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i] ? argv[i] : "";
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc || !argv[i + 1]) {
        log::error("argument " + std::string(arg) + " needs a value");
        return false;
      }
      // Advancing i here makes the loop continue after the value.
      v = argv[++i];
      return true;
    };
    auto bad = [&](std::string_view v) {
      log::error("argument " + std::string(arg) + ": bad value \"" + std::string(v) + "\"");
      return false;
    };
    std::string_view v;
    if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--fps") {
      if (!value(v)) return false;
      float fps = 0;
      // The range test is negated so that NaN, which from_chars accepts as text, fails too.
      if (!parseNumber(v, fps) || !(fps >= 1.0f && fps <= 1000.0f)) return bad(v);
      out.fps = fps;
    } else if (arg == "--frames") {
      if (!value(v)) return false;
      int frames = 0;
      if (!parseNumber(v, frames) || frames < 0) return bad(v);
      out.frames = frames;
    } else if (arg == "--seconds") {
      if (!value(v)) return false;
      double s = 0;
      if (!parseNumber(v, s) || !(s > 0.0) || !std::isfinite(s)) return bad(v);
      out.seconds = s;
    } else if (arg == "--data") {
      if (!value(v)) return false;
      out.dataPath = std::string(v);
    } else if (arg == "--persistent") {
      if (!value(v)) return false;
      out.persistentPath = std::string(v);
    } else if (arg == "--screen") {
      if (!value(v)) return false;
      // "1280x720" splits at index 4 into "1280" and "720"; a second x stays in the height text
      // and makes it fail.
      auto x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string_view::npos || !parseNumber(v.substr(0, x), w) ||
          !parseNumber(v.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384) {
        return bad(v);
      }
      out.screenWidth = w;
      out.screenHeight = h;
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      std::uint32_t seed = 0;
      // Parsing as unsigned refuses "-1" as well as values above 32 bits.
      if (!parseNumber(v, seed)) return bad(v);
      out.seed = seed;
    } else {
      log::error("unknown argument \"" + std::string(arg) + "\"");
      return false;
    }
  }
  return true;
}

int runApp(int argc, char** argv, const std::function<void(Runtime&)>& setup) {
  AppOptions options;
  if (!parseAppArgs(argc, argv, options)) {
    log::error(
        "usage: [--headless] [--fps F] [--frames N] [--seconds S] [--data PATH] "
        "[--persistent PATH] [--screen WxH] [--seed N]");
    return kExitBadArguments;
  }
  return runApp(options, setup);
}

int runApp(const AppOptions& options, const std::function<void(Runtime&)>& setup,
           const AppHooks& hooks) {
  // Declared before the Runtime and so destroyed after it: the budget also covers the runtime's
  // construction and teardown.
  Watchdog watchdog(options.seconds);

  RuntimeConfig config;
  config.clock = options.headless ? ClockKind::Manual : ClockKind::Real;
  // Used by the manual clock only, for example 50 fps gives 0.02 s per frame; the real clock
  // measures its own delta.
  config.frameDelta = 1.0f / options.fps;
  config.realTime = RealTimeSource::Wall;
  config.dataPath = options.dataPath;
  config.persistentPath = options.persistentPath;
  config.screenWidth = options.screenWidth;
  config.screenHeight = options.screenHeight;
  config.seed = options.seed;
  config.renderBackend = hooks.renderBackend;
  config.audioBackend = hooks.audioBackend;
  if (hooks.device) config.device = *hooks.device;
  if (options.seed) globalRandom().seed(*options.seed);
  if (!options.headless && !hooks.renderBackend) {
    log::info("no window backend yet: running without a window on the real clock");
  }

  Runtime rt(std::move(config));
  bool setupOk = true;
  if (setup) {
    rt.world().guard("runApp", nullptr, "set-up", [&] { setup(rt); });
    // Compared with zero, not with an earlier count, so an error counted before set-up also ends
    // the run.
    setupOk = rt.errorCount() == 0;
  }
  if (!setupOk) {
    log::error("runApp: the set-up failed; exiting");
    return kExitSetupFailed;
  }
  if (rt.scenes().sceneCount() > 0) {
    rt.scenes().loadImmediately(0);
  } else {
    log::warn("runApp: no scene registered; running an empty world");
  }

  while (!rt.finished()) {
    // Tested before stepping: from a count of 0, a cap of 3 runs three frames. Leaving this way is
    // not a quit, so the code below stays 0.
    if (options.frames >= 0 && rt.clock().frameCount >= options.frames) break;
    auto frameStart = std::chrono::steady_clock::now();
    if (hooks.beforeFrame) hooks.beforeFrame(rt);
    rt.step();
    // A frame that carried out the quit has already shut the renderer down, so the hook is
    // skipped.
    if (hooks.afterFrame && !rt.finished()) hooks.afterFrame(rt);
    if (!options.headless && !rt.finished()) {
      // Measured from the frame's start: at 60 fps a frame that took 10 ms sleeps about 6.7 ms,
      // and a late one does not sleep.
      std::this_thread::sleep_until(
          frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(1.0 / rt.targetFrameRate())));
    }
  }
  int code = rt.finished() ? rt.exitCode() : 0;
  // Shut down before the summary so that errors counted during destruction appear in it.
  rt.shutdown();
  log::info("ran " + std::to_string(rt.clock().frameCount) + " frames (" +
            std::to_string(rt.clock().now) + " s game time), " +
            std::to_string(rt.errorCount()) + " errors caught, exit code " + std::to_string(code));
  return code;
}

}  // namespace engine
