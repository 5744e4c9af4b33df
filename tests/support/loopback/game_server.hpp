#pragma once
// The loopback game server: greets every connection with {"Func": "Connectok"}, cuts frames by
// the client's limits, routes each request by "File" (and "CT") to a script, answers a request
// that carries "Func" with a document that copies it (by default "Result" "ok") after the
// scenario's delay, and sends pushes (documents with "Msg") when the scenario says. A malformed
// frame closes its connection only, and so does a frame left unfinished for halfFrameIdle or a
// client that lets more than maxQueuedBytes wait unread: no client holds up another. A
// connection is bound to its user at login. The client's reconnect sends no new login, only the
// user's "IDX", so a connection that has not logged in takes the user of its first "IDX" only
// when that user logged in with its credentials in this run, from the same host, and its last
// connection ended at most reloginWindow ago with no other live one. Operator-only scripts need
// the operator login. Client texts are only ever compared, never run.
//
// Scripts run on the server's thread with its state locked; every send goes through the
// scheduler's thread. The server lives as long as its owner; the destructor closes every socket.

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/bytes.hpp"
#include "tests/support/loopback/event_log.hpp"
#include "tests/support/loopback/frame.hpp"
#include "tests/support/loopback/scenario.hpp"
#include "tests/support/loopback/scheduler.hpp"
#include "tests/support/loopback_tcp_server.hpp"

namespace testsupport::loopback {

// One sheet that "./file/updatecsv" serves, as "Name" = name + "." + version.
struct Sheet {
  std::string name;
  int version = 1;
  std::string text;
};
// Every "*.tsv" file of `folder`, in name order: "Stage.4.tsv" is sheet "Stage" version 4, a
// name without a numeric last part ("Exp.tsv") is version 1. Nothing, with `error` set, when the
// folder cannot be read or its sheets pass kMaxSheetBytes together.
inline constexpr std::size_t kMaxSheetBytes = std::size_t{8} << 20;
std::optional<std::vector<Sheet>> loadSheets(const std::filesystem::path& folder, std::string& error);

// Slots an account's inventory may hold, as many as the client takes from a login.
inline constexpr int kMaxInventorySlots = 10000;

// Accounts of one run, keyed by login type and name (guests) or sign-in id (the others).
struct Account {
  int id = 0;
  std::string type;
  std::string key;
  std::string name;
  std::string pass;
  int logins = 0;
  std::chrono::system_clock::time_point regdate;
  std::array<long long, 4> coins{10, 1000, 50, 0};  // ticket, gold, gem, energy
  Doc inventoryUploads = Doc::array();  // {"File", "inven"} of each "UpdateInven"/"UpdateInvenAll"
  // The inventory as the login answers it, slot n at index n: {"Item", "Count"} each. A new
  // account takes the scenario login's "Inven"; the uploads change it.
  Doc inventory = Doc::array();
  int score = 0;  // ranking score
  // The first-time events "./file/FirstDataUpdate" recorded: element n is 1 once event n was
  // reported; the login answers it as "FirstData".
  Doc firstData = Doc::array();
  // The profile columns "./file/updateUser" set ("Column" -> "Values" as sent); the login
  // answers them as numbers where the text is one.
  Doc columns = Doc::object();
  // The player record "./file/ReceiveUserData" answers with: "BlockData" (the ship document),
  // "Grade", "RankPoint", "LastRank", "FakeUser", "Damage", "MaxHP", "WeaponSlot". Missing
  // members read as a new player's.
  Doc shipRecord = Doc::object();
  // The stage list as the login answers it: element n is stage n's result (element 0 unused);
  // "./file/UpdateStageList" marks a won stage 1.
  Doc stages = Doc::array();
  // The upgrade levels, owned shapes and hangar slot ("WeaponSlot", "BusterSlot", "SlotLevel",
  // "Shape", "SelectSlot") as "./file/UpdateWeaponSlot2", "./file/ShapeUpdate" and
  // "./file/SelectMyAirSlot" left them; the login answers them over a new player's.
  Doc profile = Doc::object();
  // The ship documents of the hangar's slots, by slot number, as the switches and slot saves
  // left them.
  std::map<int, Doc> hangar;
  // The ships registered as goods ("./file/MgrUserGoods" CT 1): "_id", "UserID", "Name", "Price",
  // "BlockCount", "BlockData", "IconBytes" each.
  Doc goods = Doc::array();
};

class Accounts {
 public:
  explicit Accounts(int firstId) : nextId_(firstId) {}
  Account* find(const std::string& type, const std::string& key);
  Account* byId(int id);
  const Account* byName(const std::string& name) const;
  Account& create(const std::string& type, const std::string& key, const std::string& name,
                  const std::string& pass);
  const std::map<int, Account>& all() const { return byId_; }

