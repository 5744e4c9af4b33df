/*
 * Turns roll results and old block ids into current block ids, and copies blocks out of a face.
 * The two number conversions are pure lookups that share no state. The copy reads the face cell by
 * cell, finds each block's item and then that item's colour, and writes both into the object,
 * whose former content is cleared even when the box is empty.
 */
#include "tools/mapedit/MapBlockGroup.hpp"

#include <algorithm>
#include <array>

#include "blockworld/face/ZRFaceMap.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "world/object/ZRBuildObject.hpp"

namespace {

// Old ids nFrom..nTo become nNew, or, for a run, nNew + (id - nFrom).
struct OLDROW {
  int nFrom;
  int nTo;
  int nNew;
  bool bRun = false;
};

constexpr std::array<OLDROW, 20> kOldBlocks{{
    {13, 17, 4},   {38, 43, 205},         {49, 51, 75},    {56, 58, 89},    {64, 64, 89},
    {70, 70, 89},  {75, 80, 89},          {61, 61, 227},   {73, 73, 227},   {96, 96, 227},
    {99, 99, 227}, {101, 101, 227},       {65, 69, 204},   {71, 71, 90},    {72, 72, 91},
    {74, 74, 92},  {213, 222, 216, true}, {223, 223, 214}, {224, 224, 213}, {225, 225, 215},
}};

}  // namespace

int MapBlockGroup::ResourceOfRoll(int r) {
  if (r == 2) return kRes3;
  if (r >= 101 && r <= 400) return kRes1;
  if (r >= 401 && r <= 800) return kRes2;
  return 0;
}

// The first matching row wins, and since the ranges do not overlap their order is free. Convert an
// id only once: 223 gives 214, and 214 sent through again falls in the run from 213 and gives 217.
int MapBlockGroup::ConvertOldblock(int nBlock) {
  for (const OLDROW& row : kOldBlocks) {
    if (nBlock >= row.nFrom && nBlock <= row.nTo) return row.bRun ? row.nNew + (nBlock - row.nFrom) : row.nNew;
  }
  return nBlock;
}

int MapBlockGroup::CopyAirBlock(const ZRFaceMap& kMap, const MapEdit::SELECTBOX& box, ZRBuildObject& kObject,
                                int nWidth) {
  kObject.SELLWIDTH = nWidth;
  kObject.Clear();
  const ZRArrayManager* data = ZRArrayManager::Instance();
  // Only cells inside the object on every axis; the rest of the box is skipped.
  const int ez = std::min(box.ez, box.sz + nWidth);
  const int ey = std::min(box.ey, box.sy + nWidth);
  const int nk = std::min(box.ex - box.sx, nWidth);
  int nCount = 0;
  for (int z = box.sz; z < ez; ++z)
    for (int y = box.sy; y < ey; ++y)
      for (int k = 0; k < nk; ++k) {
        const int b = kMap.GetBlock(box.sx + k, y, z);
        if (b == 0) continue;
        // Without the manager, every non-empty cell falls back to kColorItem below.
        int item = data != nullptr ? data->GetItemFromBlock(b) : 0;
        if (item == 0) item = kColorItem;
        const int color = ZRGlobal::GetColorItem(item);
        kObject.SetBlock(k, y - box.sy, z - box.sz, color < 1 ? item : kColorItem, 0, color);
        ++nCount;
      }
  return nCount;
}
