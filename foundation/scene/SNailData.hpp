#pragma once
// SNailData: the square-spiral generator. A plain value: whoever makes one owns it. Planet faces
// lay out their computer miners' spots with it.

#include <array>
#include <vector>

#include "engine/core/math.hpp"

namespace ZRVexalLib {

class SNailData {
 public:
  // The four unit steps, in the order the spiral turns through them.
  static constexpr std::array<engine::Vec2, 4> g_Dir{engine::Vec2{1, 0}, engine::Vec2{0, -1},
                                                     engine::Vec2{-1, 0}, engine::Vec2{0, 1}};
  std::vector<engine::Vec2> m_kList;

  // Fills m_kList with the spiral's points around (0, 0), centre excluded, in runs of
  // 1, 1, 2, 2, 3, 3 ... until at least nCount points (and always at least 4) are listed.
  // The count is tested only after a whole run. Returns the list.
  const std::vector<engine::Vec2>& MakeSnailData(int nCount);
};

}  // namespace ZRVexalLib
