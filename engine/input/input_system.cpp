/*
 * Builds each frame's keyboard, mouse, touch, text and motion state from the injector's queued
 * events. applyFrame does all the changing: it clears what lasted one frame, replays the events in
 * order, works out touch phases and finally lets one finger act as the mouse. The const queries
 * only read the result, so answers stay the same until the next applyFrame, apart from the
 * gyroscope, which callers may write to. Instances form a chain through previous_, with gCurrent
 * at its head.
 */
#include "engine/input/input_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace engine::input {

using namespace detail;

namespace {

InputSystem* gCurrent = nullptr;

// A new touch this close in time and space to the last tap's end counts as a repeat tap.
constexpr double kTapInterval = 0.5;      // seconds
constexpr float kTapDistance = 50.0f;     // pixels

// Values out of range share slot 0, the one for Key::None. The injector refuses None, so that slot
// stays unpressed.
std::size_t keyIndex(Key k) {
  const auto i = static_cast<std::size_t>(k);
  return i < kKeyCount ? i : 0;
}

}  // namespace

InputSystem::InputSystem() {
  if (gCurrent) {
    log::warn("InputSystem: another input system is current; this one takes over until it dies");
  }
  previous_ = gCurrent;
  gCurrent = this;
}

InputSystem::~InputSystem() {
  if (gCurrent == this) gCurrent = previous_;
}

InputSystem* InputSystem::current() { return gCurrent; }

void InputSystem::applyFrame(float unscaledDelta) {
  ++frames_;
  // A zero, negative or non-finite delta leaves the touch clock where it was, so time_ never runs
  // backwards or turns into NaN.
  if (std::isfinite(unscaledDelta) && unscaledDelta > 0.0f) time_ += unscaledDelta;

  // Only the edges are cleared; held carries over until a release arrives.
  for (Buttons& b : keys_) b.down = b.up = false;
  for (Buttons& b : mouse_) b.down = b.up = false;
  scroll_ = {};
  text_.clear();
  // Taken before the events are replayed, so mouseDelta() covers exactly this frame's movement.
  mouseFrameStart_ = mousePosition_;

  // Touches reported as ended or canceled last frame are gone now.
  std::erase_if(records_, [](const TouchRecord& r) {
    return r.phase == TouchPhase::Ended || r.phase == TouchPhase::Canceled;
  });
  // Must run before the events, which overwrite position; the difference between the two becomes
  // deltaPosition.
  for (TouchRecord& r : records_) r.lastFramePosition = r.position;

  auto findRecord = [this](int id) -> TouchRecord* {
    for (TouchRecord& r : records_) {
      // A record waiting to end is skipped because its id may already be in use again. After "end
      // 0, begin 0, move 0" in one batch, the move reaches the new touch.
      if (r.id == id && r.pendingEnd == 0) return &r;
    }
    return nullptr;
  };

  for (InputEvent& event : injector_.take()) {
    if (auto* e = std::get_if<KeyEvent>(&event)) {
      Buttons& b = keys_[keyIndex(e->key)];
      // A down and an up in the same batch set both edges and leave held false; heldThisFrame()
      // still reports the key for this frame.
      e->down ? b.press() : b.release();
    } else if (auto* e = std::get_if<MouseMoveEvent>(&event)) {
      mousePosition_ = e->position;
    } else if (auto* e = std::get_if<MouseButtonEvent>(&event)) {
      Buttons& b = mouse_[static_cast<std::size_t>(std::clamp(e->button, 0, 2))];
      e->down ? b.press() : b.release();
    } else if (auto* e = std::get_if<WheelEvent>(&event)) {
      scroll_.y += e->notches;
    } else if (auto* e = std::get_if<AxisEvent>(&event)) {
      axes_[e->name] = e->value;
    } else if (auto* e = std::get_if<TouchEvent>(&event)) {
      if (e->kind == TouchEvent::Begin) {
        TouchRecord r;
        r.id = e->id;
        r.position = r.lastFramePosition = e->position;
        r.beganFrame = frames_;
        r.lastChange = time_;
        // If the last tap ended at time 2.0 at (100, 100), a touch at 2.3 at (110, 100) is 0.3 s
        // and 10 pixels away, so its count goes up by one. The initial lastTapTime_ of -1e9 keeps
        // the first touch from counting as a repeat.
        const bool repeat = time_ - lastTapTime_ <= kTapInterval &&
                            Vec2::distance(e->position, lastTapPosition_) <= kTapDistance;
        r.tapCount = repeat ? lastTapCount_ + 1 : 1;
        records_.push_back(r);
      } else if (TouchRecord* r = findRecord(e->id)) {
        if (e->kind == TouchEvent::Move) {
          r->position = e->position;
        } else {
          // Only noted here; the loop over the records below decides in which frame the end is
          // reported.
          r->pendingEnd = e->kind == TouchEvent::End ? 1 : 2;
        }
      }
    } else if (auto* e = std::get_if<TextEvent>(&event)) {
      text_ += e->utf8;
    } else if (auto* e = std::get_if<TouchSupportEvent>(&event)) {
      touchSupported_ = e->supported;
    } else if (auto* e = std::get_if<MotionEvent>(&event)) {
      switch (e->kind) {
        case MotionEvent::Attitude: gyro_.attitude = e->attitude; break;
        case MotionEvent::RotationRate: gyro_.rotationRate = e->value; break;
        case MotionEvent::Gravity: gyro_.gravity = e->value; break;
        case MotionEvent::Acceleration: acceleration_ = e->value; break;
      }
    }
  }

  // Phases: a touch ends one frame after it began at the earliest.
  touches_.clear();
  for (TouchRecord& r : records_) {
    Touch t;
    t.fingerId = r.id;
    t.position = r.position;
    t.tapCount = r.tapCount;
    // Began wins even if the end is already pending, so a tap that fits in one batch shows Began
    // now and Ended in the next frame. Deltas stay zero, even if the finger also moved in this
    // batch.
    if (r.beganFrame == frames_) {
      r.phase = TouchPhase::Began;
    } else {
      const bool moved = !Vec2::exactlyEqual(r.position, r.lastFramePosition);
      if (r.pendingEnd == 1) {
        r.phase = TouchPhase::Ended;
      } else if (r.pendingEnd == 2) {
        r.phase = TouchPhase::Canceled;
      } else {
        r.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
      }
      t.deltaPosition = r.position - r.lastFramePosition;
      // Measured before lastChange is updated. A touch that last moved at 1.00 reports 0.02 at
      // time 1.02 and, if still at rest, 0.04 at 1.04.
      t.deltaTime = static_cast<float>(time_ - r.lastChange);
      if (moved || r.pendingEnd != 0) r.lastChange = time_;
      // A canceled touch is not remembered as a tap, so it cannot start or extend a multi-tap.
      if (r.phase == TouchPhase::Ended) {
        lastTapTime_ = time_;
        lastTapPosition_ = r.position;
        lastTapCount_ = r.tapCount;
      }
    }
    t.phase = r.phase;
    touches_.push_back(t);
  }

  // On a phone the first finger is also the mouse.
  if (touchSupported_) {
    const TouchRecord* primary = nullptr;
    for (const TouchRecord& r : records_) {
      if (r.id == primaryFinger_) primary = &r;
    }
    if (!primary) {
      primaryFinger_ = -1;
      for (const TouchRecord& r : records_) {
        // Only a touch that begins in this frame can take over the mouse. A second finger already
        // down when the first one lifts does not, which avoids a click nobody made.
        if (r.phase == TouchPhase::Began) {
          primary = &r;
          primaryFinger_ = r.id;
          mouse_[0].press();
          break;
        }
      }
    }
    if (primary) {
      // Also done in the ending frame, so the button is released at the finger's final position.
      mousePosition_ = primary->position;
      if (primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Canceled) {
        mouse_[0].release();
        primaryFinger_ = -1;
      }
    }
  } else {
    primaryFinger_ = -1;
  }
}