 private:
  int nextId_;
  std::map<int, Account> byId_;
};

struct GameServerOptions {
  std::uint16_t port = 0;
  std::size_t maxConnections = 64;  // open at a time
  // Bytes waiting to be written to one connection; past it the connection is closed.
  std::size_t maxQueuedBytes = std::size_t{40} << 20;
  // An unfinished frame closes its connection once no byte of it has come for this long.
  std::chrono::milliseconds halfFrameIdle{10000};
  // How long after a user's last connection ended a new one may take the user by "IDX" alone.
  std::chrono::milliseconds reloginWindow{60000};
  int firstUserId = 1001;
  std::optional<std::string> operatorPassword;  // unset: the operator login always fails
  std::vector<Sheet> sheets;
  engine::Bytes starterShip;  // "BlockData" of new users; empty: a small placeholder ship
  Scenario scenario;
  // Called (state locked) when a user leaves the world: its connection closed, or "WorldManager"
  // CT 2. The relay forgets the user's endpoint.
  std::function<void(int user)> onUserLeft;
  // Called on the scheduler's thread with every frame sent to a game connection, once sent.
  std::function<void(std::size_t conn, engine::ByteView frame)> onSent;
  // Server lists that "./file/<name>" pages by "Start" and "Limit": rows by list name. The
  // ranking lists, "FixtureList" and "GoodsList" have default rows when not given here.
  std::map<std::string, Doc> dbLists;
};

// One request as a script sees it.
struct Request {
  std::size_t conn = 0;
  const Doc& doc;
  std::string script;     // "File" without "./file/"
  std::optional<int> ct;  // "CT" when it is an integer
  int user = 0;           // the connection's user; 0 none
  bool operatorLogin = false;
};

// What a script answers: the reply's members after "Func", or no reply at all.
struct Answer {
  bool reply = true;
  Doc fields = Doc::object();

  static Answer none() { return Answer{false, Doc::object()}; }
  static Answer result(const std::string& result) { return Answer{true, Doc{{"Result", result}}}; }
};

class GameServer;

// What a script may do while the server's state is locked. Lives for one script call.
class ScriptContext {
 public:
  const Request& request() const { return request_; }
  Accounts& accounts();
  const GameServerOptions& options() const;
  const Scenario& scenario() const;
  // Binds this connection to `user` (a player login) or marks it the operator's.
  void logIn(int user);
  void logInOperator();
  // Whether `user` is bound to a live connection other than this one.
  bool userHasOtherConnection(int user) const;
  // Sends this trigger's scenario pushes to this connection, behind the reply.
  void fire(Trigger trigger) { fired_.push_back(trigger); }
  // Logs the refusal and lists it in the report; the script still chooses its answer.
  void refuse(const std::string& reason);
  void log(const std::string& line);
  std::chrono::system_clock::time_point now() const { return now_; }
  // Appends to the store and advert records (GameServer::storeRecords).
  void record(Doc entry);
  // Adds to the report's "session" counter `key`, or appends to its list `key`.
  void count(const std::string& key, long long n = 1);
  void list(const std::string& key, Doc entry);
  // Pushes `doc` behind the reply to every live logged-in connection, this one included; the
  // number of connections.
  std::size_t pushToEveryone(const Doc& doc);
  // Pushes `doc` behind the reply (and `delay` after it) to every live connection of the given
  // users; the number of connections.
  std::size_t pushToUsers(const std::vector<int>& users, const Doc& doc,
                          std::chrono::milliseconds delay = std::chrono::milliseconds(0));

 private:
  friend class GameServer;
  ScriptContext(GameServer& server, const Request& request, Clock::time_point replyAt)
      : server_(server), request_(request), replyAt_(replyAt), now_(std::chrono::system_clock::now()) {}
  GameServer& server_;
  const Request& request_;
  Clock::time_point replyAt_;
  std::chrono::system_clock::time_point now_;
  std::vector<Trigger> fired_;  // fired once the reply is on its way
  struct Pending {
    std::size_t conn;
    engine::Bytes bytes;
    Clock::time_point at;
  };
  std::vector<Pending> pushes_;  // sent once the reply is scheduled, so that they follow it
};

using Script = std::function<Answer(ScriptContext& ctx)>;

class GameServer {
 public:
  // Scripts that only the operator login may call.
  static constexpr const char* kOperatorScripts[] = {"refresh", "ManagerTool", "AskMakeruser"};

