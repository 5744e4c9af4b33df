#include "blockworld/face/ZRSphereData.hpp"

#include <algorithm>
#include <iterator>

#include "engine/core/random.hpp"

namespace {

// Sorted at build time by zr_sphere_table: 1 MiB of read-only data, nothing to build at run time.
constexpr std::uint32_t kTable[] = {
#include "blockworld/face/ZRSphereDataTable.inc"
};
static_assert(std::size(kTable) == ZRSphereData::COUNT);

}  // namespace

bool ZRSphereData::GetData(int num, int& x, int& y, int& z) {
  if (num < 0 || num >= COUNT) return false;
  const std::uint32_t v = kTable[num];
  x = static_cast<int>(v & 127u) - RAIDUIS;
  y = static_cast<int>(v >> 7 & 127u) - RAIDUIS;
  z = static_cast<int>(v >> 14 & 127u) - RAIDUIS;
  return true;
}

bool ZRSphereData::GetRandomData(int num, int& x, int& y, int& z) {
  const int n = std::clamp(num + engine::globalRandom().range(0, 4) - 2, 0, COUNT - 1);
  return GetData(n, x, y, z);
}
