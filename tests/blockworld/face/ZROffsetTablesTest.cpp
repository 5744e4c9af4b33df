// The sphere and circle offset tables: the entries a blast or search takes first, including the
// order among offsets of equal distance that the sort leaves.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

#include "blockworld/face/ZRCircleData.hpp"
#include "blockworld/face/ZRSphereData.hpp"

namespace {

using P3 = std::array<int, 3>;
using P2 = std::array<int, 2>;

P3 Sphere(int n) {
  P3 p{99, 99, 99};
  EXPECT_TRUE(ZRSphereData::GetData(n, p[0], p[1], p[2])) << n;
  return p;
}

P2 Circle(int n) {
  P2 p{999, 999};
  EXPECT_TRUE(ZRCircleData::GetData(n, p[0], p[1])) << n;
  return p;
}

TEST(ZROffsetTables, SphereEntriesInBlastOrder) {
  const std::vector<P3> first = {
      {0, 0, 0},   {0, 0, 1},   {-1, 0, 0},  {0, 1, 0},   {1, 0, 0},   {0, 0, -1},  {0, -1, 0},   // 0..6
      {1, 1, 0},   {0, 1, -1},  {0, 1, 1},   {1, 0, -1},  {1, 0, 1},   {-1, 1, 0},  {0, -1, -1},  // 7..13
      {-1, -1, 0}, {1, -1, 0},  {-1, 0, 1},  {-1, 0, -1}, {0, -1, 1},                             // 14..18
      {-1, 1, -1}, {1, 1, -1},  {1, -1, 1},  {1, -1, -1}, {-1, 1, 1},  {-1, -1, -1}, {1, 1, 1},   // 19..25
      {-1, -1, 1}};                                                                                // 26
  for (int n = 0; n < static_cast<int>(first.size()); ++n) EXPECT_EQ(Sphere(n), first[n]) << "entry " << n;

  // A blast of 100 offsets: every offset up to length 8 (93 entries), then these seven of 9.
  const std::vector<P3> edge = {{-1, 2, -2}, {2, -1, 2}, {0, 3, 0}, {-2, 2, 1}, {2, -1, -2}, {1, 2, -2}, {-2, -1, -2}};
  for (int n = 0; n < 7; ++n) EXPECT_EQ(Sphere(93 + n), edge[n]) << "entry " << 93 + n;

  const std::vector<std::tuple<int, P3>> later = {
      {100, {-1, -2, 2}}, {499, {0, -4, -3}}, {ZRSphereData::COUNT - 1, {-32, 32, -32}}};
  for (const auto& [n, p] : later) EXPECT_EQ(Sphere(n), p) << "entry " << n;
}

TEST(ZROffsetTables, SphereTableKeepsItsWholeOrder) {
  // FNV-1a over every entry's x, y and z, in table order: any entry moved changes it.
  std::uint64_t h = 14695981039346656037ull;
  for (int n = 0; n < ZRSphereData::COUNT; ++n) {
    for (const int v : Sphere(n)) {
      for (int b = 0; b < 4; ++b) {
        h ^= (static_cast<std::uint32_t>(v) >> (8 * b)) & 0xffu;
        h *= 1099511628211ull;
      }
    }
  }
  EXPECT_EQ(h, 0x36aac4a9399d1235ull);
}

TEST(ZROffsetTables, CircleEntriesInSearchOrder) {
  const std::vector<P2> first = {{0, 0},  {0, 1},   {-1, 0},  {1, 0},  {0, -1}, {-1, 1},  {1, 1},
                                 {1, -1}, {-1, -1}, {-2, 0},  {0, 2},  {2, 0},  {0, -2},  {2, -1},
                                 {-1, -2}, {2, 1},  {1, -2},  {-2, 1}, {1, 2},  {-2, -1}, {-1, 2}};
  for (int n = 0; n < static_cast<int>(first.size()); ++n) EXPECT_EQ(Circle(n), first[n]) << "entry " << n;
  EXPECT_EQ(Circle(999), (P2{-16, 8}));
  EXPECT_EQ(Circle(ZRCircleData::COUNT - 1), (P2{-256, 256}));
}

TEST(ZROffsetTables, EntriesPastTheEndAreRefused) {
  int x = 7, y = 7, z = 7;
  EXPECT_EQ(ZRSphereData::COUNT, 262144);
  EXPECT_FALSE(ZRSphereData::GetData(262144, x, y, z));
  EXPECT_FALSE(ZRSphereData::GetData(-1, x, y, z));
  EXPECT_FALSE(ZRCircleData::GetData(262144, x, y));
  EXPECT_EQ((P3{x, y, z}), (P3{7, 7, 7}));
  // Every length appears in ascending order over the whole table.
  int last = 0;
  for (int n = 0; n < ZRSphereData::COUNT; ++n) {
    const P3 p = Sphere(n);
    const int len = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
    ASSERT_LE(last, len) << n;
    last = len;
  }
  for (std::size_t i = 1; i < ZRCircleData::m_Data.size(); ++i) {
    ASSERT_LE(ZRCircleData::m_Data[i - 1].len, ZRCircleData::m_Data[i].len) << i;
  }
}

}  // namespace
