/*
 * Serves cell offsets around a centre by rank from one static table, which is built and sorted on
 * first use and shared by all callers. Both lookups call Create themselves, so no set-up call is
 * needed.
 */
#include "blockworld/face/ZRCircleData.hpp"

#include <algorithm>

#include "blockworld/face/ZRIntroSort.hpp"
#include "engine/core/random.hpp"

std::vector<ZRCircleData::POSDATA> ZRCircleData::m_Data;

void ZRCircleData::Create() {
  if (!m_Data.empty()) return;
  std::vector<POSDATA> list;
  list.reserve(COUNT);
  // y from +256 down to -255, x from -256 up to 255: the sort's input order.
  for (int i = 0; i < 2 * RAIDUIS; ++i) {
    for (int j = 0; j < 2 * RAIDUIS; ++j) {
      const int x = j - RAIDUIS;
      const int y = RAIDUIS - i;
      list.push_back({x * x + y * y, x, y});
    }
  }
  ZRIntroSort::Sort(list);
  m_Data = std::move(list);
}

bool ZRCircleData::GetData(int num, int& x, int& y) {
  Create();
  // On failure x and y are left untouched.
  if (num < 0 || num >= static_cast<int>(m_Data.size())) return false;
  const POSDATA& d = m_Data[static_cast<std::size_t>(num)];
  x = d.x;
  y = d.y;
  return true;
}

bool ZRCircleData::GetRandomData(int num, int& x, int& y) {
  Create();
  // The draw shifts the rank by -2 to +1, so 10 gives 8 to 11; the clamp keeps ranks near either
  // end inside the table.
  const int n = std::clamp(num + engine::globalRandom().range(0, 4) - 2, 0, COUNT - 1);
  return GetData(n, x, y);
}