bool InputSystem::key(Key k) const { return keys_[keyIndex(k)].heldThisFrame(); }
bool InputSystem::keyDown(Key k) const { return keys_[keyIndex(k)].down; }
bool InputSystem::keyUp(Key k) const { return keys_[keyIndex(k)].up; }

bool InputSystem::anyKey() const {
  // Starts at 1 to skip the slot for Key::None.
  for (std::size_t i = 1; i < kKeyCount; ++i) {
    if (keys_[i].heldThisFrame()) return true;
  }
  return std::any_of(mouse_.begin(), mouse_.end(), [](const Buttons& b) { return b.heldThisFrame(); });
}

bool InputSystem::anyKeyDown() const {
  for (std::size_t i = 1; i < kKeyCount; ++i) {
    if (keys_[i].down) return true;
  }
  return std::any_of(mouse_.begin(), mouse_.end(), [](const Buttons& b) { return b.down; });
}

bool InputSystem::mouseButton(int button) const {
  // The range test comes first because it guards the array index.
  return button >= 0 && button <= 2 && mouse_[static_cast<std::size_t>(button)].heldThisFrame();
}
bool InputSystem::mouseButtonDown(int button) const {
  return button >= 0 && button <= 2 && mouse_[static_cast<std::size_t>(button)].down;
}
bool InputSystem::mouseButtonUp(int button) const {
  return button >= 0 && button <= 2 && mouse_[static_cast<std::size_t>(button)].up;
}

// Opposite directions cancel to 0, while two keys for the same direction still count once: A with
// LeftArrow gives -1, not -2.
float InputSystem::keyAxis(Key negative, Key positive, Key negative2, Key positive2) const {
  float v = 0.0f;
  if (key(negative) || key(negative2)) v -= 1.0f;
  if (key(positive) || key(positive2)) v += 1.0f;
  return v;
}

// The order of the tests sets the priority. The three mouse names come first, so a value injected
// under one of them is not read; 3 notches give 0.3 for "Mouse ScrollWheel".
float InputSystem::axis(std::string_view name) const {
  if (name == "Mouse X") return mouseDelta().x * 0.1f;
  if (name == "Mouse Y") return mouseDelta().y * 0.1f;
  if (name == "Mouse ScrollWheel") return scroll_.y * 0.1f;
  // Being present is what counts, not the value: "Horizontal" injected as 0 still replaces the
  // keyboard.
  if (auto it = axes_.find(name); it != axes_.end()) return it->second;
  if (name == "Horizontal") return keyAxis(Key::LeftArrow, Key::RightArrow, Key::A, Key::D);
  if (name == "Vertical") return keyAxis(Key::DownArrow, Key::UpArrow, Key::S, Key::W);
  return 0.0f;
}

}  // namespace engine::input
