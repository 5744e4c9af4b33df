#pragma once
// ZRVibration: the device's vibration motor, gated by the global vibration switch. Statics only;
// the motor is the platform's (the running runtime's device). Main thread only.

#include <cstdint>

class ZRVibration {
 public:
  ZRVibration() = delete;

  // Vibrates for that long while ZRGlobal::g_bVibration is on; otherwise nothing.
  static void Vibrate(std::int64_t milliseconds);
  static void Cancel();
  static bool HasVibrator() { return true; }
  static bool isAndroid() { return true; }
};
