#pragma once
// EventRouter: turns this frame's pointer and keyboard input into UI events. Owned by the
// UiSystem; it routes once a frame right after the input step, and its named dispatch
// (click, pointerDown, pointerUp, drag, submit) runs at once for tests and scripts.
//
// Hit test: root canvases front to back (overlays by sorting order, then camera and world
// canvases by camera depth and sorting order), graphics in reverse draw order; a hit is an
// active, enabled Graphic with raycastTarget whose rectangle holds the point inside every clip
// region above it. When no UI is hit, cameras with a WorldPointer cast a physics ray.
// Routing: down goes to the nearest PointerTarget at or above the hit; up to the pressed target;
// a click when released over the pressed target or its children; a drag starts 10 px from the
// press on the nearest drag target at or above the pressed element and cancels the click;
// end-drag on release. The mouse is pointer -1 (left button only); with touch supported only
// the touches are routed, by finger id.

#include <map>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_target.hpp"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

// What lies under a screen point; a plain value valid for the current frame.
struct PointerHit {
  SceneObject* object = nullptr;  // the graphic's object, or the collider's object
  Graphic* graphic = nullptr;     // null for world hits
  Canvas* canvas = nullptr;       // root canvas of a UI hit
  render::Camera* camera = nullptr;  // null for overlay canvases
  bool ui = false;
  Vec3 worldPoint;
};

class EventRouter {
 public:
  EventRouter() = default;
  EventRouter(const EventRouter&) = delete;
  EventRouter& operator=(const EventRouter&) = delete;

  // The object under the mouse (or the first touch) this frame, UI or world; null when none.
  SceneObject* hovered() const { return hovered_.get(); }
  // The object of the pointer target pressed last; null after a press on nothing.
  SceneObject* selected() const { return selected_.get(); }
  // Whether the mouse (or any touch) is over a UI graphic this frame.
  bool pointerOverUi() const { return pointerOverUi_; }
  Vec2 lastPosition() const { return lastPosition_; }
  PointerHit at(Vec2 screen) const;

  // Named dispatch, at once, as a pointer at the object's centre (or at pos). False with a
  // warning when the object is inactive or nothing on it or above takes pointer events.
  bool click(SceneObject& obj);
  bool pointerDown(SceneObject& obj, Vec2 pos);
  bool pointerUp(SceneObject& obj, Vec2 pos);
  // Press at from, `steps` moves to `to`, release at to; drag events as the frame routing gives.
  bool drag(SceneObject& obj, Vec2 from, Vec2 to, int steps = 4);
  // Focuses the TextInput on obj (or below), sets its text and submits it.
  bool submit(SceneObject& obj, std::string text);

  // The frame's routing; the UiSystem calls it right after the input step.
  void routeFrame();

 private:
  struct PointerState {
    int id = kMousePointer;
    bool down = false;
    Ref<SceneObject> pressHit;
    Ref<Component> target;
    Ref<Component> dragTarget;
    Ref<render::Camera> pressCamera;
    Vec2 pressPosition;
    Vec2 lastPosition;
    bool dragging = false;
    bool eligibleForClick = false;
  };

  void press(PointerState& s, Vec2 pos, const PointerHit& hit);
  void move(PointerState& s, Vec2 pos);
  void release(PointerState& s, Vec2 pos, const PointerHit& hit, bool canceled);
  PointerEvent eventFor(const PointerState& s, Vec2 pos, Vec2 delta) const;
  PointerHit namedHit(SceneObject& obj) const;
  void routeText();

  std::map<int, PointerState> pointers_;
  Ref<SceneObject> hovered_;
  Ref<SceneObject> selected_;
  bool pointerOverUi_ = false;
  Vec2 lastPosition_;
};

}  // namespace engine::ui
