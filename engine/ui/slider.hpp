#pragma once
// Slider: a value between min and max shown by a fill and a handle, set by pressing and dragging
// along its rectangle. A component owned by its object. A fill whose Image is Filled shows the
// value as its fillAmount; any other fill (and the handle) is placed by anchors.

#include "engine/scene/call_list.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_target.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public PointerTarget {
 public:
  static constexpr bool kUiComponent = true;

  float min = 0.0f;
  float max = 1.0f;
  // Read freely; write through setValue to notify (a direct write shows at the next layout).
  float value = 0.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<SceneObject> fill;
  Ref<SceneObject> handle;
  // Entries without an argument of their own receive the new value.
  CallList onValueChanged;
  Signal<float> valueListeners;

  // Clamped to [min, max] and rounded when wholeNumbers; notifies when it changed.
  void setValue(float v);
  // Without notifying.
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t);
  // Moves the fill and handle to the value; the layout pass calls it.
  void updateVisuals();

  void onEnable() override { updateVisuals(); }
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  bool acceptsDrag() const override { return true; }

 private:
  float constrain(float v) const;
  void setFromPointer(const PointerEvent& e);
};

}  // namespace engine::ui
