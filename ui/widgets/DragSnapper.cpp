/*
 * Polls the scroll view's drag flag and turns its changes into routine starts and stops. A snap
 * goes through ISnap, which picks an item's position and hands over to IMove, which writes the
 * scroll position at the end of each frame. Snaps and direct moves share one routine name, so a
 * new request replaces the one in flight.
 */
#include "ui/widgets/DragSnapper.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/scroll_view.hpp"

namespace {
constexpr const char* kSnapName = "ISnap";
}

void DragSnapper::onUpdate() {
  const engine::ui::ScrollView* view = scrollRect.get();
  const bool bDragging = view != nullptr && view->isDragging();
  // Acts on changes of state, so a view that goes missing in mid-drag reads as the end of the
  // drag.
  if (bDragging == _bDragging) return;
  _bDragging = bDragging;
  if (bDragging) {
    OnBeginDrag();
  } else {
    OnEndDrag();
  }
}

void DragSnapper::OnBeginDrag() { stopRoutine(kSnapName); }

void DragSnapper::OnEndDrag() { StartSnap(Position()); }

// The items span 0 to 1 with both ends used, so 5 items have 4 gaps of 0.25.
float DragSnapper::Step() const { return itemCount >= 2 ? 1.0f / static_cast<float>(itemCount - 1) : 0.0f; }

float DragSnapper::Position() const {
  const engine::ui::ScrollView* view = scrollRect.get();
  if (view == nullptr) return 0.0f;
  const engine::Vec2 p = view->normalizedPosition();
  return direction != 0 ? p.y : p.x;
}

void DragSnapper::SetPosition(float value) {
  engine::ui::ScrollView* view = scrollRect.get();
  if (view == nullptr) return;
  // Reads the whole position first so that the other axis keeps its value.
  engine::Vec2 p = view->normalizedPosition();
  if (direction != 0) {
    p.y = value;
  } else {
    p.x = value;
  }
  view->setNormalizedPosition(p);
}

void DragSnapper::StartSnap(float s) {
  stopRoutine(kSnapName);
  startRoutine(ISnap(s), kSnapName);
}

// Two thirds of a step is enough to round up: with 5 items at 0.25, 0.417 / 0.25 = 1.67 gives item
// 2.
void DragSnapper::NextSnap() { StartSnap(Position() + Step() / 1.5f); }

void DragSnapper::PreviousSnap() { StartSnap(Position() - Step() / 1.5f); }

void DragSnapper::SelectSnap(float endvalue) {
  stopRoutine(kSnapName);
  startRoutine(IMove(Position(), endvalue), kSnapName);
}

int DragSnapper::GetCurrentitemCount() const {
  const float a = Step();
  if (a <= 0.0f || !scrollRect) return 0;
  const int n = engine::math::roundToInt(scrollRect->normalizedPosition().x / a);
  return std::clamp(n, 0, itemCount - 1);
}

engine::Routine DragSnapper::ISnap(float s) {
  if (!scrollRect) {
    engine::log::error("DragSnapper \"" + object().name() + "\": Scroll Rect can not be null");
    co_return;
  }
  if (itemCount == 0) {
    engine::log::error("DragSnapper \"" + object().name() + "\": Item count can not be zero");
    co_return;
  }
  // Fewer than two items have no step: they snap to the start.
  float target = 0.0f;
  if (itemCount >= 2) {
    const float a = Step();
    target = a * static_cast<float>(engine::math::roundToInt(s / a));
  }
  co_await IMove(s, target);
}

engine::Routine DragSnapper::IMove(float s, float target) {
  // The negated comparison refuses NaN as well as zero and negative speeds.
  if (!(speed > 0.0f) || !std::isfinite(speed)) {
    engine::log::warn("DragSnapper \"" + object().name() + "\": speed " + std::to_string(speed) + " cannot move");
    co_return;
  }
  const float duration = std::fabs(target - s) / speed;
  float t = 0.0f;
  while (t < 1.0f) {
    co_await engine::endOfFrame();
    // With no distance to cover, t jumps to 1 instead of dividing by zero.
    t = duration > 0.0f ? std::min(1.0f, t + engine::Time::delta() / duration) : 1.0f;
    SetPosition(s + (target - s) * curve.evaluate(t));
  }
}
