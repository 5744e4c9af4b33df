#pragma once
// ZRPlanMesh: a preview mesh of a face map, one height-following quad per grid step, textured
// from the block atlas (64 x 64 tiles). Two callbacks give a map column's block and height;
// what lies beyond the map edge is theirs to say. Made by its caller for one use.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"

namespace engine::render {
class Mesh;
}

class ZRPlanMesh {
 public:
  using dgGetBlock = std::function<int(int x, int z)>;
  using dgGetHeight = std::function<int(int x, int z)>;

  static constexpr float FRate = 0.015625f;  // one atlas tile as a UV fraction
  static constexpr float GRIDE = 64.0f;      // tiles per atlas row
  static constexpr int g_nIndexOrder[2][6] = {{0, 1, 2, 3, 2, 1}, {0, 2, 1, 3, 1, 2}};
  static constexpr std::array<engine::Vec2, 4> g_VUV{engine::Vec2{0.0f, 0.0f}, engine::Vec2{0.0f, FRate},
                                                     engine::Vec2{FRate, 0.0f}, engine::Vec2{FRate, FRate}};
  static constexpr std::array<engine::Vec3, 4> g_Varray{engine::Vec3{1, 1, 1}, engine::Vec3{1, 1, 0},
                                                        engine::Vec3{0, 1, 1}, engine::Vec3{0, 1, 0}};

  // Fields, in declared order.
  int m_nWidth = 32;
  std::vector<engine::Vec3> m_kVerts;
  std::vector<engine::Vec2> m_kUV;
  std::vector<int> m_Indexs;
  int m_dwVertexCount = 0;
  int m_dwIndexCount = 0;
  engine::Vec3 vPos1;  // the corner being written
  engine::Vec3 vPos2;  // the quad's origin

  // A quad at every multiple of nLOD from 0 to width on both axes. A step below 1 is refused
  // with a log line (nothing is built).
  void Make(int width, int nLOD, const dgGetBlock& getblock, const dgGetHeight& getheight);
  // The built mesh (normals from its triangles); null when no vertex was written.
  std::shared_ptr<engine::render::Mesh> GetMesh() const;
  // One quad on (x, z): corners at (x + L, z + L), (x + L, z), (x, z + L), (x, z), each at its
  // column's height with its column's tile.
  void MakeFace(int x, int z, int nLOD, const dgGetBlock& getblock, const dgGetHeight& getheight);
  engine::Vec3 MakePos(const engine::Vec3& vPos, const dgGetBlock& getblock, const dgGetHeight& getheight) const;
  engine::Vec2 MakeUV(int num, const engine::Vec3& vPos, const dgGetBlock& getblock,
                      const dgGetHeight& getheight) const;
  // The atlas tile of block nBlock & 255 as a UV corner; zero without a block table.
  static void GetUV(engine::Vec2& uv, int nBlock);
};
