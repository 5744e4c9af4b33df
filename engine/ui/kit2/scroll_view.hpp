#pragma once
// kit2::ScrollView and kit2::Grid: the engine scroll view with a drag-finished event, and the
// grid layout with a sorted switch and reposition(). Components owned by their object.

#include <vector>

#include "engine/ui/grid_layout.hpp"
#include "engine/ui/scroll_view.hpp"

namespace engine::ui::kit2 {

class ScrollView : public ui::ScrollView {
 public:
  CallList onDragFinished;  // after onDragEnd, once the drag let go
  // Content to its start (left, top).
  void resetPosition() { setNormalizedPosition({0.0f, 1.0f}); }
  void onEndDrag(const PointerEvent& e) override;
};

class Grid : public ui::GridLayout {
 public:
  bool sorted = false;  // children in name order instead of child order
  void reposition() { layout(); }

 protected:
  std::vector<SceneObject*> layoutChildren() const override;
};

}  // namespace engine::ui::kit2
