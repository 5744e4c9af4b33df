#pragma once
// PointerTarget: a mix-in for components that take pointer events from the EventRouter (UI
// controls, and world objects seen through a camera's WorldPointer). PointerEvent: one event, a
// plain value whose pointers are valid during the call only.

#include "engine/core/math.hpp"

namespace engine {
class SceneObject;
namespace render {
class Camera;
}
}  // namespace engine

namespace engine::ui {

// The mouse is pointer -1; touches use their finger ids; named dispatch uses kScriptPointer.
inline constexpr int kMousePointer = -1;
inline constexpr int kScriptPointer = -100;
// A press becomes a drag this far (pixels) from where it went down.
inline constexpr float kDragThreshold = 10.0f;

struct PointerEvent {
  int pointerId = kMousePointer;
  int button = 0;
  Vec2 position;       // pixels, bottom-left origin
  Vec2 delta;          // this frame's movement
  Vec2 pressPosition;
  render::Camera* pressCamera = nullptr;  // null: an overlay canvas
  SceneObject* pressed = nullptr;         // the object that took the press
  bool dragging = false;
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onBeginDrag(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onEndDrag(const PointerEvent&) {}
  // Drag targets take a press that moved past the threshold (and cancel its click).
  virtual bool acceptsDrag() const { return false; }
};

}  // namespace engine::ui
