/*
 * Turns a JSON document into a Scenario, checking types and ranges on the way. Small readers fetch
 * one optional member each and leave the default in place when it is absent; one parser per
 * section builds on them and writes into the Scenario being filled. The first failure sets the
 * error text and stops the whole parse, with each level putting its own context in front of the
 * text or replacing it. The sections run in a fixed order, because the world refers to peers by
 * name.
 */
#include "tests/support/loopback/scenario.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

namespace testsupport::loopback {

namespace {

// Reads the optional member `key` of `object` into `out`; false, with `error` set, when it is
// there with the wrong type or outside [low, high].
bool readInt(const Doc& object, const char* key, int& out, std::string& error, long long low = 0,
             long long high = std::numeric_limits<int>::max()) {
  // An absent member counts as success and leaves `out` alone, so callers preset the default, or a
  // value outside the range to notice absence.
  const auto it = object.find(key);
  if (it == object.end()) return true;
  // The range is checked as long long before the cast to int, so a number too large for int is
  // refused and not cut. A number written as 5.0 is a float to the parser and is refused too.
  if (!it->is_number_integer() || it->get<long long>() < low || it->get<long long>() > high) {
    error = std::string("\"") + key + "\" must be an integer from " + std::to_string(low) + " to " +
            std::to_string(high);
    return false;
  }
  out = static_cast<int>(it->get<long long>());
  return true;
}

bool readBool(const Doc& object, const char* key, bool& out, std::string& error) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_boolean()) {
    error = std::string("\"") + key + "\" must be true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool readObject(const Doc& object, const char* key, Doc& out, std::string& error) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_object()) {
    error = std::string("\"") + key + "\" must be an object";
    return false;
  }
  // The object replaces `out` as a whole; nothing is merged with what was there.
  out = *it;
  return true;
}

bool readDouble(const Doc& object, const char* key, double& out, std::string& error) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  // Whole numbers pass as well, so both 10 and 10.5 are valid coordinates.
  if (!it->is_number()) {
    error = std::string("\"") + key + "\" must be a number";
    return false;
  }
  out = it->get<double>();
  return true;
}

// Names match exactly, case included; parsePushes turns an empty result into its error.
std::optional<Trigger> triggerFromName(const std::string& name) {
  if (name == "start") return Trigger::Start;
  if (name == "connect") return Trigger::Connect;
  if (name == "login") return Trigger::Login;
  if (name == "worldEntry") return Trigger::WorldEntry;
  return std::nullopt;
}

bool parseScripts(const Doc& scripts, Scenario& out, std::string& error) {
  if (!scripts.is_object()) {
    error = "\"scripts\" must be an object";
    return false;
  }
  for (const auto& [name, rule] : scripts.items()) {
    if (!rule.is_object()) {
      error = "script \"" + name + "\" must be an object";
      return false;
    }
    ScriptRule r;
    // -1 lies below the accepted range, so it survives only when "delayMs" is absent. The rule's
    // delay then stays unset, which differs from an explicit 0: with a scenario-wide delay of 200,
    // an unset rule waits 200 ms and a 0 answers at once.
    int delay = -1;
    if (!readInt(rule, "delayMs", delay, error, 0, kMaxReplyDelayMs) ||
        !readBool(rule, "stall", r.stall, error) || !readObject(rule, "reply", r.reply, error)) {
      // The reader's text is still in `error` here and becomes the tail of the new one.
      error = "script \"" + name + "\": " + error;
      return false;
    }
    if (delay >= 0) r.delayMs = delay;
    out.scripts[name] = std::move(r);
  }
  return true;
}

bool parseDrops(const Doc& drops, Scenario& out, std::string& error) {
  if (!drops.is_array()) {
    error = "\"drops\" must be an array";
    return false;
  }
  for (const Doc& drop : drops) {
    // readInt would let a missing "afterFrames" pass, so its presence is checked here.
    if (!drop.is_object() || !drop.contains("afterFrames")) {
      error = "a drop must be an object with \"afterFrames\"";
      return false;
    }
    int frames = 0;
    // Stays -1 when no connection is named, which leaves the rule's connection unset and makes it
    // apply to every one; 0 is a real value, the first accepted.
    int connection = -1;
    if (!readInt(drop, "afterFrames", frames, error, 1) || !readInt(drop, "connection", connection, error)) {
      error = "drop: " + error;
      return false;
    }
    DropRule r;
    r.afterFrames = static_cast<std::size_t>(frames);
    if (connection >= 0) r.connection = static_cast<std::size_t>(connection);
    out.drops.push_back(r);
  }
  return true;
}

