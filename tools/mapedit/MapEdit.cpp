/*
 * Reads and changes the cells of one face map, with undo. Most operations test cells through Block
 * and write through SetBlock, which applies the height window and records the old block first; the
 * underground passes write to the face directly and skip both. The first SetBlock let through
 * opens an undo group by itself, but only EndUndo closes it, so a command has to end with EndUndo
 * before UndoPlay can take it back. Without a face, reads give 0 and writes do nothing.
 */
#include "tools/mapedit/MapEdit.hpp"

#include <utility>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/core/random.hpp"
#include "foundation/lib/ZRLib.hpp"

namespace {

int Cell(float v) { return ZRFaceMap::ToCell(v); }

}  // namespace

int MapEdit::Block(int x, int y, int z) const { return m_kMap != nullptr ? m_kMap->GetBlock(x, y, z) : 0; }

void MapEdit::MakeMesh() {
  if (m_kMap != nullptr) m_kMap->MakeMesh();
}

// --- The edit primitive and undo -----------------------------------------------------------------

void MapEdit::SetBlock(int x, int y, int z, int nBlock) {
  // Both limits are themselves locked: with 10 below and 20 above, only y 11 to 19 can change. A
  // refused write returns before BeginUndo, so it neither opens a group nor leaves a record.
  if (m_nDelDownHeight >= 0 && y <= m_nDelDownHeight) return;
  if (m_nDelUpHeight >= 0 && y >= m_nDelUpHeight) return;
  if (m_kMap == nullptr) return;
  // Opened here as well as in AddUndo, which returns early for a cell off the face; such a write
  // still leaves an open, empty group for EndUndo to judge.
  BeginUndo();
  // Must come before UpdateBlock, because it reads the block the cell holds now.
  AddUndo(x, y, z);
  m_kMap->UpdateBlock(x, y, z, nBlock, false);
}

void MapEdit::SetBuildBlock(int x, int y, int z, int nBlock) {
  const bool gem = nBlock == 65 || nBlock == 55 || nBlock == 78 || nBlock == 79;
  SetBlock(x, y, z, gem ? 227 : nBlock);
}

void MapEdit::BeginUndo() {
  // Calling emplace on a group already open would destroy the records gathered so far.
  if (!m_kUndoList) m_kUndoList.emplace();
}

void MapEdit::AddUndo(int x, int y, int z) {
  // The face ignores writes off it, so such a cell has nothing to give back.
  if (m_kMap == nullptr || !m_kMap->IsInside(x, y, z)) return;
  BeginUndo();
  m_kUndoList->push_back({x, y, z, m_kMap->GetBlock(x, y, z)});
}

void MapEdit::EndUndo(bool bKeepEmpty) {
  if (!m_kUndoList) return;
  // Taken out and reset before the empty test, so the group is closed even when it is then
  // dropped.
  std::vector<UNDODATA> group = std::move(*m_kUndoList);
  m_kUndoList.reset();
  if (group.empty() && !bKeepEmpty) return;
  m_kUndo.push_back(std::move(group));
  while (m_kUndo.size() > kUndoGroups) m_kUndo.pop_front();
}

bool MapEdit::UndoPlay() {
  if (m_kUndo.empty() || m_kMap == nullptr) return false;
  // Only closed groups are looked at; edits in a group still open stay. A cell changed from 0 to 5
  // to 7 has records 0 and 5, and the reverse walk writes 5, then 0. The reference points into
  // m_kUndo, so the pop has to wait until the loop is done.
  const std::vector<UNDODATA>& group = m_kUndo.back();
  for (auto it = group.rbegin(); it != group.rend(); ++it) m_kMap->UpdateBlock(it->x, it->y, it->z, it->nBlock, false);
  m_kUndo.pop_back();
  return true;
}

// --- Box fills and replacements ------------------------------------------------------------------

void MapEdit::FillBlock(const SELECTBOX& b, int nblock) {
  for (int z = b.sz; z <= b.ez; ++z)
    for (int y = b.sy; y <= b.ey; ++y)
      for (int x = b.sx; x <= b.ex; ++x) SetBlock(x, y, z, nblock);
  MakeMesh();
}

void MapEdit::ChangeMapBlock(const SELECTBOX& b, int n1, int n2) {
  for (int z = b.sz; z <= b.ez; ++z)
    for (int y = b.sy; y <= b.ey; ++y)
      for (int x = b.sx; x <= b.ex; ++x) {
        // Cells that do not match get no undo record. An n1 of 0 fills the empty cells of the box.
        if (Block(x, y, z) == n1) SetBlock(x, y, z, n2);
      }
  MakeMesh();
}

