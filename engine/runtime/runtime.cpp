/*
 * Builds the engine's systems around one SceneWorld and drives them in a fixed order. The centre
 * is step(dt), which advances clock_, the time shared by routines, delayed calls and audio, and
 * then gives each system its turn; run, runFor, runUntil and stepFrames only decide how often it
 * is called. Quit requests are just recorded and are carried out at the end of a frame, while
 * shutdown() can also tear down a runtime that never quit. Live runtimes are chained through
 * previous_, and a dormant one that never steps answers when none is current.
 */
#include "engine/runtime/runtime.hpp"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/main_thread_queue.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/render_system.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/render_types.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/tween/tween_types.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_types.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {
namespace {

Runtime* currentRuntime = nullptr;

// Fixed steps one frame may run before the rest of the backlog is dropped (a manual step of
// many seconds, or a tiny fixed step).
constexpr int kMaxFixedStepsPerFrame = 10000;

// Absorbs rounding in summed deltas: an accumulator at 0.0199995 still counts as having reached a
// 0.02 step.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

Runtime::Runtime(RuntimeConfig config)
    : config_(std::move(config)),
      timeSource_(clock_),
      routines_(timeSource_,
                [this](OwnerId owner, std::string_view name, std::string_view what) {
                  world_.reportOwnerError(owner, "routine '" + std::string(name) + "'", what);
                }),
      calls_(timeSource_,
             [this](OwnerId owner, std::string_view name, std::string_view what) {
               world_.reportOwnerError(owner, "delayed call '" + std::string(name) + "'", what);
             }),
      startedAt_(std::chrono::steady_clock::now()) {
  // Written as a negation so that NaN is replaced along with zero and negative values.
  if (!(config_.frameDelta > 0.0f) || !std::isfinite(config_.frameDelta)) {
    log::warn("RuntimeConfig.frameDelta must be positive; using 1/60");
    config_.frameDelta = 1.0f / 60.0f;
  }
  world_.connectRoutines(&routines_, &calls_);
  if (currentRuntime) {
    log::warn("a second Runtime was made while one is running; it takes over until destroyed");
  }
  // The destructor puts this runtime back in charge, so nested runtimes should be destroyed newest
  // first.
  previous_ = currentRuntime;
  currentRuntime = this;
  SceneWorld::setCurrent(&world_);
  // The log source reads an atomic copy of the frame number instead of clock_, so a log line from
  // another thread does not race with step().
  log::setFrameSource([counter = &frameForLog_] { return counter->load(std::memory_order_relaxed); });
  physics::Physics::resetSettings();
  physics_ = std::make_unique<physics::PhysicsWorld>(&world_);
  render_ = std::make_unique<render::RenderSystem>(
      config_.renderBackend ? config_.renderBackend() : nullptr, config_.screenWidth,
      config_.screenHeight);
  audio_ = std::make_unique<audio::AudioSystem>(config_.audioBackend ? config_.audioBackend()
                                                                     : nullptr);
  // Audio gets the real time stored for the frame, which stays constant until the next step.
  audio_->setRealTimeSource([this] { return clock_.realNow; });
  render::registerRenderTypes(world_.registry());
  audio::registerAudioTypes(world_.registry());
  physics::registerPhysicsTypes(world_.registry());
  resources_ = std::make_unique<Resources>(config_.dataPath / "Resources");
  resources_->makeCurrent();
  Resources::installResolver(world_.registry());
  input_ = std::make_unique<input::InputSystem>();
  ui_ = std::make_unique<ui::UiSystem>();
  ui::registerUiTypes(world_.registry());
  tweens_ = std::make_unique<tween::TweenSystem>();
  if (config_.seed) tweens_->seed(*config_.seed);
  tween::registerTweenTypes(world_.registry());
  makePlatform();
}

// Shared by both constructors. The persistent path must be settled first, because the application
// object, the preferences and the default secret store are all built on it.
void Runtime::makePlatform() {
  if (config_.persistentPath.empty()) {
    config_.persistentPath = platform::Application::defaultPersistentDataPath(config_.appFolder);
  }
  platform::files::makeDir(config_.persistentPath);
  device_.setProfile(config_.device);
  app_ = std::make_unique<platform::Application>(config_.dataPath, config_.persistentPath, device_);
  prefs_ = std::make_unique<platform::Preferences>(config_.persistentPath);
  secrets_ = config_.secretStore ? config_.secretStore() : nullptr;
  // Covers both a missing factory and one that returned null.
  if (!secrets_) {
    secrets_ = std::make_unique<platform::FileSecretStore>(config_.persistentPath / "secrets");
  }
  services::Services defaults = services::Services::standIns();
  services_ = config_.services;
  // Each service falls back on its own: a config that sets only ads keeps it and takes the other
  // four from the defaults.
  if (!services_.store) services_.store = defaults.store;
  if (!services_.ads) services_.ads = defaults.ads;
  if (!services_.gameServices) services_.gameServices = defaults.gameServices;
  if (!services_.socialLogin) services_.socialLogin = defaults.socialLogin;
  if (!services_.analytics) services_.analytics = defaults.analytics;
}

// Never becomes current, nor touches the current world or the log source. Routine and call errors
// are dropped, secrets stay in memory, and input, UI and tweens are not created; step() refuses a
// dormant runtime before it would reach them.
Runtime::Runtime(DormantTag)
    : timeSource_(clock_),
      routines_(timeSource_, [](OwnerId, std::string_view, std::string_view) {}),
      calls_(timeSource_, [](OwnerId, std::string_view, std::string_view) {}),
      dormant_(true),
      startedAt_(std::chrono::steady_clock::now()) {
  world_.connectRoutines(&routines_, &calls_);
  physics_ = std::make_unique<physics::PhysicsWorld>(&world_);
  render_ = std::make_unique<render::RenderSystem>();
  resources_ = std::make_unique<Resources>();
  audio_ = std::make_unique<audio::AudioSystem>();
  config_.persistentPath = std::filesystem::temp_directory_path() / "engine-dormant";
  config_.secretStore = [] { return std::make_unique<platform::MemorySecretStore>(); };
  makePlatform();
}

// Objects are destroyed first, while the systems they use still exist.
Runtime::~Runtime() {
  shutdown();
  if (dormant_) return;
  // When a newer runtime has taken over, the current pointers belong to it and are left alone.
  if (currentRuntime == this) {
    currentRuntime = previous_;
    SceneWorld::setCurrent(previous_ ? &previous_->world_ : nullptr);
    if (previous_) {
      // The installed source points into this object, so it has to be replaced before the counter
      // goes away.
      log::setFrameSource(
          [counter = &previous_->frameForLog_] { return counter->load(std::memory_order_relaxed); });
    } else {
      log::setFrameSource(nullptr);
    }
  }
}

Runtime& Runtime::current() {
  if (currentRuntime) return *currentRuntime;
  log::error("Runtime::current(): no runtime is running");
  // Created on the first such call and then shared by later ones until the process ends.
  static Runtime dormant{DormantTag{}};
  return dormant;
}

Runtime* Runtime::currentOrNull() { return currentRuntime; }

void Runtime::shutdown() {
  if (shutDown_) return;
  // Set before any work, so a repeated or nested call returns at once; the destructor relies on
  // this after an explicit shutdown.
  shutDown_ = true;
  SceneWorld* previousWorld = SceneWorld::current();
  SceneWorld::setCurrent(&world_);  // destroy steps act on this world
  // Runs before the schedulers are disconnected, so destroy steps can still reach them.
  world_.destroyAll();
  world_.connectRoutines(nullptr, nullptr);
  if (physics_) physics_->shutdown();
  // After a quit was carried out this is the second shutdown of renderer and audio, so theirs must
  // accept a repeat.
  if (render_) render_->shutdown();
  if (audio_) audio_->shutdown();
  if (!dormant_) mainThreadQueue().clear();  // items for this runtime must not reach the next
  SceneWorld::setCurrent(previousWorld);
}

void Runtime::setTargetFrameRate(int fps) {
  // The rate is used as a divisor for the first real delta and for pacing, so it must stay at
  // least 1.
  if (fps < 1) {
    log::warn("targetFrameRate " + std::to_string(fps) + " refused; it stays " +
              std::to_string(targetFrameRate_));
    return;
  }
  targetFrameRate_ = fps;
}

void Runtime::injectAppEvent(AppEvent event) { appEvents_.push_back(event); }

void Runtime::requestQuit(int code) {
  if (finished_) return;
  quitRequested_ = true;
  // Until the quit is carried out a later request replaces the code: 1 followed by 2 exits with 2.
  exitCode_ = code;
}

void Runtime::scheduleQuit(double realSeconds, int code) {
  if (finished_) return;
  quitScheduled_ = true;
  // Counted from the real time stored for the frame: at 10.0 a delay of 2.5 is due in the first
  // frame that reaches 12.5. A negative delay is due at once, and a new call replaces the earlier
  // schedule.
  quitDue_ = clock_.realNow + std::max(0.0, realSeconds);
  scheduledCode_ = code;
}

void Runtime::postToMain(std::function<void()> fn) { mainThreadQueue().post(std::move(fn)); }

void Runtime::setIdleWait(int ms, std::function<bool()> whilePending) {
  // Zero turns the wait off; with an empty whilePending the wait applies whenever the queue had
  // nothing to run.
  idleWaitMs_ = ms < 0 ? 0 : ms;
  idleWhilePending_ = std::move(whilePending);
}

Runtime::HookId Runtime::addPhaseHook(FramePhase phase, std::function<void()> hook,
                                      std::string name) {
  if (!hook) {
    log::warn("addPhaseHook: empty hook refused");
    return 0;
  }
  // Hooks of one phase run in the order they were added.
  hooks_.push_back({++nextHookId_, phase, name.empty() ? "hook" : std::move(name), std::move(hook)});
  return nextHookId_;
}

void Runtime::removePhaseHook(HookId id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Runtime::runHooks(FramePhase phase) {
  // Copied: a hook may add or remove hooks.
  std::vector<Hook> hooks;
  // A hook removed during its phase therefore still runs this time, and one added then first runs
  // the next time the phase comes.
  for (const Hook& h : hooks_) {
    if (h.phase == phase) hooks.push_back(h);
  }
  for (const Hook& h : hooks) world_.guard(h.name, nullptr, "phase hook", h.fn);
}

double Runtime::wallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
}

float Runtime::measureRealDelta() {
  auto now = std::chrono::steady_clock::now();
  // The first step has no predecessor to measure from and assumes one target frame, about 0.0167 s
  // at 60.
  float dt = 1.0f / static_cast<float>(targetFrameRate_);
  if (haveLastStep_) dt = std::chrono::duration<float>(now - lastStep_).count();
  lastStep_ = now;
  haveLastStep_ = true;
  // Time above the limit is lost, not caught up: with a limit of 0.1, a 3 s stall advances the
  // game by 0.1 s.
  if (dt > clock_.maximumDelta) dt = clock_.maximumDelta;
  return dt;
}

void Runtime::step() {
  step(config_.clock == ClockKind::Manual ? config_.frameDelta : measureRealDelta());
}

void Runtime::drainMainQueue() {
  auto run = [this](std::function<void()>& fn) { world_.guard("main-thread item", nullptr, "run", fn); };
  std::size_t ran = mainThreadQueue().drain(run);
  // The idle wait is only for frames in which nothing ran, so a busy queue never delays a frame.
  if (ran > 0 || idleWaitMs_ <= 0) return;
  if (idleWhilePending_) {
    bool pending = false;
    // If the test throws, pending stays false and the frame goes on without waiting.
    world_.guard("idle wait", nullptr, "pending test", [&] { pending = idleWhilePending_(); });
    if (!pending) return;
  }
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(idleWaitMs_);
  // Blocks the main thread in 1 ms naps until an item arrives or the time is up; the drain after
  // it runs that item in this same frame.
  while (mainThreadQueue().size() == 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  mainThreadQueue().drain(run);
}

void Runtime::step(float dt) {
  if (finished_ || dormant_) {
    if (!warnedFinished_) log::warn("Runtime::step after quit or shutdown does nothing");
    warnedFinished_ = true;
    return;
  }
  // A component or hook that calls step() would otherwise run the phases nested inside each other.
  if (inFrame_) {
    log::warn("Runtime::step called from inside a frame; ignored");
    return;
  }
  // NaN fails the comparison as well. A delta of 0 still runs the whole frame, only without
  // passing time.
  if (!(dt >= 0.0f) || !std::isfinite(dt)) {
    log::warn("Runtime::step: bad delta; using 0");
    dt = 0.0f;
  }
  inFrame_ = true;
  // Another runtime may have made its own world current since the last frame.
  SceneWorld::setCurrent(&world_);

  // 1. Clock.
  ++clock_.frameCount;
  frameForLog_.store(clock_.frameCount, std::memory_order_relaxed);
  clock_.unscaledDelta = dt;
  // With dt 0.02 and a time scale of 0.5, now grows by 0.01 and unscaledNow by 0.02.
  clock_.delta = dt * clock_.timeScale;
  clock_.now += static_cast<double>(clock_.delta);
  clock_.unscaledNow += static_cast<double>(dt);
  // Wall time runs from construction regardless of dt; the other source adds up the deltas, so it
  // repeats exactly for the same steps.
  clock_.realNow = config_.realTime == RealTimeSource::Wall ? wallSeconds()
                                                            : clock_.realNow + static_cast<double>(dt);
  world_.setClock(clock_.frameCount, clock_.now);
  world_.setInFrame(true);

  // 2. Application events queued since the last frame.
  std::vector<AppEvent> events = std::move(appEvents_);
  // The queue is emptied before delivery, so an event injected by a handler waits for the next
  // frame.
  appEvents_.clear();
  for (AppEvent e : events) {
    switch (e) {
      case AppEvent::Focus: world_.sendAppFocus(true); break;
      case AppEvent::Blur: world_.sendAppFocus(false); break;
      case AppEvent::Pause:
        world_.sendAppPause(true);
        // Mobile platforms may end a paused app without a quit event, so preferences are written
        // now.
        prefs_->save();
        break;
      case AppEvent::Resume: world_.sendAppPause(false); break;
    }
  }

  // 3. Main-thread queue (completions resume awaiting routines here).
  drainMainQueue();

  // 4. Input: this frame's state and edges, then UI event routing.
  input_->applyFrame(clock_.unscaledDelta);
  ui_->routeFrame();
  runHooks(FramePhase::Input);

  // 5. Start flush.
  world_.flushStarts();

  // 6. Fixed steps; the step length is re-read before each one.
  clock_.fixedAccumulator += static_cast<double>(clock_.delta);
  int fixedSteps = 0;
  // With a fixed step of 0.02, a delta of 0.05 runs two steps and carries 0.01 into the next
  // frame.
  while (clock_.fixedAccumulator + kTimeTolerance >= static_cast<double>(clock_.fixedDelta)) {
    if (++fixedSteps > kMaxFixedStepsPerFrame) {
      log::warn("frame " + std::to_string(clock_.frameCount) + ": more than " +
                std::to_string(kMaxFixedStepsPerFrame) + " fixed steps; the backlog is dropped");
      clock_.fixedAccumulator = 0.0;
      break;
    }
    clock_.fixedAccumulator -= static_cast<double>(clock_.fixedDelta);
    clock_.inFixedStep = true;
    // Objects made during the previous fixed step get their start before this one updates them.
    world_.flushStarts();
    world_.runFixedUpdate();
    // Comes after the components' fixed update, so the simulation sees what they set in this step.
    physics_->fixedStep(clock_.fixedDelta);
    runHooks(FramePhase::Physics);
    clock_.inFixedStep = false;
  }
  // The tolerance can start a step slightly early, as 0.0199995 - 0.02 leaves -0.0000005; the
  // remainder is reset to zero.
  if (clock_.fixedAccumulator < 0.0) clock_.fixedAccumulator = 0.0;

  // 7, 8. Start flush, update.
  world_.flushStarts();
  world_.runUpdate();

  // 9. Routines whose wait is satisfied.
  routines_.runFramePhase();

  // 10. Delayed calls, then timed destroys.
  calls_.runDue();
  world_.runTimedDestroys();

  // 11. Tweens.
  tweens_->advance(clock_.delta, clock_.unscaledDelta);
  ui_->tweenPass(clock_.delta, clock_.unscaledDelta);
  runHooks(FramePhase::Tweens);

  // 12. Late update.
  world_.runLateUpdate();

  // 13. Render: layout hooks, particles and cameras, audio, then the immediate-mode GUI pass.
  runHooks(FramePhase::Render);
  ui_->layoutPass();
  // Takes the canvases from the UI, so the layout pass has to come first.
  render_->renderStep(clock_.delta, ui_->canvases());
  audio_->update(clock_.unscaledDelta);
  ui_->guiPass();
  world_.runToolGui();

  // 14. End-of-frame routines.
  routines_.runEndOfFramePhase();

  // 15. Deferred destruction.
  world_.processDestroyed();

  // 16. Requested scene load.
  world_.scenes().applyPending();

  // 17. Requested quit (from the runtime or the platform's application object).
  if (!quitRequested_ && app_->quitRequested()) requestQuit(app_->exitCode());
  // Lowest in priority: a request from the runtime or the platform object keeps its own code.
  if (!quitRequested_ && quitScheduled_ && clock_.realNow + 1e-6 >= quitDue_) requestQuit(scheduledCode_);
  if (quitRequested_) carryOutQuit();

  world_.setInFrame(false);
  inFrame_ = false;
}

// Objects hear of the quit while they still exist, and Quit hooks run after they are destroyed.
// Preferences are saved after both, so values set there are kept. As finished_ is set last, a quit
// request made during these steps can still change the exit code.
void Runtime::carryOutQuit() {
  world_.sendAppQuit();
  world_.destroyAll();
  runHooks(FramePhase::Quit);
  prefs_->save();
  if (render_) render_->shutdown();
  if (audio_) audio_->shutdown();
  finished_ = true;
  log::info("quit with exit code " + std::to_string(exitCode_) + " after frame " +
            std::to_string(clock_.frameCount));
}

void Runtime::stepFrames(int frames) {
  for (int i = 0; i < frames && !finished_; ++i) step();
}

void Runtime::runFor(float seconds) {
  if (!(seconds > 0.0f)) return;
  double target = clock_.unscaledNow + static_cast<double>(seconds);
  // Runs at least one frame and counts unscaled time, so a time scale of 0 cannot stall it. One
  // second at 0.25 per frame takes four frames; the tolerance prevents a fifth caused by rounding.
  do {
    step();
  } while (!finished_ && clock_.unscaledNow + kTimeTolerance < target);
}

bool Runtime::runUntil(const std::function<bool()>& pred, int maxFrames) {
  auto test = [&] {
    bool done = false;
    // An empty or throwing predicate counts as false.
    world_.guard("runUntil", nullptr, "predicate", [&] { done = pred && pred(); });
    return done;
  };
  for (int i = 0; i < maxFrames; ++i) {
    if (test()) return true;
    if (finished_) return false;
    step();
  }
  // Tests once more after the last frame, so maxFrames 3 allows four tests and 0 tests without
  // stepping.
  return test();
}

int Runtime::run() {
  while (!finished_) {
    auto frameStart = std::chrono::steady_clock::now();
    step();
    // A manual clock is not paced: its frames follow each other as fast as they can be computed.
    if (config_.clock == ClockKind::Real && !finished_) {
      auto frameEnd = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double>(1.0 / targetFrameRate_));
      std::this_thread::sleep_until(frameEnd);
    }
  }
  return exitCode_;
}

}  // namespace engine
