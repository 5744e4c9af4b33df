#pragma once
// Application: events from the platform and the quit request, through the current runtime.

namespace engine {

class Application {
 public:
  // onAppPause / onAppFocus reach active, enabled components at step 2 of the next frame.
  static void injectPause(bool paused);
  static void injectFocus(bool focused);
  // onAppQuit, then every object destroyed with its steps, at step 17 of this frame;
  // Runtime::run() then returns code.
  static void quit(int code = 0);
  static bool isQuitting();
  // Pacing of the real clock; 60 by default. Values below 1 log and are refused.
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
};

}  // namespace engine
