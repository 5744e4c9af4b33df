#pragma once
// ZRMapSell: one terrain chunk of 32 x 64 x 32 cells of a face. It owns no cells; it reads
// them from its face map. This holds what the face map's queries and rebuild queue use (the
// chunk's place, its urgent and working flags, its column height); the direction passes and the
// mesh build join it with the chunk mesher. Owned by its chunk group; dies with the group's
// Close.

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"

class ZRFaceMap;
class ZRSellGroup;

class ZRMapSell {
 public:
  explicit ZRMapSell(ZRFaceMap* kMap);

  // Stores the group, map id and chunk coordinates; m_nSellY is always 0. True.
  bool Create(ZRSellGroup* kSellGroup, int nID, int sx, int sz);
  void Close();

  // Chunk-local cell (x, y, z) read from the face; 0 outside the face.
  int GetBlock(int x, int y, int z) const;
  // The highest y from height down to 1 whose block id is above 0; 0 when none or height < 1.
  int GetHeight(int x, int height, int z) const;
  // The chunk's corner in face coordinates: (32·m_nSellX, 0, 32·m_nSellZ).
  engine::Vec3 GetPostion() const;

  ZRFaceMap* m_kParentMap = nullptr;
  bool m_bWorking = false;  // a rebuild is under way
  bool m_bFast = false;     // urgent rebuild, set when the face queues the chunk
  ZRSellGroup* m_kSellGroup = nullptr;
  int m_nSellX = 0;
  int m_nSellY = 0;
  int m_nSellZ = 0;
  int m_nMapID = 0;
};
