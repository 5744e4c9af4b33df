/*
 * Builds the relay, game server, address server and simulated peers of one run, wires their
 * callbacks together, and takes them down in an order those callbacks allow. The game server tells
 * the relay when a user leaves, and the relay asks the game server who sends an id, so each side's
 * callback holds a raw pointer to the other. peersMutex_ guards the peer list because the relay's
 * delivery handler reads it as well as the callers here.
 */
#include "tests/support/loopback/loopback_servers.hpp"

#include <algorithm>
#include <fstream>
#include <utility>

namespace testsupport::loopback {

std::unique_ptr<LoopbackServers> LoopbackServers::create(LoopbackOptions options, std::string& error) {
  if (options.bindAddress != "127.0.0.1") {
    error = "bind address \"" + options.bindAddress + "\" refused: the loopback servers bind 127.0.0.1 only";
    return nullptr;
  }
  std::vector<Sheet> sheets;
  // The scenario's own folder is only a fallback, and has to be read before the scenario is moved
  // into the game options. With both empty the game server gets an empty list of sheets.
  if (options.sheetsFolder.empty()) options.sheetsFolder = options.scenario.sheets;
  if (!options.sheetsFolder.empty()) {
    std::optional<std::vector<Sheet>> loaded = loadSheets(options.sheetsFolder, error);
    if (!loaded) return nullptr;
    sheets = std::move(*loaded);
  }

  // From here on an early return destroys the half-built object, so the destructor has to cope
  // with members that are still null.
  std::unique_ptr<LoopbackServers> s(new LoopbackServers());
  if (!options.captureFolder.empty()) {
    s->capture_ = Capture::open(options.captureFolder, options.captureMax, error);
    if (!s->capture_) return nullptr;
  }
  s->relay_ = std::make_unique<PositionRelay>(options.udpPort, s->log_);
  if (!s->relay_->bound()) {
    error = "cannot bind the UDP relay to 127.0.0.1:" + std::to_string(options.udpPort);
    return nullptr;
  }
  // Copied, since the scenario is moved into the game options below while the peers are added only
  // once the servers listen.
  const std::vector<PeerPlan> peers = options.scenario.peers;
  GameServerOptions game;
  game.port = options.gamePort;
  game.maxConnections = options.maxConnections;
  game.maxQueuedBytes = options.maxQueuedBytes;
  game.halfFrameIdle = options.halfFrameIdle;
  game.reloginWindow = options.reloginWindow;
  game.firstUserId = options.firstUserId;
  game.operatorPassword = std::move(options.operatorPassword);
  game.sheets = std::move(sheets);
  game.starterShip = std::move(options.starterShip);
  game.scenario = std::move(options.scenario);
  PositionRelay* relay = s->relay_.get();
  game.onUserLeft = [relay](int user) { relay->forgetUser(user); };
  if (Capture* capture = s->capture_.get()) {
    LoopbackServers* self = s.get();
    game.onSent = [capture](std::size_t, engine::ByteView bytes) { capture->frame(bytes); };
    relay->setOnDelivered([capture, self](std::uint16_t endpoint, engine::ByteView bytes) {
      // Datagrams delivered to the simulated peers are left out, so the capture holds those that
      // went to other endpoints.
      if (!self->isPeerPort(endpoint)) capture->datagram(bytes);
    });
  }
  s->game_ = std::make_unique<GameServer>(std::move(game), s->scheduler_, s->log_);
  if (!s->game_->listening()) {
    error = "cannot bind the game server to 127.0.0.1:" + std::to_string(options.gamePort);
    return nullptr;
  }
  GameServer* server = s->game_.get();
  // The lookup needs the game server, so until this call the relay drops an id that is not a
  // peer's as unknown.
  relay->setSenderLookup([server](int room, int id) -> std::optional<PositionRelay::Sender> {
    const std::optional<GameServer::Flyer> flyer = server->flyerOf(room, id);
    if (!flyer) return std::nullopt;
    return PositionRelay::Sender{flyer->user, flyer->host};
  });
  s->address_ = std::make_unique<AddressServer>(options.addressPort, options.maxConnections, options.bindAddress,
                                                s->scheduler_, s->log_);
  if (!s->address_->listening()) {
    error = "cannot bind the address server to 127.0.0.1:" + std::to_string(options.addressPort);
    return nullptr;
  }
  for (const PeerPlan& plan : peers) {
    if (!s->addPeer(plan)) {
      error = "cannot bind a UDP socket for the peer \"" + plan.name + "\"";
      return nullptr;
    }
  }
  // Reached only when every socket above is bound, so a failed create never starts the timers.
  s->game_->startTimers(Clock::now());
  s->log_.line("loopback servers up: game " + std::to_string(s->game_->port()) + ", address " +
               std::to_string(s->address_->port()) + ", udp " + std::to_string(s->relay_->port()));
  return s;
}

bool LoopbackServers::isPeerPort(std::uint16_t port) {
  std::lock_guard lock(peersMutex_);
  return std::any_of(peers_.begin(), peers_.end(), [&](const auto& p) { return p->port() == port; });
}

LoopbackServers::~LoopbackServers() {
  stop();
  // The relay's thread asks the game server who sends an id; it asks no more.
  if (relay_) relay_->setSenderLookup(nullptr);
  // The servers' threads call into the relay; they go first.
  address_.reset();
  game_.reset();
  {
    std::lock_guard lock(peersMutex_);  // the relay's capture handler reads the peers
    peers_.clear();
  }
  relay_.reset();
}

void LoopbackServers::stop() { scheduler_.stop(); }

LoopbackPorts LoopbackServers::ports() const {
  return LoopbackPorts{game_->port(), address_->port(), relay_->port()};
}

Doc LoopbackServers::portsDoc() const {
  const LoopbackPorts p = ports();
  return Doc{{"game", p.game}, {"address", p.address}, {"udp", p.udp}};
}

// The list is a copy but the pointers do not own: they stay valid until the destructor, since
// peers are otherwise only added.
std::vector<SimulatedPeer*> LoopbackServers::peers() {
  std::lock_guard lock(peersMutex_);
  std::vector<SimulatedPeer*> out;
  for (const auto& p : peers_) out.push_back(p.get());
  return out;
}

SimulatedPeer* LoopbackServers::addPeer(PeerPlan plan) {
  auto peer = std::make_unique<SimulatedPeer>(std::move(plan), relay_->port(), scheduler_);
  if (!peer->bound()) return nullptr;
  SimulatedPeer* raw = peer.get();
  // The relay and the peer list both learn of the peer before start(), so its first datagram
  // already passes as a peer's and isPeerPort knows its port.
  relay_->addPeer(raw->plan().id, raw->port());
  {
    std::lock_guard lock(peersMutex_);
    peers_.push_back(std::move(peer));
  }
  raw->start();
  return raw;
}

Doc LoopbackServers::report() {
  // Asked once, so the game figures below all come from the same report.
  Doc game = game_->report();
  Doc peers = Doc::array();
  for (SimulatedPeer* p : this->peers()) peers.push_back(p->report());
  Doc out{{"ports", portsDoc()},
             {"connections", Doc{{"game", game["connections"]}, {"address", address_->connectionCount()}}},
             {"bufferedBytes", game["bufferedBytes"]},
             {"requests", game["requests"]},
             {"replies", game["replies"]},
             {"pushesSent", game["pushesSent"]},
             {"malformedSent", game["malformedSent"]},
             {"framesRefused", game["framesRefused"]},
             {"relay", relay_->report()},
             {"peers", std::move(peers)},
             {"refusedCount", game["refusedCount"]},
             {"refused", game["refused"]},
             {"accounts", game["accounts"]},
             {"session", game["session"]}};
  if (capture_) out["capture"] = capture_->report();
  return out;
}

std::optional<std::string> readOperatorPassword(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  std::getline(in, line);
  // Binary mode keeps the '\r' of a Windows line end, so a line "abc\r\n" is read as "abc\r" and
  // becomes "abc" here.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace testsupport::loopback