void MapEdit::ChangeAllMapBlock(const SELECTBOX& b, int n2) {
  for (int z = b.sz; z <= b.ez; ++z)
    for (int y = b.sy; y <= b.ey; ++y)
      for (int x = b.sx; x <= b.ex; ++x) {
        if (Block(x, y, z) > 0) SetBlock(x, y, z, n2);
      }
  MakeMesh();
}

void MapEdit::UpChangeMapBlock(const SELECTBOX& b, int n1) {
  for (int z = b.sz; z <= b.ez; ++z)
    for (int x = b.sx; x <= b.ex; ++x) {
      // TopOf never looks at box.sy itself, so a column whose only block lies there is left alone.
      // If the height window refuses the top cell, no lower one is tried.
      if (const std::optional<int> top = TopOf(b, x, z)) SetBlock(x, *top, z, n1);
    }
  MakeMesh();
}

bool MapEdit::Full1(const SELECTBOX& b, int gridx, int gridz, int nblock1, int nblock2) {
  // A step of 0 would never advance, and a negative one never end.
  if (gridx < 1 || gridz < 1) return false;
  int c = 0;
  for (int z = b.sz; z < b.ez; z += gridz) {
    for (int x = b.sx; x < b.ex; x += gridx) {
      // The end is not clamped to the box: for x from 0 to 10 with gridx 4, tiles start at 0, 4
      // and 8, and the last covers x 8 to 11.
      FullBlock(x, b.sy, z, x + gridx, b.ey, z + gridz, c % 2 == 0 ? nblock1 : nblock2);
      ++c;
    }
    ++c;
  }
  return true;
}

void MapEdit::FullBlock(int sx, int sy, int sz, int ex, int ey, int ez, int nblock) {
  for (int z = sz; z < ez; ++z)
    for (int y = sy; y < ey; ++y)
      for (int x = sx; x < ex; ++x) {
        if (Block(x, y, z) != 0) SetBlock(x, y, z, nblock);
      }
}

// --- Lines ---------------------------------------------------------------------------------------

void MapEdit::Line(const engine::Vec3& v1, const engine::Vec3& v2, int nBlock) {
  const engine::Vec3 u = (v2 - v1).normalized();
  const float d = engine::Vec3::distance(v1, v2);
  // Half-cell steps often land in the same cell twice. The second undo record then holds nBlock
  // itself, which is harmless because replay ends with the earliest record. A length of 3 gives
  // six points, t 0 to 2.5; a length of 0 gives none, so the direction is not used.
  for (float t = 0.0f; t < d; t += 0.5f) {
    const engine::Vec3 q = v1 + u * t;
    SetBlock(Cell(q.x), Cell(q.y), Cell(q.z), nBlock);
  }
}

void MapEdit::LineEX(const engine::Vec3& v1, const engine::Vec3& v2, int rx, int ry, int rz, int nBlock) {
  const float d = engine::Vec3::distance(v1, v2);
  if (!(d > 0.0f)) return;
  const engine::Vec3 u = (v2 - v1).normalized();
  for (float t = 0.0f; t < d; t += 0.5f) {
    const engine::Vec3 q = v1 + u * t;
    const int qx = Cell(q.x), qy = Cell(q.y), qz = Cell(q.z);
    // Boxes of neighbouring points overlap, so a cell can be written and recorded many times.
    // Radii of 1 make 27 writes per point; a negative radius makes none.
    for (int dz = -rz; dz <= rz; ++dz)
      for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx) SetBlock(qx + dx, qy + dy, qz + dz, nBlock);
  }
}

// --- Surface fills -------------------------------------------------------------------------------

void MapEdit::FillBlockXZ(int sx, int sy, int sz, int nBlock) { FillPlane(Plane::XZ, sx, sy, sz, nBlock); }
void MapEdit::FillBlockXY(int sx, int sy, int sz, int nBlock) { FillPlane(Plane::XY, sx, sy, sz, nBlock); }
void MapEdit::FillBlockZY(int sx, int sy, int sz, int nBlock) { FillPlane(Plane::ZY, sx, sy, sz, nBlock); }

