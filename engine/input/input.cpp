/*
 * Forwards each static query to whichever InputSystem is current and supplies a neutral answer
 * when there is none. It keeps no input state of its own apart from the fallback objects that
 * reference-returning accessors need.
 */
#include "engine/input/input.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"

namespace engine::input {

namespace {
// Looked up on every call, because creating or destroying an InputSystem changes which one is
// current.
InputSystem* sys() { return InputSystem::current(); }
}  // namespace

bool Input::key(Key k) { return sys() && sys()->key(k); }
bool Input::keyDown(Key k) { return sys() && sys()->keyDown(k); }
bool Input::keyUp(Key k) { return sys() && sys()->keyUp(k); }
bool Input::anyKey() { return sys() && sys()->anyKey(); }
bool Input::anyKeyDown() { return sys() && sys()->anyKeyDown(); }
bool Input::mouseButton(int b) { return sys() && sys()->mouseButton(b); }
bool Input::mouseButtonDown(int b) { return sys() && sys()->mouseButtonDown(b); }
bool Input::mouseButtonUp(int b) { return sys() && sys()->mouseButtonUp(b); }

Vec3 Input::mousePosition() {
  if (!sys()) return {};
  const Vec2 p = sys()->mousePosition();
  return {p.x, p.y, 0.0f};
}

Vec2 Input::mouseScrollDelta() { return sys() ? sys()->mouseScrollDelta() : Vec2{}; }
float Input::axis(std::string_view name) { return sys() ? sys()->axis(name) : 0.0f; }
int Input::touchCount() { return sys() ? static_cast<int>(sys()->touches().size()) : 0; }

Touch Input::touch(int index) {
  // Without a system touchCount() is 0, so the warning below can still be built.
  if (!sys() || index < 0 || index >= touchCount()) {
    log::warn("Input::touch: index " + std::to_string(index) + " out of range (touchCount " +
              std::to_string(touchCount()) + ")");
    return {};
  }
  return sys()->touches()[static_cast<std::size_t>(index)];
}

bool Input::touchSupported() { return sys() && sys()->touchSupported(); }

const std::string& Input::inputText() {
  // Static, so the returned reference stays valid after the call.
  static const std::string empty;
  return sys() ? sys()->inputText() : empty;
}

Gyroscope& Input::gyro() {
  // One shared object: settings written to it while no system exists stay here and do not carry
  // over to a system created later.
  static Gyroscope fallback;
  return sys() ? sys()->gyro() : fallback;
}

// The fallback equals the value an InputSystem starts with, a device at rest.
Vec3 Input::acceleration() { return sys() ? sys()->acceleration() : Vec3{0.0f, -1.0f, 0.0f}; }

}  // namespace engine::input
