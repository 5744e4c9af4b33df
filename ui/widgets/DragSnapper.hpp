#pragma once
// DragSnapper: snaps a scroll view to the nearest of its evenly spaced items when a drag ends,
// easing along a curve at `speed` normalized positions per second; a new drag stops the snap. It
// follows its scroll view's drag state each frame. Fewer than two items snap to 0. A scene
// component beside the scroll view; main thread only.

#include <cstdint>

#include "engine/core/noise.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine::ui {
class ScrollView;
}

class DragSnapper : public engine::Component {
 public:
  static constexpr bool kUiComponent = true;

  // Fields, in declared order.
  engine::Ref<engine::ui::ScrollView> scrollRect;
  std::int32_t direction = 0;  // 0 horizontal, any other value vertical
  std::int32_t itemCount = 0;
  std::int32_t CurrentitemCount = 0;  // not read
  engine::Curve curve = engine::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);
  float speed = 1.0f;  // normalized positions per second

  void onUpdate() override;
  // A drag begins: any snap stops. A drag ends: a snap from the current position.
  void OnBeginDrag();
  void OnEndDrag();
  // A snap from two thirds of a step past (or before) the current position.
  void NextSnap();
  void PreviousSnap();
  // Eases to endvalue without snapping to an item.
  void SelectSnap(float endvalue);
  // The item nearest the horizontal position, 0..itemCount - 1.
  int GetCurrentitemCount() const;

  // Eases from s to the nearest item.
  engine::Routine ISnap(float s);
  // Eases from s to target.
  engine::Routine IMove(float s, float target);

 private:
  float Step() const;
  float Position() const;
  void SetPosition(float value);
  void StartSnap(float s);
  bool _bDragging = false;
};
