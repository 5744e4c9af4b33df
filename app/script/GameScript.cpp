#include "app/script/GameScript.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/sandbox/SandboxScript.hpp"
#include "engine/codec/json.hpp"
#include "engine/platform/files.hpp"

namespace script {

const std::vector<std::string> GameScript::kFlags = {
    "logged-in",       // the link is logged in and the ship's record loaded
    "guest",           // the login is a guest account
    "stored-account",  // the start found a stored login
    "consent-shown",   // the terms consent box has been shown in this run
    "title-ready",     // the title's play button shows
    "in-world",        // the play page is open in the multiplayer world
    "stage-playing",   // a stage runs on the play page
    "stage-won",       // the last stage that ended was won
    "stage-lost",      // the last stage that ended was lost
    "reconnected",     // the link logged in again by its id after a loss
    "face-loaded",     // the selected face has loaded
    "duel-fighting",   // a duel's fight runs on the play page
};

const std::vector<std::string> GameScript::kValues = {
    "kills",         // units killed in the running (or last) stage
    "kills-to-win",  // the kills the stage asks for
    "stage",         // the stage number chosen
    "map-view",      // the space map's view: 0 face, 1 planet, 2 solar system, 3 galaxy, 4 multiplayer
    "gold",          // the wallet
    "gem",
    "gold-gained",   // gold now less gold when the last stage started
    "bag",           // units in the mining bag
    "inventory",     // units in the inventory
    "stages-won",    // stages the profile's stage list marks won
    "remote-ships",  // other players' ships registered
    "bots",          // bots registered
    "shots",         // the ship's shots
    "units",         // the computer's live units (a stage's waves, a scripted fight's)
    "locked",        // 1 while the aim cursor has locked a target
    "bomb-count",    // the count the play page's bomb slot shows; -1 while it shows none
    "bot-hits",      // drops of a bot's hit points seen
    "ship-cells",    // cells of the player's ship
    "edit-item",     // the item the ship editor has selected; 0 for none
    "edit-undo",     // the ship editor's undo snapshots
    "damage-level",  // the profile's damage level of weapon slot 1
    "shapes",        // block shapes the profile owns
    "hangar-slot",   // the hangar slot selected (from 0)
    "ship-hp",       // the player's ship's full hit points
    "blocks-sent",   // terrain cells the face handed to the link
    "datagrams-sent",
    "datagrams-applied",
    "rank-point",  // the profile's rank points
    "ranking",     // the profile's ranking
    "duel-foes",   // duel opponents registered
};

int GameScript::ItemOf(const std::string& szName) {
  if (!szName.starts_with("item:") || szName.size() > 5 + 6) return 0;
  int item = 0;
  const char* first = szName.data() + 5;
  const char* last = szName.data() + szName.size();
  const auto [end, ec] = std::from_chars(first, last, item);
  return ec == std::errc() && end == last && item > 0 ? item : 0;
}

namespace {

bool Bad(std::string& why, int line, const std::string& what) {
  why = "line " + std::to_string(line) + ": " + what;
  return false;
}

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.emplace_back(s.substr(start, i - start));
  }
  return out;
}

