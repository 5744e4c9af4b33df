#pragma once
// The sandbox's input script: what the player does, second by second, from the moment play
// starts. A script is a JSON document {"events": [...]}; each event has "at" (seconds of play)
// and "do", one of
//   "press" / "release" {"key": "W"}         a key goes down / up
//   "hold" {"key": "D", "for": 1.5}          down now, up after "for" seconds
//   "drag" {"on": "height" | "panel", "by": [dx, dy], "for": 1}
//                                            a drag from the control's centre, in pixels
//   "tap" {"point": [x, y]} | {"on": "fire" | "mineral"}
//                                            a press and release at a screen pixel, on the fire
//                                            button, or on the mineral where it shows
//   "bomb"                                   a bomb of the stage goes off on the ship
// and may repeat with "every" (seconds) "until" (seconds of play). Screen pixels count from the
// bottom-left corner.
//
// Scripts are outside input: the file's size, the event count, every time and every offset are
// bounded, and anything malformed refuses the whole script with the reason. A plain value.

#include <optional>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/core/math.hpp"
#include "engine/input/key.hpp"

namespace sandbox {

struct ScriptEvent {
  enum class Kind { Press, Release, Drag, Tap, Bomb };
  double at = 0.0;  // seconds of play
  Kind kind = Kind::Press;
  engine::input::Key key{};
  std::string on;      // drag: "height" | "panel"; tap: "fire" | "mineral" | "" (a point)
  engine::Vec2 point;  // tap: the pixel; drag: the offset
  double duration = 0.0;  // drag
};

struct SandboxScript {
  static constexpr std::size_t kMaxEvents = 10000;
  static constexpr std::size_t kMaxFileBytes = 1 << 20;
  static constexpr double kMaxTime = 24.0 * 3600.0;
  static constexpr float kMaxOffset = 16384.0f;

  // Events in time order, repeats expanded and every "hold" split into its press and release.
  std::vector<ScriptEvent> events;

  // One event object (as an element of "events"), its repeats and the release of a "hold" appended
  // to out; false with the reason, which starts with szWhere.
  static bool ParseEvent(const engine::Json& e, const std::string& szWhere, std::vector<ScriptEvent>& out,
                         std::string& szWhy);
  // Nothing, with the reason in szWhy, for a document that is not a valid script.
  static std::optional<SandboxScript> Parse(const engine::Json& doc, std::string& szWhy);
  // The script file at szPath; nothing, with the reason, when it cannot be read or parsed.
  static std::optional<SandboxScript> Load(const std::string& szPath, std::string& szWhy);
  // The built-in 30-second flight over the first face: fly, climb, aim at and fire on the
  // mineral, turn, mine, turn by a drag, take a bomb, descend, mine again.
  static const engine::Json& DefaultDocument();
};

}  // namespace sandbox
