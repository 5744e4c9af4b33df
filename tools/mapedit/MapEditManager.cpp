/*
 * Rebuilds the face's mesh and then its heights, tallies blocks as cells are converted, and
 * remeshes upward faces group by group.
 */
#include "tools/mapedit/MapEditManager.hpp"

#include "blockworld/meshing/ZRSellGroup.hpp"

void MapEditManager::MakeMesh() {
  ZRFaceMap::MakeMesh();
  MakeHeight();
}

int MapEditManager::ConvertBlock(int nBlock, int h) {
  if (nBlock >= 1) ++m_nBlockCount;
  // Map cells are one byte, so any id the loader hands over has its slot.
  if (nBlock >= 0 && nBlock < static_cast<int>(m_nBlockCnt.size())) ++m_nBlockCnt[static_cast<std::size_t>(nBlock)];
  if (nBlock == 55 || nBlock == 227) ++m_nGemblockCnt;
  if (nBlock == 226) ++m_nResblockCnt;
  return ZRFaceMap::ConvertBlock(nBlock, h);
}

void MapEditManager::MakeMeshUP() {
  const int n = WORLDSIZE / 128;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // Groups are stored row by row: with a WORLDSIZE of 256, n is 2, and i = 1, j = 0 is slot 2.
      // Slots that are absent or empty are skipped.
      const auto index = static_cast<std::size_t>(i * n + j);
      ZRSellGroup* g = index < m_kSellGroup.size() ? m_kSellGroup[index].get() : nullptr;
      if (g == nullptr) continue;
      g->MakeList(4);
      g->MakeMeshVertex(true);
    }
}

void MapEditManager::MakePlane() {
  for (int z = 0; z < WORLDSIZE; ++z)
    for (int x = 0; x < WORLDSIZE; ++x) {
      UpdateBlock(x, 0, z, 1, false);
      UpdateBlock(x, 1, z, 1, false);
    }
}
