/*
 * Runs the loopback game server on top of a TCP server and a scheduler. Received bytes go from
 * onData through the connection's FrameCutter to handle, which checks the request, runs its script
 * through a ScriptContext and passes the reply and pushes to sendAt for a planned time. TCP
 * callbacks, scheduled tasks and public methods share the connections, accounts, sessions and
 * counters under mutex_; private helpers such as close, release, bind, refuse and fire expect the
 * caller to hold it. Accounts and sessions outlive connections, which lets a returning client take
 * up its user again.
 */
#include "tests/support/loopback/game_server.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

namespace testsupport::loopback {

namespace {

constexpr std::string_view kFilePrefix = "./file/";

std::string connName(std::size_t conn) { return "game connection " + std::to_string(conn); }

bool isOperatorScript(const std::string& script) {
  return std::any_of(std::begin(GameServer::kOperatorScripts), std::end(GameServer::kOperatorScripts),
                     [&](const char* s) { return script == s; });
}

// "Stage.4" -> ("Stage", 4); "Exp" -> ("Exp", 1).
std::pair<std::string, int> sheetNameAndVersion(const std::string& stem) {
  const std::size_t dot = stem.rfind('.');
  // At most nine digits are accepted, so std::stoi below cannot overflow an int. A stem such as
  // "Stage." or one with a longer number keeps its full text as the name, with version 1.
  if (dot == std::string::npos || dot + 1 == stem.size() || stem.size() - dot - 1 > 9) return {stem, 1};
  const std::string digits = stem.substr(dot + 1);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return {stem, 1};
  return {stem.substr(0, dot), std::stoi(digits)};
}

}  // namespace

// Returns the folder's ".tsv" files as sheets, or nothing with error set; one failing file fails
// the whole load. An empty folder gives an empty list, not an error.
std::optional<std::vector<Sheet>> loadSheets(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".tsv") files.push_back(it->path());
  }
  if (ec) {
    error = "cannot read the sheet folder " + folder.string() + ": " + ec.message();
    return std::nullopt;
  }
  // Directory iteration has no defined order; sorting gives the same sheet order on each run.
  std::sort(files.begin(), files.end());
  std::vector<Sheet> sheets;
  std::size_t total = 0;
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves failbit set without eofbit, which ends up here and not
    // as an empty sheet.
    if (!in && !in.eof()) {
      error = "cannot read the sheet " + file.string();
      return std::nullopt;
    }
    // The limit holds for all sheets together, and a total of exactly kMaxSheetBytes still passes.
    total += text.size();
    if (total > kMaxSheetBytes) {
      error = "the sheets of " + folder.string() + " pass " + std::to_string(kMaxSheetBytes) + " bytes";
      return std::nullopt;
    }
    auto [name, version] = sheetNameAndVersion(file.stem().string());
    sheets.push_back(Sheet{std::move(name), version, std::move(text)});
  }
  return sheets;
}

// Both parts must match, so the same key under another type belongs to a different account.
Account* Accounts::find(const std::string& type, const std::string& key) {
  for (auto& [id, a] : byId_) {
    if (a.type == type && a.key == key) return &a;
  }
  return nullptr;
}

Account* Accounts::byId(int id) {
  const auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : &it->second;
}