bool Number(const std::string& w, double lo, double hi, double& out) {
  double v = 0.0;
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v) || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool Printable(const std::string& s) {
  return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// A condition from words[i..]; i moves past it.
bool ReadCondition(const std::vector<std::string>& w, std::size_t& i, bool bSecondsOk, Condition& c, int line,
                   std::string& why) {
  if (i < w.size() && w[i] == "not") {
    c.negate = true;
    ++i;
  }
  if (i >= w.size()) return Bad(why, line, "a condition is missing");
  const std::string& kind = w[i++];
  if (kind == "seconds") {
    if (!bSecondsOk || c.negate) return Bad(why, line, "\"seconds\" is only a wait of its own");
    c.kind = Condition::Kind::Seconds;
    if (i >= w.size() || !Number(w[i], 0.0, GameScript::kMaxSeconds, c.number)) {
      return Bad(why, line,
                 "\"seconds\" needs a time in 0.." + std::to_string(static_cast<int>(GameScript::kMaxSeconds)));
    }
    ++i;
    return true;
  }
  if (i >= w.size()) return Bad(why, line, "\"" + kind + "\" needs a name");
  c.name = w[i++];
  if (c.name.size() > GameScript::kMaxName || !Printable(c.name))
    return Bad(why, line, "the name is too long or not text");
  if (kind == "page") {
    c.kind = Condition::Kind::Page;
  } else if (kind == "window") {
    c.kind = Condition::Kind::Window;
  } else if (kind == "request") {
    c.kind = Condition::Kind::Request;
  } else if (kind == "flag") {
    c.kind = Condition::Kind::Flag;
    if (std::find(GameScript::kFlags.begin(), GameScript::kFlags.end(), c.name) == GameScript::kFlags.end()) {
      return Bad(why, line, "unknown flag \"" + c.name + "\"");
    }
  } else if (kind == "value") {
    c.kind = Condition::Kind::Value;
    if (std::find(GameScript::kValues.begin(), GameScript::kValues.end(), c.name) == GameScript::kValues.end() &&
        GameScript::ItemOf(c.name) == 0) {
      return Bad(why, line, "unknown value \"" + c.name + "\"");
    }
    if (i + 1 >= w.size()) return Bad(why, line, "\"value\" needs NAME OP NUMBER");
    static const std::pair<const char*, Condition::Op> kOps[] = {{"==", Condition::Op::Eq}, {"!=", Condition::Op::Ne},
                                                                 {"<", Condition::Op::Lt},  {"<=", Condition::Op::Le},
                                                                 {">", Condition::Op::Gt},  {">=", Condition::Op::Ge}};
    const auto op = std::find_if(std::begin(kOps), std::end(kOps), [&](const auto& o) { return w[i] == o.first; });
    if (op == std::end(kOps)) return Bad(why, line, "unknown comparison \"" + w[i] + "\"");
    c.op = op->second;
    if (!Number(w[i + 1], -1e12, 1e12, c.number)) return Bad(why, line, "\"" + w[i + 1] + "\" is not a number");
    i += 2;
  } else {
    return Bad(why, line, "unknown condition \"" + kind + "\"");
  }
  return true;
}

// "within S" at words[i..], if there.
bool ReadWithin(const std::vector<std::string>& w, std::size_t& i, double& out, int line, std::string& why) {
  if (i >= w.size() || w[i] != "within") return true;
  if (i + 1 >= w.size() || !Number(w[i + 1], 0.1, GameScript::kMaxSeconds, out)) {
    return Bad(why, line,
               "\"within\" needs wall seconds in 0.1.." + std::to_string(static_cast<int>(GameScript::kMaxSeconds)));
  }
  i += 2;
  return true;
}

// "every S until COND [within T]" at words[i..], if there.
bool ReadRepeat(const std::vector<std::string>& w, std::size_t& i, Step& s, std::string& why) {
  if (i >= w.size()) return true;
  if (w[i] != "every") return Bad(why, s.line, "unexpected \"" + w[i] + "\"");
  if (i + 1 >= w.size() || !Number(w[i + 1], 0.05, GameScript::kMaxSeconds, s.every)) {
    return Bad(why, s.line, "\"every\" needs game seconds of at least 0.05");
  }
  i += 2;
  if (i >= w.size() || w[i] != "until") return Bad(why, s.line, "\"every\" needs \"until COND\"");
  ++i;
  s.repeat = true;
  return ReadCondition(w, i, false, s.until, s.line, why) && ReadWithin(w, i, s.within, s.line, why);
}

// A key step through the sandbox's event reader.
bool ReadKey(const std::vector<std::string>& w, Step& s, std::string& why) {
  engine::Json e = {{"at", 0.0}, {"do", w[0]}};
  if (w.size() < 2) return Bad(why, s.line, "\"" + w[0] + "\" needs a key");
  e["key"] = w[1];
  std::size_t expected = 2;
  if (w[0] == "hold") {
    double seconds = 0.0;
    if (w.size() < 3 || !Number(w[2], 0.0, GameScript::kMaxSeconds, seconds)) {
      return Bad(why, s.line, "\"hold\" needs KEY SECONDS");
    }
    e["for"] = seconds;
    expected = 3;
  }
  if (w.size() != expected) return Bad(why, s.line, "unexpected \"" + w[expected] + "\"");
  std::vector<sandbox::ScriptEvent> events;
  std::string reason;
  if (!sandbox::SandboxScript::ParseEvent(e, "key", events, reason) || events.empty()) return Bad(why, s.line, reason);
  s.key = events.front().key;
  s.kind = w[0] == "press" ? Step::Kind::Press : w[0] == "release" ? Step::Kind::Release : Step::Kind::Hold;
  if (s.kind == Step::Kind::Hold && events.size() == 2) s.holdFor = events[1].at - events[0].at;
  return true;
}

bool ReadStep(const std::string& text, Step& s, std::string& why) {
  const std::vector<std::string> w = Words(text);
  const std::string& verb = w[0];
  std::size_t i = 1;
  if (verb == "wait" || verb == "expect") {
    s.kind = verb == "wait" ? Step::Kind::Wait : Step::Kind::Expect;
    if (!ReadCondition(w, i, s.kind == Step::Kind::Wait, s.cond, s.line, why)) return false;
    if (s.kind == Step::Kind::Wait && !ReadWithin(w, i, s.within, s.line, why)) return false;
  } else if (verb == "click") {
    s.kind = Step::Kind::Click;
    // The path may hold spaces ("UI Root/..."): it runs up to "every" or "within".
    std::string path;
    while (i < w.size() && w[i] != "every" && w[i] != "within") {
      if (!path.empty()) path += ' ';
      path += w[i++];
    }
    if (path.empty()) return Bad(why, s.line, "\"click\" needs an object path");
    std::size_t start = 0;
    while (start <= path.size()) {
      const std::size_t slash = std::min(path.find('/', start), path.size());
      const std::string part = path.substr(start, slash - start);
      if (!part.empty()) s.path.push_back(part);
      start = slash + 1;
    }
    if (s.path.empty() || s.path.size() > 32 || path.size() > 512 || !Printable(path)) {
      return Bad(why, s.line, "the object path is empty, too long or not text");
    }
    if (!ReadWithin(w, i, s.within, s.line, why)) return false;
  } else if (verb == "tap" && w.size() >= 2 && w[1] == "ground") {
    s.kind = Step::Kind::TapGround;
    double ahead = 0.0;
    if (w.size() < 3 || !Number(w[2], 0.0, 256.0, ahead))
      return Bad(why, s.line, "\"tap ground\" needs cells ahead in 0..256");
    s.point = {static_cast<float>(ahead), 0.0f, 0.0f};
    i = 3;
  } else if (verb == "tap" && w.size() >= 2 && w[1] == "cell") {
    s.kind = Step::Kind::TapCell;
    double item = 0.0;
    if (w.size() < 3 || !Number(w[2], 1.0, 65535.0, item) || item != static_cast<double>(static_cast<int>(item)))
      return Bad(why, s.line, "\"tap cell\" needs an item id in 1..65535");
    s.point = {static_cast<float>(item), 0.0f, 0.0f};
    i = 3;
  } else if (verb == "tap") {
    if (w.size() < 2 || (w[1] != "screen" && w[1] != "world")) {
      return Bad(why, s.line, "\"tap\" is \"tap screen X Y\", \"tap world X Y Z\" or \"tap ground D\"");
    }
    const bool world = w[1] == "world";
    s.kind = world ? Step::Kind::TapWorld : Step::Kind::TapScreen;
    const std::size_t n = world ? 3 : 2;
    const double lim = world ? GameScript::kMaxWorld : GameScript::kMaxPixel;
    double v[3] = {0.0, 0.0, 0.0};
    for (std::size_t k = 0; k < n; ++k) {
      if (2 + k >= w.size() || !Number(w[2 + k], -lim, lim, v[k])) {
        return Bad(why, s.line,
                   std::string("\"tap ") + w[1] + "\" needs " + std::to_string(n) + " numbers within +-" +
                       std::to_string(static_cast<int>(lim)));
      }
    }
    s.point = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
    i = 2 + n;
  } else if (verb == "fire") {
    if (w.size() < 2 || w[1] != "unit") return Bad(why, s.line, "\"fire\" is \"fire unit\"");
    s.kind = Step::Kind::FireUnit;
    i = 2;
  } else if (verb == "press" || verb == "release" || verb == "hold") {
    return ReadKey(w, s, why);
  } else if (verb == "app") {
    if (w.size() != 2 || w[1] != "pause") return Bad(why, s.line, "\"app\" is \"app pause\"");
    s.kind = Step::Kind::Pause;
    return true;
  } else if (verb == "screenshot") {
    s.kind = Step::Kind::Screenshot;
    if (w.size() != 2) return Bad(why, s.line, "\"screenshot\" needs one file name");
    s.message = w[1];
    if (s.message.size() > GameScript::kMaxName || s.message.size() < 5 || !s.message.ends_with(".png") ||
        s.message.find('/') != std::string::npos || s.message.find('\\') != std::string::npos || s.message[0] == '.') {
      return Bad(why, s.line, "a screenshot is a file name ending in .png, without '/' or a leading '.'");
    }
    return true;
  } else if (verb == "read") {
    // The sheet's name may hold spaces and ':'; the key and the column are after its last two.
    const std::string prefix = "read cell ";
    if (w.size() < 3 || w[1] != "cell" || !text.starts_with(prefix)) {
      return Bad(why, s.line, "\"read\" is \"read cell SHEET:KEY:COLUMN\"");
    }
    const std::string cell = text.substr(prefix.size());
    const std::size_t c2 = cell.rfind(':');
    const std::size_t c1 = c2 == std::string::npos || c2 == 0 ? std::string::npos : cell.rfind(':', c2 - 1);
    double key = 0.0;
    if (c1 == std::string::npos || c1 == 0 || c2 + 1 >= cell.size() ||
        !Number(cell.substr(c1 + 1, c2 - c1 - 1), -1e9, 1e9, key) || key != std::floor(key) ||
        cell.size() > 2 * GameScript::kMaxName) {
      return Bad(why, s.line, "\"read cell\" needs SHEET:KEY:COLUMN with a whole number key");
    }
    s.kind = Step::Kind::ReadCell;
    s.message = cell.substr(0, c1);
    s.cellKey = static_cast<int>(key);
    s.cellColumn = cell.substr(c2 + 1);
    return true;
  } else if (verb == "log") {
    s.kind = Step::Kind::Log;
    s.message = text.substr(std::min(text.size(), text.find("log") + 4));
    return true;
  } else {
    return Bad(why, s.line, "unknown step \"" + verb + "\"");
  }
  if (s.kind == Step::Kind::Click || s.kind == Step::Kind::TapScreen || s.kind == Step::Kind::TapWorld ||
      s.kind == Step::Kind::TapGround || s.kind == Step::Kind::TapCell || s.kind == Step::Kind::FireUnit) {
    return ReadRepeat(w, i, s, why);
  }
  if (i < w.size()) return Bad(why, s.line, "unexpected \"" + w[i] + "\"");
  return true;
}

const char* OpText(Condition::Op op) {
  switch (op) {
    case Condition::Op::Eq:
      return "==";
    case Condition::Op::Ne:
      return "!=";
    case Condition::Op::Lt:
      return "<";
    case Condition::Op::Le:
      return "<=";
    case Condition::Op::Gt:
      return ">";
    case Condition::Op::Ge:
      return ">=";
  }
  return "?";
}

}  // namespace

