#pragma once
// UiSystem: the frame steps of the UI. It owns the event router and the immediate-mode state.
// The runtime owns one and calls routeFrame() right after the input step, tweenPass() at the
// tween step, layoutPass() at the render step before drawing and guiPass() before the
// immediate-mode GUI pass. One at a time: a second logs a warning and is current until it dies.

#include <vector>

#include "engine/ui/event_router.hpp"
#include "engine/ui/gui.hpp"

namespace engine::ui {

class Canvas;

class UiSystem {
 public:
  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem* current();

  EventRouter& router() { return router_; }
  gui::detail::GuiState& gui() { return gui_; }

  // Lays the canvases out (so hits see this frame's sizes), then routes pointers and keys.
  void routeFrame();
  // Root canvases placed and sized, grids laid out, slider visuals, draw lists, canvases().
  void layoutPass();
  // Second-toolkit tweens and spring movers, by the scaled or unscaled frame delta.
  void tweenPass(float scaledDelta, float unscaledDelta);
  // Arms scripted gui presses and reads the mouse for this frame's onToolGui calls.
  void guiPass();

  // Root canvases in draw order after the last layout pass: camera and world canvases by camera
  // depth then sorting order, then overlays by sorting order. Valid until the next pass.
  const std::vector<const Canvas*>& canvases() const { return canvases_; }

 private:
  EventRouter router_;
  gui::detail::GuiState gui_;
  std::vector<const Canvas*> canvases_;
  UiSystem* previous_ = nullptr;
};

}  // namespace engine::ui