const Account* Accounts::byName(const std::string& name) const {
  for (const auto& [id, a] : byId_) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

// Takes the next id without looking for an existing account: a repeated type, key or name gives a
// further account. A caller that wants one account per key has to call find first.
Account& Accounts::create(const std::string& type, const std::string& key, const std::string& name,
                          const std::string& pass) {
  const int id = nextId_++;
  Account& a = byId_[id];
  a = Account{};
  a.id = id;
  a.type = type;
  a.key = key;
  a.name = name;
  a.pass = pass;
  a.regdate = std::chrono::system_clock::now();
  return a;
}

// ScriptContext

Accounts& ScriptContext::accounts() { return server_.accounts_; }
const GameServerOptions& ScriptContext::options() const { return server_.options_; }
const Scenario& ScriptContext::scenario() const { return server_.options_.scenario; }

// Also clears an earlier refusal of an "IDX", so a proper login puts the connection back in order.
void ScriptContext::logIn(int user) {
  server_.bind(request_.conn, user);
  server_.connections_[request_.conn].identityRefused = false;
  server_.log_.line(connName(request_.conn) + ": logged in as user " + std::to_string(user));
}

// The flag belongs to the connection, not to an account. It opens the operator scripts and makes
// checkIdentity accept the "IDX" of later requests without comparing it.
void ScriptContext::logInOperator() {
  server_.connections_[request_.conn].operatorLogin = true;
  server_.log_.line(connName(request_.conn) + ": operator logged in");
}

bool ScriptContext::userHasOtherConnection(int user) const {
  return server_.userHasOtherConnection(user, request_.conn);
}

void ScriptContext::refuse(const std::string& reason) {
  // No "Func" is passed on, so this only logs and counts. The client's reply is the Answer that
  // the script returns; passing one here would send a second reply.
  server_.refuse(request_.conn, request_.script, reason, std::nullopt);
}

void ScriptContext::log(const std::string& line) { server_.log_.line(connName(request_.conn) + ": " + line); }

void ScriptContext::record(Doc entry) {
  if (server_.storeRecords_.size() < GameServer::kMaxListed) server_.storeRecords_.push_back(std::move(entry));
}

void ScriptContext::count(const std::string& key, long long n) { server_.counters_[key] += n; }

void ScriptContext::list(const std::string& key, Doc entry) {
  // try_emplace makes the empty list on first use and leaves an existing one as it is.
  Doc& list = server_.lists_.try_emplace(key, Doc::array()).first->second;
  if (list.size() < GameServer::kMaxListed) list.push_back(std::move(entry));
}

// Queues the document for each open connection with a user, the requesting one included. The
// pushes stay in pushes_ until the script has returned and handle passes them to sendAt. The
// result counts pushes queued, not delivered; it is 0 when "Msg" is not a text or the document
// cannot be framed.
std::size_t ScriptContext::pushToEveryone(const Doc& doc) {
  if (!doc.is_object() || !doc.contains("Msg") || !doc["Msg"].is_string()) return 0;
  const engine::Bytes bytes = frame(doc);
  if (bytes.empty()) return 0;
  std::size_t sent = 0;
  for (std::size_t conn = 0; conn < server_.connections_.size(); ++conn) {
    const GameServer::Connection& c = server_.connections_[conn];
    if (!c.open || c.user == 0) continue;
    pushes_.push_back({conn, bytes, replyAt_});
    ++sent;
  }
  return sent;
}

std::size_t ScriptContext::pushToUsers(const std::vector<int>& users, const Doc& doc, std::chrono::milliseconds delay) {
  if (users.empty() || !doc.is_object() || !doc.contains("Msg") || !doc["Msg"].is_string()) return 0;
  const engine::Bytes bytes = frame(doc);
  if (bytes.empty()) return 0;
  std::size_t sent = 0;
  for (std::size_t conn = 0; conn < server_.connections_.size(); ++conn) {
    const GameServer::Connection& c = server_.connections_[conn];
    // Selection is by connection: a user with two open connections gets the push on both, and one
    // listed twice in users still gets it once on each.
    if (!c.open || c.user == 0 || std::find(users.begin(), users.end(), c.user) == users.end()) continue;
    // A moment after the reply, which goes out at replyAt_.
    pushes_.push_back({conn, bytes, replyAt_ + std::chrono::milliseconds(1) + delay});
    ++sent;
  }
  return sent;
}

// GameServer

GameServer::GameServer(GameServerOptions options, Scheduler& scheduler, EventLog& log)
    : options_(std::move(options)),
      scheduler_(scheduler),
      log_(log),
      greeting_(frame(Doc{{"Func", "Connectok"}})),
      accounts_(options_.firstUserId) {
  // The scripts are registered before the TCP server is made, so the first request already finds
  // them. addScript locks mutex_, so the constructor must not hold it here.
  addBaseScripts(*this);
  addEconomyScripts(*this);
  addUserScripts(*this);
  addShipScripts(*this);
  addDuelScripts(*this);
  addChatTimerScripts(*this);
  addWorldScripts(*this);
  addListScripts(*this, options_);
  addStoreScripts(*this);
  LoopbackTcpServer::Options tcp;
  tcp.maxConnections = options_.maxConnections;
  tcp.port = options_.port;
  tcp.keepReceived = false;
  tcp.maxQueuedBytes = std::max<std::size_t>(options_.maxQueuedBytes, 1);
  tcp.onAccept = [this](std::size_t conn) { onAccept(conn); };
  tcp.onData = [this](std::size_t conn, engine::ByteView chunk) { onData(conn, chunk); };
  tcp.onPeerClose = [this](std::size_t conn) { onPeerClose(conn); };
  tcp_ = std::make_unique<LoopbackTcpServer>(std::move(tcp));
}

GameServer::~GameServer() {
  // Join the thread before the pointer goes: its handlers use tcp_.
  if (tcp_) tcp_->stop();
  tcp_.reset();
}

// The key is a script name or a name with its "CT" code, such as "WorldManager:2"; handle prefers
// the longer form. A key added again replaces the earlier script.
void GameServer::addScript(const std::string& key, Script script) {
  std::lock_guard lock(mutex_);
  scripts_[key] = std::move(script);
}

// Replaces the rule for this key from the next request on. The lock matters because handle keeps a
// pointer into this map while a request runs.
void GameServer::setScriptRule(const std::string& key, ScriptRule rule) {
  std::lock_guard lock(mutex_);
  options_.scenario.scripts[key] = std::move(rule);
}

void GameServer::addDrop(DropRule rule) {
  std::lock_guard lock(mutex_);
  options_.scenario.drops.push_back(rule);
}

// Rules with another trigger only wait in the list until fire finds them. A Start rule has no
// later event to wait for, so it is scheduled here, with its delay counted from this call.
void GameServer::addPush(PushRule rule) {
  std::lock_guard lock(mutex_);
  options_.scenario.pushes.push_back(rule);
  if (rule.trigger != Trigger::Start) return;
  scheduler_.after(std::chrono::milliseconds(rule.delayMs), [this, rule] {
    std::lock_guard inner(mutex_);
    // The connections are picked when the task runs, so a user who logs in during the delay gets
    // the push too.
    for (std::size_t conn = 0; conn < connections_.size(); ++conn) {
      if (connections_[conn].open && connections_[conn].user != 0) sendPushRule(conn, rule, Clock::now());
    }
  });
}

// Schedules the first sweep, the link events and the Start pushes as offsets from one common
// start, so their distances do not depend on how long this method takes. The tasks copy their
// event or rule and lock mutex_ themselves when they run.
void GameServer::startTimers(Clock::time_point start) {
  std::lock_guard lock(mutex_);
  scheduler_.at(start + std::chrono::milliseconds(100), [this] { sweepHalfFrames(); });
  for (const LinkEvent& event : options_.scenario.link) {
    scheduler_.at(start + std::chrono::milliseconds(event.atMs), [this, event] {
      std::lock_guard inner(mutex_);
      for (std::size_t conn = 0; conn < connections_.size(); ++conn) {
        // Link events hit only connections with a user; one that is still logging in is left
        // alone.
        if (!connections_[conn].open || connections_[conn].user == 0) continue;
        if (event.drop) {
          ++counters_["linkDrops"];
          close(conn, "dropped by the scenario's link");
        } else {
          ++counters_["linkStalls"];
          stallLocked(conn, std::chrono::milliseconds(event.stallMs));
        }
      }
    });
  }
  for (const PushRule& rule : options_.scenario.pushes) {
    if (rule.trigger != Trigger::Start) continue;
    scheduler_.at(start + std::chrono::milliseconds(rule.delayMs), [this, rule] {
      std::lock_guard inner(mutex_);
      for (std::size_t conn = 0; conn < connections_.size(); ++conn) {
        if (connections_[conn].open && connections_[conn].user != 0) sendPushRule(conn, rule, Clock::now());
      }
    });
  }
}

bool GameServer::push(std::size_t conn, const Doc& doc) {
  if (!doc.is_object() || !doc.contains("Msg") || !doc["Msg"].is_string()) return false;
  // Framing happens before the lock is taken, so compressing a large document does not hold up the
  // other threads.
  engine::Bytes bytes = frame(doc);
  if (bytes.empty()) return false;
  std::lock_guard lock(mutex_);
  if (conn >= connections_.size() || !connections_[conn].open) return false;
  // From here on the push is only scheduled: true means that the connection was open now, not that
  // the bytes went out.
  sendAt(conn, std::move(bytes), Clock::now(), Sent::Push);
  return true;
}

bool GameServer::pushMalformed(std::size_t conn, Malformed kind) {
  std::lock_guard lock(mutex_);
  if (conn >= connections_.size() || !connections_[conn].open) return false;
  sendAt(conn, malformedFrame(kind), Clock::now(), Sent::Malformed);
  return true;
}

// Sends the bytes as they are, without a frame around them; they appear in none of the report's
// sent counters.
bool GameServer::pushRaw(std::size_t conn, engine::Bytes bytes) {
  std::lock_guard lock(mutex_);
  if (conn >= connections_.size() || !connections_[conn].open) return false;
  sendAt(conn, std::move(bytes), Clock::now(), Sent::Raw);
  return true;
}

// Reaches each open connection of the user and returns how many pushes were scheduled, 0 for a
// user who is not connected.
std::size_t GameServer::pushToUser(int user, const Doc& doc) {
  if (!doc.is_object() || !doc.contains("Msg") || !doc["Msg"].is_string()) return 0;
  const engine::Bytes bytes = frame(doc);
  std::lock_guard lock(mutex_);
  std::size_t sent = 0;
  for (std::size_t conn = 0; conn < connections_.size(); ++conn) {
    if (!connections_[conn].open || connections_[conn].user != user) continue;
    sendAt(conn, bytes, Clock::now(), Sent::Push);
    ++sent;
  }
  return sent;
}

bool GameServer::stall(std::size_t conn, std::chrono::milliseconds duration) {
  std::lock_guard lock(mutex_);
  if (conn >= connections_.size() || !connections_[conn].open) return false;
  stallLocked(conn, duration);
  return true;
}

void GameServer::stallLocked(std::size_t conn, std::chrono::milliseconds duration) {
  Connection& c = connections_[conn];
  const Clock::time_point until = Clock::now() + duration;
  // Stalls do not add up, and the later end wins: with a stall running to 500 ms, a request at 100
  // ms for 200 ms would end at 300 ms and is ignored.
  if (until <= c.stalledUntil) return;
  c.stalledUntil = until;
  tcp_->stall(conn, true);
  log_.line(connName(conn) + ": stalled for " + std::to_string(duration.count()) + " ms");
  scheduler_.at(until, [this, conn] {
    std::lock_guard inner(mutex_);
    // A longer stall set meanwhile has moved stalledUntil. The earlier timer then does nothing,
    // and the timer of the longer stall lifts it.
    if (conn >= connections_.size() || Clock::now() < connections_[conn].stalledUntil) return;
    tcp_->stall(conn, false);
  });
}

// Finds the connected user behind an id: the user with that id if one is online, otherwise the
// owner that the lookup names. The host returned is the address of that user's first open
// connection.
std::optional<GameServer::Flyer> GameServer::flyerOf(int room, int id) const {
  std::lock_guard lock(mutex_);
  auto liveHost = [&](int user) -> std::optional<std::uint32_t> {
    if (user == 0) return std::nullopt;
    for (const Connection& c : connections_) {
      if (c.open && c.user == user) return c.host;
    }
    return std::nullopt;
  };
  if (const std::optional<std::uint32_t> host = liveHost(id)) return Flyer{id, *host};
  // The lookup runs with mutex_ held, so it must not call methods of this server that lock it. An
  // answer of 0 means no owner.
  const int owner = ownerOf_ ? ownerOf_(room, id) : 0;
  if (const std::optional<std::uint32_t> host = liveHost(owner)) return Flyer{owner, *host};
  return std::nullopt;
}

void GameServer::setOwnerLookup(std::function<int(int room, int id)> lookup) {
  std::lock_guard lock(mutex_);
  ownerOf_ = std::move(lookup);
}

std::size_t GameServer::connectionCount() const {
  std::lock_guard lock(mutex_);
  return connections_.size();
}

int GameServer::userOf(std::size_t conn) const {
  std::lock_guard lock(mutex_);
  return conn < connections_.size() ? connections_[conn].user : 0;
}

std::optional<std::array<long long, 4>> GameServer::coinsOf(int user) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto& all = accounts_.all();
  const auto it = all.find(user);
  return it != all.end() ? std::optional<std::array<long long, 4>>(it->second.coins) : std::nullopt;
}

