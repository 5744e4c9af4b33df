#pragma once
// ZRSphereData: the 262,144 cell offsets of a 64-cube around its centre, nearest first; a blast
// walks them to pick the cells it removes. The order, ties included, is the one the offset
// sort leaves; the table is sorted at build time (ZRSphereDataMaker.cpp) and compiled in, so
// it is read-only and safe from any thread.

#include <cstdint>

class ZRSphereData {
 public:
  struct POSDATA {
    std::int32_t len = 0;  // x² + y² + z²
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
  };

  static constexpr int RAIDUIS = 32;
  static constexpr int COUNT = 2 * RAIDUIS * 2 * RAIDUIS * 2 * RAIDUIS;

  // Entry num; false (x, y, z untouched) when num is negative or not below COUNT.
  static bool GetData(int num, int& x, int& y, int& z);
  // Entry num + r - 2, r drawn from the engine's generator in 0..3, clamped to the table.
  static bool GetRandomData(int num, int& x, int& y, int& z);
  static int Compare(const POSDATA& a, const POSDATA& b) { return a.len - b.len; }
};
