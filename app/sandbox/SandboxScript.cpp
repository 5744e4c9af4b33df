/*
 * Turns a JSON script into a flat, time-ordered list of input events. Load reads the file and
 * hands the document to Parse, which runs every element through ReadEvent and sorts the result;
 * ParseEvent opens the same reader to a single event. The small readers at the top share one
 * convention: they return false with the reason in why, and the first failure refuses the whole
 * script. Repeats and holds are expanded here, so the player of the script sees plain events
 * alone.
 */
#include "app/sandbox/SandboxScript.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/codec/json.hpp"
#include "engine/platform/files.hpp"

namespace sandbox {

namespace {

using engine::Json;

// Returns false in every case, so a reader can set the reason and leave in one return statement.
bool Fail(std::string& why, const std::string& where, const std::string& what) {
  why = where + ": " + what;
  return false;
}

// Reads a time in seconds. An absent optional member succeeds and leaves out untouched, so the
// caller's default stands; a member that is present must be a finite number in 0..kMaxTime even
// when it is optional.
bool Seconds(const Json& e, const char* name, double& out, bool required, std::string& why, const std::string& where) {
  const auto it = e.find(name);
  if (it == e.end()) {
    if (required) return Fail(why, where, std::string("needs \"") + name + "\"");
    return true;
  }
  if (!it->is_number()) return Fail(why, where, std::string("\"") + name + "\" is not a number");
  const double v = it->get<double>();
  if (!std::isfinite(v) || v < 0.0 || v > SandboxScript::kMaxTime) {
    return Fail(why, where, std::string("\"") + name + "\" is outside 0.." + std::to_string(SandboxScript::kMaxTime));
  }
  out = v;
  return true;
}

// Reads two numbers such as [0, 60]. The range is checked in double before narrowing, so a value
// like 1e300 is refused instead of being converted to a float that cannot hold it.
bool Pair(const Json& e, const char* name, engine::Vec2& out, std::string& why, const std::string& where) {
  const auto it = e.find(name);
  if (it == e.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    return Fail(why, where, std::string("\"") + name + "\" must be two numbers");
  }
  const double x = (*it)[0].get<double>();
  const double y = (*it)[1].get<double>();
  const double lim = SandboxScript::kMaxOffset;
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > lim || std::fabs(y) > lim) {
    return Fail(why, where, std::string("\"") + name + "\" is outside +-" + std::to_string(SandboxScript::kMaxOffset));
  }
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

bool Text(const Json& e, const char* name, std::string& out, std::string& why, const std::string& where) {
  const auto it = e.find(name);
  if (it == e.end() || !it->is_string()) return Fail(why, where, std::string("needs the text \"") + name + "\"");
  out = it->get<std::string>();
  return true;
}

bool Key(const Json& e, engine::input::Key& out, std::string& why, const std::string& where) {
  std::string name;
  if (!Text(e, "key", name, why, where)) return false;
  const std::optional<engine::input::Key> key = engine::input::keyFromName(name);
  if (!key) return Fail(why, where, "unknown key \"" + name + "\"");
  out = *key;
  return true;
}

// One event, its repeats and its release into out; false with the reason.
bool ReadEvent(const Json& e, const std::string& where, std::vector<ScriptEvent>& out, std::string& why) {
  if (!e.is_object()) return Fail(why, where, "is not an object");
  // Members outside this list are refused, so a misspelt "evry" is reported rather than quietly
  // playing the event once. A new member has to be added here as well as read below.
  static constexpr std::string_view kKnown[] = {"at", "do", "key", "for", "on", "by", "point", "every", "until"};
  for (const auto& [k, v] : e.items()) {
    if (std::find(std::begin(kKnown), std::end(kKnown), k) == std::end(kKnown)) {
      return Fail(why, where, "unknown member \"" + k + "\"");
    }
  }
  ScriptEvent ev;
  std::string action;
  if (!Seconds(e, "at", ev.at, true, why, where) || !Text(e, "do", action, why, where)) return false;
  // Negative means the event is not a hold. Zero is a valid length, so the test further down is >=
  // 0 and a hold of 0 s still gets its release.
  double hold = -1.0;
  if (action == "press" || action == "release" || action == "hold") {
    ev.kind = action == "release" ? ScriptEvent::Kind::Release : ScriptEvent::Kind::Press;
    if (!Key(e, ev.key, why, where)) return false;
    if (action == "hold" && !Seconds(e, "for", hold, true, why, where)) return false;
  } else if (action == "drag") {
    ev.kind = ScriptEvent::Kind::Drag;
    if (!Text(e, "on", ev.on, why, where) || !Pair(e, "by", ev.point, why, where) ||
        !Seconds(e, "for", ev.duration, true, why, where)) {
      return false;
    }
    if (ev.on != "height" && ev.on != "panel") return Fail(why, where, "drags are \"on\" \"height\" or \"panel\"");
  } else if (action == "tap") {
    ev.kind = ScriptEvent::Kind::Tap;
    if (e.contains("on")) {
      if (!Text(e, "on", ev.on, why, where)) return false;
      if (ev.on != "fire" && ev.on != "mineral") return Fail(why, where, "taps are \"on\" \"fire\" or \"mineral\"");
    } else if (!Pair(e, "point", ev.point, why, where)) {
      return false;
    }
  } else if (action == "bomb") {
    ev.kind = ScriptEvent::Kind::Bomb;
  } else {
    return Fail(why, where, "unknown action \"" + action + "\"");
  }
  double every = 0.0;
  // Without "until" the last time is the event's own, so "every" alone still plays it once.
  double until = ev.at;
  if (!Seconds(e, "every", every, false, why, where) || !Seconds(e, "until", until, false, why, where)) return false;
  if (e.contains("every") && every < 0.05) return Fail(why, where, "\"every\" must be at least 0.05 s");
  // The step is added up in floating point, and the 1e-9 keeps a last repeat that lands a rounding
  // error past the end. A tap at 3.9 with every 0.4 until 6.3 gives seven events: 3.9, 4.3, 4.7,
  // 5.1, 5.5, 5.9 and 6.3.
  for (double t = ev.at; t <= until + 1e-9; t += every > 0.0 ? every : until + 1.0) {
    // Room for two is asked because a hold adds a press and a release in one pass. The count
    // covers the whole script, since out is shared by its events. It is needed even for one event:
    // every 0.05 s over a day would be about 1.7 million repeats.
    if (out.size() + 2 > SandboxScript::kMaxEvents) {
      return Fail(why, where, "the script expands to more than " + std::to_string(SandboxScript::kMaxEvents) + " events");
    }
    ScriptEvent at = ev;
    at.at = t;
    out.push_back(at);
    if (hold >= 0.0) {
      ScriptEvent up = at;
      up.kind = ScriptEvent::Kind::Release;
      up.at = t + hold;
      out.push_back(up);
    }
    if (every <= 0.0) break;
  }
  return true;
}

}  // namespace

bool SandboxScript::ParseEvent(const Json& e, const std::string& szWhere, std::vector<ScriptEvent>& out,
                               std::string& szWhy) {
  return ReadEvent(e, szWhere, out, szWhy);
}

std::optional<SandboxScript> SandboxScript::Parse(const Json& doc, std::string& szWhy) {
  const auto list = doc.is_object() ? doc.find("events") : doc.end();
  if (!doc.is_object() || list == doc.end() || !list->is_array()) {
    szWhy = "a script is an object whose \"events\" is an array";
    return std::nullopt;
  }
  // Refuses an oversized list before reading it; ReadEvent applies the same limit again to the
  // expanded events.
  if (list->size() > kMaxEvents) {
    szWhy = "more than " + std::to_string(kMaxEvents) + " events";
    return std::nullopt;
  }
  SandboxScript script;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (!ReadEvent((*list)[i], "event " + std::to_string(i), script.events, szWhy)) return std::nullopt;
  }
  // Expansion leaves times out of order, because a repeat or a release can fall after the next
  // element begins. The sort is stable, so events at the same time keep their document order and a
  // zero-length hold stays press before release.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
  return script;
}

