#pragma once
// ZRUDP: the socket side of the position link. One UDP client bound to the receive port sends
// to the relay from that port and receives on its own thread, which queues the datagrams for
// the main thread to drain once a frame. Only datagrams of exactly 11 bytes from the relay's
// endpoint are queued; others are dropped and counted, with one log line per source. The
// queue keeps the newest 1,024 datagrams between two drains. Owned by ZRUdpManager; every
// operation but the receiver's step runs on the main thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/bytes.hpp"
#include "engine/net/udp_socket.hpp"

class ZRUDP {
 public:
  // The relay's numeric address and port; the address is empty while the host is unresolved.
  struct Endpoint {
    std::string m_szAddress;
    std::uint16_t m_nPort = 0;
  };
  // Datagrams the receiver dropped since the link was made.
  struct Counts {
    std::size_t m_nForeign = 0;   // not from the relay's endpoint
    std::size_t m_nLength = 0;    // from the relay, but not 11 bytes
    std::size_t m_nOverflow = 0;  // pushed out of a full queue, oldest first
  };

  static constexpr std::size_t kDatagramSize = 11;
  static constexpr std::size_t kMaxQueued = 1024;
  // Sources beyond this many get no log line of their own.
  static constexpr std::size_t kMaxLoggedSources = 64;

  std::int32_t m_nSendPort = 0;
  std::int32_t m_nReceivePort = 0;
  std::string m_szIP;
  // The bound client; none until the link opens and after Close.
  std::shared_ptr<engine::net::UdpSocket> m_kudpClient;
  // Written only while no receiver runs; the receiver reads it.
  Endpoint serverEndpoint;
  std::atomic<bool> m_bthreadRunning{false};

  ZRUDP() = default;
  ~ZRUDP();
  ZRUDP(const ZRUDP&) = delete;
  ZRUDP& operator=(const ZRUDP&) = delete;

  // Closes any earlier client, binds the receive port on every interface, resolves the relay
  // and starts the receiver: "ok!". When the port cannot be bound, the failure text and no
  // client. A host without an IPv4 address is logged once; the link then sends nothing and
  // queues nothing.
  std::string StartConnection(const std::string& szIP, std::int32_t nSendPort, std::int32_t nReceivePort);
  // Every queued datagram, oldest first; the queue is left empty.
  std::vector<engine::Bytes> getMessages();
  // Sends all bytes to the relay when the client exists and the relay is resolved.
  void Send(engine::ByteView bytes);
  // Stops and joins the receiver and closes the client. Queued datagrams stay.
  void Close();

  // The receiver's step for one datagram: queues it or drops and counts it. Any thread.
  void QueueMessage(engine::Bytes bytes, const std::string& szFrom, std::uint16_t nFromPort);
  Counts GetCounts() const;

 private:
  mutable std::mutex m_kQueueLock;  // guards the four below
  std::deque<engine::Bytes> incomingQueue;
  Counts m_kCounts;
  std::size_t m_nReportedOverflow = 0;  // overflow already logged by getMessages
  std::set<std::pair<std::string, std::uint16_t>> m_kLoggedSources;
};
