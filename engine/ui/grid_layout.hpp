#pragma once
// GridLayout: places its active UI children in cells, at the layout pass or at layoutNow().
// A component owned by its object. Children get top-left anchors and the cell size.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class SceneObject;
}

namespace engine::ui {

enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class Axis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumns, FixedRows };

// Inner margins in canvas units; a plain value.
struct Padding {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

class GridLayout : public Component {
 public:
  static constexpr bool kUiComponent = true;

  Padding padding;
  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing;
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;  // columns or rows for the fixed constraints (at least 1)

  // Places the children now.
  void layout();
  // Columns and rows the current children take.
  int columns() const;
  int rows() const;

 protected:
  // The children laid out, in cell order: active UI children in child order.
  virtual std::vector<SceneObject*> layoutChildren() const;

 private:
  void gridSize(int count, int& cols, int& rows) const;
};

// Runs the layout of obj's root canvas and of every active GridLayout at or below obj.
void layoutNow(SceneObject& obj);

}  // namespace engine::ui