std::optional<SandboxScript> SandboxScript::Load(const std::string& szPath, std::string& szWhy) {
  const std::optional<engine::Bytes> bytes = engine::platform::files::readAll(szPath, kMaxFileBytes);
  if (!bytes) {
    szWhy = "\"" + szPath + "\" cannot be read (missing, not a file, or over " + std::to_string(kMaxFileBytes) + " bytes)";
    return std::nullopt;
  }
  std::string why;
  const std::optional<Json> doc =
      engine::json::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), why);
  if (!doc) {
    szWhy = "\"" + szPath + "\" is not JSON: " + why;
    return std::nullopt;
  }
  // Parse knows nothing of the file, so its reason is given the path here. On success szWhy is
  // left as it was.
  std::optional<SandboxScript> script = Parse(*doc, why);
  if (!script) szWhy = "\"" + szPath + "\": " + why;
  return script;
}

// Parsed once, on the first call, and shared afterwards. It goes through no limit or check until
// Parse is run on it. Its last event, Q held from 28.5 for 1.0, ends at 29.5, inside the default
// 30 seconds of play; later events would need a longer run.
const Json& SandboxScript::DefaultDocument() {
  static const Json doc = Json::parse(R"({"events": [
    {"at": 0.5, "do": "press", "key": "W"},
    {"at": 2.0, "do": "release", "key": "W"},
    {"at": 2.2, "do": "drag", "on": "height", "by": [0, 60], "for": 1.0},
    {"at": 3.6, "do": "tap", "on": "mineral"},
    {"at": 3.9, "do": "tap", "on": "fire", "every": 0.4, "until": 6.3},
    {"at": 6.6, "do": "hold", "key": "D", "for": 1.0},
    {"at": 7.8, "do": "tap", "point": [640, 250]},
    {"at": 8.1, "do": "tap", "on": "fire", "every": 0.4, "until": 11.0},
    {"at": 11.5, "do": "press", "key": "W"},
    {"at": 12.5, "do": "drag", "on": "panel", "by": [-160, 0], "for": 1.0},
    {"at": 14.0, "do": "release", "key": "W"},
    {"at": 14.3, "do": "tap", "point": [560, 230]},
    {"at": 14.6, "do": "tap", "on": "fire", "every": 0.4, "until": 17.0},
    {"at": 17.5, "do": "bomb"},
    {"at": 18.5, "do": "drag", "on": "height", "by": [0, -60], "for": 0.8},
    {"at": 19.6, "do": "hold", "key": "A", "for": 1.2},
    {"at": 21.0, "do": "press", "key": "W"},
    {"at": 23.0, "do": "release", "key": "W"},
    {"at": 23.3, "do": "tap", "point": [720, 240]},
    {"at": 23.6, "do": "tap", "on": "fire", "every": 0.5, "until": 28.0},
    {"at": 28.5, "do": "hold", "key": "Q", "for": 1.0}
  ]})");
  return doc;
}

}  // namespace sandbox
