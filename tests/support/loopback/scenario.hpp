#pragma once
// What a test or a headless run makes the loopback servers do: delays and stalls per script,
// connections dropped after N frames, pushes and malformed frames at a time or on a trigger,
// the login's answers, and simulated peers on the relay. Read from a JSON file or built in code.
//
// The file, every member optional:
// {
//   "replyDelayMs": 0,
//   "scripts": {"PingLog": {"delayMs": 50}, "CheckMail": {"stall": true},
//               "WorldManager:13": {"reply": {"roomnumber": 5}}},
//   "drops": [{"afterFrames": 2, "connection": 0}],
//   "pushes": [{"after": "login", "delayMs": 0, "doc": {"Msg": "GoHome"}},
//              {"atMs": 1500, "doc": {"Msg": "ExitClient"}},
//              {"after": "worldEntry", "malformed": "badZlib"}],
//   "login": {"result": "ok", "ranking": 0, "config": {"WAR_TIME": 60},
//             "userData": {"IsTuto": 1}, "notice": {"Title": "...", ...}},
//   "peers": [{"name": "Pilot", "id": 9001, "room": 5, "intervalMs": 100, "loop": true,
//              "path": [{"x": 10, "y": 40, "z": 10, "yaw": 0}, ...]}],
//   "world": {"peers": [{"peer": "Pilot", "hp": 300}],
//             "bots": [{"bot": 0, "x": 120, "y": 40, "z": 130}],
//             "npcs": {"count": 10, "level": 1, "x": 128, "y": 40, "z": 128, "spread": 8},
//             "announceAfterMs": 1500},
//   "sheets": "sheets/net_session",
//   "link": [{"atMs": 12000, "stallMs": 3000}, {"atMs": 30000, "drop": true}]
// }
//
// "world" is what a room holds besides its players, made at the first entry ("WorldManager"
// CT 1) into each room and announced to that entrant behind its reply; later entrants find the
// peers and bots in "UserList" (bots with "Facker" 1):
//   peers  scenario peers by name, room members announced with "AddUser" at their first path
//          point ("HP" = "NHP" = hp); the peer's own "room" must be the room the client gets
//          (the first room is 1)
//   bots   bot account n ("Bot_n", botRecord(n): "FakeUser" 1, made on first use), a room member
//          announced with "AddUserFacker" at (x, y, z), "HP" = "NHP" = the record's "MaxHP"
//   npcs   "count" server units ("CreateNpc", ids from 15000000) of "level", spread on a square
//          grid of "spread" cells around (x, y, z); each has the server's unit HP
//   announceAfterMs  the announcements go out this long after the entry's reply (0..5000)
// "sheets" is the folder that "./file/updatecsv" serves, relative to the scenario file (zrloopd's
// --sheets wins over it).
// "link" acts, `atMs` after the start, on every game connection that has a user then: a stall
// holds it for `stallMs` (1..kMaxReplyDelayMs: nothing read, nothing sent, then what waited goes
// out), a drop closes it.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/loopback/frame.hpp"

namespace testsupport::loopback {

// Replies never wait longer than this: the client gives up after 10 s. A script that must not
// answer stalls instead.
inline constexpr int kMaxReplyDelayMs = 5000;

// How one script answers. Keyed by the script's name ("PingLog") or, for a script with command
// codes, by name and code ("WorldManager:13"), which wins over the name alone.
struct ScriptRule {
  std::optional<int> delayMs;  // unset: the scenario's replyDelayMs
  bool stall = false;          // no reply at all
  Doc reply = Doc::object();   // members added to (or replacing those of) the reply
};

// Closes a connection once it has sent `afterFrames` frames; that frame gets no answer.
struct DropRule {
  std::size_t afterFrames = 0;
  std::optional<std::size_t> connection;  // accept order; unset: every connection
};

enum class Trigger {
  Start,       // `delayMs` after the servers started, to every connection that has a user
  Connect,     // after a game connection was greeted
  Login,       // after a successful player login, behind its reply
  WorldEntry,  // after a world entry ("WorldManager" CT 1 or 14), behind its reply
};

// A push (a document with "Msg") or a malformed frame, sent on a trigger.
struct PushRule {
  Trigger trigger = Trigger::Start;
  int delayMs = 0;
  Doc doc;                            // when `malformed` is unset
  std::optional<Malformed> malformed;
};

struct Position {
  double x = 0, y = 0, z = 0, yaw = 0;
};

// A named player with its own UDP socket that sends position datagrams along a path, one every
// `intervalMs`, and records what the relay passes to it.
struct PeerPlan {
  std::string name;
  int id = 0;
  int room = 0;
  int intervalMs = 100;
  bool loop = true;  // false: stops after the last point
  std::vector<Position> path;
};

struct WorldPeer {
  std::string peer;  // a PeerPlan's name
  int hp = 300;
};

struct WorldBot {
  int bot = 0;  // bot account n
  Position at;
};

struct WorldNpcs {
  int count = 0;
  int level = 1;
  int spread = 8;
  Position at;
};

struct WorldPlan {
  std::vector<WorldPeer> peers;
  std::vector<WorldBot> bots;
  WorldNpcs npcs;
  // The announcements wait this long behind the entry's reply: a client takes the pushes of
  // other players only once its play page has opened on the loaded face.
  int announceAfterMs = 0;
};

// Bounds of a scenario's world.
inline constexpr int kMaxWorldBots = 16;
inline constexpr int kMaxWorldNpcs = 200;

struct LoginRule {
  std::string result = "ok";      // anything else is sent as the result of every player login
  int ranking = 0;
  Doc config = Doc::object();     // members replacing the default configuration values
  // Members replacing those of the fixture user record. An "Inven" array is the inventory a new
  // account starts with; every login then answers the account's inventory as the uploads left it.
  Doc userData = Doc::object();
  std::optional<Doc> notice;      // sent with every successful login
};

struct LinkEvent {
  int atMs = 0;
  int stallMs = 0;  // a stall when > 0
  bool drop = false;
};

struct Scenario {
  int replyDelayMs = 0;
  // Bot accounts ("FakeUser" 1, a ship each) made before any login, as zrloopd's --bots.
  int bots = 0;
  std::map<std::string, ScriptRule> scripts;
  std::vector<DropRule> drops;
  std::vector<PushRule> pushes;
  std::vector<PeerPlan> peers;
  LoginRule login;
  WorldPlan world;
  std::vector<LinkEvent> link;
  std::filesystem::path sheets;  // empty: none; load() makes it relative to the file's folder

  // Nothing, with `error` set, for a member of the wrong type, a push without "Msg", a delay
  // outside 0..kMaxReplyDelayMs, an unknown trigger or malformed kind, a peer without a path,
  // a world that names an unknown peer or goes past kMaxWorldBots / kMaxWorldNpcs, or a link event
  // that is neither one stall nor a drop.
  static std::optional<Scenario> parse(const Doc& doc, std::string& error);
  static std::optional<Scenario> load(const std::filesystem::path& file, std::string& error);
};

}  // namespace testsupport::loopback
