#pragma once
// Test fixture for the face's mining and block sync: a face 256 wide made for editing with a
// removed-cell buffer, boxes of solid cells, and the hooks a blast calls recorded in order.

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

#include "tests/blockworld/FaceMapFixture.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "foundation/framework/ZRGlobal.hpp"

namespace miningtest {

using facetest::STONE;
using Cell = std::tuple<int, int, int>;

class Mining : public facetest::FaceMap {
 protected:
  void SetUp() override {
    facetest::FaceMap::SetUp();
    face->CreateMap(1, 256);
    face->CreateDelBuffer();
    auto& s = ZRFaceMap::g_kServices;
    s.Reg_Map = [this](int x, int y, int z, int b, bool) { debris.emplace_back(x, y, z, b); };
    s.AddItemByBlock = [this](int b) { bag.push_back(b); };
    s.GetWType = [this] { return mode; };
  }

  // Cells x0..x1, y0..y1, z0..z1 set to block b.
  void Box(int x0, int x1, int y0, int y1, int z0, int z1, int b = STONE) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y)
        for (int z = z0; z <= z1; ++z) face->SetBlock(x, y, z, b);
  }
  int Solid(int x0, int x1, int y0, int y1, int z0, int z1) const {
    int n = 0;
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y)
        for (int z = z0; z <= z1; ++z) n += face->GetBlock(x, y, z) != 0;
    return n;
  }

  int mode = 1;  // PARMING
  std::vector<std::tuple<int, int, int, int>> debris;  // x, y, z, block
  std::vector<int> bag;
};

}  // namespace miningtest
