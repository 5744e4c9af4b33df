/*
 * Keeps a private byte grid for a box and pushes each write through to the selected face, so the
 * grid records what the box holds while the face shows it. CreateBlockList has to come first,
 * since the reads and writes do nothing useful without a buffer. Reads come from the grid alone
 * and do not notice later edits made directly to the face.
 */
#include "blockworld/decor/ZRBattleBlock.hpp"

#include <algorithm>
#include <string>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"

void ZRBattleBlock::CreateBlockList(const engine::Vec3& vPos, const engine::Vec3& vScale) {
  m_vPos = vPos;
  WIDTH = engine::math::truncToInt(vScale.x);
  HEIGHT = engine::math::truncToInt(vScale.y);
  // Dropped before the size check, so a refused size cannot leave the old buffer to be indexed
  // with the new WIDTH and HEIGHT.
  m_bBlockBuffer.reset();
  if (WIDTH < 1 || WIDTH > kMaxWidth || HEIGHT < 1 || HEIGHT > kMaxHeight) {
    engine::log::warn("ZRBattleBlock::CreateBlockList: a box " + std::to_string(WIDTH) + " wide and " +
                      std::to_string(HEIGHT) + " high is refused (1.." + std::to_string(kMaxWidth) + " by 1.." +
                      std::to_string(kMaxHeight) + ")");
    return;
  }
  m_bBlockBuffer = engine::Bytes(static_cast<std::size_t>(WIDTH) * static_cast<std::size_t>(WIDTH) * static_cast<std::size_t>(HEIGHT), 0);
}

// A centre x of 100.7 with WIDTH 32 gives 100 - 16 = 84, so the box covers 84 to 115.
int ZRBattleBlock::GetStartX() const { return engine::math::truncToInt(m_vPos.x) - WIDTH / 2; }
int ZRBattleBlock::GetStartY() const { return engine::math::truncToInt(m_vPos.y) - HEIGHT / 2; }
int ZRBattleBlock::GetStartZ() const { return engine::math::truncToInt(m_vPos.z) - WIDTH / 2; }

int ZRBattleBlock::_GetBlock(int x, int y, int z) const {
  if (!m_bBlockBuffer || !Inside(x, y, z)) return 0;
  return (*m_bBlockBuffer)[Index(x, y, z)];
}

void ZRBattleBlock::_SetBlock(int x, int y, int z, int nBlock) {
  if (!m_bBlockBuffer || !Inside(x, y, z)) return;
  (*m_bBlockBuffer)[Index(x, y, z)] = static_cast<std::uint8_t>(nBlock);
  if (ZRFaceMap* face = ZRMapManager::SelectMap()) {
    face->UpdateBlock(GetStartX() + x, GetStartY() + y, GetStartZ() + z, nBlock, false);
  }
}

int ZRBattleBlock::GetBlock(int sx, int sy, int sz) const {
  if (!m_bBlockBuffer) return 0;
  const int x = sx - GetStartX(), y = sy - GetStartY(), z = sz - GetStartZ();
  // -1 keeps outside apart from an empty cell, which is 0; FindBlock tests for above 0 and so
  // treats both as no block.
  if (!Inside(x, y, z)) return -1;
  return (*m_bBlockBuffer)[Index(x, y, z)];
}

engine::Vec3 ZRBattleBlock::GetNextBlockPos() const {
  if (!m_bBlockBuffer) return engine::Vec3::zero();
  // Same scan order as AddWorldBlock, so this is the cell that a fill of one block would take
  // next.
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      for (int z = 0; z < WIDTH; ++z) {
        if ((*m_bBlockBuffer)[Index(x, y, z)] != 0) continue;
        return {static_cast<float>(GetStartX() + x), static_cast<float>(GetStartY() + y), static_cast<float>(GetStartZ() + z)};
      }
    }
  }
  return engine::Vec3::zero();
}

void ZRBattleBlock::AddWorldBlock(int nBlock, int nCount) {
  if (!m_bBlockBuffer) return;
  const bool fill = nCount >= 1;
  // Widened before negating because the lowest int has no positive counterpart. A count of 0
  // becomes 1.
  long long left = fill ? nCount : std::max<long long>(1, -static_cast<long long>(nCount));
  for (int y = 0; y < HEIGHT && left > 0; ++y) {
    for (int x = 0; x < WIDTH && left > 0; ++x) {
      for (int z = 0; z < WIDTH && left > 0; ++z) {
        const int b = (*m_bBlockBuffer)[Index(x, y, z)];
        if (fill) {
          // Occupied cells do not use up the count when filling. When clearing, each visited cell
          // does, match or not: -5 looks at the first five cells and may clear fewer.
          if (b != 0) continue;
          _SetBlock(x, y, z, nBlock);
          --left;
        } else {
          if (b == nBlock) _SetBlock(x, y, z, 0);
          --left;
        }
      }
    }
  }
}