// The account gets the type "fixture" and no session, so a connection cannot take it by "IDX"
// before a login has bound it.
int GameServer::addUser(const std::string& name, Doc shipRecord) {
  std::lock_guard<std::mutex> lock(mutex_);
  Account& a = accounts_.create("fixture", name, name, "");
  a.shipRecord = std::move(shipRecord);
  return a.id;
}

Doc GameServer::storeRecords() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return storeRecords_;
}

Doc GameServer::inventoryUploadsOf(int user) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto& all = accounts_.all();
  const auto it = all.find(user);
  return it != all.end() ? it->second.inventoryUploads : Doc::array();
}

Doc GameServer::stagesOf(int user) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto& all = accounts_.all();
  const auto it = all.find(user);
  return it != all.end() ? it->second.stages : Doc::array();
}

std::optional<int> GameServer::accountId(const std::string& name) const {
  std::lock_guard lock(mutex_);
  const Account* a = accounts_.byName(name);
  return a ? std::optional<int>(a->id) : std::nullopt;
}

bool GameServer::waitForBytes(std::size_t conn, std::size_t n, std::chrono::milliseconds cap) const {
  std::unique_lock lock(mutex_);
  // A number that has not been accepted yet counts as not ready, so a test may start waiting
  // before the client connects. The bytes are raw ones and include unfinished frames.
  return changed_.wait_for(lock, cap, [&] { return conn < connections_.size() && connections_[conn].bytes >= n; });
}

