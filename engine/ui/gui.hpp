#pragma once
// Immediate-mode controls for tool screens, called from onToolGui() at the render step.
// Rectangles and the pointer are in points from the top-left corner of the screen (one point is
// one pixel). The state lives in the current UiSystem; without one the controls draw nothing and
// answer false. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace engine::gui {

// True in the pass a click completes on it (press and release inside), or once after
// press(label) / clickAt(point inside).
bool button(const Rect& rect, const std::string& label);
// `name` identifies an image button for press().
bool button(const Rect& rect, const render::TexturePtr& image, const std::string& name = {});
// True in every pass while the left button, pressed inside, is held inside; or once after
// press(label) / clickAt(point inside).
bool repeatButton(const Rect& rect, const std::string& label);
bool repeatButton(const Rect& rect, const render::TexturePtr& image, const std::string& name = {});
void label(const Rect& rect, const std::string& text);
// The mouse in points from the top-left.
Vec2 pointer();

// Scripts and tests: the next pass's button with this label (or image name) returns true once.
// A press no button of that pass takes is dropped with a warning.
void press(std::string label);
// The next pass's first button containing the point returns true once.
void clickAt(Vec2 point);

// What this pass drew, in call order, for a backend; a plain value list.
struct DrawnControl {
  enum class Kind { Button, RepeatButton, Label } kind = Kind::Label;
  Rect rect;
  std::string text;
  render::TexturePtr image;
};
const std::vector<DrawnControl>& drawn();

namespace detail {

// The immediate-mode state of one UiSystem.
struct GuiState {
  std::vector<std::string> queuedPresses;
  std::vector<std::string> armedPresses;
  std::vector<Vec2> queuedClicks;
  std::vector<Vec2> armedClicks;
  std::vector<DrawnControl> drawn;
  Vec2 pressPoint;   // where the left button last went down, in points
  bool pressed = false;
  bool releasedThisPass = false;
  bool downThisPass = false;
  Vec2 pointer;
  // Arms what was queued since the last pass and reads the mouse for this one.
  void beginPass();
};

}  // namespace detail

}  // namespace engine::gui
