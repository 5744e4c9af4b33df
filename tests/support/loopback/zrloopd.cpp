// zrloopd: the loopback game server, address server and UDP relay as one process, for the
// integration tests and the headless runs. Writes its ports, then runs until --max-seconds pass
// or SIGINT/SIGTERM arrives, and writes its report on the way out.
//
// The report (--report FILE) is one JSON object; it never holds a password, only whether one was
// given and its length:
//   "ports", "connections" {"game", "address"} (in the run), "bufferedBytes" (of unfinished
//   frames at the end), "requests" (count by "Name" or "Name:CT"),
//   "replies", "pushesSent", "malformedSent", "framesRefused", "relay" (the relay's counts),
//   "refusedCount", "refused" (the first refusals), "endedBy" ("signal" or "max-seconds")
//   "session":
//     "tableRequests"     "./file/updatecsv" requests; "tableAnswers" those answered "ok"
//     "sheetsServed"      names the update served, as "Name.version"
//     "loginRequests"     player "./file/login" requests; "logins" the successful ones
//     "guestsMade"        guest accounts made
//     "relogins"          connections that took their user by its first "IDX", with no login
//     "worldEntries"      "WorldManager" CT 1; "tutorialEntries" CT 14; "worldLeaves" CT 2
//     "ownerAsks"         CT 3; "ownerGrants" the asks that made an owner
//     "owners"            [{"unit", "owner"}] of every grant, in order
//     "damageReports"     CT 6; "userDamagePushes" the "UserDamage" decided and sent to a room
//     "shotReports"       CT 8 and 9 whose "Shooter" is the sender's own ship; "unitShotReports"
//                         those naming another shooter (a unit the sender flies)
//     "inventoryUploads"  "UpdateInven" and "UpdateInvenAll" uploads taken into the inventory
//     "shipsSaved"        "UpdateAirObject" ship documents kept for the account
//     "stagesWon"         "UpdateStageList" CT 1 requests that marked a stage won
//     "blockCells"        terrain cells taken from "UserBlockDBManager" CT 1; "entryBlockMaps"
//                         [{"user", "room", "cells"}] the cells each world entry's map held
//     "linkStalls", "linkDrops"  connections the scenario's "link" stalled and dropped
//     "duelSearches"      "FindPVPUser" requests that named an opponent; "duels" [{"Win",
//                         "Ranking"}] of every "UpdatePVP", in order; "likes" [{"LikeUser",
//                         "Value"}] of every "AddLike"
//     "announced"         {"peers", "bots", "npcs"} the scenario's world announced on entries
//   "accounts"            [{"id", "type", "name", "logins", "fakeUser", "passGiven", "passLength",
//                         "inventory" [{"Slot", "Item", "Count"}] (the slots holding an item, as
//                         the login gave them and the uploads left them), "firstData" (the
//                         first-time events reported), "columns" (profile columns set)}]
//   "peers"               [{"name", "id", "room", "sent", "received", "receivedById" (count by
//                         sender id), "bySender" {"<id>": {"count", "distinctPositions",
//                         "maxPerSecond" (most datagrams inside any 1 s)}}}]
//   "capture"             with --capture: {"frames", "datagrams", "skipped"}

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <cstdlib>
#include <memory>
#include <pthread.h>

#include "tests/support/child_process.hpp"
#include "tests/support/loopback/bot_accounts.hpp"
#include "tests/support/loopback/loopback_servers.hpp"

