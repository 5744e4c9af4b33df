#pragma once
// SdlInput: SDL2 events into the input injector. Keys by physical position (scancode), text
// input, mouse buttons (left 0, right 1, middle 2), motion and wheel, fingers as touches (the
// mouse events SDL makes up from fingers are dropped), and window size changes into Screen.
// SDL's top-left pixel coordinates become the injector's bottom-left ones. Built with ENGINE_SDL.
// Main thread; one per window.

#include <cstdint>
#include <map>

#include "engine/input/input_injector.hpp"

union SDL_Event;

namespace engine::input::sdl {

class SdlInput {
 public:
  explicit SdlInput(InputInjector& injector) : injector_(injector) {}

  // Feeds one event; answers whether it was input this class takes (quit and the rest are not).
  bool feed(const SDL_Event& event);
  // Polls and feeds every pending event; answers true once the window asked to close.
  bool pump();

  // The key for an SDL scancode; Key::None when the game does not track it.
  static Key keyFor(int scancode);

 private:
  Vec2 pixel(float x, float y) const;

  InputInjector& injector_;
  std::map<std::int64_t, int> fingers_;  // SDL finger id -> injector touch id
  bool touchSeen_ = false;
};

}  // namespace engine::input::sdl
