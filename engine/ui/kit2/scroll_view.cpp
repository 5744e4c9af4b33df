#include "engine/ui/kit2/scroll_view.hpp"

#include <algorithm>

#include "engine/scene/scene_object.hpp"

namespace engine::ui::kit2 {

void ScrollView::onEndDrag(const PointerEvent& e) {
  ui::ScrollView::onEndDrag(e);
  onDragFinished.invoke();
}

std::vector<SceneObject*> Grid::layoutChildren() const {
  std::vector<SceneObject*> children = ui::GridLayout::layoutChildren();
  if (sorted) {
    std::stable_sort(children.begin(), children.end(),
                     [](SceneObject* a, SceneObject* b) { return a->name() < b->name(); });
  }
  return children;
}

}  // namespace engine::ui::kit2