std::string Condition::Text() const {
  std::ostringstream out;
  if (negate) out << "not ";
  switch (kind) {
    case Kind::Page:
      out << "page " << name;
      break;
    case Kind::Window:
      out << "window " << name;
      break;
    case Kind::Request:
      out << "request " << name;
      break;
    case Kind::Flag:
      out << "flag " << name;
      break;
    case Kind::Value:
      out << "value " << name << ' ' << OpText(op) << ' ' << number;
      break;
    case Kind::Seconds:
      out << "seconds " << number;
      break;
  }
  return out.str();
}

std::optional<GameScript> GameScript::Parse(const std::string& szText, std::string& szWhy) {
  GameScript script;
  std::size_t start = 0;
  int line = 0;
  while (start < szText.size()) {
    std::size_t end = szText.find('\n', start);
    if (end == std::string::npos) end = szText.size();
    std::string text = szText.substr(start, end - start);
    start = end + 1;
    ++line;
    if (const std::size_t hash = text.find('#'); hash != std::string::npos) text.resize(hash);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    text.erase(0, first);
    if (!Printable(text)) {
      Bad(szWhy, line, "holds control characters");
      return std::nullopt;
    }
    if (script.steps.size() >= kMaxSteps) {
      Bad(szWhy, line, "more than " + std::to_string(kMaxSteps) + " steps");
      return std::nullopt;
    }
    Step s;
    s.line = line;
    s.text = text;
    if (!ReadStep(text, s, szWhy)) return std::nullopt;
    script.steps.push_back(std::move(s));
  }
  return script;
}

std::optional<GameScript> GameScript::Load(const std::string& szPath, std::string& szWhy) {
  const std::optional<engine::Bytes> bytes = engine::platform::files::readAll(szPath, kMaxFileBytes);
  if (!bytes) {
    szWhy =
        "\"" + szPath + "\" cannot be read (missing, not a file, or over " + std::to_string(kMaxFileBytes) + " bytes)";
    return std::nullopt;
  }
  std::string why;
  std::optional<GameScript> script =
      Parse(std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()), why);
  if (!script) szWhy = "\"" + szPath + "\" " + why;
  return script;
}

}  // namespace script
