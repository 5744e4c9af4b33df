#pragma once
// The game run's script: steps in order, one a line, from the boot scene on. Blank lines and
// text after '#' are skipped. Steps:
//   wait COND [within S]        until COND holds (S wall seconds, 20 by default)
//   wait seconds S              S seconds of game time
//   expect COND                 COND holds now
//   click PATH [WHILE]          the UI event router's click on the active object at PATH (waits
//                               for it as "wait" does)
//   tap screen X Y [WHILE]      a press and release at a screen pixel (bottom-left origin), as
//                               the pointer reports them
//   tap world X Y Z [WHILE]     the same at the screen point of a world position (waits while
//                               that point is off the screen)
//   tap ground D [WHILE]        the same at the ground D cells ahead of the ship (a bomb's drop
//                               once the bomb slot is selected)
//   tap cell ITEM [WHILE]       the same at the ship editor's edit box of the first cell that
//                               holds item ITEM (a tap on the ship, as the editor takes it)
//   fire unit [WHILE]           in a war stage the play page's fire button once the aim cursor
//                               has locked one of the computer's units; till then the ship turns
//                               toward the nearest unit (A, D) and flies toward it (W), as a
//                               player does; elsewhere (a mining run's scripted fight, the
//                               multiplayer world's bots, a duel's opponent) the ship closes in
//                               and taps the unit
//   press KEY | release KEY | hold KEY S
//   app pause                   the app pauses and resumes, as a phone's home button does
//   log TEXT                    a line in the run report
//   read cell SHEET:KEY:COLUMN  the data sheet's cell as the game reads it, into the report (the
//                               sheet's name may hold spaces)
//   screenshot NAME.png         the screen as drawn, in the run report's folder (a drawing run
//                               only: --offscreen, which draws only these frames, or --window;
//                               the name holds no '/')
// COND is one of
//   page NAME | window NAME     that page is the current one; that window is open (a dialog, a
//                               box or a page shown over the page)
//   request NAME                a request named NAME ("UpdateStageList", or "WorldManager:1" with
//                               its code) went to the server since the step before began, after
//                               the last one a condition took
//   flag NAME                   a named state of the game (GameScript::kFlags)
//   value NAME OP N             a named number (GameScript::kValues, or "item:ID", the units of
//                               that item in the inventory) compared by == != < <= > >=
// and may start with "not". WHILE repeats the step: "every S until COND [within T]", the
// action every S seconds of game time until COND holds. PATH is names joined by '/': the first
// a shown page or window, an open UI root or any scene root; each next the first active object
// of that name below the one before ("Name[N]": the N-th, depth first).
//
// Scripts are outside input: the file's size, the line count, every time, pixel and name are
// bounded, and anything malformed refuses the whole script with the line and the reason. The
// key steps are read by the sandbox's event reader. A plain value.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/key.hpp"

namespace script {

struct Condition {
  enum class Kind { Page, Window, Request, Flag, Value, Seconds };
  enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
  Kind kind = Kind::Flag;
  bool negate = false;
  std::string name;
  Op op = Op::Eq;
  double number = 0.0;  // value: the right side; seconds: the game time

  std::string Text() const;
};

struct Step {
  enum class Kind {
    Wait,
    Expect,
    Click,
    TapScreen,
    TapWorld,
    TapGround,
    TapCell,
    FireUnit,
    Press,
    Release,
    Hold,
    Pause,
    Log,
    Screenshot,
    ReadCell
  };
  Kind kind = Kind::Wait;
  int line = 0;                   // in the file, from 1
  std::string text;               // the line as written, trimmed
  Condition cond;                 // wait, expect
  double within = 20.0;           // wall seconds a wait (or a repeat, or a click's wait) may take
  std::vector<std::string> path;  // click
  engine::Vec3 point;             // tap: the pixel (x, y), the world position or the cells ahead (x)
  engine::input::Key key{};
  double holdFor = 0.0;
  std::string message;  // log; the screenshot's file; read cell: the sheet
  int cellKey = 0;      // read cell: the row key and the column
  std::string cellColumn;
  // The repeat: every this many seconds of game time until the condition holds.
  bool repeat = false;
  double every = 0.0;
  Condition until;
};

struct GameScript {
  static constexpr std::size_t kMaxFileBytes = 1 << 18;
  static constexpr std::size_t kMaxSteps = 2000;
  static constexpr std::size_t kMaxName = 128;
  static constexpr double kMaxSeconds = 3600.0;
  static constexpr float kMaxPixel = 16384.0f;
  static constexpr float kMaxWorld = 100000.0f;
  static constexpr double kDefaultWithin = 20.0;
  static const std::vector<std::string> kFlags;
  static const std::vector<std::string> kValues;

  std::vector<Step> steps;

  // Nothing, with "line N: reason" in szWhy, for a text that is not a valid script.
  static std::optional<GameScript> Parse(const std::string& szText, std::string& szWhy);
  static std::optional<GameScript> Load(const std::string& szPath, std::string& szWhy);
  // The item of a value name "item:ID"; 0 for any other name.
  static int ItemOf(const std::string& szName);
};

}  // namespace script
