#include "blockworld/face/ZRSphereData.hpp"

#include <algorithm>

#include "blockworld/face/ZRIntroSort.hpp"
#include "engine/core/random.hpp"

std::vector<ZRSphereData::POSDATA> ZRSphereData::m_Data;

void ZRSphereData::Create() {
  if (!m_Data.empty()) return;
  std::vector<POSDATA> list;
  list.reserve(COUNT);
  // y from +32 down to -31, x and z from -32 up to 31: the sort's input order.
  for (int i = 0; i < 2 * RAIDUIS; ++i) {
    for (int j = 0; j < 2 * RAIDUIS; ++j) {
      for (int k = 0; k < 2 * RAIDUIS; ++k) {
        const int x = j - RAIDUIS;
        const int y = RAIDUIS - i;
        const int z = k - RAIDUIS;
        list.push_back({x * x + y * y + z * z, x, y, z});
      }
    }
  }
  ZRIntroSort::Sort(list);
  m_Data = std::move(list);
}

bool ZRSphereData::GetData(int num, int& x, int& y, int& z) {
  Create();
  if (num < 0 || num >= static_cast<int>(m_Data.size())) return false;
  const POSDATA& d = m_Data[static_cast<std::size_t>(num)];
  x = d.x;
  y = d.y;
  z = d.z;
  return true;
}

bool ZRSphereData::GetRandomData(int num, int& x, int& y, int& z) {
  Create();
  const int n = std::clamp(num + engine::globalRandom().range(0, 4) - 2, 0, COUNT - 1);
  return GetData(n, x, y, z);
}
