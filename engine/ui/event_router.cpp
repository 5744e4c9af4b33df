/*
 * Finds what lies under a screen point and takes pointers through press, move and release, then
 * passes keyboard input to the focused text field. Each pointer's state remembers where the press
 * landed, who received it and whether a drag began: press fills it, move may turn it into a drag,
 * and release reads it and resets it. Real pointers keep that state in a map between frames.
 * Scripted clicks and drags take their hit from a named object instead of testing the screen, then
 * go through the same three steps, so targets get events in the same order.
 */
#include "engine/ui/event_router.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/screen_conversion.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/world_pointer.hpp"

namespace engine::ui {
namespace {

using input::Input;
using input::Key;

// Root canvases front to back.
std::vector<Canvas*> hitOrder() {
  std::vector<Canvas*> overlays;
  std::vector<Canvas*> viewed;
  for (Canvas* c : Canvas::active()) {
    if (!c->isActiveAndEnabled() || !c->isRoot()) continue;
    (c->eventCamera() ? viewed : overlays).push_back(c);
  }
  // Later-enabled canvases of equal order draw later, so they are hit first.
  std::reverse(overlays.begin(), overlays.end());
  // The sort has to be stable to keep the reversed order among equals: A then B enabled, both with
  // order 0, become B, A and stay so.
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  std::reverse(viewed.begin(), viewed.end());
  std::stable_sort(viewed.begin(), viewed.end(), [](Canvas* a, Canvas* b) {
    // Only canvases with an event camera were put in this list, so the camera is not null here.
    const float da = a->eventCamera()->depth;
    const float db = b->eventCamera()->depth;
    if (da != db) return da > db;
    return a->sortingOrder > b->sortingOrder;
  });
  // Every overlay canvas goes ahead of every canvas seen through a camera, whatever their sorting
  // orders.
  overlays.insert(overlays.end(), viewed.begin(), viewed.end());
  return overlays;
}

// Walks from the object up to the root and returns the first active component that fits. With drag
// set, targets that refuse drags are passed over, so pressing a button inside a draggable panel
// can click the button yet drag the panel. A null start gives null.
Component* nearestTarget(SceneObject* from, bool drag) {
  for (SceneObject* o = from; o; o = o->parent()) {
    for (Component* c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      auto* t = dynamic_cast<PointerTarget*>(c);
      if (t && (!drag || t->acceptsDrag())) return c;
    }
  }
  return nullptr;
}

// An object counts as below itself, and a null object is below nothing, so a release over empty
// space cannot click.
bool atOrBelow(const SceneObject* o, const SceneObject* ancestor) {
  for (; o; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

// Calls one handler on the component, doing nothing if it is null, destroyed or not a
// PointerTarget. With a current world the call goes through its guard, labelled with the step
// name; otherwise it is made directly.
template <class F>
void send(Component* c, const char* step, F&& f) {
  if (!c || c->isDestroyed()) return;
  auto* t = dynamic_cast<PointerTarget*>(c);
  if (!t) return;
  if (SceneWorld* w = SceneWorld::current()) {
    w->guard(*c, step, [&] { f(*t); });
  } else {
    f(*t);
  }
}

}  // namespace

PointerHit EventRouter::at(Vec2 screen) const {
  PointerHit hit;
  for (Canvas* canvas : hitOrder()) {
    render::Camera* cam = canvas->eventCamera();
    // A canvas whose camera is off is skipped whole, so what lies behind it can be hit.
    if (cam && !cam->isActiveAndEnabled()) continue;
    const auto& graphics = canvas->graphics();
    // Graphics are walked from last to first because the last one drawn is on top.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
      Graphic* g = *it;
      if (g->isDestroyed() || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
      if (!g->raycast(screen, cam)) continue;
      hit.object = &g->object();
      hit.graphic = g;
      hit.canvas = canvas;
      hit.camera = cam;
      hit.ui = true;
      screenToWorldInRect(g->object(), screen, cam, &hit.worldPoint);
      return hit;
    }
  }
  std::vector<WorldPointer*> pointers = WorldPointer::active();
  std::stable_sort(pointers.begin(), pointers.end(), [](WorldPointer* a, WorldPointer* b) {
    auto* ca = a->object().getComponent<render::Camera>();
    auto* cb = b->object().getComponent<render::Camera>();
    return (ca ? ca->depth : 0.0f) > (cb ? cb->depth : 0.0f);
  });
  for (WorldPointer* p : pointers) {
    if (p->isActiveAndEnabled() && p->cast(screen, hit)) return hit;
  }
  // A new value rather than hit, so nothing a failed cast may have written there reaches the
  // caller.
  return {};
}

PointerEvent EventRouter::eventFor(const PointerState& s, Vec2 pos, Vec2 delta) const {
  PointerEvent e;
  e.pointerId = s.id;
  e.button = 0;
  e.position = pos;
  e.delta = delta;
  e.pressPosition = s.pressPosition;
  e.pressCamera = s.pressCamera.get();
  // When no target took the press, the event names the object that was hit instead, which may be
  // null.
  if (Component* t = s.target.get()) e.pressed = &t->object();
  else e.pressed = s.pressHit.get();
  e.dragging = s.dragging;
  return e;
}

// Overwrites all of the pointer's press state except its id, so callers must set the id first and
// release any press still held. Selection and focus are updated before the down event is sent, so
// its handler already sees the new selection.
void EventRouter::press(PointerState& s, Vec2 pos, const PointerHit& hit) {
  s.down = true;
  s.pressHit = Ref<SceneObject>(hit.object);
  s.pressCamera = Ref<render::Camera>(hit.camera);
  s.pressPosition = s.lastPosition = pos;
  s.dragging = false;
  s.eligibleForClick = true;
  s.dragTarget = nullptr;
  Component* target = nearestTarget(hit.object, false);
  s.target = Ref<Component>(target);
  // A press anywhere but on the focused field itself takes the focus away, including a press on
  // nothing.
  if (TextInput* f = TextInput::focused(); f && static_cast<Component*>(f) != target) f->blur();
  selected_ = target ? Ref<SceneObject>(&target->object()) : Ref<SceneObject>();
  const PointerEvent e = eventFor(s, pos, {});
  send(target, "onPointerDown", [&](PointerTarget& t) { t.onPointerDown(e); });
}

// Records the position even while the pointer is up, so the first delta after a press is not
// measured from an old place.
void EventRouter::move(PointerState& s, Vec2 pos) {
  const Vec2 delta = pos - s.lastPosition;
  s.lastPosition = pos;
  if (!s.down) return;
  // The distance is taken from the press point, not from the last move, so many small steps add up
  // to a drag.
  if (!s.dragging && (pos - s.pressPosition).magnitude() >= kDragThreshold) {
    // The search starts at the object first hit, not at the press target. If nothing there accepts
    // drags, the pointer stays eligible for a click however far it travels.
    if (Component* d = nearestTarget(s.pressHit.get(), true)) {
      s.dragTarget = Ref<Component>(d);
      s.dragging = true;
      s.eligibleForClick = false;
      const PointerEvent e = eventFor(s, pos, delta);
      send(d, "onBeginDrag", [&](PointerTarget& t) { t.onBeginDrag(e); });
    }
  }
  // This also runs in the move that began the drag, so begin-drag is followed at once by a drag
  // event with the same delta.
  if (s.dragging && (delta.x != 0.0f || delta.y != 0.0f)) {
    const PointerEvent e = eventFor(s, pos, delta);
    send(s.dragTarget.get(), "onDrag", [&](PointerTarget& t) { t.onDrag(e); });
  }
}

// Ends a press in the order up, click, end-drag, then resets the state. A canceled release still
// sends up and end-drag, so targets can finish what they started, but never a click. Without a
// press it does nothing.
void EventRouter::release(PointerState& s, Vec2 pos, const PointerHit& hit, bool canceled) {
  if (!s.down) return;
  Component* target = s.target.get();
  const PointerEvent e = eventFor(s, pos, {});
  send(target, "onPointerUp", [&](PointerTarget& t) { t.onPointerUp(e); });
  // The up handler may have destroyed the target, so that is checked again before the click.
  if (!canceled && s.eligibleForClick && target && !target->isDestroyed() &&
      atOrBelow(hit.object, &target->object())) {
    send(target, "onPointerClick", [&](PointerTarget& t) { t.onPointerClick(e); });
  }
  if (s.dragging) {
    // Up and click still report the drag as running; only the end-drag event has the flag cleared.
    PointerEvent end = e;
    end.dragging = false;
    send(s.dragTarget.get(), "onEndDrag", [&](PointerTarget& t) { t.onEndDrag(end); });
  }
  // The id and position outlive the reset because the mouse keeps its map entry, and its next
  // delta starts from here.
  const int id = s.id;
  s = PointerState{};
  s.id = id;
  s.lastPosition = pos;
}

void EventRouter::routeFrame() {
  bool overUi = false;
  SceneObject* hovered = nullptr;
  bool haveHover = false;
  if (Input::touchSupported()) {
    for (auto it = pointers_.begin(); it != pointers_.end();) {
      // Mouse state left over from before touch support has nothing to finish.
      it = it->first == kMousePointer ? pointers_.erase(it) : std::next(it);
    }
    for (int i = 0; i < Input::touchCount(); ++i) {
      const input::Touch t = Input::touch(i);
      // The first sight of a finger creates its entry. Map references stay valid when a handler
      // adds another pointer's entry.
      PointerState& s = pointers_[t.fingerId];
      s.id = t.fingerId;
      const PointerHit hit = at(t.position);
      overUi = overUi || hit.ui;
      // Only the first touch in the list sets the hovered object and last position, while any
      // touch over UI sets the flag.
      if (!haveHover) {
        hovered = hit.object;
        haveHover = true;
        lastPosition_ = t.position;
      }
      switch (t.phase) {
        case input::TouchPhase::Began:
          press(s, t.position, hit);
          break;
        case input::TouchPhase::Moved:
        case input::TouchPhase::Stationary:
          // A finger with no recorded press only has its position stored.
          move(s, t.position);
          break;
        case input::TouchPhase::Ended:
          // Moving before the release lets the last stretch of travel start a drag, which then
          // cancels the click.
          move(s, t.position);
          release(s, t.position, hit, false);
          pointers_.erase(t.fingerId);
          break;
        case input::TouchPhase::Canceled:
          release(s, t.position, hit, true);
          pointers_.erase(t.fingerId);
          break;
      }
    }
  } else {
    const Vec2 pos = Input::mousePosition().xy();
    PointerState& s = pointers_[kMousePointer];
    s.id = kMousePointer;
    const PointerHit hit = at(pos);
    overUi = hit.ui;
    hovered = hit.object;
    lastPosition_ = pos;
    if (Input::mouseButtonDown(0)) {
      // A second button-down with no release in between ends the earlier press as canceled, so it
      // gets its up event but no click.
      if (s.down) release(s, pos, hit, true);
      press(s, pos, hit);
    }
    // Press, move and release are tested in this order, so a button that goes down and up within
    // one frame still gives a full click.
    move(s, pos);
    if (Input::mouseButtonUp(0)) release(s, pos, hit, false);
  }
  // Stored after the pointer events are sent, so handlers called above still read the previous
  // frame's hover, though the last position is already the new one.
  hovered_ = Ref<SceneObject>(hovered);
  pointerOverUi_ = overUi;
  routeText();
}

// Runs after the pointers, so text typed in the frame of a press goes to the field that press left
// focused. Characters are applied before backspace and submit.
void EventRouter::routeText() {
  TextInput* f = TextInput::focused();
  if (!f) return;
  if (!f->isActiveAndEnabled()) {
    f->blur();
    return;
  }
  SceneWorld* w = SceneWorld::current();
  auto guarded = [&](const char* step, auto&& fn) {
    if (w) w->guard(*f, step, fn);
    else fn();
  };
  if (!Input::inputText().empty()) guarded("text input", [&] { f->typeText(Input::inputText()); });
  if (Input::keyDown(Key::Backspace)) guarded("backspace", [&] { f->backspace(); });
  // Focus is checked again because handling the text or backspace may have moved it.
  if (TextInput::focused() == f && (Input::keyDown(Key::Return) || Input::keyDown(Key::KeypadEnter))) {
    guarded("submit", [&] { f->submit(); });
  }
}

// Builds the hit a scripted pointer pretends to have made. There is no hit test, so an object
// covered by another is still reached; graphic and worldPoint keep their defaults.
PointerHit EventRouter::namedHit(SceneObject& obj) const {
  PointerHit hit;
  hit.object = &obj;
  hit.camera = eventCameraFor(obj);
  hit.ui = obj.rect() != nullptr;
  // The walk does not stop at the first match, so the outermost enabled canvas is the one kept.
  for (SceneObject* o = &obj; o; o = o->parent()) {
    if (Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) {
      hit.canvas = c;
      hit.ui = true;
    }
  }
  if (!hit.canvas && !hit.camera) hit.camera = nullptr;
  return hit;
}

namespace {
bool usable(SceneObject& obj, const char* what) {
  if (obj.isDestroyed() || !obj.activeInHierarchy()) {
    log::warn(std::string("EventRouter::") + what + ": '" + obj.path() +
              "' is inactive or destroyed; nothing sent");
    return false;
  }
  if (!nearestTarget(&obj, false) && !nearestTarget(&obj, true)) {
    log::warn(std::string("EventRouter::") + what + ": nothing on or above '" + obj.path() +
              "' takes pointer events");
    return false;
  }
  return true;
}
}  // namespace

bool EventRouter::click(SceneObject& obj) {
  if (!usable(obj, "click")) return false;
  const PointerHit hit = namedHit(obj);
  const Vec2 pos = rectCenterOnScreen(obj, hit.camera);
  // A local state leaves a press held by pointerDown untouched, but selection and focus still
  // change as for a real press.
  PointerState s;
  s.id = kScriptPointer;
  press(s, pos, hit);
  release(s, pos, hit, false);
  return true;
}

bool EventRouter::pointerDown(SceneObject& obj, Vec2 pos) {
  if (!usable(obj, "pointerDown")) return false;
  // Kept in the map so that the press lasts until pointerUp, possibly frames later.
  PointerState& s = pointers_[kScriptPointer];
  s.id = kScriptPointer;
  const PointerHit hit = namedHit(obj);
  if (s.down) release(s, pos, hit, true);
  press(s, pos, hit);
  return true;
}

bool EventRouter::pointerUp(SceneObject& obj, Vec2 pos) {
  auto it = pointers_.find(kScriptPointer);
  if (it == pointers_.end() || !it->second.down) {
    log::warn("EventRouter::pointerUp: no scripted press to release on '" + obj.path() + "'");
    return false;
  }
  // A destroyed object gives an empty hit: the press still ends with its up event, but without a
  // click.
  const PointerHit hit = obj.isDestroyed() ? PointerHit{} : namedHit(obj);
  move(it->second, pos);
  release(it->second, pos, hit, false);
  pointers_.erase(it);
  return true;
}

bool EventRouter::drag(SceneObject& obj, Vec2 from, Vec2 to, int steps) {
  if (!usable(obj, "drag")) return false;
  // At least one step avoids dividing by zero and makes the last move land on the end point. From
  // 0 to 100 in 4 steps the moves go to 25, 50, 75 and 100.
  steps = std::clamp(steps, 1, 10000);
  const PointerHit hit = namedHit(obj);
  PointerState s;
  s.id = kScriptPointer;
  press(s, from, hit);
  for (int i = 1; i <= steps; ++i) {
    move(s, Vec2::lerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps)));
  }
  release(s, to, hit, false);
  return true;
}

bool EventRouter::submit(SceneObject& obj, std::string text) {
  TextInput* input = obj.getComponent<TextInput>();
  if (!input) input = obj.getComponentInChildren<TextInput>();
  if (!input || !input->isActiveAndEnabled()) {
    log::warn("EventRouter::submit: no active TextInput on or below '" + obj.path() + "'");
    return false;
  }
  input->focus();
  input->setText(std::move(text));
  input->submit();
  return true;
}

}  // namespace engine::ui
