/*
 * Command-line parsing is checked against a table of argument lists, and whole application runs
 * are checked by their exit codes. Each run gets options and a setup function that registers a
 * start scene with one component. The run ends through a frame cap, a quit request from the
 * component or a hook, or the watchdog. Components are created inside the run, so the tests reach
 * their results through static counters and captured variables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/render_backend.hpp"
#include "engine/runtime/app_main.hpp"
#include "engine/runtime/application.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene.hpp"

namespace {

using engine::AppOptions;

// The refused rows cover a missing value, numbers out of range, a malformed size, text in place of
// a number and an unknown option.
TEST(AppArgs, ParsesEveryOptionAndRefusesBadOnes) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
  };
  const Case cases[] = {
      {{"--headless", "--fps", "30", "--frames", "10", "--seconds", "2.5", "--data", "d",
        "--persistent", "p", "--screen", "640x480", "--seed", "7"},
       true},
      {{}, true},
      {{"--frames"}, false},
      {{"--frames", "-1"}, false},
      {{"--fps", "0"}, false},
      {{"--screen", "640"}, false},
      {{"--screen", "0x10"}, false},
      {{"--seconds", "abc"}, false},
      {{"--seed", "-3"}, false},
      {{"--window"}, false},
  };
  for (const Case& c : cases) {
    // The first element stands for the program name, which the parser must skip.
    std::vector<const char*> argv{"app"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    AppOptions o;
    EXPECT_EQ(engine::parseAppArgs(static_cast<int>(argv.size()), argv.data(), o), c.ok)
        << (c.args.empty() ? "(none)" : c.args[0]);
    // Only the row with the full option list has values to compare. The empty list is valid too,
    // but only its return value is checked.
    if (c.ok && !c.args.empty()) {
      EXPECT_TRUE(o.headless);
      EXPECT_EQ(o.fps, 30.0f);
      EXPECT_EQ(o.frames, 10);
      EXPECT_EQ(o.seconds, 2.5);
      EXPECT_EQ(o.dataPath, "d");
      EXPECT_EQ(o.screenWidth, 640);
      EXPECT_EQ(o.screenHeight, 480);
      EXPECT_EQ(o.seed, 7u);
    }
  }
}

class Counter : public engine::Component {
 public:
  void onUpdate() override {
    ++updates;
    // quitAt 0 means never quit. Otherwise the request is made during the update of exactly that
    // frame.
    if (quitAt > 0 && engine::Time::frameCount() == quitAt) engine::Application::quit(5);
  }
  // Static because the run creates the component itself and the test holds no pointer to it. The
  // values carry over between runs, so each test resets them first.
  static inline int updates = 0;
  static inline int quitAt = 0;
};

void setupCounter(engine::Runtime& rt) {
  rt.scenes().registerScene("Start", [](engine::Scene&) {
    engine::SceneObject::create("Counter")->addComponent<Counter>();
  });
}

TEST(RunApp, FramesCapEndsWithZeroAndAQuitReturnsItsCode) {
  AppOptions o;
  o.headless = true;
  o.frames = 10;
  Counter::updates = 0;
  Counter::quitAt = 0;
  EXPECT_EQ(engine::runApp(o, setupCounter), 0);
  EXPECT_EQ(Counter::updates, 10);
  Counter::updates = 0;
  Counter::quitAt = 4;
  // The quit in frame 4 wins over the cap of 10: the exit code is 5 and four updates have run.
  EXPECT_EQ(engine::runApp(o, setupCounter), 5);
  EXPECT_EQ(Counter::updates, 4);
}

// Counts the frames it was asked to draw.
class CountingBackend : public engine::render::RenderBackend {
 public:
  // Keeps a reference to the caller's counter, which must outlive the run that owns the backend.
  explicit CountingBackend(int& frames) : frames_(frames) {}
  void renderFrame(const engine::render::FrameView&) override { ++frames_; }
  void readTarget(const engine::render::RenderTarget*, engine::RectInt, std::span<engine::Color32> out) override {
    // Fills the whole output, so a caller never reads uninitialised pixels.
    std::fill(out.begin(), out.end(), engine::Color32{});
  }

 private:
  int& frames_;
};

TEST(RunApp, HooksGiveTheBackendAndRunAroundEachFrameUntilAQuit) {
  AppOptions o;
  o.headless = true;
  o.frames = 100;
  Counter::updates = 0;
  Counter::quitAt = 0;
  int drawn = 0;
  std::vector<std::string> calls;
  engine::AppHooks hooks;
  hooks.renderBackend = [&]() -> std::unique_ptr<engine::render::RenderBackend> {
    return std::make_unique<CountingBackend>(drawn);
  };
  hooks.beforeFrame = [&](engine::Runtime& rt) {
    calls.push_back("before " + std::to_string(drawn));
    // A closed window: the quit runs at the next frame, as any quit does.
    if (rt.clock().frameCount == 3) rt.requestQuit(7);
  };
  hooks.afterFrame = [&](engine::Runtime&) { calls.push_back("after " + std::to_string(drawn)); };
  EXPECT_EQ(engine::runApp(o, setupCounter, hooks), 7);
  // Each pair shows one draw between the hooks: "before 0", "after 1". With three frames done,
  // beforeFrame requests the quit. The fourth frame still updates, hence 4 updates, but ends
  // without calling afterFrame, so "before 3" stands last.
  EXPECT_EQ(calls, (std::vector<std::string>{"before 0", "after 1", "before 1", "after 2", "before 2", "after 3",
                                             "before 3"}));
  EXPECT_EQ(Counter::updates, 4);
}

void hang(engine::Runtime& rt) {
  rt.scenes().registerScene("Start", [](engine::Scene&) {
    struct Stuck : engine::Component {
      void onUpdate() override {
        // The volatile read on each pass keeps the compiler from assuming that the loop ends and
        // removing it.
        for (volatile bool forever = true; forever;) {
        }
      }
    };
    engine::SceneObject::create("Stuck")->addComponent<Stuck>();
  });
}

TEST(RunAppDeathTest, TheWatchdogEndsAHungRunNonZero) {
  // This style runs the death test in a freshly started copy of the test program instead of
  // continuing from a bare fork, which suits code that may use threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  AppOptions o;
  o.headless = true;
  o.seconds = 0.2;
  // runApp cannot return from the stuck update, so the process itself has to exit, with the
  // watchdog's code and "watchdog" in its error output.
  EXPECT_EXIT(engine::runApp(o, hang), ::testing::ExitedWithCode(engine::kExitWatchdog), "watchdog");
}

}  // namespace
