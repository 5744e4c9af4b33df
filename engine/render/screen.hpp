#pragma once
// Screen: the size in pixels of the surface cameras without a target draw to. Process-wide;
// the render system sets it at start-up, tests and backends may change it.

namespace engine::render {

class Screen {
 public:
  static int width();
  static int height();
  // Sides below 1 or above 16384 log a warning and are clamped.
  static void setSize(int width, int height);
  // Dots per inch; 160 unless a backend knows better.
  static float dpi();
  static void setDpi(float dpi);
};

}  // namespace engine::render