bool parsePushes(const Doc& pushes, Scenario& out, std::string& error) {
  if (!pushes.is_array()) {
    error = "\"pushes\" must be an array";
    return false;
  }
  for (const Doc& push : pushes) {
    if (!push.is_object()) {
      error = "a push must be an object";
      return false;
    }
    PushRule r;
    // Without "after" the trigger stays Start, so {"atMs": 1500, "doc": ...} goes out 1500 ms
    // after the start.
    if (const auto after = push.find("after"); after != push.end()) {
      const std::optional<Trigger> t = after->is_string() ? triggerFromName(after->get<std::string>()) : std::nullopt;
      if (!t) {
        error = "push: \"after\" must be \"start\", \"connect\", \"login\" or \"worldEntry\"";
        return false;
      }
      r.trigger = *t;
    }
    // Both keys fill the same field and neither changes the trigger. When both are given, "atMs"
    // is used and "delayMs" is not even checked.
    const char* delayKey = push.contains("atMs") ? "atMs" : "delayMs";
    if (!readInt(push, delayKey, r.delayMs, error)) {
      error = "push: " + error;
      return false;
    }
    // "malformed" takes precedence: a "doc" beside it is neither checked nor kept.
    if (const auto kind = push.find("malformed"); kind != push.end()) {
      r.malformed = kind->is_string() ? malformedFromName(kind->get<std::string>()) : std::nullopt;
      if (!r.malformed) {
        error = "push: \"malformed\" must be \"length2\", \"length-1\", \"overCap\", \"badZlib\" or \"notBson\"";
        return false;
      }
    } else {
      const auto doc = push.find("doc");
      // The order of the tests matters: operator[] on a const document requires the key to exist,
      // so contains() has to come first.
      if (doc == push.end() || !doc->is_object() || !doc->contains("Msg") || !(*doc)["Msg"].is_string()) {
        error = "push: \"doc\" must be an object with a text \"Msg\"";
        return false;
      }
      r.doc = *doc;
    }
    out.pushes.push_back(std::move(r));
  }
  return true;
}

bool parsePeers(const Doc& peers, Scenario& out, std::string& error) {
  if (!peers.is_array()) {
    error = "\"peers\" must be an array";
    return false;
  }
  for (const Doc& peer : peers) {
    PeerPlan p;
    // A path needs at least one point, since a world peer is announced at its first one.
    if (!peer.is_object() || !peer.contains("name") || !peer["name"].is_string() || !peer.contains("path") ||
        !peer["path"].is_array() || peer["path"].empty()) {
      error = "a peer must be an object with a text \"name\" and a non-empty \"path\"";
      return false;
    }
    p.name = peer["name"].get<std::string>();
    // The room is limited to 0 to 255 because it travels as a single byte of the position
    // datagram. An interval of 0 is refused.
    if (!readInt(peer, "id", p.id, error, 1) || !readInt(peer, "room", p.room, error, 0, 255) ||
        !readInt(peer, "intervalMs", p.intervalMs, error, 1, 60000) || !readBool(peer, "loop", p.loop, error)) {
      error = "peer \"" + p.name + "\": " + error;
      return false;
    }
    for (const Doc& point : peer["path"]) {
      // Coordinates left out are 0, so {} is a valid point at the origin. A fresh Position for
      // each point keeps values from carrying over from the one before.
      Position at;
      if (!point.is_object() || !readDouble(point, "x", at.x, error) || !readDouble(point, "y", at.y, error) ||
          !readDouble(point, "z", at.z, error) || !readDouble(point, "yaw", at.yaw, error)) {
        error = "peer \"" + p.name + "\": a path point must be an object of numbers x, y, z, yaw";
        return false;
      }
      p.path.push_back(at);
    }
    out.peers.push_back(std::move(p));
  }
  return true;
}

