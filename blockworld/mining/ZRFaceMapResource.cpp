// The face's resource rolls: the map files carry placeholder blocks where ore belongs, and every
// load rolls them from one fixed seed, so a face's layout repeats from run to run and from
// device to device; a top-up pass guarantees the stage's hidden blocks.

#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"

using ZRVexalLib::ZRLib;

namespace {

// The seed of every face load.
constexpr int kResourceSeed = 200000;
// Placeholders and the blocks they may become.
constexpr int kAlwaysRest = 65;
constexpr int kIronPlace = 226;
constexpr int kGoldPlace = 227;
constexpr int kGoldBlock = 55;
constexpr int kMultiGold[5] = {4, 79, 78, 250, 4};  // by the second draw 0..4

// A rate is an integer of the stage table; a negative one is no valid value and draws as 0.
int Rate(int rate) { return rate < 0 ? 0 : rate; }

}  // namespace

void ZRFaceMap::InitResBlock() {
  ZRLib::RandomInit(kResourceSeed);
  const int planet = g_kServices.GetPlanetID ? g_kServices.GetPlanetID() : 0;
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const std::vector<int> list = data != nullptr ? data->GetResBlockList(planet) : std::vector<int>{};
  auto block = [&](std::size_t i) { return data != nullptr && i < list.size() ? data->GetBlockFromItem(list[i]) : 0; };
  m_nResblock1 = block(0);
  m_nResblock2 = block(1);
  m_nResblock3 = block(2);
  m_nRestBlock = GetRestBlock();
}

void ZRFaceMap::InitResCount() {
  // Without a space map page (authoring and test scenes) the count of the previous load stays.
  const std::optional<int> stage = g_kServices.GetStageID ? g_kServices.GetStageID() : std::nullopt;
  if (stage) m_nResBlockAddCount = g_kServices.GetRes ? g_kServices.GetRes(*stage) : 0;
  m_nResBlockCount = m_nResBlockAddCount;
}

static_assert(ZRFaceMap::IsRolledBlock(kIronPlace) && ZRFaceMap::IsRolledBlock(kGoldPlace));

int ZRFaceMap::ConvertBlock(int nBlock, int h) {
  if (ZRGlobal::g_bEditmode) return nBlock;
  if (nBlock == kAlwaysRest) return GetRestBlock();
  if (nBlock != kIronPlace && nBlock != kGoldPlace) return nBlock;
  if (h < 2) return GetRestBlock();
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const int stage = g_kServices.GetStageNumber ? g_kServices.GetStageNumber() : 0;
  if (nBlock == kIronPlace) {
    const int r = ZRLib::Random(0, Rate(data != nullptr ? data->GetIRonRate(stage) : 0));
    if (r <= 59) return m_nResblock1;
    if (r <= 97) return m_nResblock2;
    if (r <= 99) {
      if (m_nResBlockCount >= ZRGlobal::HIDENITEMCOUNT) return m_nResblock2;
      ++m_nResBlockCount;
      return m_nResblock3;
    }
    return m_nResblock1;
  }
  const int r = ZRLib::Random(0, Rate(data != nullptr ? data->GetGoldRate(stage) : 0));
  if (r > 299) return GetRestBlock();
  const bool multi = g_kServices.IsMulti && g_kServices.IsMulti();
  if (!multi) return kGoldBlock;
  return kMultiGold[ZRLib::Random(0, 5)];
}

void ZRFaceMap::AddHiddenBlock() {
  // The authoring tools see the file's own cells.
  if (ZRGlobal::g_bEditmode || m_nResBlockCount >= ZRGlobal::HIDENITEMCOUNT) return;
  // A planet without a hidden resource (its third entry names no block) would have cells
  // emptied here, unseen by the removed-cell count.
  if (m_nResblock3 <= 0) return;
  const int w = WORLDSIZE;
  if (m_bBlockBuffer.size() != ZRMapFile::CellCount(w)) return;
  CellsChanged();
  for (int z = 0; z < w; ++z) {
    for (int x = 0; x < w; ++x) {
      for (int y = HEIGHT - 1; y >= 2; --y) {
        VERTEXBLOCK& cell = m_bBlockBuffer[Index(x, y, z)];
        if (cell.nBlock == 0 || cell.nBlock == m_nResblock3) continue;
        cell.NBlock(static_cast<std::uint8_t>(m_nResblock3));
        ++m_nResBlockCount;
        if (m_nResBlockCount >= ZRGlobal::HIDENITEMCOUNT) return;
      }
    }
  }
}
