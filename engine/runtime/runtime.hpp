#pragma once
// Runtime: the frame owner. It owns the scene world, the routine scheduler, the delayed calls and
// the clocks, and drives frames with step()/run(). One runtime at a time: it makes itself current
// on construction and stops being current when destroyed (a nested one logs a warning and takes
// over until it dies). Main thread only, except postToMain.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/application.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/secret_store.hpp"
#include "engine/routine/delayed_calls.hpp"
#include "engine/routine/routine_clock.hpp"
#include "engine/routine/scheduler.hpp"
#include "engine/scene/scene_world.hpp"
#include "engine/services/services.hpp"

namespace engine {

class TypeRegistry;
class SceneManager;
namespace render {
class RenderBackend;
class RenderSystem;
}  // namespace render
namespace audio {
class AudioBackend;
class AudioSystem;
}  // namespace audio
namespace physics {
class PhysicsWorld;
}  // namespace physics
class Resources;
namespace input {
class InputSystem;
}  // namespace input
namespace ui {
class UiSystem;
}  // namespace ui
namespace tween {
class TweenSystem;
}  // namespace tween

enum class ClockKind {
  Manual,  // each step() advances by frameDelta: tests and headless runs
  Real,    // each step() measures the wall clock (clamped to Time::maximumDelta)
};

enum class RealTimeSource {
  FollowClock,  // real time advances by the unscaled frame delta (unit tests)
  Wall,         // real time is the wall clock since the runtime began (runs against real sockets)
};

// Where later modules plug into the frame. Each hook list runs in the order hooks were added,
// every hook through the error guard.
enum class FramePhase {
  Input,    // step 4, after injected or backend input became this frame's state and UI routing
  Physics,  // inside each fixed step, after onFixedUpdate and the physics step with its triggers
  Tweens,   // step 11: tween library
  Render,   // step 13, before the render system draws: UI layout
  Quit,     // after the quit's destroy steps: backends shut down
};

// Start-up settings, copied into the Runtime. Render, audio and services members join with their
// modules.
struct RuntimeConfig {
  ClockKind clock = ClockKind::Manual;
  float frameDelta = 1.0f / 60.0f;  // manual clock step; values <= 0 log and use 1/60
  RealTimeSource realTime = RealTimeSource::FollowClock;
  std::filesystem::path dataPath;
  std::filesystem::path persistentPath;  // empty: the user's data folder for appFolder
  std::string appFolder = "engine-app";
  int screenWidth = 1280;
  int screenHeight = 720;
  std::optional<std::uint32_t> seed;  // --seed; read by modules that own random sources
  // Backends, made when the runtime starts; empty: the null renderer and the recording audio.
  std::function<std::unique_ptr<render::RenderBackend>()> renderBackend;
  std::function<std::unique_ptr<audio::AudioBackend>()> audioBackend;
  // Device facts the platform reports (tests set them; the app may load them from a file).
  platform::DeviceProfile device;
  // Protected storage; empty: an owner-only folder "secrets" under the persistent path.
  std::function<std::unique_ptr<platform::SecretStore>()> secretStore;
  // Outside services; empty members get the scripted stand-ins.
  services::Services services;
};

class Runtime {
 public:
  explicit Runtime(RuntimeConfig config = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The running runtime. Without one: an error line and a dormant runtime that is never current.
  static Runtime& current();
  static Runtime* currentOrNull();

  // One frame: by the clock (manual: frameDelta; real: measured), or by an explicit unscaled dt.
  // Does nothing after quit, or when called from inside a frame (warning).
  void step();
  void step(float dt);
  void stepFrames(int frames);
  // Steps until `seconds` of unscaled time have passed (at least one frame when seconds > 0).
  void runFor(float seconds);
  // Steps until pred() is true (tested before each frame); false when maxFrames pass first.
  bool runUntil(const std::function<bool()>& pred, int maxFrames);
  // Steps until quit (real clock: paced to Application::targetFrameRate); returns the exit code.
  int run();

  // Thread-safe: fn runs on the main thread at step 3 of a coming frame, through the guard.
  void postToMain(std::function<void()> fn);
  // At step 3, when nothing was queued, wait up to ms for an item (polled in 1 ms slices) while
  // `whilePending` (when given) says a reply is expected. 0 turns it off.
  void setIdleWait(int ms, std::function<bool()> whilePending = {});

  // Exceptions caught by the guard so far.
  int errorCount() const { return world_.errorCount(); }

  using HookId = std::uint64_t;
  HookId addPhaseHook(FramePhase phase, std::function<void()> hook, std::string name = {});
  void removePhaseHook(HookId id);

  // Quit at step 17 of the current frame (or of the next one, from outside a frame).
  void requestQuit(int code);
  bool quitRequested() const { return quitRequested_; }
  // Quits with `code` once `realSeconds` of real time have passed (at step 17 of that frame).
  // Lives on the runtime, so it survives scene loads; a later call replaces an earlier one.
  void scheduleQuit(double realSeconds, int code);
  // Drops a scheduled quit (tools and fuzzers that run many sessions on one runtime).
  void cancelScheduledQuit() { quitScheduled_ = false; }
  // A scheduled or requested quit is on its way.
  bool quitPending() const { return quitRequested_ || quitScheduled_; }
  // True once a quit was carried out; step() then does nothing.
  bool finished() const { return finished_; }
  int exitCode() const { return exitCode_; }
  // Destroys every object with its steps and stops routines; the destructor calls it.
  void shutdown();

  SceneWorld& world() { return world_; }
  TypeRegistry& registry() { return world_.registry(); }
  SceneManager& scenes() { return world_.scenes(); }
  RoutineScheduler& routines() { return routines_; }
  render::RenderSystem& render() { return *render_; }
  physics::PhysicsWorld& physics() { return *physics_; }
  input::InputSystem& input() { return *input_; }
  ui::UiSystem& ui() { return *ui_; }
  tween::TweenSystem& tweens() { return *tweens_; }
  // Content by path under {dataPath}/Resources.
  Resources& resources() { return *resources_; }
  platform::Device& device() { return device_; }
  platform::Application& application() { return *app_; }
  // Saved at pause and at quit besides its own write-through.
  platform::Preferences& preferences() { return *prefs_; }
  platform::SecretStore& secrets() { return *secrets_; }
  services::Services& services() { return services_; }
  audio::AudioSystem& audio() { return *audio_; }
  DelayedCalls& delayedCalls() { return calls_; }
  const RuntimeConfig& config() const { return config_; }

  // Clock state; Time's static accessors read these from the current runtime.
  struct Clock {
    double now = 0.0;          // scaled game time
    double unscaledNow = 0.0;
    double realNow = 0.0;
    float delta = 0.0f;        // scaled frame delta
    float unscaledDelta = 0.0f;
    float fixedDelta = 0.02f;
    float timeScale = 1.0f;
    float maximumDelta = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;
  };
  const Clock& clock() const { return clock_; }
  Clock& mutableClock() { return clock_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps);
  bool inFrame() const { return inFrame_; }

  enum class AppEvent { Pause, Resume, Focus, Blur };
  // Delivered at step 2 of the next frame.
  void injectAppEvent(AppEvent event);

 private:
  struct DormantTag {};
  Runtime(DormantTag);

  class TimeSource : public RoutineClock {
   public:
    explicit TimeSource(const Clock& c) : clock_(c) {}
    double now() const override { return clock_.now; }
    double realNow() const override { return clock_.realNow; }
    std::int64_t frame() const override { return clock_.frameCount; }

   private:
    const Clock& clock_;
  };

  struct Hook {
    HookId id;
    FramePhase phase;
    std::string name;
    std::function<void()> fn;
  };

  void runHooks(FramePhase phase);
  void makePlatform();
  void drainMainQueue();
  void carryOutQuit();
  float measureRealDelta();
  double wallSeconds() const;

  RuntimeConfig config_;
  Clock clock_;
  TimeSource timeSource_;
  RoutineScheduler routines_;
  DelayedCalls calls_;
  SceneWorld world_;
  std::unique_ptr<physics::PhysicsWorld> physics_;  // after world_: it dies first
  std::unique_ptr<render::RenderSystem> render_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<input::InputSystem> input_;
  std::unique_ptr<ui::UiSystem> ui_;
  std::unique_ptr<tween::TweenSystem> tweens_;
  std::unique_ptr<audio::AudioSystem> audio_;
  platform::Device device_;
  std::unique_ptr<platform::Application> app_;
  std::unique_ptr<platform::Preferences> prefs_;
  std::unique_ptr<platform::SecretStore> secrets_;
  services::Services services_;
  std::vector<Hook> hooks_;
  HookId nextHookId_ = 0;
  std::vector<AppEvent> appEvents_;
  int idleWaitMs_ = 0;
  std::function<bool()> idleWhilePending_;
  int targetFrameRate_ = 60;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool quitScheduled_ = false;
  double quitDue_ = 0.0;  // real time
  int scheduledCode_ = 0;
  bool finished_ = false;
  bool shutDown_ = false;
  bool dormant_ = false;
  bool warnedFinished_ = false;
  int exitCode_ = 0;
  std::atomic<std::int64_t> frameForLog_{0};
  std::chrono::steady_clock::time_point startedAt_;
  std::chrono::steady_clock::time_point lastStep_;
  bool haveLastStep_ = false;
  Runtime* previous_ = nullptr;
};

}  // namespace engine
