#pragma once
// ScrollView: drags its content inside a viewport, held inside the viewport's bounds (no
// inertia, no elastic overshoot). A component owned by its object. The content must be a child
// of the viewport; the viewport defaults to the scroll view's own object.

#include "engine/scene/call_list.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_target.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

class ScrollView : public Component, public PointerTarget {
 public:
  static constexpr bool kUiComponent = true;

  Ref<SceneObject> content;
  Ref<SceneObject> viewport;  // empty: this object
  bool horizontal = true;
  bool vertical = true;
  Ref<SceneObject> horizontalBar;  // presence only: the bars are drawn by the game
  Ref<SceneObject> verticalBar;
  CallList onValueChanged;  // the position changed (drag or setNormalizedPosition)
  CallList onDragEnd;
  Signal<Vec2> positionListeners;

  bool hasHorizontalBar() const { return static_cast<bool>(horizontalBar); }
  bool hasVerticalBar() const { return static_cast<bool>(verticalBar); }
  // 0..1 per axis: x 0 at the left end, y 1 at the top; 0 on an axis the content does not
  // overflow.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  // Content bounds in the viewport's local space.
  Rect contentBounds() const;
  // Moves the content back inside the viewport's bounds on the scrolling axes.
  void clampContent();

  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;
  bool acceptsDrag() const override { return true; }
  bool isDragging() const { return dragging_; }

 protected:
  SceneObject* viewportObject() const;
  void moveContent(Vec2 localDelta);
  void notifyMoved();

 private:
  bool dragging_ = false;
};

}  // namespace engine::ui
