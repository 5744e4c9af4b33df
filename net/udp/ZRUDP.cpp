/*
 * Passes datagrams from the socket's receiver thread to the main thread. StartConnection binds,
 * resolves the relay and only then starts the receiver, which calls QueueMessage; getMessages
 * drains the same queue under the same lock.
 */
#include "net/udp/ZRUDP.hpp"

#include "engine/core/log.hpp"
#include "engine/net/resolve.hpp"
#include "foundation/framework/ZRDebugManager.hpp"

namespace {

// Protects the casts to 16 bits: 70000 would wrap to port 4464.
bool IsPort(std::int32_t n) { return n >= 0 && n <= 65535; }

}  // namespace

ZRUDP::~ZRUDP() { Close(); }

std::string ZRUDP::StartConnection(const std::string& szIP, std::int32_t nSendPort, std::int32_t nReceivePort) {
  // Comes first because the receiver reads serverEndpoint without a lock, so it must have stopped
  // before the endpoint changes.
  Close();
  m_szIP = szIP;
  m_nSendPort = nSendPort;
  m_nReceivePort = nReceivePort;
  serverEndpoint = {};

  auto client = std::make_shared<engine::net::UdpSocket>();
  if (!IsPort(nReceivePort) || !client->bind(static_cast<std::uint16_t>(nReceivePort))) {
    const std::string text = "Failed to listen for UDP at port " + std::to_string(nReceivePort) + ": " +
                             (IsPort(nReceivePort) ? client->lastError() : std::string("not a port number"));
    ZRDebugManager::DevLog(text);
    return text;
  }
  m_kudpClient = client;

  std::string address;
  // Failure here still ends in "ok!": the address stays empty, which makes Send return early and
  // QueueMessage count every datagram as foreign.
  if (nSendPort > 0 && IsPort(nSendPort) && engine::net::resolveIPv4(szIP, address)) {
    serverEndpoint = {address, static_cast<std::uint16_t>(nSendPort)};
  } else {
    engine::log::warn("ZRUDP: the relay '" + szIP + "' port " + std::to_string(nSendPort) +
                      " has no IPv4 endpoint; no positions are sent or taken");
  }

  m_bthreadRunning = true;
  client->startReceiving([this](engine::Bytes bytes, std::string from, std::uint16_t port) {
    QueueMessage(std::move(bytes), from, port);
  });
  return "ok!";
}

void ZRUDP::QueueMessage(engine::Bytes bytes, const std::string& szFrom, std::uint16_t nFromPort) {
  // The empty test keeps an unresolved relay from matching a sender whose address is empty too.
  const bool fromRelay = !serverEndpoint.m_szAddress.empty() && szFrom == serverEndpoint.m_szAddress &&
                         nFromPort == serverEndpoint.m_nPort;
  std::string line;
  {
    std::lock_guard lock(m_kQueueLock);
    if (fromRelay && bytes.size() == kDatagramSize) {
      // At 1,024 entries the oldest makes room, so the size never passes the limit and the
      // freshest positions survive.
      if (incomingQueue.size() >= kMaxQueued) {
        incomingQueue.pop_front();
        ++m_kCounts.m_nOverflow;
      }
      incomingQueue.push_back(std::move(bytes));
      return;
    }
    ++(fromRelay ? m_kCounts.m_nLength : m_kCounts.m_nForeign);
    // A full set stops the test before emplace, which bounds the set; emplace reports true only
    // for a source not seen before.
    if (m_kLoggedSources.size() < kMaxLoggedSources && m_kLoggedSources.emplace(szFrom.substr(0, 64), nFromPort).second) {
      line = "ZRUDP: dropped a datagram of " + std::to_string(bytes.size()) + " bytes from " + szFrom.substr(0, 64) +
             ":" + std::to_string(nFromPort) + (fromRelay ? " (not 11 bytes)" : " (not the relay)") +
             "; later ones from there are dropped without a line";
    }
  }
  // Logged after the lock is released, so that writing the line does not hold up the main thread's
  // drain.
  if (!line.empty()) engine::log::warn(line);
}

std::vector<engine::Bytes> ZRUDP::getMessages() {
  std::vector<engine::Bytes> out;
  std::size_t overflow = 0;
  {
    std::lock_guard lock(m_kQueueLock);
    out.assign(std::make_move_iterator(incomingQueue.begin()), std::make_move_iterator(incomingQueue.end()));
    incomingQueue.clear();
    // The counter only grows, so the difference is what is new: with 30 in total and 10 reported
    // it logs 20, and the next drain logs nothing if no more were lost.
    overflow = m_kCounts.m_nOverflow - m_nReportedOverflow;
    m_nReportedOverflow = m_kCounts.m_nOverflow;
  }
  if (overflow > 0) {
    engine::log::warn("ZRUDP: " + std::to_string(overflow) + " older datagrams dropped from a full queue");
  }
  return out;
}

ZRUDP::Counts ZRUDP::GetCounts() const {
  std::lock_guard lock(m_kQueueLock);
  return m_kCounts;
}

void ZRUDP::Send(engine::ByteView bytes) {
  if (m_kudpClient == nullptr || serverEndpoint.m_szAddress.empty() || serverEndpoint.m_nPort == 0) return;
  m_kudpClient->sendTo(serverEndpoint.m_szAddress, serverEndpoint.m_nPort, bytes);
}

void ZRUDP::Close() {
  m_bthreadRunning = false;
  if (m_kudpClient == nullptr) return;
  // Do not call this with m_kQueueLock held: closing waits for the receiver, which may itself be
  // waiting for that lock in QueueMessage.
  m_kudpClient->close();
  m_kudpClient.reset();
}
