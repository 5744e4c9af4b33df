// The face's mining: blasts that remove the nearest solid cells around an impact, the removed-
// cell buffer that remembers every removal, its file per ship and stage, and the counts that
// tell the profile how much of the face is mined.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/face/ZRSphereData.hpp"
#include "engine/core/log.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRFile.hpp"

using ZRVexalLib::ZRLib;

namespace {

int Trunc(float v) { return ZRFaceMap::ToCell(v); }

// An own blast gives the frame back after this many blocks.
constexpr int kYieldBlocks = 5000;
// Cells a blast looks at per block of its budget.
constexpr float kOffsetsPerBlock = 100.0f;
// Rows 0 and 1 are the floor: no blast removes them.
constexpr int kFloorRows = 2;
// After this many hidden blocks of a stage, the hidden block is an ordinary one for the rest
// of the load.
constexpr int kHiddenPerLoad = 4;
// Above this share of its counted cells removed, a face counts as cleared.
constexpr float kClearRate = 0.7f;

}  // namespace

// --- Blasts -------------------------------------------------------------------------------------

bool ZRFaceMap::Hit(bool myhit, const engine::Vec3& vPos, float fBlockCount, bool /*bDontDetect*/) {
  if (!std::isfinite(vPos.x) || !std::isfinite(vPos.y) || !std::isfinite(vPos.z)) {
    engine::log::warn("ZRFaceMap::Hit: a blast at a position that is no number removes nothing");
    return true;
  }
  if (myhit) {
    startRoutine(IHit(vPos, fBlockCount * static_cast<float>(ZRGlobal::g_nBombMul)), "IHit");
    return true;
  }
  const int cx = Trunc(vPos.x), cy = Trunc(vPos.y), cz = Trunc(vPos.z);
  int removed = 0;
  for (int n = 0; static_cast<float>(n) < fBlockCount * kOffsetsPerBlock; ++n) {
    int ox = 0, oy = 0, oz = 0;
    if (!ZRSphereData::GetData(n, ox, oy, oz)) break;
    const int x = cx + ox, y = cy + oy, z = cz + oz;
    if (y < kFloorRows || GetBlock(x, y, z) <= 0) continue;
    UpdateBlock(x, y, z, 0, true);
    AddDelData(x, y, z);
    ++removed;
    if (static_cast<float>(removed) >= fBlockCount) break;
  }
  return true;
}

engine::Routine ZRFaceMap::IHit(engine::Vec3 vPos, float fBlockCount) {
  co_await engine::nextFrame();
  const int cx = Trunc(vPos.x), cy = Trunc(vPos.y), cz = Trunc(vPos.z);
  const int mode = g_kServices.GetWType ? g_kServices.GetWType() : WTYPE_WAR;
  const bool take = mode != WTYPE_WAR;
  int taken = 0;
  bool hidden = false;
  if (g_kServices.Begin_Map) g_kServices.Begin_Map();
  // Close stops this routine, so the cells stay while it runs; other blasts may take cells
  // between its frames.
  for (int n = 0; static_cast<float>(n) < fBlockCount * kOffsetsPerBlock; ++n) {
    int ox = 0, oy = 0, oz = 0;
    if (!ZRSphereData::GetData(n, ox, oy, oz)) break;
    const int x = cx + ox, y = cy + oy, z = cz + oz;
    if (y < kFloorRows) continue;
    const int b = GetBlock(x, y, z);
    if (b <= 0) continue;
    if (g_kServices.AddBlockCount) g_kServices.AddBlockCount();
    ++taken;
    if (taken % kYieldBlocks == 0) {
      co_await engine::nextFrame();
      // A blast that ran in between may have taken this cell; it is not taken twice.
      if (GetBlock(x, y, z) != b) {
        --taken;
        continue;
      }
    }
    if (g_kServices.Reg_Map) g_kServices.Reg_Map(x, y, z, b, true);
    if (take) {
      if (g_kServices.AddItemByBlock) g_kServices.AddItemByBlock(b);
      if (b == m_nResblock3) {
        ++m_nResBlockAddCount;
        if (m_nResBlockAddCount == kHiddenPerLoad) m_nResblock3 = 0;
        if (g_kServices.CheckUpdate) g_kServices.CheckUpdate(ZREnum::ToInt(ZREnum::DAYMTYPE::IRONBLOCK), 1);
        const std::optional<int> stage = g_kServices.GetStageID ? g_kServices.GetStageID() : std::nullopt;
        if (stage && g_kServices.SetRes) g_kServices.SetRes(*stage, m_nResBlockAddCount);
        hidden = true;
      }
      AddDelBlock(x, y, z);
    }
    UpdateBlock(x, y, z, 0, true);
    AddDelData(x, y, z);
    if (static_cast<float>(taken) >= fBlockCount) break;
  }
  if (g_kServices.End_Map) g_kServices.End_Map();
  co_await engine::nextFrame();
  if (hidden && g_kServices.TakeHiddenBlock) g_kServices.TakeHiddenBlock();
}

