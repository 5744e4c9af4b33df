/*
 * Turns calls from any thread into a queue of typed events that the input system drains once a
 * frame. Public methods check their arguments, lock mutex_ and append through push; take hands the
 * whole batch over. Only touches keep state between calls: liveTouches_ holds the ids handed out
 * and not yet ended, so stray moves and ends are refused before they reach the queue.
 */
#include "engine/input/input_injector.hpp"

#include <cmath>

#include "engine/core/log.hpp"

namespace engine::input {

using namespace detail;

namespace {

bool validButton(int button, const char* what) {
  if (button >= 0 && button <= 2) return true;
  log::warn(std::string("InputInjector::") + what + ": mouse button " + std::to_string(button) +
            " is not 0, 1 or 2; ignored");
  return false;
}

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Drops C0 controls and DEL; keeps every other byte (multi-byte UTF-8 included).
std::string printableOnly(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    // Plain char may be signed, which would make UTF-8 bytes from 0x80 up negative and so below
    // 0x20. As unsigned, the bytes 61 0A C3 A9 come out as 61 C3 A9: only the newline goes.
    const auto u = static_cast<unsigned char>(ch);
    if (u < 0x20 || u == 0x7f) continue;
    out.push_back(ch);
  }
  return out;
}

}  // namespace

// The caller must already hold mutex_; locking here as well would deadlock, since std::mutex is
// not recursive.
void InputInjector::push(InputEvent e) { queue_.push_back(std::move(e)); }

void InputInjector::keyDown(Key key) {
  // None and values from Count up are dropped without a warning, so they never reach the key
  // table.
  if (key == Key::None || key >= Key::Count) return;
  std::lock_guard lock(mutex_);
  push(KeyEvent{key, true});
}

void InputInjector::keyUp(Key key) {
  if (key == Key::None || key >= Key::Count) return;
  std::lock_guard lock(mutex_);
  push(KeyEvent{key, false});
}

void InputInjector::tapKey(Key key) {
  // Each call takes the lock by itself, so another thread's event may land between the two; the
  // down still comes before the up.
  keyDown(key);
  keyUp(key);
}

void InputInjector::mouseMove(Vec2 position) {
  if (!finite(position)) {
    log::warn("InputInjector::mouseMove: position is not finite; ignored");
    return;
  }
  std::lock_guard lock(mutex_);
  push(MouseMoveEvent{position});
}

void InputInjector::mouseDown(int button) {
  if (!validButton(button, "mouseDown")) return;
  std::lock_guard lock(mutex_);
  push(MouseButtonEvent{button, true});
}

void InputInjector::mouseUp(int button) {
  if (!validButton(button, "mouseUp")) return;
  std::lock_guard lock(mutex_);
  push(MouseButtonEvent{button, false});
}

void InputInjector::wheel(float notches) {
  if (!std::isfinite(notches)) return;
  std::lock_guard lock(mutex_);
  push(WheelEvent{notches});
}

void InputInjector::setAxis(std::string name, float value) {
  if (!std::isfinite(value)) {
    log::warn("InputInjector::setAxis: value for '" + name + "' is not finite; ignored");
    return;
  }
  std::lock_guard lock(mutex_);
  push(AxisEvent{std::move(name), value});
}

int InputInjector::touchBegin(Vec2 position) {
  if (!finite(position)) {
    log::warn("InputInjector::touchBegin: position is not finite; using (0, 0)");
    // The caller needs an id back, so a bad position is replaced here rather than refused as in
    // mouseMove.
    position = {};
  }
  std::lock_guard lock(mutex_);
  // With ids 0 and 2 live the new finger gets 1. An id is free again as soon as its end is queued,
  // so one batch can hold the end of touch 0 and the start of another touch 0.
  int id = 0;
  while (liveTouches_.count(id)) ++id;
  liveTouches_.insert(id);
  push(TouchEvent{TouchEvent::Begin, id, position});
  return id;
}

void InputInjector::touchMove(int id, Vec2 position) {
  std::lock_guard lock(mutex_);
  // Checked under the same lock as the push, so another thread cannot end the touch in between.
  if (!liveTouch(id) || !finite(position)) {
    log::warn("InputInjector::touchMove: no live touch " + std::to_string(id) +
              " (or a non-finite position); ignored");
    return;
  }
  push(TouchEvent{TouchEvent::Move, id, position});
}

void InputInjector::touchEnd(int id) {
  std::lock_guard lock(mutex_);
  if (!liveTouch(id)) {
    log::warn("InputInjector::touchEnd: no live touch " + std::to_string(id) + "; ignored");
    return;
  }
  liveTouches_.erase(id);
  // The position is left at its default because applyFrame does not read it for an end; the touch
  // finishes where its last move put it.
  push(TouchEvent{TouchEvent::End, id, {}});
}

void InputInjector::touchCancel(int id) {
  std::lock_guard lock(mutex_);
  if (!liveTouch(id)) {
    log::warn("InputInjector::touchCancel: no live touch " + std::to_string(id) + "; ignored");
    return;
  }
  liveTouches_.erase(id);
  push(TouchEvent{TouchEvent::Cancel, id, {}});
}

void InputInjector::text(std::string utf8) {
  // Filtered before locking, which keeps the string work outside the mutex.
  std::string kept = printableOnly(utf8);
  if (kept.empty()) return;
  std::lock_guard lock(mutex_);
  push(TextEvent{std::move(kept)});
}

void InputInjector::setTouchSupported(bool supported) {
  std::lock_guard lock(mutex_);
  push(TouchSupportEvent{supported});
}

void InputInjector::setAttitude(const Quat& attitude) {
  std::lock_guard lock(mutex_);
  // MotionEvent has room for a rotation and a vector; kind tells the reader which one was filled
  // in.
  push(MotionEvent{MotionEvent::Attitude, attitude, {}});
}

void InputInjector::setRotationRate(const Vec3& radiansPerSecond) {
  std::lock_guard lock(mutex_);
  push(MotionEvent{MotionEvent::RotationRate, {}, radiansPerSecond});
}

void InputInjector::setGravity(const Vec3& g) {
  std::lock_guard lock(mutex_);
  push(MotionEvent{MotionEvent::Gravity, {}, g});
}

void InputInjector::setAcceleration(const Vec3& g) {
  std::lock_guard lock(mutex_);
  push(MotionEvent{MotionEvent::Acceleration, {}, g});
}

std::vector<InputEvent> InputInjector::take() {
  std::lock_guard lock(mutex_);
  std::vector<InputEvent> out;
  // Swapping empties the queue in constant time under the lock. Events pushed from now on belong
  // to the next batch, while liveTouches_ stays as it is.
  out.swap(queue_);
  return out;
}

bool InputInjector::empty() const {
  std::lock_guard lock(mutex_);
  return queue_.empty();
}

}  // namespace engine::input