namespace {

using namespace testsupport::loopback;

constexpr const char* kUsage =
    "usage: zrloopd [options]\n"
    "  --bind ADDR               address to bind; only 127.0.0.1 is accepted (default)\n"
    "  --game-port N             game server port (default 0: the system picks)\n"
    "  --address-port N          address server port (default 0)\n"
    "  --udp-port N              UDP relay port (default 0)\n"
    "  --ports-out FILE          write {\"game\", \"address\", \"udp\"} ports as JSON\n"
    "  --report FILE             write the report JSON at exit\n"
    "  --settings-in FILE        the game's settings JSON, which --settings-out writes again\n"
    "  --settings-out FILE       with the servers' ports and a free port for the game's datagrams\n"
    "  --scenario FILE           scenario JSON (delays, stalls, drops, pushes, login, peers, bots)\n"
    "  --sheets DIR              folder of *.tsv sheets that ./file/updatecsv serves\n"
    "  --ship FILE               ship document (zlib of BSON) given to new users as BlockData\n"
    "  --operator-pass-file FILE first line is the operator login's password\n"
    "  --first-id N              id of the first account (default 1001)\n"
    "  --max-seconds S           end after S seconds\n"
    "  --max-connections N       connections each TCP server holds open at a time (default 64)\n"
    "  --bots N                  N bot accounts (\"FakeUser\" 1, a ship each), made before any login\n"
    "  --capture DIR             one file per frame sent to a game connection (frame-NNNNN.bin)\n"
    "                            and per datagram the relay passes to a non-peer (datagram-NNNNN.bin)\n"
    "  --capture-max N           files of each kind --capture writes (default 500, at most 100000)\n";

bool parseNumber(std::string_view text, long long low, long long high, long long& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes through a temporary file and a rename, so a reader never sees half a file.
bool writeFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    if (!out) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

int fail(const std::string& message) {
  std::cerr << "zrloopd: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  LoopbackOptions options;
  std::string portsOut;
  std::string reportOut;
  std::string settingsIn;
  std::string settingsOut;
  std::optional<double> maxSeconds;
  int bots = 0;

  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (i + 1 >= argc) {
      std::cerr << "zrloopd: " << arg << " needs a value\n" << kUsage;
      return 2;
    }
    const std::string value = argv[++i];
    long long number = 0;
    const auto port = [&](std::uint16_t& out) {
      if (!parseNumber(value, 0, 65535, number)) return false;
      out = static_cast<std::uint16_t>(number);
      return true;
    };
    bool ok = true;
    if (arg == "--bind") {
      options.bindAddress = value;
    } else if (arg == "--game-port") {
      ok = port(options.gamePort);
    } else if (arg == "--address-port") {
      ok = port(options.addressPort);
    } else if (arg == "--udp-port") {
      ok = port(options.udpPort);
    } else if (arg == "--ports-out") {
      portsOut = value;
    } else if (arg == "--report") {
      reportOut = value;
    } else if (arg == "--settings-in") {
      settingsIn = value;
    } else if (arg == "--settings-out") {
      settingsOut = value;
    } else if (arg == "--scenario") {
      std::string error;
      std::optional<Scenario> scenario = Scenario::load(value, error);
      if (!scenario) return fail(error);
      options.scenario = std::move(*scenario);
      bots = std::max(bots, options.scenario.bots);
    } else if (arg == "--sheets") {
      options.sheetsFolder = value;
    } else if (arg == "--ship") {
      const std::optional<std::string> ship = readFile(value);
      // A login reply must stay well inside the client's 16 MiB frame.
      if (!ship || ship->size() <= 9 || ship->size() > (std::size_t{4} << 20)) {
        return fail("cannot read a ship document of 10 bytes to 4 MiB from " + value);
      }
      options.starterShip.assign(ship->begin(), ship->end());
    } else if (arg == "--operator-pass-file") {
      options.operatorPassword = readOperatorPassword(value);
      if (!options.operatorPassword) return fail("cannot read the operator password file " + value);
    } else if (arg == "--first-id") {
      ok = parseNumber(value, 1, 9999999, number);
      options.firstUserId = static_cast<int>(number);
    } else if (arg == "--max-seconds") {
      char* end = nullptr;
      const double seconds = std::strtod(value.c_str(), &end);
      ok = end != value.c_str() && *end == '\0' && std::isfinite(seconds) && seconds > 0 && seconds < 1e7;
      maxSeconds = seconds;
    } else if (arg == "--capture") {
      options.captureFolder = value;
    } else if (arg == "--capture-max") {
      ok = parseNumber(value, 1, static_cast<long long>(Capture::kMaxEach), number);
      options.captureMax = static_cast<std::size_t>(number);
    } else if (arg == "--bots") {
      ok = parseNumber(value, 0, 1000, number);
      bots = static_cast<int>(number);
    } else if (arg == "--max-connections") {
      ok = parseNumber(value, 1, 100000, number);
      options.maxConnections = static_cast<std::size_t>(number);
    } else {
      std::cerr << "zrloopd: unknown option " << arg << "\n" << kUsage;
      return 2;
    }
    if (!ok) {
      std::cerr << "zrloopd: bad value \"" << value << "\" for " << arg << "\n" << kUsage;
      return 2;
    }
  }

  if (settingsIn.empty() != settingsOut.empty()) return fail("--settings-in and --settings-out go together");
  Doc settings;
  if (!settingsIn.empty()) {
    const std::optional<std::string> text = readFile(settingsIn);
    settings = text ? Doc::parse(*text, nullptr, false) : Doc();
    if (!settings.is_object()) return fail("the settings " + settingsIn + " are not a JSON object");
  }

  // Signals are taken by sigtimedwait below, not by handlers.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  std::string error;
  std::unique_ptr<LoopbackServers> servers = LoopbackServers::create(std::move(options), error);
  if (!servers) return fail(error);
  servers->log().setSink([](const std::string& line) { std::cerr << "zrloopd: " << line << "\n"; });
  if (bots > 0) {
    std::string ids;
    for (int id : addBotAccounts(servers->game(), bots)) ids += (ids.empty() ? "" : " ") + std::to_string(id);
    std::cerr << "zrloopd: bot accounts " << ids << "\n";
  }

  const Doc ports = servers->portsDoc();
  if (!settingsOut.empty() &&
      !writeFile(settingsOut, testsupport::LoopbackSettings(std::move(settings), ports).dump(2) + "\n")) {
    return fail("cannot write the settings to " + settingsOut);
  }
  if (!portsOut.empty() && !writeFile(portsOut, ports.dump() + "\n")) {
    return fail("cannot write the ports to " + portsOut);
  }
  std::cout << "zrloopd ready " << ports.dump() << std::endl;

  std::string endedBy = "signal";
  if (maxSeconds) {
    const auto whole = static_cast<std::time_t>(*maxSeconds);
    timespec left{whole, static_cast<long>((*maxSeconds - static_cast<double>(whole)) * 1e9)};
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += left.tv_sec;
    deadline.tv_nsec += left.tv_nsec;
    if (deadline.tv_nsec >= 1000000000L) {
      deadline.tv_sec += 1;
      deadline.tv_nsec -= 1000000000L;
    }
    for (;;) {
      const int got = sigtimedwait(&signals, nullptr, &left);
      if (got == SIGINT || got == SIGTERM) break;
      if (got < 0 && errno == EAGAIN) {
        endedBy = "max-seconds";
        break;
      }
      // Interrupted: wait for what is left of the time.
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      long long ns = (deadline.tv_sec - now.tv_sec) * 1000000000LL + (deadline.tv_nsec - now.tv_nsec);
      if (ns <= 0) {
        endedBy = "max-seconds";
        break;
      }
      left = timespec{static_cast<std::time_t>(ns / 1000000000LL), static_cast<long>(ns % 1000000000LL)};
    }
  } else {
    int got = 0;
    sigwait(&signals, &got);
  }

  servers->stop();
  Doc report = servers->report();
  report["endedBy"] = endedBy;
  // Names and scripts are the clients' texts: bytes that are not UTF-8 are written as U+FFFD.
  if (!reportOut.empty() && !writeFile(reportOut, report.dump(2, ' ', false, Doc::error_handler_t::replace) + "\n")) {
    return fail("cannot write the report to " + reportOut);
  }
  std::cerr << "zrloopd: ended by " << endedBy << "\n";
  return 0;
}