// --- Removed cells ------------------------------------------------------------------------------

void ZRFaceMap::AddDelData(int x, int y, int z) {
  if (!m_bDelBuffer) return;
  if (x < 0 || y < 0 || z < 0 || x >= WORLDSIZE || z >= WORLDSIZE || y >= HEIGHT) return;
  const std::size_t i = Index(x, y, z);
  if (i >= m_bDelBuffer->size()) return;
  (*m_bDelBuffer)[i] = 1;
  ++m_nAddCount;
}

void ZRFaceMap::DelGameData(int x, int y, int z) {
  UpdateBlock(x, y, z, 0, true);
  AddDelData(x, y, z);
}

bool ZRFaceMap::IsDelBlock(std::size_t index) const {
  return m_bDelBuffer && index < m_bDelBuffer->size() && (*m_bDelBuffer)[index] == 1;
}

bool ZRFaceMap::IsDelBlock(int x, int y, int z) const {
  if (x < 0 || y < 0 || z < 0 || x >= WORLDSIZE || z >= WORLDSIZE || y >= HEIGHT) return false;
  return IsDelBlock(Index(x, y, z));
}

void ZRFaceMap::CreateDelBuffer() {
  if (ZRGlobal::g_bEditmode) return;
  m_bDelBuffer = engine::Bytes(ZRMapFile::CellCount(WORLDSIZE), 0);
}

std::string ZRFaceMap::GetDelFilePath() const {
  const int id = g_kServices.GetHeroID ? g_kServices.GetHeroID() : 0;
  const int stage = g_kServices.GetStageNumber ? g_kServices.GetStageNumber() : 0;
  return (ZRLib::GetPersistentDataPath() / (std::to_string(id) + "_" + std::to_string(stage))).string();
}

void ZRFaceMap::LoadDelData() {
  if (ZRGlobal::g_bEditmode || !ZRGlobal::g_bSingleGame) return;
  const std::string path = GetDelFilePath();
  const std::size_t cells = ZRMapFile::CellCount(WORLDSIZE);
  ZRFile cf;
  if (!cf.Load(path)) {
    CreateDelBuffer();  // no file yet: nothing removed
    return;
  }
  std::optional<engine::Bytes> buffer;
  try {
    buffer = cf.GetBuffer();
  } catch (const ZRDataError& e) {
    engine::log::warn("ZRFaceMap::LoadDelData: \"" + path + "\" does not read (" + e.what() +
                      "); the face starts with nothing removed");
    CreateDelBuffer();
    return;
  }
  // Only a buffer of exactly this face's cells can be indexed in its cell order; any other
  // (an empty one, or one saved from a face of another width) is not used.
  if (!buffer || buffer->size() != cells) {
    engine::log::warn("ZRFaceMap::LoadDelData: \"" + path + "\" holds " +
                      std::to_string(buffer ? buffer->size() : 0) + " removed-cell bytes, not the " +
                      std::to_string(cells) + " of a face of width " + std::to_string(WORLDSIZE) +
                      "; the face starts with nothing removed");
    CreateDelBuffer();
    return;
  }
  m_bDelBuffer = std::move(*buffer);
}

void ZRFaceMap::SaveDelData() {
  if (!m_bDelBuffer || !ZRGlobal::g_bSingleGame) return;
  const int mode = g_kServices.GetWType ? g_kServices.GetWType() : WTYPE_WAR;
  if (mode == WTYPE_WAR || mode == WTYPE_PVP) return;
  ZRFile cf;
  cf.PutBuffer(*m_bDelBuffer);
  cf.Save(GetDelFilePath());
  SaveBlockCount();
}

void ZRFaceMap::SaveBlockCount() {
  const std::optional<int> stage = g_kServices.GetStageID ? g_kServices.GetStageID() : std::nullopt;
  if (!stage) return;
  if (g_kServices.SetTotal) g_kServices.SetTotal(*stage, m_nTotalCount);
  if (g_kServices.SetAdd) g_kServices.SetAdd(*stage, m_nAddCount);
  if (m_nTotalCount > 0 && static_cast<float>(m_nAddCount) / static_cast<float>(m_nTotalCount) > kClearRate) {
    ZRGlobal::g_bMapClear = true;
  }
  if (g_kServices.SaveMapData) g_kServices.SaveMapData(*stage);
}

bool ZRFaceMap::IsDestroyBlock(int x, int y, int z, int nBlock) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const int hp = data != nullptr ? data->GetBlockHP(nBlock) : 0;
  if (hp <= 0) return true;
  const int index = y + HEIGHT * (z + WORLDSIZE * x);
  auto it = m_kBlockHP.try_emplace(index, hp).first;
  --it->second;
  if (it->second > 0) return false;
  m_kBlockHP.erase(it);
  return true;
}
