/*
 * Works out how many columns and rows the children need, then gives each child's rectangle a cell.
 * The counts and the placement use the same filtered child list, so hidden children leave no gaps.
 * layoutNow runs the grids between two passes of the outermost canvas, since grids read rectangle
 * sizes and then move what the canvas has laid out.
 */
#include "engine/ui/grid_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"

namespace engine::ui {

std::vector<SceneObject*> GridLayout::layoutChildren() const {
  std::vector<SceneObject*> out;
  for (int i = 0; i < object().childCount(); ++i) {
    SceneObject* c = object().child(i);
    if (c && c->activeSelf() && c->rect()) out.push_back(c);
  }
  return out;
}

void GridLayout::gridSize(int count, int& cols, int& rows) const {
  const int fixed = std::max(1, constraintCount);
  const UiRect* r = object().rect();
  const Vec2 size = r ? r->size() : Vec2{};
  // Counts the cells that fit. One gap is added to the space because n cells have only n - 1 gaps:
  // 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding
  // from losing an exact fit.
  auto fit = [](float space, float cell, float gap) {
    if (cell + gap <= 0.0f) return 1;
    return std::max(1, static_cast<int>(std::floor((space + gap + 1e-3f) / (cell + gap))));
  };
  count = std::max(count, 1);
  switch (constraint) {
    case GridConstraint::FixedColumns:
      cols = fixed;
      // Division rounded up: 7 children in 3 columns take 3 rows.
      rows = (count + cols - 1) / cols;
      break;
    case GridConstraint::FixedRows:
      rows = fixed;
      cols = (count + rows - 1) / rows;
      break;
    case GridConstraint::Flexible:
      if (startAxis == Axis::Horizontal) {
        cols = std::min(count, fit(size.x - padding.left - padding.right, cellSize.x, spacing.x));
        rows = (count + cols - 1) / cols;
      } else {
        rows = std::min(count, fit(size.y - padding.top - padding.bottom, cellSize.y, spacing.y));
        cols = (count + rows - 1) / rows;
      }
      break;
  }
}

int GridLayout::columns() const {
  int c = 1, r = 1;
  gridSize(static_cast<int>(layoutChildren().size()), c, r);
  return c;
}

int GridLayout::rows() const {
  int c = 1, r = 1;
  gridSize(static_cast<int>(layoutChildren().size()), c, r);
  return r;
}

void GridLayout::layout() {
  const std::vector<SceneObject*> children = layoutChildren();
  if (children.empty()) return;
  int cols = 1;
  int rowsCount = 1;
  gridSize(static_cast<int>(children.size()), cols, rowsCount);
  const bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool lower = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const int n = static_cast<int>(i);
    int col = startAxis == Axis::Horizontal ? n % cols : n / rowsCount;
    int row = startAxis == Axis::Horizontal ? n / cols : n % rowsCount;
    // Mirrors within the columns in use, not the parent's width: with 3 columns, the first child
    // goes to column 2.
    if (right) col = cols - 1 - col;
    if (lower) row = rowsCount - 1 - row;
    UiRect* r = children[i]->rect();
    // Cell's top-left corner, from the parent's top-left.
    const float x = static_cast<float>(padding.left) + static_cast<float>(col) * (cellSize.x + spacing.x);
    const float y = static_cast<float>(padding.top) + static_cast<float>(row) * (cellSize.y + spacing.y);
    const Vec2 pivot = r->pivot();
    r->setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    r->setSizeDelta(cellSize);
    // Y grows upward from the top-left anchor, hence the minus signs. The pivot shifts the point
    // inside the cell: a 100 by 100 cell at the corner with a centered pivot gives (50, -50).
    r->setAnchoredPosition({x + pivot.x * cellSize.x, -y - (1.0f - pivot.y) * cellSize.y});
  }
}

namespace {
// Parents go before children, so a nested grid measures the size its parent grid has just given
// it.
void layoutGrids(SceneObject& o) {
  if (!o.activeInHierarchy()) return;
  for (GridLayout* g : o.getComponents<GridLayout>()) {
    if (g->isActiveAndEnabled()) g->layout();
  }
  for (int i = 0; i < o.childCount(); ++i) {
    if (SceneObject* c = o.child(i)) layoutGrids(*c);
  }
}
}  // namespace

void layoutNow(SceneObject& obj) {
  Canvas* root = nullptr;
  for (SceneObject* o = &obj; o; o = o->parent()) {
    if (Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) root = c;
  }
  if (root && root->isActiveAndEnabled()) root->layoutRoot();
  layoutGrids(obj);
  if (root && root->isActiveAndEnabled()) root->layoutRoot();  // picks up moved graphics
}

}  // namespace engine::ui