bool parseLogin(const Doc& login, Scenario& out, std::string& error) {
  if (!login.is_object()) {
    error = "\"login\" must be an object";
    return false;
  }
  // Filled in place over the defaults, so a login section with only "ranking" keeps the result
  // "ok".
  LoginRule& r = out.login;
  if (const auto result = login.find("result"); result != login.end()) {
    if (!result->is_string()) {
      error = "login: \"result\" must be a text";
      return false;
    }
    r.result = result->get<std::string>();
  }
  if (!readInt(login, "ranking", r.ranking, error) || !readObject(login, "config", r.config, error) ||
      !readObject(login, "userData", r.userData, error)) {
    error = "login: " + error;
    return false;
  }
  // The notice is optional in the result too: an empty object still counts as a notice, while an
  // absent member means none is sent.
  if (const auto notice = login.find("notice"); notice != login.end()) {
    if (!notice->is_object()) {
      error = "login: \"notice\" must be an object";
      return false;
    }
    r.notice = *notice;
  }
  return true;
}

// Reads x, y and z but not yaw, and stops at the first one of a wrong type; missing ones keep the
// value `at` already has.
bool readPoint(const Doc& object, Position& at, std::string& error) {
  return readDouble(object, "x", at.x, error) && readDouble(object, "y", at.y, error) &&
         readDouble(object, "z", at.z, error);
}

bool parseWorld(const Doc& world, Scenario& out, std::string& error) {
  if (!world.is_object()) {
    error = "\"world\" must be an object";
    return false;
  }
  WorldPlan& plan = out.world;
  if (const auto peers = world.find("peers"); peers != world.end()) {
    if (!peers->is_array()) {
      error = "world: \"peers\" must be an array";
      return false;
    }
    for (const Doc& entry : *peers) {
      WorldPeer p;
      if (!entry.is_object() || !entry.contains("peer") || !entry["peer"].is_string()) {
        error = "world: a peer must be an object with a text \"peer\"";
        return false;
      }
      p.peer = entry["peer"].get<std::string>();
      // Looks in the peers parsed so far, so parsePeers must have run before. A world whose
      // scenario has no "peers" section fails here on its first entry.
      const bool known = std::any_of(out.peers.begin(), out.peers.end(), [&](const PeerPlan& q) { return q.name == p.peer; });
      if (!known) {
        error = "world: \"" + p.peer + "\" names no peer of \"peers\"";
        return false;
      }
      if (!readInt(entry, "hp", p.hp, error, 1, 1000000)) {
        error = "world: peer \"" + p.peer + "\": " + error;
        return false;
      }
      plan.peers.push_back(std::move(p));
    }
  }
  if (const auto bots = world.find("bots"); bots != world.end()) {
    // The cap counts the entries of the array, so 16 pass and 17 are refused; it doesn't bound the
    // account numbers, which go up to 999.
    if (!bots->is_array() || bots->size() > static_cast<std::size_t>(kMaxWorldBots)) {
      error = "world: \"bots\" must be an array of at most " + std::to_string(kMaxWorldBots);
      return false;
    }
    for (const Doc& entry : *bots) {
      WorldBot b;
      // An entry without "bot" means account 0. The reader's own text is dropped for one message
      // that covers all the members.
      if (!entry.is_object() || !readInt(entry, "bot", b.bot, error, 0, 999) || !readPoint(entry, b.at, error)) {
        error = "world: a bot must be an object with a \"bot\" of 0 to 999 and numbers x, y, z";
        return false;
      }
      plan.bots.push_back(b);
    }
  }
  // How long after the entry's reply the announcements go out.
  if (!readInt(world, "announceAfterMs", plan.announceAfterMs, error, 0, kMaxReplyDelayMs)) {
    error = "world: " + error;
    return false;
  }
  if (const auto npcs = world.find("npcs"); npcs != world.end()) {
    // Members left out keep the defaults of WorldNpcs: level 1, spread 8 and a count of 0.
    if (!npcs->is_object() || !readInt(*npcs, "count", plan.npcs.count, error, 0, kMaxWorldNpcs) ||
        !readInt(*npcs, "level", plan.npcs.level, error, 0, 1000) ||
        !readInt(*npcs, "spread", plan.npcs.spread, error, 0, 64) || !readPoint(*npcs, plan.npcs.at, error)) {
      error = "world: \"npcs\" must be an object with a \"count\" of 0 to " + std::to_string(kMaxWorldNpcs) +
              ", a \"level\", a \"spread\" of 0 to 64 and numbers x, y, z";
      return false;
    }
  }
  return true;
}

