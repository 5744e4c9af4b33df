#pragma once
// ZRBattleBlock: a box of cells around a point of the face in play whose writes are mirrored
// into that face (through the selected face map). A plain value; whoever makes it owns it.

#include <cstdint>
#include <optional>

#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"

class ZRBattleBlock {
 public:
  int WIDTH = 32;
  int HEIGHT = 32;
  engine::Vec3 m_vPos;  // the box centre in face coordinates
  // Cell (x, y, z) at y + HEIGHT·(z + WIDTH·x); absent until CreateBlockList.
  std::optional<engine::Bytes> m_bBlockBuffer;

  // Centre vPos and size (vScale.x wide, vScale.y high) with a zeroed buffer. A size outside
  // 1..kMaxWidth by 1..kMaxHeight is logged and leaves no buffer.
  static constexpr int kMaxWidth = 1024;
  static constexpr int kMaxHeight = 64;
  void CreateBlockList(const engine::Vec3& vPos, const engine::Vec3& vScale);
  // The face position of box cell (0, 0, 0).
  int GetStartX() const;
  int GetStartY() const;
  int GetStartZ() const;
  // A box cell's byte; 0 without buffer or outside the box.
  int _GetBlock(int x, int y, int z) const;
  // Writes a box cell and the face cell under it (not urgent); outside the box nothing.
  void _SetBlock(int x, int y, int z, int nBlock);
  // The byte at face position (sx, sy, sz): 0 without buffer, -1 outside the box.
  int GetBlock(int sx, int sy, int sz) const;
  bool FindBlock(const engine::Vec3Int& vPos) const { return GetBlock(vPos.x, vPos.y, vPos.z) > 0; }
  // The face position of the first empty cell (y outer, x, z inner); zero when none.
  engine::Vec3 GetNextBlockPos() const;
  // nCount >= 1: fills the first nCount empty cells with nBlock; below 1: clears the cells
  // holding nBlock among the first |nCount| cells (at least one looked at). In scan order.
  void AddWorldBlock(int nBlock, int nCount);
  int GetMaxCount() const { return m_bBlockBuffer ? static_cast<int>(m_bBlockBuffer->size()) : 0; }

 private:
  bool Inside(int x, int y, int z) const { return x >= 0 && z >= 0 && y >= 0 && x < WIDTH && z < WIDTH && y < HEIGHT; }
  std::size_t Index(int x, int y, int z) const {
    return static_cast<std::size_t>(y) + static_cast<std::size_t>(HEIGHT) * (static_cast<std::size_t>(z) + static_cast<std::size_t>(WIDTH) * static_cast<std::size_t>(x));
  }
};
