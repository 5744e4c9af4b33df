#pragma once
// Input: static accessors over this frame's input state, read from InputSystem::current().
// Without a current input system every query answers "nothing pressed" (zero positions, no
// touches). Main thread only. The state changes once per frame, at the input step.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/input/key.hpp"

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger this frame; a plain value.
struct Touch {
  int fingerId = 0;
  Vec2 position;       // pixels, bottom-left origin
  Vec2 deltaPosition;  // position minus last frame's (zero in the Began frame)
  float deltaTime = 0.0f;  // unscaled seconds since the touch last changed (0 in the Began frame)
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

// Device attitude and motion; a plain value owned by the input system. `enabled` and
// `updateInterval` are the game's to set; the rest comes from the injector (or a backend).
struct Gyroscope {
  bool enabled = false;
  float updateInterval = 0.01f;  // seconds
  Quat attitude;
  Vec3 rotationRate;  // radians per second
  Vec3 gravity{0.0f, -1.0f, 0.0f};  // in g
};

struct Input {
  // Held this frame (also true in a frame where the key went down and up again).
  static bool key(Key k);
  static bool keyDown(Key k);  // went down this frame
  static bool keyUp(Key k);    // went up this frame
  static bool anyKey();        // any key or mouse button held
  static bool anyKeyDown();    // any key or mouse button went down this frame

  // Buttons 0 left, 1 right, 2 middle; others answer false.
  static bool mouseButton(int button);
  static bool mouseButtonDown(int button);
  static bool mouseButtonUp(int button);
  // Pixels, bottom-left origin, z 0.
  static Vec3 mousePosition();
  // Wheel notches this frame in y; positive away from the user.
  static Vec2 mouseScrollDelta();

  // "Mouse X"/"Mouse Y": pointer movement in pixels x 0.1 this frame; "Mouse ScrollWheel":
  // notches x 0.1; "Horizontal"/"Vertical": -1, 0 or 1 from the arrows and WASD unless set by the
  // injector. Other names read what the injector set last, 0 when never set.
  static float axis(std::string_view name);

  static int touchCount();
  // Touches in the order they began; out-of-range indexes log a warning and give a default Touch.
  static Touch touch(int index);
  static bool touchSupported();

  // Printable text typed this frame (UTF-8).
  static const std::string& inputText();
  // The game may set enabled and updateInterval through this reference.
  static Gyroscope& gyro();
  // In g, device axes.
  static Vec3 acceleration();
};

}  // namespace engine::input
