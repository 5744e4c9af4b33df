/*
 * Builds the 4 by 4 chunks of one group and finds them again from face-wide chunk coordinates. A
 * copied group takes over just its distance type and templates, so it needs its own Create before
 * it has chunks to hand out.
 */
#include "blockworld/ZRSellGroup.hpp"

#include "engine/scene/scene_object.hpp"

ZRSellGroup::ZRSellGroup(const ZRSellGroup& other)
    : engine::Component(other), m_DistType(other.m_DistType), m_kTemplates(other.m_kTemplates) {}

void ZRSellGroup::Create(ZRFaceMap* kMap, int nID, int sx, int sz) {
  m_kParentMap = kMap;
  SELLWIDTH = 4;
  m_nMapID = nID;
  m_nSellX = sx;
  m_nSellZ = sz;
  for (int cz = 0; cz < 4; ++cz) {
    for (int cx = 0; cx < 4; ++cx) {
      auto sell = std::make_unique<ZRMapSell>(kMap);
      sell->Create(this, nID, sx * SELLSIZE / 32 + cx, sz * SELLSIZE / 32 + cz);
      m_kMapSell[static_cast<std::size_t>(cx + 4 * cz)] = std::move(sell);
    }
  }
  bDeleteMark = false;
  transform().setLocalPosition({static_cast<float>(SELLSIZE * sx), 0.0f, static_cast<float>(SELLSIZE * sz)});
}

ZRMapSell* ZRSellGroup::GetSell(int mx, int mz) const {
  if (mx < 0 || mz < 0 || SELLWIDTH == 0) return nullptr;
  // The remainder drops the group's own place: chunk (5, 2) becomes (1, 2) here and sits in slot 1
  // + 4·2 = 9.
  return m_kMapSell[static_cast<std::size_t>(mx % SELLWIDTH + SELLWIDTH * (mz % SELLWIDTH))].get();
}

void ZRSellGroup::Close() {
  for (auto& sell : m_kMapSell) {
    if (sell) sell->Close();
  }
}