bool GameServer::waitForClosed(std::size_t conn, std::chrono::milliseconds cap) const {
  std::unique_lock lock(mutex_);
  // A connection that was never accepted is not taken for a closed one; the wait then runs to its
  // cap.
  return changed_.wait_for(lock, cap, [&] { return conn < connections_.size() && !connections_[conn].open; });
}

// Gathers the whole state under one lock, so the numbers fit together.
Doc GameServer::report() const {
  std::lock_guard lock(mutex_);
  Doc requests = Doc::object();
  for (const auto& [key, count] : requests_) requests[key] = count;
  Doc accounts = Doc::array();
  for (const auto& [id, a] : accounts_.all()) {
    const auto fake = a.shipRecord.find("FakeUser");
    const bool fakeUser = fake != a.shipRecord.end() && fake->is_number_integer() && fake->get<long long>() == 1;
    Doc inventory = Doc::array();
    for (std::size_t slot = 0; slot < a.inventory.size(); ++slot) {
      const Doc& e = a.inventory[slot];
      const auto item = e.is_object() ? e.find("Item") : e.end();
      // Empty slots are left out, but the others keep their index: with item 0 in slot 0 and item
      // 7 in slot 1, the report holds one entry with "Slot" 1.
      if (item == e.end() || !item->is_number_integer() || item->get<long long>() == 0) continue;
      inventory.push_back(Doc{{"Slot", slot}, {"Item", *item}, {"Count", e.value("Count", Doc())}});
    }
    Doc firstData = Doc::array();
    for (std::size_t n = 0; n < a.firstData.size(); ++n) {
      // Stores positions, not values: flags of 1, 0, 1 are reported as 0, 2.
      if (a.firstData[n] == 1) firstData.push_back(n);
    }
    // The password text stays out of the report; only its presence and length are given.
    accounts.push_back(Doc{{"id", id},
                           {"type", a.type},
                           {"name", a.name},
                           {"logins", a.logins},
                           {"fakeUser", fakeUser},
                           {"passGiven", !a.pass.empty()},
                           {"passLength", a.pass.size()},
                           {"inventory", std::move(inventory)},
                           {"firstData", std::move(firstData)},
                           {"columns", a.columns},
                           {"profile", a.profile},
                           {"coins", a.coins},
                           {"goods", a.goods.size()},
                           {"hangar", a.hangar.size()}});
  }
  Doc session = Doc::object();
  for (const char* key : {"tableRequests",    "tableAnswers",  "loginRequests",    "logins",      "guestsMade",
                          "relogins",         "worldEntries",  "tutorialEntries",  "worldLeaves", "ownerAsks",
                          "ownerGrants",      "damageReports", "userDamagePushes", "shotReports", "unitShotReports",
                          "inventoryUploads", "shipsSaved",    "blockCells",       "linkStalls",  "linkDrops",
                          "upgradesSaved",    "shapesBought",  "hangarSwitches",   "duelSearches"}) {
    // Presetting zeros makes these keys present even if nothing was counted, so a reader need not
    // tell a missing key from 0. The real counters overwrite them below.
    session[key] = 0;
  }
  for (const auto& [key, n] : counters_) session[key] = n;
  session["owners"] = Doc::array();
  for (const auto& [key, list] : lists_) session[key] = list;
  Doc served = Doc::array();
  for (const Sheet& sheet : options_.sheets) served.push_back(sheet.name + "." + std::to_string(sheet.version));
  session["sheetsServed"] = std::move(served);
  Doc announced = Doc::object();
  for (const char* kind : {"peers", "bots", "npcs"}) {
    // Counters such as "announced.bots" are moved into one nested object: the value is copied
    // there and the flat key, added by the loop above, is removed.
    const auto it = counters_.find(std::string("announced.") + kind);
    announced[kind] = it != counters_.end() ? it->second : 0;
    session.erase(std::string("announced.") + kind);
  }
  session["announced"] = std::move(announced);
  std::size_t buffered = 0;
  // release empties the cutter of a closed connection, so only open ones add to this sum.
  for (const Connection& c : connections_) buffered += c.cutter.buffered();
  return Doc{{"connections", connections_.size()},
             {"bufferedBytes", buffered},
             {"requests", std::move(requests)},
             {"replies", replies_},
             {"pushesSent", pushes_},
             {"malformedSent", malformed_},
             {"framesRefused", framesRefused_},
             {"refusedCount", refusedCount_},
             {"refused", refused_},
             {"accounts", std::move(accounts)},
             {"session", std::move(session)}};
}

