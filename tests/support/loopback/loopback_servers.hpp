#pragma once
// The loopback game server, address server and UDP relay of one run, with the scenario's
// simulated peers, all on 127.0.0.1. Tests make one in-process; zrloopd makes one per process.
//
//   std::string error;
//   auto servers = LoopbackServers::create(LoopbackOptions{}, error);
//   RawFrameClient client(servers->ports().game);
//   ... servers->game().push(0, Doc{{"Msg", "GoHome"}}); ...
//   Doc report = servers->report();
//
// Destroying it (or stop()) stops the scheduler first, so that nothing is sent afterwards.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/loopback/address_server.hpp"
#include "tests/support/loopback/capture.hpp"
#include "tests/support/loopback/event_log.hpp"
#include "tests/support/loopback/game_server.hpp"
#include "tests/support/loopback/position_relay.hpp"
#include "tests/support/loopback/scenario.hpp"
#include "tests/support/loopback/scheduler.hpp"
#include "tests/support/loopback/simulated_peer.hpp"

namespace testsupport::loopback {

struct LoopbackOptions {
  std::string bindAddress = "127.0.0.1";  // any other address is refused
  std::uint16_t gamePort = 0;             // 0: the system picks
  std::uint16_t addressPort = 0;
  std::uint16_t udpPort = 0;
  std::size_t maxConnections = 64;  // open at a time per TCP server; one more is closed at once
  // The game server's bounds (GameServerOptions): bytes waiting unread per connection, the wait
  // for the rest of an unfinished frame, and how long a user may be taken by "IDX" alone.
  std::size_t maxQueuedBytes = GameServerOptions{}.maxQueuedBytes;
  std::chrono::milliseconds halfFrameIdle = GameServerOptions{}.halfFrameIdle;
  std::chrono::milliseconds reloginWindow = GameServerOptions{}.reloginWindow;
  int firstUserId = 1001;
  std::optional<std::string> operatorPassword;
  std::filesystem::path sheetsFolder;  // empty: "./file/updatecsv" serves no sheets
  engine::Bytes starterShip;           // empty: the placeholder ship
  Scenario scenario;
  std::filesystem::path captureFolder;  // empty: no capture (Capture)
  std::size_t captureMax = 500;         // files of each kind
};

struct LoopbackPorts {
  std::uint16_t game = 0;
  std::uint16_t address = 0;
  std::uint16_t udp = 0;
};

class LoopbackServers {
 public:
  // Nothing, with `error` set, for a bind address other than 127.0.0.1, a port that cannot be
  // bound, or a sheet folder that cannot be read.
  static std::unique_ptr<LoopbackServers> create(LoopbackOptions options, std::string& error);
  ~LoopbackServers();
  LoopbackServers(const LoopbackServers&) = delete;
  LoopbackServers& operator=(const LoopbackServers&) = delete;

  LoopbackPorts ports() const;
  GameServer& game() { return *game_; }
  AddressServer& address() { return *address_; }
  PositionRelay& relay() { return *relay_; }
  EventLog& log() { return log_; }
  // The scenario's peers, then those added since, in order.
  std::vector<SimulatedPeer*> peers();
  // Adds a peer and starts it; nothing when its socket cannot be bound.
  SimulatedPeer* addPeer(PeerPlan plan);

  // Whether `port` is one of the peers' sockets.
  bool isPeerPort(std::uint16_t port);
  // Stops every send and every peer; the servers still answer nothing after it.
  void stop();
  // Requests per script, pushes sent, datagrams relayed and dropped, what each peer received,
  // every refused request, the session counters and the accounts (zrloopd's header lists the
  // keys), and "capture" when capturing.
  Doc report();
  // {"game": port, "address": port, "udp": port}
  Doc portsDoc() const;

 private:
  LoopbackServers() = default;

  EventLog log_;
  Scheduler scheduler_;
  std::unique_ptr<Capture> capture_;
  std::unique_ptr<PositionRelay> relay_;
  std::unique_ptr<GameServer> game_;
  std::unique_ptr<AddressServer> address_;
  std::mutex peersMutex_;
  std::vector<std::unique_ptr<SimulatedPeer>> peers_;  // guarded by peersMutex_
};

// The first line of `file`, without its line end; nothing when the file cannot be read.
std::optional<std::string> readOperatorPassword(const std::filesystem::path& file);

}  // namespace testsupport::loopback
