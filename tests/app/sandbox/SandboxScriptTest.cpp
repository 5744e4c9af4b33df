/*
 * Checks how a JSON sandbox script becomes a flat list of timed events and how a bad one is turned
 * down. Parse() works on a document already read as JSON, while Load() starts from a path and so
 * also answers for unreadable files and broken syntax. Both return an empty result on failure and
 * leave the cause in the string passed in, which the tests search for a fragment of the message.
 * No scene or harness is needed here; the file test works in a temporary directory of its own.
 */
#include "app/sandbox/SandboxScript.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/platform/files.hpp"

namespace {

using engine::Json;
using sandbox::ScriptEvent;
using sandbox::SandboxScript;

TEST(SandboxScript, HoldsSplitRepeatsExpandAndEventsComeInTimeOrder) {
  std::string why;
  // Five entries become eight events. The tap at 2 repeats every 0.5 up to and including 3, giving
  // 2, 2.5 and 3; the hold at 1 for 1.25 becomes a press at 1 and a release at 2.25. The entries
  // are deliberately out of order.
  const auto s = SandboxScript::Parse(Json::parse(R"({"events": [
      {"at": 2, "do": "tap", "on": "fire", "every": 0.5, "until": 3},
      {"at": 1, "do": "hold", "key": "D", "for": 1.25},
      {"at": 0, "do": "drag", "on": "height", "by": [0, 40], "for": 1},
      {"at": 4, "do": "tap", "point": [10, 20]},
      {"at": 5, "do": "bomb"}]})"),
                                      why);
  ASSERT_TRUE(s) << why;
  std::vector<std::pair<double, ScriptEvent::Kind>> got;
  for (const ScriptEvent& e : s->events) got.emplace_back(e.at, e.kind);
  using K = ScriptEvent::Kind;
  // Exact comparison of the times works because every value is a multiple of 0.25, which a double
  // holds without rounding.
  const std::vector<std::pair<double, K>> want{{0, K::Drag}, {1, K::Press},   {2, K::Tap},   {2.25, K::Release},
                                              {2.5, K::Tap}, {3, K::Tap},     {4, K::Tap},   {5, K::Bomb}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(s->events[1].key, engine::input::Key::D);
  // Index 6 is the tap at 4 s in the sorted list, not in the order of the text.
  EXPECT_EQ(s->events[6].point, (engine::Vec2{10, 20}));
  // A drag keeps its "by" distance in the same point field that a tap uses for its position.
  EXPECT_EQ(s->events[0].point, (engine::Vec2{0, 40}));
}

TEST(SandboxScript, MalformedScriptsAreRefusedWithTheirReason) {
  // Each reason is only a part of the message, so the wording around it may change. The last row
  // would expand to about 86400 / 0.05 = 1,728,000 bombs, far over the cap, although both its
  // times are accepted.
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {R"([])", "\"events\" is an array"},
      {R"({"events": [{"do": "press", "key": "W"}]})", "event 0: needs \"at\""},
      {R"({"events": [{"at": -1, "do": "press", "key": "W"}]})", "\"at\" is outside"},
      {R"({"events": [{"at": 1e300, "do": "bomb"}]})", "\"at\" is outside"},
      {R"({"events": [{"at": 0, "do": "press", "key": "Nope"}]})", "unknown key \"Nope\""},
      {R"({"events": [{"at": 0, "do": "fly"}]})", "unknown action \"fly\""},
      {R"({"events": [{"at": 0, "do": "bomb", "power": 3}]})", "unknown member \"power\""},
      {R"({"events": [{"at": 0, "do": "tap", "point": [1]}]})", "\"point\" must be two numbers"},
      {R"({"events": [{"at": 0, "do": "tap", "point": [1, 1e9]}]})", "\"point\" is outside"},
      {R"({"events": [{"at": 0, "do": "tap", "on": "moon"}]})", "taps are \"on\""},
      {R"({"events": [{"at": 0, "do": "drag", "on": "fire", "by": [0, 1], "for": 1}]})", "drags are \"on\""},
      {R"({"events": [{"at": 0, "do": "hold", "key": "W"}]})", "needs \"for\""},
      {R"({"events": [{"at": 0, "do": "bomb", "every": 0.01, "until": 5}]})", "at least 0.05 s"},
      // A repeat is bounded by the event cap, not by the clock.
      {R"({"events": [{"at": 0, "do": "bomb", "every": 0.05, "until": 86400}]})", "more than 10000 events"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so a message left by the one before cannot satisfy the search.
    std::string why;
    EXPECT_FALSE(SandboxScript::Parse(Json::parse(c.text), why)) << c.text;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << " gave: " << why;
  }
}

TEST(SandboxScript, AFileIsReadBoundedAndParsed) {
  // The process id keeps test runs going on at the same time out of each other's files.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zr_script_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string good = (dir / "good.json").string();
  const std::string bad = (dir / "bad.json").string();
  const std::string text = R"({"events": [{"at": 1, "do": "press", "key": "W"}]})";
  ASSERT_TRUE(engine::platform::files::writeAll(good, engine::Bytes(text.begin(), text.end())));
  // Cut off inside the array, so the text fails as JSON before any event is looked at. Load() has
  // to report that as a refusal; an exception escaping from it would fail the test.
  const std::string broken = "{\"events\": [";
  ASSERT_TRUE(engine::platform::files::writeAll(bad, engine::Bytes(broken.begin(), broken.end())));
  std::string why;
  const auto s = SandboxScript::Load(good, why);
  ASSERT_TRUE(s) << why;
  EXPECT_EQ(s->events.size(), 1u);
  EXPECT_FALSE(SandboxScript::Load(bad, why));
  EXPECT_NE(why.find("is not JSON"), std::string::npos) << why;
  EXPECT_FALSE(SandboxScript::Load((dir / "missing.json").string(), why));
  EXPECT_NE(why.find("cannot be read"), std::string::npos) << why;
  std::filesystem::remove_all(dir);
}

TEST(SandboxScript, TheBuiltInScriptParses) {
  std::string why;
  const auto s = SandboxScript::Parse(SandboxScript::DefaultDocument(), why);
  ASSERT_TRUE(s) << why;
  EXPECT_GT(s->events.size(), 20u);
  // Events are sorted by time, so the last one bounds them all.
  EXPECT_LE(s->events.back().at, 30.0);
}

}  // namespace
