#pragma once
// ZRSampleAir: a sample ship type that builds no body, mesh or stats and can list the cells
// connected to a start cell. Nothing in the game makes one or calls its walk. A component owned
// by its scene object; main thread only.

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "world/ship/ZRAirObject.hpp"

class ZRSampleAir : public ZRAirObject {
 public:
  engine::Vec3Int m_Start{15, 6, 13};
  std::vector<int> m_kOrder;  // cell keys in walk order, each once

  void BodyCreate() override {}
  void Load(const std::string& szName) override { ZRObject::Load(szName); }
  void CreatePower() override {}
  // Done at once; no mesh is built.
  bool LoadMeshFunc() override { return true; }
  void CalPower() override {}

  void MakeOrderList() {}
  // Appends (sx, sy, sz) unless listed, then walks depth first through its 26 neighbours (dx,
  // dy, dz from -1 to 1, x outermost) that are occupied and not yet listed, so that every cell
  // reachable through a face, edge or corner ends up in m_kOrder once, in walk order.
  void SubRegData(int sx, int sy, int sz);
};
