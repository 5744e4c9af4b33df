#pragma once
// InputSystem: owns this frame's input state and the injector that feeds it. The runtime owns one
// and calls applyFrame at the input step of each frame; Input's static accessors read the current
// one. One at a time: a second logs a warning and is current until it dies, then the earlier one
// is current again. Main thread only (the injector is thread-safe).

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/input/input_injector.hpp"

namespace engine::input {

class InputSystem {
 public:
  InputSystem();
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  static InputSystem* current();

  InputInjector& injector() { return injector_; }

  // Turns the events injected since the last call into this frame's state and edges. Edges last
  // until the next call. unscaledDelta (seconds) times touch deltaTime and tap counting.
  void applyFrame(float unscaledDelta);

  // ---- this frame's state (Input's accessors forward here) ----
  bool key(Key k) const;
  bool keyDown(Key k) const;
  bool keyUp(Key k) const;
  bool anyKey() const;
  bool anyKeyDown() const;
  bool mouseButton(int button) const;
  bool mouseButtonDown(int button) const;
  bool mouseButtonUp(int button) const;
  Vec2 mousePosition() const { return mousePosition_; }
  // Pointer movement in pixels this frame.
  Vec2 mouseDelta() const { return mousePosition_ - mouseFrameStart_; }
  Vec2 mouseScrollDelta() const { return scroll_; }
  float axis(std::string_view name) const;
  const std::vector<Touch>& touches() const { return touches_; }
  bool touchSupported() const { return touchSupported_; }
  const std::string& inputText() const { return text_; }
  Gyroscope& gyro() { return gyro_; }
  Vec3 acceleration() const { return acceleration_; }
  std::int64_t framesApplied() const { return frames_; }

 private:
  struct Buttons {
    bool held = false;
    bool down = false;
    bool up = false;
    void press() {
      if (!held) down = true;
      held = true;
    }
    void release() {
      if (held) up = true;
      held = false;
    }
    // Held counts a press that was released again within the same frame.
    bool heldThisFrame() const { return held || down; }
  };
  struct TouchRecord {
    int id = 0;
    Vec2 position;
    Vec2 lastFramePosition;
    std::int64_t beganFrame = 0;
    double lastChange = 0.0;
    int tapCount = 1;
    int pendingEnd = 0;  // 0 none, 1 ended, 2 canceled
    TouchPhase phase = TouchPhase::Began;
  };

  float keyAxis(Key negative, Key positive, Key negative2, Key positive2) const;

  InputInjector injector_;
  InputSystem* previous_ = nullptr;
  std::array<Buttons, kKeyCount> keys_{};
  std::array<Buttons, 3> mouse_{};
  Vec2 mousePosition_;
  Vec2 mouseFrameStart_;
  Vec2 scroll_;
  std::map<std::string, float, std::less<>> axes_;
  std::vector<TouchRecord> records_;
  std::vector<Touch> touches_;
  int primaryFinger_ = -1;  // the touch that drives the mouse, -1 none
  double lastTapTime_ = -1e9;
  Vec2 lastTapPosition_;
  int lastTapCount_ = 0;
  bool touchSupported_ = false;
  std::string text_;
  Gyroscope gyro_;
  Vec3 acceleration_{0.0f, -1.0f, 0.0f};
  double time_ = 0.0;
  std::int64_t frames_ = 0;
};

}  // namespace engine::input
