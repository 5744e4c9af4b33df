#pragma once
// Probes of the authors' test scenes that lay things out: a square spiral of boxes, a hexagon of
// images, the blast's sphere table as objects, and the rate arithmetic of a value between two
// bounds. Each stands alone in a scene of its own. Components owned by their objects; main thread
// only.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
namespace ui {
class Image;
}
}  // namespace engine

// The square spiral: from the origin one step along each of the first two directions, then runs
// of growing length (2, 2, 3, 3, ...) turning through the four directions. The first frame lays
// 20 runs (132 points) and the routine "IRun" places a copy of the box at each point, 0.2 s apart.
class Testalg : public engine::Component {
 public:
  static constexpr int kRuns = 20;
  static constexpr float kBoxInterval = 0.2f;

  std::array<engine::Vec2, 4> g_Dir{{{1.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}}};
  std::vector<engine::Vec2> m_kList;
  engine::Ref<engine::SceneObject> m_gBox;  // template

  void onStart() override;
  // The spiral of kRuns runs into m_kList.
  void Test2();
  // The spiral again, with runs added until the list holds at least nCount points after a run.
  void MakeSnailData(int nCount);
  // Appends v and logs it.
  void AddData(const engine::Vec2& v);
  engine::Routine IRun();

 private:
  // Clears the list, lays the first two steps, then runs while more() says so after each.
  template <class More>
  void Lay(More more);
};

// First frame: a copy of the image under the probe at each cell of the hexagon of vSize.
class HexaTest : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> m_Target;
  std::int32_t hexaDx = 5;
  engine::Vec2 vSize;

  void onStart() override;
};

// First frame: m_nCount copies of the template at the nearest offsets of the sphere table.
class bombtest : public engine::Component {
 public:
  std::int32_t m_nCount = 1000;
  engine::Ref<engine::SceneObject> m_gObject;  // template

  void onStart() override;
};

// First frame: logs the rate of fx between X1 and X2 and the value it gives back.
class test1 : public engine::Component {
 public:
  std::int32_t X1 = 0;
  std::int32_t X2 = 0;
  float fx = 0.0f;

  // 1 - (x2 - fx) / (x2 - x1): 0 at x1, 1 at x2.
  static float GetRate(int x1, int x2, float fx);
  // rate x (x2 - x1) + x1.
  static float FromRate(int x1, int x2, float rate);
  void onStart() override;
};
