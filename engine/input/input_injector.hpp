#pragma once
// InputInjector: where tests and the window backend put raw input. Events queue here and become
// the input state at the input step of the next frame (InputSystem::applyFrame). Owned by its
// InputSystem and alive as long as it. Thread-safe: a backend thread may inject.

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/key.hpp"

namespace engine::input {

namespace detail {

struct KeyEvent { Key key; bool down; };
struct MouseMoveEvent { Vec2 position; };
struct MouseButtonEvent { int button; bool down; };
struct WheelEvent { float notches; };
struct AxisEvent { std::string name; float value; };
struct TouchEvent {
  enum Kind { Begin, Move, End, Cancel } kind;
  int id;
  Vec2 position;
};
struct TextEvent { std::string utf8; };
struct TouchSupportEvent { bool supported; };
struct MotionEvent {
  enum Kind { Attitude, RotationRate, Gravity, Acceleration } kind;
  Quat attitude;
  Vec3 value;
};

using InputEvent = std::variant<KeyEvent, MouseMoveEvent, MouseButtonEvent, WheelEvent, AxisEvent,
                                TouchEvent, TextEvent, TouchSupportEvent, MotionEvent>;

}  // namespace detail

class InputInjector {
 public:
  void keyDown(Key key);
  void keyUp(Key key);
  // Down and up before the next frame: both edges land in that one frame.
  void tapKey(Key key);

  // Pixels, bottom-left origin.
  void mouseMove(Vec2 position);
  void mouseDown(int button = 0);
  void mouseUp(int button = 0);
  // Positive notches turn the wheel away from the user.
  void wheel(float notches);
  // Holds until set again; "Horizontal"/"Vertical" set here replace the keyboard values.
  void setAxis(std::string name, float value);

  // A new finger at position; returns its id (the lowest id no live finger uses).
  int touchBegin(Vec2 position);
  // Unknown or ended ids log a warning and are ignored.
  void touchMove(int id, Vec2 position);
  void touchEnd(int id);
  void touchCancel(int id);

  // Printable characters typed; control characters are dropped (Return and Backspace are keys).
  void text(std::string utf8);
  void setTouchSupported(bool supported);
  void setAttitude(const Quat& attitude);
  void setRotationRate(const Vec3& radiansPerSecond);
  void setGravity(const Vec3& g);
  void setAcceleration(const Vec3& g);

  // The queued events, oldest first; the input system takes them once a frame.
  std::vector<detail::InputEvent> take();
  bool empty() const;

 private:
  void push(detail::InputEvent e);
  bool liveTouch(int id) const { return liveTouches_.count(id) != 0; }

  mutable std::mutex mutex_;
  std::vector<detail::InputEvent> queue_;
  std::set<int> liveTouches_;
};

}  // namespace engine::input