void GameServer::onAccept(std::size_t conn) {
  std::lock_guard lock(mutex_);
  // The TCP server numbers connections in accept order on its one thread, as this list does.
  while (connections_.size() <= conn) connections_.emplace_back();
  // Kept for later: checkIdentity compares hosts on a relogin, and flyerOf returns the host.
  connections_[conn].host = tcp_->peerAddress(conn);
  connections_[conn].lastData = Clock::now();
  log_.line(connName(conn) + ": accepted");
  sendAt(conn, greeting_, Clock::now(), Sent::Greeting);
  fire(conn, Trigger::Connect, Clock::now());
  changed_.notify_all();
}

void GameServer::onData(std::size_t conn, engine::ByteView chunk) {
  std::lock_guard lock(mutex_);
  if (conn >= connections_.size()) return;
  // The reference stays valid through the loop, because the list grows only in onAccept, which
  // needs the same mutex.
  Connection& c = connections_[conn];
  // Bytes may still arrive after the server has closed the connection; they are neither counted
  // nor read.
  if (!c.open) return;
  c.bytes += chunk.size();
  c.lastData = Clock::now();
  // The mutex is held until onData returns, so a woken waiter sees the state after the frames of
  // this chunk were handled, not just the new byte count.
  changed_.notify_all();
  c.cutter.append(chunk);
  // One chunk may hold several frames. The condition is tested again each time because handling a
  // frame can close the connection.
  while (c.open) {
    FrameCutter::Cut cut = c.cutter.next();
    if (cut.kind == FrameCutter::Cut::Kind::Incomplete) break;
    if (cut.kind == FrameCutter::Cut::Kind::Refused) {
      ++framesRefused_;
      close(conn, cut.error);
      break;
    }
    // cut owns its document, so it survives even if handle closes the connection and release
    // replaces the cutter.
    handle(conn, cut.doc);
  }
}

