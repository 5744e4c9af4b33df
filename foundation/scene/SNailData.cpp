#include "foundation/scene/SNailData.hpp"

#include <cstddef>

#include "foundation/lib/ZRLib.hpp"

namespace ZRVexalLib {

const std::vector<engine::Vec2>& SNailData::MakeSnailData(int nCount) {
  m_kList.clear();
  engine::Vec2 v{0, 0};
  v = v + g_Dir[0];
  m_kList.push_back(v);
  v = v + g_Dir[1];
  m_kList.push_back(v);
  int d = 2;
  float r = 2.0f;
  // The run length grows by half a step per run, so each length is walked twice.
  do {
    const int steps = static_cast<int>(r);
    for (int i = 0; i < steps; ++i) {
      v = v + g_Dir[static_cast<std::size_t>(d % 4)];
      m_kList.push_back(v);
    }
    d = (d % 4) + 1;
    r += 0.5f;
  } while (static_cast<int>(m_kList.size()) < nCount);
  return m_kList;
}

std::vector<engine::Vec2> ZRLib::MakeSnailData(int nCount) { return SNailData().MakeSnailData(nCount); }

}  // namespace ZRVexalLib
