#include "net/udp/ZRUdpManager.hpp"

#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRMath.hpp"

using ZRVexalLib::ZRMath;

void ZRUDP::Send(engine::ByteView bytes) {
  if (m_kudpClient == nullptr) return;
  m_kudpClient->sendTo(serverEndpoint.m_szAddress, serverEndpoint.m_nPort, bytes);
}

std::array<std::uint8_t, 11> ZRUdpManager::MakeMoveData(std::int32_t nID, const engine::Vec3& vPos, float fYaw) {
  std::array<std::uint8_t, 11> data{};
  data[0] = static_cast<std::uint8_t>(ZRGlobal::m_nMultiRoomNumber & 0xFF);
  const auto id = static_cast<std::uint32_t>(nID);
  for (int i = 0; i < 4; ++i) data[static_cast<std::size_t>(1 + i)] = static_cast<std::uint8_t>(id >> (8 * i));
  const std::array<std::uint8_t, 2> x = ZRMath::ConvertByte_Float(vPos.x);
  const std::array<std::uint8_t, 2> z = ZRMath::ConvertByte_Float(vPos.z);
  data[5] = x[0];
  data[6] = x[1];
  data[7] = z[0];
  data[8] = z[1];
  data[9] = ZRMath::ConvertByteHeight(vPos.y);
  data[10] = ZRMath::ConvertByteYaw(fYaw);
  return data;
}

void ZRUdpManager::SendMoveData(std::int32_t nID, const engine::Vec3& vPos, float fYaw) {
  if (nID == 0 || !m_bConnected) return;
  const std::array<std::uint8_t, 11> data = MakeMoveData(nID, vPos, fYaw);
  m_kUDP.Send(engine::ByteView(data.data(), data.size()));
}
