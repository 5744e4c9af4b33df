#include "world/ship/ZRSampleAir.hpp"

#include <algorithm>
#include <unordered_set>

void ZRSampleAir::SubRegData(int sx, int sy, int sz) {
  std::unordered_set<int> listed(m_kOrder.begin(), m_kOrder.end());
  const int start = GetKey(sx, sy, sz);
  if (!listed.insert(start).second) return;
  m_kOrder.push_back(start);

  // The walk keeps its own stack: a ship of 32^3 cells would be too deep for recursion. Each
  // entry is a cell and the next of its 27 offsets to try (13 is the cell itself).
  struct Step {
    int x, y, z;
    int next;
  };
  std::vector<Step> stack{{sx, sy, sz, 0}};
  while (!stack.empty()) {
    Step& s = stack.back();
    if (s.next == 27) {
      stack.pop_back();
      continue;
    }
    const int n = s.next++;
    if (n == 13) continue;
    const int x = s.x + n / 9 - 1;
    const int y = s.y + (n / 3) % 3 - 1;
    const int z = s.z + n % 3 - 1;
    // Cells outside the map count as empty, so keys never wrap into a neighbouring row.
    if (!IsInside(x, y, z) || m_kData.find(GetKey(x, y, z)) == m_kData.end()) continue;
    if (!listed.insert(GetKey(x, y, z)).second) continue;
    m_kOrder.push_back(GetKey(x, y, z));
    stack.push_back({x, y, z, 0});
  }
}
