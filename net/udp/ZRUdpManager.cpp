/*
 * Turns ship positions into datagrams and received datagrams back into object moves. Connect opens
 * the socket, while StartUDP and CloseUDP only switch the sync: m_bConnected gates both the
 * sending and the per-frame drain. CloseUDP therefore leaves the socket open until the next
 * Connect or the manager's end.
 */
#include "net/udp/ZRUdpManager.hpp"

#include <vector>

#include "engine/core/log.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "net/link/ZRNetSettings.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"

using ZRVexalLib::ZRMath;

namespace {

constexpr const char* kMoveRoutine = "MoveUDP";

std::int32_t MyID() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? profile->GetIDX() : 0;
}

}  // namespace

void ZRUdpManager::onWake() {
  ZRManager<ZRUdpManager>::onWake();
  const ZRNetSettings settings = ZRNetSettings::Load();
  // A port set in the scene wins over the settings.
  if (m_nSendPort == 0) m_nSendPort = settings.m_nUdpSendPort;
  if (m_nReceivePort == 0) m_nReceivePort = settings.m_nUdpReceivePort;
}

void ZRUdpManager::onUpdate() {
  if (!m_bConnected) return;
  const std::vector<engine::Bytes> messages = m_kUDP.getMessages();
  for (const engine::Bytes& data : messages) ApplyMoveData(data);
}

void ZRUdpManager::onDestroy() {
  m_kUDP.Close();
}

void ZRUdpManager::Connect() {
  if (g_kServices.IsTestmode && g_kServices.IsTestmode()) {
    // Id 123456 gives port 13456. Clients on one machine can then bind side by side unless their
    // ids share the last four digits.
    m_nReceivePort = MyID() % 10000 + 10000;
    ZRDebugManager::DevLog("UDP 테스트모드 !");
  }
  m_kUDP.StartConnection(m_szUDPIP, m_nSendPort, m_nReceivePort);
}

void ZRUdpManager::StartUDP() {
  if (ZRGlobal::g_bSingleGame) return;
  // Set before the routine starts, because SendMoveData returns early while it is false.
  m_bConnected = true;
  stopRoutine(kMoveRoutine);  // a second start keeps one sender
  startRoutine(MoveUDP(), kMoveRoutine);
  m_kPacketFile.Begin();
}

void ZRUdpManager::CloseUDP() {
  if (!m_bConnected) return;
  m_bConnected = false;
  if (ZRAIOwnerManager* owners = ZRAIOwnerManager::Instance()) owners->Clear();
  stopRoutine(kMoveRoutine);
  m_kPacketFile.Save();
}

engine::Routine ZRUdpManager::MoveUDP() {
  while (true) {
    // The ship is looked up on each pass, so it may be absent or replaced while the routine runs;
    // null is turned away by SendMoveData.
    SendMoveData(ZRHero::Instance());
    co_await engine::seconds(0.1f);
  }
}

void ZRUdpManager::SendMoveData(ZRObject* kObject) {
  // IsMoved stays last: it compares with the previous check, so asking when nothing can be sent
  // would use up the movement.
  if (!m_bConnected || kObject == nullptr || kObject->m_nID == 0 || !kObject->IsMoved()) return;
  const std::array<std::uint8_t, 11> data = MakeMoveData(kObject->m_nID, kObject->GetPosition(), kObject->GetYaw());
  SendUdpData(kObject, engine::ByteView(data.data(), data.size()));
}

void ZRUdpManager::SendMoveData(std::int32_t nID, const engine::Vec3& vPos, float fYaw) {
  if (nID == 0 || !m_bConnected) return;
  const std::array<std::uint8_t, 11> data = MakeMoveData(nID, vPos, fYaw);
  // No object is passed, which keeps computer units out of the packet log.
  SendUdpData(nullptr, engine::ByteView(data.data(), data.size()));
}

void ZRUdpManager::SendUdpData(ZRObject* kObject, engine::ByteView bytes) {
  if (kObject != nullptr && kObject == ZRHero::Instance()) m_kPacketFile.AddData(bytes);
  m_kUDP.Send(bytes);
  ++m_nSentCount;
}

void ZRUdpManager::ApplyMoveData(engine::ByteView data) {
  MoveData move;
  // The own id is refused so that an echoed datagram cannot move the player's ship.
  if (!ReadMoveData(data, move) || move.m_nID == MyID()) {
    ++m_nDroppedID;
    return;
  }
  ZRObject* target = nullptr;
  if (ZRUserManager* users = ZRUserManager::Instance()) target = users->GetUser(move.m_nID);
  // Computer units are searched only when no user has the id, so a user wins if both know it.
  if (target == nullptr) {
    if (ZRTurretManager* units = ZRTurretManager::Instance()) target = units->GetObject(move.m_nID);
  }
  if (target == nullptr) {
    ++m_nDroppedID;
    return;
  }
  target->CopyTransPos(move.m_vPos, move.m_fYaw);
  ++m_nAppliedCount;
}

std::array<std::uint8_t, 11> ZRUdpManager::MakeMoveData(std::int32_t nID, const engine::Vec3& vPos, float fYaw) {
  std::array<std::uint8_t, 11> data{};
  // Room 300 goes out as 44. ReadMoveData does not look at this byte.
  data[0] = static_cast<std::uint8_t>(ZRGlobal::m_nMultiRoomNumber & 0xFF);
  // Unsigned, so that a negative id is split by its bit pattern: -2 becomes FE FF FF FF.
  const auto id = static_cast<std::uint32_t>(nID);
  for (int i = 0; i < 4; ++i) data[static_cast<std::size_t>(1 + i)] = static_cast<std::uint8_t>(id >> (8 * i));
  const std::array<std::uint8_t, 2> x = ZRMath::ConvertByte_Float(vPos.x);
  const std::array<std::uint8_t, 2> z = ZRMath::ConvertByte_Float(vPos.z);
  data[5] = x[0];
  data[6] = x[1];
  data[7] = z[0];
  data[8] = z[1];
  // One byte each for height and yaw makes them coarse: a step is about 0.39 units of height or
  // 1.4 degrees.
  data[9] = ZRMath::ConvertByteHeight(vPos.y);
  data[10] = ZRMath::ConvertByteYaw(fYaw);
  return data;
}

bool ZRUdpManager::ReadMoveData(engine::ByteView data, MoveData& out) {
  // Comes before any indexing, as byte 10 is read below; on false, out is untouched.
  if (data.size() != ZRUDP::kDatagramSize) return false;
  std::uint32_t id = 0;
  // Widened before the shift: a top byte of 128 or more, shifted by 24 as an int, would reach the
  // sign bit.
  for (int i = 0; i < 4; ++i) id |= static_cast<std::uint32_t>(data[static_cast<std::size_t>(1 + i)]) << (8 * i);
  out.m_nID = static_cast<std::int32_t>(id);
  // The datagram holds x, z, then height, but the vector takes x, y, z, so byte 9 goes in the
  // middle.
  out.m_vPos = {ZRMath::ConvertFloat_Byte(data[5], data[6]), ZRMath::ConvertFloatHeight(data[9]),
                ZRMath::ConvertFloat_Byte(data[7], data[8])};
  out.m_fYaw = ZRMath::ConvertFloatYaw(data[10]);
  return true;
}
