// zr_sphere_table OUT: sorts the sphere offsets as ZRSphereData serves them and writes them as
// the initialiser list that ZRSphereData.cpp compiles in, one packed entry each. Run by the build;
// the sort takes 20-30 ms, which a blast's frame used to pay on the first hit.

#include <cstdio>
#include <fstream>
#include <vector>

#include "blockworld/face/ZRIntroSort.hpp"
#include "blockworld/face/ZRSphereData.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zr_sphere_table OUT\n");
    return 2;
  }
  constexpr int R = ZRSphereData::RAIDUIS;
  std::vector<ZRSphereData::POSDATA> list;
  list.reserve(ZRSphereData::COUNT);
  // y from +32 down to -31, x and z from -32 up to 31: the sort's input order.
  for (int i = 0; i < 2 * R; ++i) {
    for (int j = 0; j < 2 * R; ++j) {
      for (int k = 0; k < 2 * R; ++k) {
        const int x = j - R;
        const int y = R - i;
        const int z = k - R;
        list.push_back({x * x + y * y + z * z, x, y, z});
      }
    }
  }
  ZRIntroSort::Sort(list);

  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << "// Made by zr_sphere_table: (x + 32) | (y + 32) << 7 | (z + 32) << 14, nearest first.\n";
  for (std::size_t n = 0; n < list.size(); ++n) {
    const auto& d = list[n];
    out << ((d.x + R) | (d.y + R) << 7 | (d.z + R) << 14) << (n % 16 == 15 ? ",\n" : ",");
  }
  out.close();
  if (!out) {
    std::fprintf(stderr, "zr_sphere_table: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