void GameServer::onPeerClose(std::size_t conn) {
  std::lock_guard lock(mutex_);
  // If the server closed the connection first, its release has been done, and a second one would
  // report the user as leaving twice.
  if (conn >= connections_.size() || !connections_[conn].open) return;
  Connection& c = connections_[conn];
  c.open = false;
  log_.line(connName(conn) + ": closed by the client");
  release(conn);
  changed_.notify_all();
}

void GameServer::close(std::size_t conn, const std::string& why) {
  Connection& c = connections_[conn];
  if (!c.open) return;
  // Marked closed before release runs, so the connection no longer counts as live and a second
  // close returns at once.
  c.open = false;
  log_.line(connName(conn) + ": " + why + "; closing it");
  tcp_->drop(conn);
  release(conn);
  changed_.notify_all();
}

// Ends a connection's part in the state once open is false. The entry itself and its user stay, so
// connection numbers do not shift and userOf still answers for a closed connection.
void GameServer::release(std::size_t conn) {
  Connection& c = connections_[conn];
  c.cutter = FrameCutter();
  if (c.user == 0) return;
  // Called with mutex_ held, so the callback must not call back into methods that lock it. It is
  // called for each connection that ends, even if the user has another.
  if (options_.onUserLeft) options_.onUserLeft(c.user);
  // The relogin window starts when the user's last connection ends; while another is open, the
  // session stays live.
  if (const auto s = sessions_.find(c.user); s != sessions_.end() && !userHasOtherConnection(c.user, conn)) {
    s->second.endedAt = Clock::now();
  }
}

void GameServer::bind(std::size_t conn, int user) {
  Connection& c = connections_[conn];
  c.user = user;
  // A fresh session without an end time marks the user as connected, from this connection's host.
  // It replaces the session of an earlier login.
  sessions_[user] = Session{c.host, std::nullopt};
}

// Closes connections that have sent part of a frame and then nothing more. A connection with an
// empty buffer may stay quiet for as long as it likes.
void GameServer::sweepHalfFrames() {
  const auto idle = std::max(options_.halfFrameIdle, std::chrono::milliseconds(1));
  {
    std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    for (std::size_t conn = 0; conn < connections_.size(); ++conn) {
      Connection& c = connections_[conn];
      // Idleness counts from the later of the last data and the end of a stall, so time spent
      // stalled is not held against the client.
      if (!c.open || c.cutter.buffered() == 0 || now - std::max(c.lastData, c.stalledUntil) < idle) continue;
      close(conn, "an unfinished frame of " + std::to_string(c.cutter.buffered()) + " bytes had no more for " +
                      std::to_string(idle.count()) + " ms");
    }
  }
  // Sweeps run at a quarter of the idle time, within 10 to 1000 ms: 2000 ms gives a sweep every
  // 500 ms, and 20 ms would give 5 and is raised to 10. The next one is scheduled after the lock
  // is released.
  scheduler_.after(std::clamp(idle / 4, std::chrono::milliseconds(10), std::chrono::milliseconds(1000)),
                   [this] { sweepHalfFrames(); });
}

// A rule for "WorldManager:2" wins over one for "WorldManager". The pointer leads into the
// scenario's map and may be used only while mutex_ is held.
const ScriptRule* GameServer::ruleFor(const std::string& key, const std::string& script) const {
  const auto& rules = options_.scenario.scripts;
  if (const auto it = rules.find(key); it != rules.end()) return &it->second;
  if (const auto it = rules.find(script); it != rules.end()) return &it->second;
  return nullptr;
}

int GameServer::delayFor(const ScriptRule* rule) const {
  // A delay of 0 in the rule is a value of its own and overrides the scenario's general delay.
  return rule && rule->delayMs ? *rule->delayMs : options_.scenario.replyDelayMs;
}

bool GameServer::userHasOtherConnection(int user, std::size_t except) const {
  for (std::size_t conn = 0; conn < connections_.size(); ++conn) {
    if (conn != except && connections_[conn].open && connections_[conn].user == user) return true;
  }
  return false;
}