bool parseLink(const Doc& link, Scenario& out, std::string& error) {
  if (!link.is_array()) {
    error = "\"link\" must be an array";
    return false;
  }
  for (const Doc& event : link) {
    LinkEvent e;
    if (!event.is_object() || !readInt(event, "atMs", e.atMs, error) ||
        !readInt(event, "stallMs", e.stallMs, error, 1, kMaxReplyDelayMs) || !readBool(event, "drop", e.drop, error)) {
      // `error` holds a reader's text only when the event was an object; otherwise no reader ran,
      // so the text is made here.
      error = "link: " + (event.is_object() ? error : std::string("an event must be an object"));
      return false;
    }
    // Equal sides mean both or neither. {"stallMs": 3000} gives true against false and passes;
    // {"atMs": 5} alone gives false on both sides and fails, as does a stall together with "drop":
    // true.
    if ((e.stallMs > 0) == e.drop) {
      error = "link: an event is either a \"stallMs\" or a \"drop\"";
      return false;
    }
    out.link.push_back(e);
  }
  return true;
}

}  // namespace

// Members with unknown names are ignored, so a misspelt section acts as if it were absent. On
// failure the partly filled Scenario is discarded and the caller gets only the error.
std::optional<Scenario> Scenario::parse(const Doc& doc, std::string& error) {
  if (!doc.is_object()) {
    error = "a scenario must be a JSON object";
    return std::nullopt;
  }
  Scenario s;
  if (!readInt(doc, "replyDelayMs", s.replyDelayMs, error, 0, kMaxReplyDelayMs)) return std::nullopt;
  if (!readInt(doc, "bots", s.bots, error, 0, kMaxWorldBots)) return std::nullopt;
  if (doc.contains("scripts") && !parseScripts(doc["scripts"], s, error)) return std::nullopt;
  if (doc.contains("drops") && !parseDrops(doc["drops"], s, error)) return std::nullopt;
  if (doc.contains("pushes") && !parsePushes(doc["pushes"], s, error)) return std::nullopt;
  if (doc.contains("peers") && !parsePeers(doc["peers"], s, error)) return std::nullopt;
  if (doc.contains("login") && !parseLogin(doc["login"], s, error)) return std::nullopt;
  // Has to stay behind the peers, whose names it checks against s.peers.
  if (doc.contains("world") && !parseWorld(doc["world"], s, error)) return std::nullopt;
  if (doc.contains("link") && !parseLink(doc["link"], s, error)) return std::nullopt;
  if (const auto sheets = doc.find("sheets"); sheets != doc.end()) {
    if (!sheets->is_string() || sheets->get<std::string>().empty()) {
      error = "\"sheets\" must be a folder name";
      return std::nullopt;
    }
    // Kept as written; only load() knows the file's folder to resolve it against.
    s.sheets = sheets->get<std::string>();
  }
  return s;
}

std::optional<Scenario> Scenario::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the scenario " + file.string();
    return std::nullopt;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With exceptions off, bad syntax yields a discarded value, which the next test turns into an
  // error.
  const Doc doc = Doc::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    error = "the scenario " + file.string() + " is not JSON";
    return std::nullopt;
  }
  std::optional<Scenario> s = parse(doc, error);
  if (!s) {
    error = file.string() + ": " + error;
  } else if (!s->sheets.empty() && s->sheets.is_relative()) {
    // For runs/a.json, "sheets/x" becomes runs/sheets/x. An absolute path is left alone, and so is
    // an empty one, which would otherwise turn into the scenario's own folder and no longer mean
    // none.
    s->sheets = file.parent_path() / s->sheets;
  }
  return s;
}

}  // namespace testsupport::loopback
