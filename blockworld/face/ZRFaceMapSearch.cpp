// The face's selection step and its further column searches and height blends.

#include <algorithm>

#include "blockworld/face/ZRCircleData.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/meshing/ZRSellGroup.hpp"
#include "engine/core/math.hpp"
#include "foundation/framework/ZRGlobal.hpp"

namespace {

int Trunc(float v) { return ZRFaceMap::ToCell(v); }

engine::Vec3 Cell(int x, int y, int z) { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

}  // namespace

// --- Selection ----------------------------------------------------------------------------------

void ZRFaceMap::LoadTurret() {
  if (g_kServices.LoadTurretList) g_kServices.LoadTurretList(m_kTurretlist);
}

// Loads the turret list, starts the block sender unless this is a single game, then hands over to
// MakeBlockMesh. That last call does nothing but log while the object is inactive, and starts the
// load pass only when groups exist and no pass has begun.
void ZRFaceMap::Select() {
  LoadTurret();
  if (!ZRGlobal::g_bSingleGame) {
    // One sender per face: a second Select restarts it.
    stopRoutine("BlockSendRun");
    startRoutine(BlockSendRun(), "BlockSendRun");
  }
  MakeBlockMesh();
}

// --- Hit positions ------------------------------------------------------------------------------

float ZRFaceMap::GetDir() const {
  // The first group answers for the whole face; with no groups, or an empty first slot, the
  // direction is 0.
  ZRSellGroup* group = m_kSellGroup.empty() ? nullptr : m_kSellGroup.front().get();
  return group ? group->GetDir() : 0.0f;
}

// --- Further searches ---------------------------------------------------------------------------

engine::Vec3 ZRFaceMap::GetResHeightBlock(int tx, int tz, const std::vector<int>& kBlock) {
  // Scans the 7 by 7 columns around the target in rows, z outer, and returns the first match. That
  // is the match with the lowest z, then the lowest x, which need not be the nearest one.
  for (int dz = -3; dz <= 3; ++dz) {
    for (int dx = -3; dx <= 3; ++dx) {
      const int x = tx + dx;
      const int z = tz + dz;
      // Outside the face GetHeightBlock answers 0, which no search looks for.
      const int b = GetHeightBlock(x, z);
      // The test for 0 comes first, so a column off the face is skipped even if kBlock happens to
      // contain 0.
      if (b == 0 || std::find(kBlock.begin(), kBlock.end(), b) == kBlock.end()) continue;
      return Cell(x, GetHeight(x, z), z);
    }
  }
  return engine::Vec3::zero();
}

engine::Vec3 ZRFaceMap::FindBlock(const engine::Vec3& vPos, int nBlock, engine::Vec3& vPrePos) const {
  if (nBlock <= 0 || m_bBlockBuffer.empty()) return engine::Vec3::zero();
  const int cx = Trunc(vPos.x);
  const int cz = Trunc(vPos.z);
  for (int n = 0; n < kFindBlockColumns; ++n) {
    int ox = 0, oz = 0;
    if (!ZRCircleData::GetData(n, ox, oz)) break;
    const int x = cx + ox;
    const int z = cz + oz;
    // An offset off the face is skipped rather than ending the loop, since later offsets can land
    // inside again.
    if (x < 0 || z < 0 || x >= WORLDSIZE || z >= WORLDSIZE) continue;
    // Going from the top down makes the highest matching cell of a column win. vPrePos, the cell
    // above it, is written only on a hit, and its y equals HEIGHT when the match is in the top
    // layer.
    for (int y = HEIGHT - 1; y >= 0; --y) {
      if (m_bBlockBuffer[Index(x, y, z)].nBlock != nBlock) continue;
      vPrePos = Cell(x, y + 1, z);
      return Cell(x, y, z);
    }
  }
  return engine::Vec3::zero();
}

float ZRFaceMap::GetRate(float x1, float x2, float fx) {
  // Two coinciding samples blend to the same height with any weight; this keeps it finite.
  if (x2 == x1) return 1.0f;
  // This is the weight of the sample at x1: with x1 = 8, x2 = 12 and fx = 9 it is 3 / 4 = 0.75,
  // leaving 0.25 for x2.
  return (x2 - fx) / (x2 - x1);
}

// Blends the heights two cells away on each axis, then averages both axes; the centre column's own
// height is not sampled. For cell 10 and vPos.x 10.5, rx is 1.5 / 4 = 0.375, so heights 4 and 8
// give 1.5 + 5 = 6.5.
float ZRFaceMap::GetHeightAI(const engine::Vec3& vPos) {
  const int x = Trunc(vPos.x);
  const int z = Trunc(vPos.z);
  auto blend = [](float h1, float h2, float rate) { return h1 * rate + h2 * (1.0f - rate); };
  const float rx = GetRate(static_cast<float>(x - 2), static_cast<float>(x + 2), vPos.x);
  const float rz = GetRate(static_cast<float>(z - 2), static_cast<float>(z + 2), vPos.z);
  const float hx = blend(static_cast<float>(GetHeight(x - 2, z)), static_cast<float>(GetHeight(x + 2, z)), rx);
  const float hz = blend(static_cast<float>(GetHeight(x, z - 2)), static_cast<float>(GetHeight(x, z + 2)), rz);
  return (hx + hz) * 0.5f;
}