// Decides whether the request may name the user in its "IDX". A connection with a user may name
// only that one. For a connection without a user, the first nonzero "IDX" can also bind it to a
// user who was connected shortly before, so a successful call may change c.user and sessions_.
bool GameServer::checkIdentity(std::size_t conn, const Doc& doc, const std::string& script, std::string& reason) {
  const auto idx = doc.find("IDX");
  if (idx == doc.end()) return true;
  Connection& c = connections_[conn];
  if (c.operatorLogin) return true;
  if (!idx->is_number_integer() || idx->get<long long>() < 0 ||
      idx->get<long long>() > std::numeric_limits<int>::max()) {
    reason = "\"IDX\" is not a user id";
    return false;
  }
  const int id = static_cast<int>(idx->get<long long>());
  if (id == 0) return true;  // names nobody
  if (c.user != 0) {
    if (id == c.user) return true;
    reason = "\"IDX\" " + std::to_string(id) + " names another user than the connection's " + std::to_string(c.user);
    return false;
  }
  // A connection gets one attempt to take a user by "IDX"; after a refusal, only a login helps.
  if (c.identityRefused) {
    reason = "\"IDX\" " + std::to_string(id) + " on a connection whose first \"IDX\" was refused";
    return false;
  }
  const auto session = sessions_.find(id);
  const std::string named = "\"IDX\" " + std::to_string(id);
  // The tests go from the general to the particular so that the reason names the first condition
  // that failed. All of them must pass before the user is bound.
  if (accounts_.byId(id) == nullptr) {
    reason = named + " names no user";
  } else if (userHasOtherConnection(id, conn)) {
    reason = named + " names a user with another live connection";
  } else if (session == sessions_.end()) {
    reason = named + " names a user that has not logged in";
  } else if (session->second.host != c.host) {
    reason = named + " names a user that logged in from another host";
  } else if (!session->second.endedAt || Clock::now() - *session->second.endedAt > options_.reloginWindow) {
    reason = named + " names a user whose last connection ended more than " +
             std::to_string(options_.reloginWindow.count()) + " ms ago";
  } else {
    bind(conn, id);
    ++counters_["relogins"];
    log_.line(connName(conn) + ": takes user " + std::to_string(id) + " by its first \"IDX\" (" + script + ")");
    return true;
  }
  c.identityRefused = true;
  return false;
}

void GameServer::refuse(std::size_t conn, const std::string& script, const std::string& reason,
                        const std::optional<std::string>& func) {
  log_.line(connName(conn) + ": refused \"" + script + "\": " + reason);
  ++refusedCount_;
  // The list stops at kMaxListed entries, while refusedCount_ goes on counting.
  if (refused_.size() < kMaxListed) refused_.push_back(Doc{{"connection", conn}, {"script", script}, {"reason", reason}});
  if (!func) return;
  const Doc reply{{"Func", *func}, {"Result", "fail"}};
  // A refusal waits for the scenario's general delay; a script rule's own delay does not apply to
  // it.
  sendAt(conn, frame(reply), Clock::now() + std::chrono::milliseconds(options_.scenario.replyDelayMs), Sent::Reply);
}

// Takes one request from its checks to its scheduled answers, with mutex_ held throughout. Each
// check that fails ends the request, so a script runs only for a request that passed them all.
void GameServer::handle(std::size_t conn, const Doc& doc) {
  Connection& c = connections_[conn];
  ++c.frames;
  for (const DropRule& drop : options_.scenario.drops) {
    // The count must match exactly: with afterFrames 3 the third frame closes the connection
    // before its script runs. A rule without a connection applies to each one by its own frame
    // count.
    if ((!drop.connection || *drop.connection == conn) && c.frames == drop.afterFrames) {
      close(conn, "dropped after " + std::to_string(c.frames) + " frames by the scenario");
      return;
    }
  }

  // A request without "Func" is still carried out, but it gets no reply because there is no name
  // to answer under.
  std::optional<std::string> func;
  if (const auto f = doc.find("Func"); f != doc.end()) {
    if (!f->is_string()) {
      refuse(conn, "?", "\"Func\" is not a text", std::nullopt);
      return;
    }
    func = f->get<std::string>();
  }
  const auto file = doc.find("File");
  if (file == doc.end() || !file->is_string() || !file->get<std::string>().starts_with(kFilePrefix) ||
      file->get<std::string>().size() == kFilePrefix.size()) {
    refuse(conn, "?", "no \"File\" naming a script", func);
    return;
  }
  const std::string script = file->get<std::string>().substr(kFilePrefix.size());
  std::optional<int> ct;
  // A "CT" that is not a whole number or does not fit an int is ignored, and the request is
  // treated as one without a code.
  if (const auto code = doc.find("CT"); code != doc.end() && code->is_number_integer() &&
                                        code->get<long long>() >= std::numeric_limits<int>::min() &&
                                        code->get<long long>() <= std::numeric_limits<int>::max()) {
    ct = static_cast<int>(code->get<long long>());
  }
  const std::string key = ct ? script + ":" + std::to_string(*ct) : script;
  // Counted before the identity and operator checks, so requests refused by those appear in the
  // report as well.
  ++requests_[key];

  std::string reason;
  // Has to come before the Request is built, because it may give the connection its user.
  if (!checkIdentity(conn, doc, script, reason)) {
    refuse(conn, key, reason, func);
    return;
  }
  if (isOperatorScript(script) && !c.operatorLogin) {
    refuse(conn, key, "operator script without the operator login", func);
    return;
  }

  const ScriptRule* rule = ruleFor(key, script);
  // Fixed before the script runs, so the script's own running time is part of the delay and does
  // not add to it.
  const Clock::time_point replyAt = Clock::now() + std::chrono::milliseconds(delayFor(rule));
  Request request{conn, doc, script, ct, c.user, c.operatorLogin};
  ScriptContext ctx(*this, request, replyAt);
  // The answer for a script that is not registered: a plain "ok" without further fields.
  Answer answer = Answer::result("ok");
  const auto found = scripts_.find(key) != scripts_.end() ? scripts_.find(key) : scripts_.find(script);
  // The script runs with mutex_ held. It has to work through its context; a public method of the
  // server that locks would deadlock.
  if (found != scripts_.end()) answer = found->second(ctx);

  // A rule with stall suppresses only the reply: the script has run, and its changes and pushes
  // stay.
  if (answer.reply && func && !(rule && rule->stall) && c.open) {
    Doc reply{{"Func", *func}};
    for (auto& [k, v] : answer.fields.items()) reply[k] = v;
    if (rule) {
      // The rule's members are written last and replace the script's: a rule with "Result" set to
      // "fail" turns an "ok" into "fail".
      for (auto& [k, v] : rule->reply.items()) reply[k] = v;
    }
    engine::Bytes bytes = frame(reply);
    if (bytes.empty()) {
      log_.line(connName(conn) + ": the reply to \"" + key + "\" cannot be written as BSON");
    } else {
      sendAt(conn, std::move(bytes), replyAt, Sent::Reply);
      // Judged by the finished reply, so a table request that a rule turned into a failure is not
      // counted as answered.
      if (script == "updatecsv" && reply.value("Result", "") == "ok") ++counters_["tableAnswers"];
    }
  }

  // Done even when no reply was sent, since other connections may be waiting for these pushes.
  for (ScriptContext::Pending& p : ctx.pushes_) sendAt(p.conn, std::move(p.bytes), p.at, Sent::Push);
  for (const Trigger trigger : ctx.fired_) fire(conn, trigger, replyAt);
  if (script == "WorldManager" && ct && (*ct == 1 || *ct == 14)) fire(conn, Trigger::WorldEntry, replyAt);
  // Uses the same callback as a closing connection, but the user stays bound here. The callback
  // can therefore come again for this user when the connection ends.
  if (script == "WorldManager" && ct && *ct == 2 && c.user != 0 && options_.onUserLeft) options_.onUserLeft(c.user);
}