  GameServer(GameServerOptions options, Scheduler& scheduler, EventLog& log);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  bool listening() const { return tcp_ && tcp_->listening(); }
  std::uint16_t port() const { return tcp_ ? tcp_->port() : 0; }

  // Adds or replaces the script for "Name" or "Name:CT".
  void addScript(const std::string& key, Script script);

  // Scenario control from code; the same rules as the scenario file.
  void setScriptRule(const std::string& key, ScriptRule rule);
  void addDrop(DropRule rule);
  // A Start push is sent `delayMs` after this call.
  void addPush(PushRule rule);
  // Sends now; false when the connection is closed or the document has no text "Msg".
  bool push(std::size_t conn, const Doc& doc);
  bool pushMalformed(std::size_t conn, Malformed kind);
  // Hand-made bytes, as they stand (a BSON date-time, say).
  bool pushRaw(std::size_t conn, engine::Bytes bytes);
  // Pushes to every live connection of `user`; the number of connections.
  std::size_t pushToUser(int user, const Doc& doc);
  // Schedules the scenario's Start pushes; the owner calls it once the servers are up.
  void startTimers(Clock::time_point start);

  // Who may send an id's position datagrams on the relay: the user whose connection's endpoint
  // carries it (the id itself for a player, the owner of a unit or bot in a room whose number's
  // low 8 bits are `room`) and the address of that connection's client (host order).
  struct Flyer {
    int user = 0;
    std::uint32_t host = 0;
  };
  std::optional<Flyer> flyerOf(int room, int id) const;
  // How the world's scripts name the owner of a unit or bot in a room (0: none); called with the
  // state locked.
  void setOwnerLookup(std::function<int(int room, int id)> lookup);

  // Holds connection `conn` for `duration`: nothing of it is read and nothing is sent to it,
  // then what waited goes out in order. False when the connection is closed.
  bool stall(std::size_t conn, std::chrono::milliseconds duration);

  std::size_t connectionCount() const;
  int userOf(std::size_t conn) const;
  std::optional<int> accountId(const std::string& name) const;
  // Waits until connection `conn` has received `n` bytes in all.
  bool waitForBytes(std::size_t conn, std::size_t n, std::chrono::milliseconds cap = std::chrono::milliseconds(3000)) const;
  // Waits until connection `conn` is closed, by either side.
  bool waitForClosed(std::size_t conn, std::chrono::milliseconds cap = std::chrono::milliseconds(3000)) const;
  // The wallet and the inventory uploads of a user; empty for an unknown user.
  std::optional<std::array<long long, 4>> coinsOf(int user) const;
  Doc inventoryUploadsOf(int user) const;
  // The stage list of a user; empty for an unknown user.
  Doc stagesOf(int user) const;
  // A player that has never logged in, with its record for "./file/ReceiveUserData"; its id.
  int addUser(const std::string& name, Doc shipRecord);
  // Bytes of unfinished frames held now ("bufferedBytes"), requests per script, replies, pushes
  // and malformed frames sent, refused frames and requests,
  // the "session" counters (zrloopd's header lists them) and the accounts, without passwords,
  // each with the slots of its inventory that hold an item.
  Doc report() const;
  // The purchase and advert records in arrival order: {"File": "UseShop", "User", "ShopID"} and
  // {"File": "UseADLog", "User"} ("User" 0: the connection had no user yet).
  Doc storeRecords() const;

 private:
  friend class ScriptContext;

  struct Connection {
    FrameCutter cutter;
    std::size_t frames = 0;
    std::size_t bytes = 0;
    int user = 0;
    std::uint32_t host = 0;  // the client's address, host order
    Clock::time_point lastData;
    Clock::time_point stalledUntil;
    bool operatorLogin = false;
    bool identityRefused = false;  // its first "IDX" was refused: it takes no user but by login
    bool open = true;
  };
  // A user's login, which its reconnects continue: from where, and when its last connection
  // ended (unset while one is open).
  struct Session {
    std::uint32_t host = 0;
    std::optional<Clock::time_point> endedAt;
  };
  enum class Sent { Greeting, Reply, Push, Malformed, Raw };

