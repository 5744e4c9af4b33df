/*
 * Turns each mask pixel into one column of blocks: a height, a surface block picked by colour,
 * then the layers below it. Generate checks the picture before it touches the face, looks up the
 * four pattern blocks, then walks the pixels row by row. GetPantternBlock reads those stored
 * blocks, so SetPatternBlocks has to run first. Trees and underground cells are rolled during the
 * walk, so its order decides which roll lands on which cell.
 */
#include "tools/mapedit/MapGenerator.hpp"

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/core/log.hpp"
#include "engine/core/noise.hpp"
#include "engine/core/random.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/tool_stubs.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "tools/mapedit/MapEdit.hpp"

bool MapGenerator::IsCompareColor(const engine::Color& c, const engine::Color& p) const {
  // Only a strictly nearer entry rejects p, so a colour equally near to two entries matches both,
  // and the order of the tests in GetPantternBlock decides which one wins.
  const float d = ZRVexalLib::ZRMath::GetDistColor(c, p);
  if (d == 0.0f) return true;
  for (const engine::Color& q : m_kPalette) {
    if (ZRVexalLib::ZRMath::GetDistColor(q, c) < d) return false;
  }
  return true;
}

void MapGenerator::SetPatternBlocks(const std::string& szPattern) {
  auto block = [this, &szPattern](const char* type) {
    return m_kData != nullptr ? m_kData->GetPattenBlock(type, szPattern) : 0;
  };
  m_nGrass = block("grass");
  m_nDirt = block("dirt");
  m_nSand = block("sand");
  m_nStone = block("stone");
}

int MapGenerator::GetPantternBlock(const PLANETDATA& k, const engine::Color& c, int h) const {
  if (Is(c, Grass) || Is(c, TreeGrass)) return h < k.m_nGrassHeight ? m_nGrass : m_nStone;
  // With a dirt limit of 10 and a grass limit of 20, heights 5, 15 and 25 give dirt, stone and
  // grass.
  if (Is(c, Dirt)) {
    if (h < k.m_nDirtHeight) return m_nDirt;
    return h > k.m_nGrassHeight ? m_nGrass : m_nStone;
  }
  if (Is(c, Sand) && h < k.m_nSandHeight) return m_nSand;
  return m_nStone;
}

int MapGenerator::GetUnderGroundBlock(int, bool bMine) const {
  return MapEdit::GetUnderGroundBlock({RANDOMTEST, m_nStone}, bMine);
}

const std::string& MapGenerator::TypeOf(int b) const {
  // The result is a reference, so the empty answer needs static storage. An id outside the table
  // has no type and is therefore neither grass nor dirt.
  static const std::string none;
  if (m_kData == nullptr || b < 0 || b >= static_cast<int>(m_kData->m_kBlock.size())) return none;
  return m_kData->m_kBlock[static_cast<std::size_t>(b)].szType;
}

int MapGenerator::GetBlockType(int b, const std::string& szType) const {
  if (m_kData == nullptr || b < 0 || b >= static_cast<int>(m_kData->m_kBlock.size())) return 0;
  const std::string& pattern = m_kData->m_kBlock[static_cast<std::size_t>(b)].szPatten;
  for (int i = 0; i < static_cast<int>(m_kData->m_kBlock.size()); ++i) {
    const ZRStruct::BLOCKINFO& info = m_kData->m_kBlock[static_cast<std::size_t>(i)];
    if (info.szPatten == pattern && info.szType == szType) return i;
  }
  return 0;
}

bool MapGenerator::Generate(ZRFaceMap& kMap, const engine::render::Texture* kImage,
                            const engine::render::TerrainField* kTerrain, const PLANETDATA& k) {
  if (kImage == nullptr) {
    kMap.ClearBlock();
    engine::log::warn("MakeMap: no mask picture \"" + k.m_szMask + "\"; the face is cleared");
    return false;
  }
  const int w = kImage->width();
  // The cell buffer keeps the face's width, so a mask of another width would write past it.
  if (w != kImage->height() || w != kMap.W()) {
    engine::log::warn("MakeMap: the mask \"" + k.m_szMask + "\" is " + std::to_string(w) + " x " +
                      std::to_string(kImage->height()) + "; it must be square and as wide as the face (" +
                      std::to_string(kMap.W()) + "); nothing is generated");
    return false;
  }
  // Cleared only once the mask has passed, so a refused picture leaves the old cells alone.
  kMap.ClearBlock();
  kMap.WORLDSIZE = w;
  ZRGlobal::g_LODWORK = false;
  SetPatternBlocks(k.m_szPattern);
  // The top of the tree roll falls as the rate rises: rate 1 gives 100, rate 0.5 gives 200.
  const int treeTop = static_cast<int>((1.0f - k.m_fTreeRate) * 200.0f) + 100;
  for (int z = 0; z < kImage->height(); ++z) {
    for (int x = 0; x < w; ++x) {
      const engine::Color p = kImage->pixel(x, z);
      float h = 0.0f;
      if (kTerrain != nullptr) {
        h = kTerrain->heightFraction(x, z) * kTerrain->size.y;
      } else {
        // Alpha 0.5, a rate of 0.2 and m_nHeight 100 give 0.5 * 0.8 * 100 = 40 before any noise
        // factor.
        h = p.a * (1.0f - k.m_fPyungTanRate);
        if (k.m_fAmp > 0.0f) {
          h *= engine::math::perlin(k.m_fAmp * static_cast<float>(x), k.m_fAmp * static_cast<float>(z));
        }
        h *= static_cast<float>(k.m_nHeight);
      }
      int n = static_cast<int>(h);
      int b = GetPantternBlock(k, p, n);
      kMap.UpdateBlock(x, n, z, b, false);
      if (Is(p, TreeGrass) && k.m_fTreeRate > 0.0f && m_kPlantTree) {
        if (engine::globalRandom().range(0, treeTop) == 0) m_kPlantTree(x, n, z);
      }
      // b becomes the dirt of the same pattern, so a grass column also runs the dirt step below: a
      // surface at 40 gets dirt at 39, 38 and 37.
      if (IsGrass(b)) {
        b = GetBlockType(b, "dirt");
        --n;
        kMap.UpdateBlock(x, n, z, b, false);
      }
      if (IsDirt(b)) {
        kMap.UpdateBlock(x, n - 1, z, b, false);
        n -= 2;
        kMap.UpdateBlock(x, n, z, b, false);
      }
      const bool mine = Is(p, Bora);
      for (n -= 2; n >= 0; --n) kMap.UpdateBlock(x, n, z, GetUnderGroundBlock(n, mine), false);
    }
  }
  return true;
}