void MapEdit::FillPlane(Plane plane, int sx, int sy, int sz, int nBlock) {
  // The depth-first walk of a recursion, on a stack of its own: each frame is a cell and the
  // next of its eight neighbours to look at. A neighbour is tested only when its turn comes, so
  // cells painted in an earlier branch count as they are then, as in the recursion.
  struct Frame {
    std::array<int, 3> c;
    int next;  // -1: not entered yet
  };
  // Neighbour k (0..7) of the plane's 3 x 3 ring, outer axis first, the centre skipped.
  auto neighbour = [plane](const std::array<int, 3>& c, int k) {
    // Slot 4 of the ring is the cell itself, so k from 4 on moves up by one: k = 4 gives i = 5,
    // which is outer 0, inner 1.
    const int i = k < 4 ? k : k + 1;
    const int outer = i / 3 - 1, inner = i % 3 - 1;
    switch (plane) {
      case Plane::XZ:
        return std::array<int, 3>{c[0] + inner, c[1], c[2] + outer};
      case Plane::XY:
        return std::array<int, 3>{c[0] + inner, c[1] + outer, c[2]};
      case Plane::ZY:
        break;
    }
    return std::array<int, 3>{c[0], c[1] + inner, c[2] + outer};
  };
  // Decides whether the walk may step onto a cell. Visited cells are not sorted out here but on
  // entry, and the start cell skips this test: it only has to be solid.
  auto follows = [this, plane](const std::array<int, 3>& n) {
    if (Block(n[0], n[1], n[2]) <= 0) return false;
    switch (plane) {
      case Plane::XZ:
        return Block(n[0], n[1] + 1, n[2]) == 0;
      case Plane::XY:
        return Block(n[0], n[1], n[2] + 1) == 0 && Block(n[0], n[1], n[2] - 1) == 0;
      case Plane::ZY:
        break;
    }
    return Block(n[0] + 1, n[1], n[2]) == 0 && Block(n[0] - 1, n[1], n[2]) == 0;
  };
  std::vector<Frame> stack;
  stack.push_back({{sx, sy, sz}, -1});
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next < 0) {
      // The order matters: the limit is tested before the insert, so the set stops growing at
      // 3001, and the insert comes before the solid test, so an empty start cell counts as visited
      // too. As the set outlives the call, a second fill from a visited cell ends at once unless
      // ClearFill ran.
      if (m_kFillData.size() > kFillLimit || !m_kFillData.insert(f.c).second || Block(f.c[0], f.c[1], f.c[2]) <= 0) {
        stack.pop_back();
        continue;
      }
      // The walk goes on from this cell even when the height window refuses the write.
      SetBlock(f.c[0], f.c[1], f.c[2], nBlock);
      f.next = 0;
    }
    bool pushed = false;
    while (!pushed && f.next < 8) {
      // next advances before the push, so when the new frame is popped this one resumes with the
      // following neighbour.
      const std::array<int, 3> n = neighbour(f.c, f.next++);
      if (follows(n)) {
        stack.push_back({n, -1});  // f is not used after this
        pushed = true;
      }
    }
    if (!pushed) stack.pop_back();
  }
}

// --- The underground -----------------------------------------------------------------------------

std::optional<int> MapEdit::TopOf(const SELECTBOX& b, int x, int z) const {
  for (int y = b.ey; y > b.sy; --y) {
    if (Block(x, y, z) > 0) return y;
  }
  return std::nullopt;
}

namespace {
int UndergroundOf(const MapEdit::UNDERGROUND& kRoll, int r) {
  if (r == 2) return 65;
  if (r >= 11 && r <= 500) return 226;
  return kRoll.nStone;
}
}  // namespace

int MapEdit::GetUnderGroundBlock(const UNDERGROUND& kRoll, bool bMine) {
  // The smaller bound makes 65 and 226 about ten times as likely: with 20000, a mine draws 1 to
  // 1999, and 490 of those values give 226.
  const int top = bMine ? kRoll.nRandomTest / 10 : kRoll.nRandomTest;
  return UndergroundOf(kRoll, ZRVexalLib::ZRLib::Random(1, top));
}

int MapEdit::GetUnderGroundBlock(const UNDERGROUND& kRoll, bool bMine, engine::SubtractiveRandom& kRandom) {
  const int top = bMine ? kRoll.nRandomTest / 10 : kRoll.nRandomTest;
  return UndergroundOf(kRoll, kRandom.next(1, top));
}