  void onAccept(std::size_t conn);
  void onData(std::size_t conn, engine::ByteView chunk);
  void onPeerClose(std::size_t conn);

  // The rest run with mutex_ held.
  void handle(std::size_t conn, const Doc& doc);
  bool checkIdentity(std::size_t conn, const Doc& doc, const std::string& script, std::string& reason);
  void refuse(std::size_t conn, const std::string& script, const std::string& reason,
              const std::optional<std::string>& func);
  void close(std::size_t conn, const std::string& why);
  // The connection is closed: its buffers go, its user's session ends if it held the last one.
  void release(std::size_t conn);
  void stallLocked(std::size_t conn, std::chrono::milliseconds duration);
  void bind(std::size_t conn, int user);
  // Closes connections whose unfinished frame waited halfFrameIdle; runs again a while later.
  void sweepHalfFrames();
  const ScriptRule* ruleFor(const std::string& key, const std::string& script) const;
  int delayFor(const ScriptRule* rule) const;
  void fire(std::size_t conn, Trigger trigger, Clock::time_point after);
  void sendPushRule(std::size_t conn, const PushRule& rule, Clock::time_point at);
  bool userHasOtherConnection(int user, std::size_t except) const;
  void sendAt(std::size_t conn, engine::Bytes bytes, Clock::time_point at, Sent what);

  GameServerOptions options_;
  Scheduler& scheduler_;
  EventLog& log_;
  const engine::Bytes greeting_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  // Guarded by mutex_:
  std::deque<Connection> connections_;  // index = accept order; a deque keeps references
  std::map<std::string, Script> scripts_;
  Accounts accounts_;
  std::map<std::string, std::size_t> requests_;
  std::size_t replies_ = 0;
  std::size_t pushes_ = 0;
  std::size_t malformed_ = 0;
  std::size_t framesRefused_ = 0;
  std::size_t refusedCount_ = 0;
  Doc refused_ = Doc::array();  // the first kMaxListed refusals
  Doc storeRecords_ = Doc::array();  // the first kMaxListed store and advert records
  std::map<std::string, long long> counters_;
  std::map<std::string, Doc> lists_;  // each at most kMaxListed entries
  std::map<int, Session> sessions_;
  std::function<int(int room, int id)> ownerOf_;
  static constexpr std::size_t kMaxListed = 1000;

  // Made last, once the scripts are in place, and destroyed first.
  std::unique_ptr<LoopbackTcpServer> tcp_;
};

// The wallet ("UseCoin"), the inventory uploads and the ranking list; GameServer's constructor
// adds them.
void addEconomyScripts(GameServer& server);

// The players' records ("ReceiveUserData"); GameServer's constructor adds them.
void addUserScripts(GameServer& server);
// The hangar's slots and the uploaded ships ("UpdateMySlot", "SelectMySlot", "MgrUserGoods", ...);
// GameServer's constructor adds them.
void addShipScripts(GameServer& server);
// The paged server lists of the list widget ("RankingReceive2", "PriceRankingReceive",
// "LikeRankingReceive", "FixtureList", the goods shop's "GoodsList" and every name of
// GameServerOptions::dbLists);
// GameServer's constructor adds them.
void addListScripts(GameServer& server, const GameServerOptions& options);
// A paged list's answer: the rows from the request's "Start" (default 0), at most its "Limit"
// (default 30, at most 100), as "List".
Answer page(ScriptContext& ctx, const Doc& rows);
// The duels, the player's ranking, the season list and the likes ("FindPVPUser", "UpdatePVP",
// "MyRanking", "SeasonList", "AddLike"); GameServer's constructor adds them.
void addDuelScripts(GameServer& server);
// The purchase and advert records ("UseShop", "UseADLog"); GameServer's constructor adds them.
void addStoreScripts(GameServer& server);

// The world chat ("Chatting", relayed to everyone as "ChattingMsg") and the multiplayer entry
// period ("MultiCheckTime"); GameServer's constructor adds them.
void addChatTimerScripts(GameServer& server);

// The multiplayer world ("WorldManager", "UserBlockDBManager", "ReceiveKill"); GameServer's
// constructor adds them.
void addWorldScripts(GameServer& server);

// The scripts of the login and the table update, the ping, the mail check and the time-out
// change; GameServer's constructor adds them.
void addBaseScripts(GameServer& server);

}  // namespace testsupport::loopback
