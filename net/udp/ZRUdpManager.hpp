#pragma once
// ZRUdpManager: the multiplayer position link. Ship and computer-unit positions travel as
// 11-byte datagrams to a relay, which passes them to the room's other clients. ZRUDP owns the
// socket. A manager on the main game object, alive as long as the app. Main thread only.
//
// Datagram: room (low 8 bits), id (Int32 LE), x whole and x fraction (1/255), z whole and z
// fraction, height (y x 2.55, low 8 bits), yaw (whole degrees mod 360, x 255 / 360).

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"
#include "engine/net/udp_socket.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

// The socket side of the position link.
class ZRUDP {
 public:
  // The relay's address and port.
  struct Endpoint {
    std::string m_szAddress;
    std::uint16_t m_nPort = 0;
  };

  // The bound UDP client; none until the link opens.
  std::shared_ptr<engine::net::UdpSocket> m_kudpClient;
  Endpoint serverEndpoint;

  // Sends all bytes to the relay when the client exists; nothing otherwise.
  void Send(engine::ByteView bytes);
};

class ZRUdpManager : public ZRManager<ZRUdpManager> {
 public:
  ZRUDP m_kUDP;
  // The sync runs: datagrams are sent and applied.
  bool m_bConnected = false;
  // The relay's host: the game server's address, set by the start-up.
  std::string m_szUDPIP;

  ZRUdpManager() = default;
  // Link state is not copied.
  ZRUdpManager(const ZRUdpManager& other) : ZRManager<ZRUdpManager>(other) {}

  // A computer unit's position: sent when the id is not 0 and the sync runs.
  void SendMoveData(std::int32_t nID, const engine::Vec3& vPos, float fYaw);

  // The 11 datagram bytes of one position.
  static std::array<std::uint8_t, 11> MakeMoveData(std::int32_t nID, const engine::Vec3& vPos, float fYaw);
};
