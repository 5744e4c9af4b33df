/*
 * Packs a ship's state into a fixed record and back; the record carries no field tags, so Write
 * and Read must keep the same field order.
 */
#include "net/udp/ZRUserData.hpp"

#include "foundation/storage/ZRFile.hpp"

engine::Bytes ZRUserData::Write() const {
  ZRFile file;
  file.PutInt32(m_nID);
  file.PutFloat(m_fX);
  file.PutFloat(m_fY);
  file.PutFloat(m_fZ);
  file.PutFloat(m_fYaw);
  file.PutFloat(m_fHP);
  return file.ToArray();
}

bool ZRUserData::Read(engine::ByteView bytes) {
  if (bytes.size() < kSize) return false;
  ZRFile file(bytes.first(kSize));
  m_nID = file.GetInt32();
  m_fX = file.GetFloat();
  m_fY = file.GetFloat();
  m_fZ = file.GetFloat();
  m_fYaw = file.GetFloat();
  m_fHP = file.GetFloat();
  return true;
}