void MapEdit::UpdateUnderResBlock(const SELECTBOX& b, const UNDERGROUND& kRoll) {
  if (m_kMap == nullptr) return;
  for (int z = b.sz; z <= b.ez; ++z)
    for (int x = b.sx; x <= b.ex; ++x) {
      // A column without a block counts as top 0, so the loop starts at -2 and does nothing for a
      // box.sy of -2 or more. With top 10 and box.sy 0, cells 8 down to 1 are rolled, while 10 and
      // 9 keep their blocks.
      const int top = TopOf(b, x, z).value_or(0);
      for (int y = top - 2; y > b.sy; --y) {
        if (Block(x, y, z) < 1) continue;
        const int r = GetUnderGroundBlock(kRoll, true);
        if (r >= 1) m_kMap->UpdateBlock(x, y, z, r, false);
      }
    }
  MakeMesh();
}

void MapEdit::UpdateUnderFullBlock(const SELECTBOX& b, int nBlock, const UNDERGROUND& kRoll) {
  if (m_kMap == nullptr) return;
  for (int z = b.sz; z <= b.ez; ++z)
    for (int x = b.sx; x <= b.ex; ++x) {
      const std::optional<int> top = TopOf(b, x, z);
      if (!top) continue;
      for (int y = *top; y > b.sy; --y) {
        // Reset for each cell, so with nBlock 0 every cell gets its own roll.
        int v = nBlock;
        if (v == 0) {
          const int r = GetUnderGroundBlock(kRoll, true);
          v = r != 0 ? r : kUnderFullBlank;
        }
        m_kMap->UpdateBlock(x, y, z, v, false);
      }
    }
  MakeMesh();
}

// --- Trees ---------------------------------------------------------------------------------------

void MapEdit::MakeTree(int sx, int sz, int ex, int ez, int nOnBlock, int nTreeRate,
                       const std::function<void(int x, int y, int z)>& kPlant) {
  if (m_kMap == nullptr) return;
  for (int z = sz; z < ez; ++z)
    for (int x = sx; x < ex; ++x) {
      const int h = m_kMap->GetHeight(x, z);
      const int b = Block(x, h, z);
      // The test for 0 keeps an empty top from matching when nOnBlock is 0.
      if (b == 0 || b != nOnBlock) continue;
      // The draw comes before the kPlant test, so the generator advances once per matching column
      // even without a callback. A rate of 5 plants on about one column in five.
      if (engine::globalRandom().range(0, nTreeRate) == 0 && kPlant) kPlant(x, h, z);
    }
}

// --- Operations nothing calls --------------------------------------------------------------------

void MapEdit::ShaveBlock(const engine::Vec3& vPos, const engine::Vec3& vNormal, int r) {
  const int cx = Cell(vPos.x), cy = Cell(vPos.y), cz = Cell(vPos.z);
  const int nx = Cell(vNormal.x), ny = Cell(vNormal.y), nz = Cell(vNormal.z);
  for (int i = 1 - r; i <= r - 1; ++i)
    for (int j = 1 - r; j <= r - 1; ++j) {
      // The first non-zero component in the order x, y, z picks the plane, so a slanted normal
      // still clears one flat square; if all convert to 0, nothing is erased. A radius of 2 clears
      // 3 by 3 cells.
      if (nx != 0) {
        SetBlock(cx, cy + j, cz + i, 0);
      } else if (ny != 0) {
        SetBlock(cx + j, cy, cz + i, 0);
      } else if (nz != 0) {
        SetBlock(cx + j, cy + i, cz, 0);
      }
    }
}

void MapEdit::FullBlock(const engine::Vec3& vPos, int r) {
  const int cx = Cell(vPos.x), cy = Cell(vPos.y), cz = Cell(vPos.z);
  const int b = Block(cx, cy, cz);
  // Integer division: r of 1 gives one layer, 3 and 4 give two, 5 gives three.
  const int depth = (r - 1) / 2 + 1;
  for (int i = 1 - r; i <= r - 1; ++i)
    for (int j = 1 - r; j <= r - 1; ++j)
      for (int k = 0; k < depth; ++k) {
        if (Block(cx + j, cy - k, cz + i) == 0) SetBlock(cx + j, cy - k, cz + i, b);
      }
}

void MapEdit::PasteBlock(const engine::Vec3& vPos, const std::vector<UNDODATA>& kCopyList) {
  const int dx = Cell(vPos.x), dy = Cell(vPos.y), dz = Cell(vPos.z);
  // Record coordinates act as offsets from vPos. If two records name the same cell, the later one
  // stays.
  for (const UNDODATA& d : kCopyList) SetBlock(d.x + dx, d.y + dy, d.z + dz, d.nBlock);
}
