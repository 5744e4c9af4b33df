/*
 * Answers block, height and position queries for one chunk by shifting its local coordinates into
 * face coordinates and reading the parent face map, so an edit to the face is seen by the next
 * query without any copy to refresh.
 */
#include "blockworld/ZRMapSell.hpp"

#include "blockworld/ZRFaceMap.hpp"

ZRMapSell::ZRMapSell(ZRFaceMap* kMap) : m_kParentMap(kMap) {}

bool ZRMapSell::Create(ZRSellGroup* kSellGroup, int nID, int sx, int sz) {
  m_kSellGroup = kSellGroup;
  m_nMapID = nID;
  m_nSellX = sx;
  m_nSellY = 0;
  m_nSellZ = sz;
  return true;
}

void ZRMapSell::Close() { m_bWorking = false; }

int ZRMapSell::GetBlock(int x, int y, int z) const {
  // Chunk (2, 1) reads its local cell (5, y, 3) as face cell (69, y, 35).
  return m_kParentMap == nullptr ? 0 : m_kParentMap->GetBlock(x + 32 * m_nSellX, y, z + 32 * m_nSellZ);
}

int ZRMapSell::GetHeight(int x, int height, int z) const {
  for (int y = height; y >= 1; --y) {
    if (GetBlock(x, y, z) > 0) return y;
  }
  return 0;
}

engine::Vec3 ZRMapSell::GetPostion() const {
  return {32.0f * static_cast<float>(m_nSellX), 0.0f, 32.0f * static_cast<float>(m_nSellZ)};
}
