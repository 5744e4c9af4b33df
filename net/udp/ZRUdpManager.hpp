#pragma once
// ZRUdpManager: the multiplayer position link. Ship and computer-unit positions travel as
// 11-byte datagrams to a relay, which passes them to the room's other clients; while the sync
// runs, each frame hands every received position to the object it names. ZRUDP owns the
// socket. A manager on the main game object, alive as long as the app. Main thread only.
//
// Datagram: room (low 8 bits), id (Int32 LE), x whole and x fraction (1/255), z whole and z
// fraction, height (y x 2.55, low 8 bits), yaw (whole degrees mod 360, x 255 / 360).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "net/udp/PacketFile.hpp"
#include "net/udp/ZRUDP.hpp"

class ZRObject;

class ZRUdpManager : public ZRManager<ZRUdpManager> {
 public:
  struct Services {
    // A test build: the receive port then follows the player's id. Installed by ZRMainGame
    // (shell).
    ZRSlot<bool(), "ZRUdpManager::IsTestmode", "ZRMainGame"> IsTestmode;
  };
  static inline Services g_kServices;

  // One decoded datagram.
  struct MoveData {
    std::int32_t m_nID = 0;
    engine::Vec3 m_vPos;
    float m_fYaw = 0.0f;
  };

  PacketFile m_kPacketFile;
  // The relay's host: the game server's address, set by the start-up.
  std::string m_szUDPIP;
  std::int32_t m_nSendPort = 0;     // the relay's port (scene value; from the settings when 0)
  std::int32_t m_nReceivePort = 0;  // the local port (scene value; from the settings when 0)
  ZRUDP m_kUDP;
  // The sync runs: datagrams are sent and applied.
  bool m_bConnected = false;
  // Datagrams that named the player's own id or no known object.
  std::size_t m_nDroppedID = 0;
  // Datagrams sent to the relay and positions handed to their objects, since the app started.
  std::size_t m_nSentCount = 0;
  std::size_t m_nAppliedCount = 0;

  ZRUdpManager() = default;
  // Link state is not copied.
  ZRUdpManager(const ZRUdpManager& other)
      : ZRManager<ZRUdpManager>(other),
        m_szUDPIP(other.m_szUDPIP),
        m_nSendPort(other.m_nSendPort),
        m_nReceivePort(other.m_nReceivePort) {}

  // Registration; ports left at 0 take the settings' values.
  void onWake() override;
  // While the sync runs: every datagram received since the last frame, in arrival order.
  void onUpdate() override;
  // The socket closes with the manager.
  void onDestroy() override;

  // Opens the link to m_szUDPIP:m_nSendPort, receiving on m_nReceivePort; in a test build the
  // receive port is the player's id mod 10,000 + 10,000.
  void Connect();
  // Outside single play: the sync runs and the player's ship is sent every 0.1 s.
  void StartUDP();
  // When the sync runs: stops it and forgets every computer unit's owner.
  void CloseUDP();
  const std::string& GetIP() const { return m_szUDPIP; }

  // The object's position, when the sync runs, its id is not 0 and it moved or turned since
  // the last check.
  void SendMoveData(ZRObject* kObject);
  // A computer unit's position: sent when the id is not 0 and the sync runs.
  void SendMoveData(std::int32_t nID, const engine::Vec3& vPos, float fYaw);

  // Hands one datagram's position to the remote ship or computer unit it names; the player's
  // own id, an unknown id or a length other than 11 is dropped and counted.
  void ApplyMoveData(engine::ByteView data);

  // The 11 datagram bytes of one position, and their reading (none for another length).
  static std::array<std::uint8_t, 11> MakeMoveData(std::int32_t nID, const engine::Vec3& vPos, float fYaw);
  static bool ReadMoveData(engine::ByteView data, MoveData& out);

 private:
  engine::Routine MoveUDP();
  void SendUdpData(ZRObject* kObject, engine::ByteView bytes);
};