void GameServer::fire(std::size_t conn, Trigger trigger, Clock::time_point after) {
  for (const PushRule& rule : options_.scenario.pushes) {
    // The rule's delay is added to the time of the event, which for a request is the planned time
    // of its reply.
    if (rule.trigger == trigger) sendPushRule(conn, rule, after + std::chrono::milliseconds(rule.delayMs));
  }
}

void GameServer::sendPushRule(std::size_t conn, const PushRule& rule, Clock::time_point at) {
  if (rule.malformed) {
    sendAt(conn, malformedFrame(*rule.malformed), at, Sent::Malformed);
  } else {
    sendAt(conn, frame(rule.doc), at, Sent::Push);
  }
}

// Schedules the bytes; whether the connection is open or stalled is decided when the task runs.
// The task locks mutex_, which callers usually hold here, so the scheduler must not run it inside
// this call.
void GameServer::sendAt(std::size_t conn, engine::Bytes bytes, Clock::time_point at, Sent what) {
  scheduler_.at(at, [this, conn, bytes = std::move(bytes), what] {
    // Counted before the bytes go out, so a peer that has read them sees them in the report.
    auto count = [this, what](bool up) {
      std::size_t* counter = what == Sent::Reply       ? &replies_
                             : what == Sent::Push      ? &pushes_
                             : what == Sent::Malformed ? &malformed_
                                                       : nullptr;
      // Greetings and raw bytes have no counter.
      if (counter == nullptr) return;
      if (up) ++*counter; else --*counter;
    };
    {
      std::lock_guard lock(mutex_);
      if (conn >= connections_.size() || !connections_[conn].open) return;
      // A stalled connection gets what was due once the stall ends, in the order it was due.
      if (Clock::now() < connections_[conn].stalledUntil) {
        sendAt(conn, bytes, connections_[conn].stalledUntil, what);
        return;
      }
      count(true);
    }
    // The lock is released before sending, so onSent may use the server's public methods. The
    // connection can close in between, which is why a failed send looks at its state again.
    if (tcp_->send(conn, bytes)) {
      if (options_.onSent) options_.onSent(conn, bytes);
      return;
    }
    std::lock_guard lock(mutex_);
    // Takes back the count made before the attempt, since these bytes did not go out.
    count(false);
    // Still open: its client lets too much wait unread.
    if (conn < connections_.size() && connections_[conn].open) {
      close(conn, "its client left " + std::to_string(tcp_->queuedBytes(conn)) + " bytes unread and " +
                      std::to_string(bytes.size()) + " more would pass " + std::to_string(options_.maxQueuedBytes));
    }
  });
}

}  // namespace testsupport::loopback
