/*
 * Translates SDL events into InputInjector calls. pump drains SDL's queue and passes each event
 * except quit and close requests to feed, which converts key codes, button numbers and coordinates
 * and returns whether it used the event. Nothing here changes the input state directly; it waits
 * in the injector for the next input step. Window size changes go to render::Screen, whose height
 * the coordinate conversion depends on.
 */
#include "engine/input/sdl/sdl_input.hpp"

#include <SDL.h>

#include <cstring>

#include "engine/render/screen.hpp"

namespace engine::input::sdl {
namespace {

// The order differs from SDL's own, where middle comes before right. Other buttons give -1, which
// feed takes as not handled.
int buttonFor(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

Key SdlInput::keyFor(int scancode) {
  // Letters, digits 1 to 9 and F1 to F12 run in unbroken order in both enums, so an offset is
  // enough: SDL_SCANCODE_C is 2 past A and gives Key::C. Reordering Key would break this.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
  }
  // SDL orders the digit row 1..9, 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
  }
  switch (scancode) {
    // Kept apart because 0 comes after 9 in SDL but before 1 in Key.
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_LGUI: return Key::LeftCommand;
    case SDL_SCANCODE_RGUI: return Key::RightCommand;
    default: return Key::None;
  }
}

// Flips SDL's top-left origin to the engine's bottom-left one. At a height of 720, y = 0 becomes
// 719 and y = 719 becomes 0.
Vec2 SdlInput::pixel(float x, float y) const {
  return {x, static_cast<float>(render::Screen::height() - 1) - y};
}

bool SdlInput::feed(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key key = keyFor(e.key.keysym.scancode);
      if (key == Key::None) return false;
      if (e.type == SDL_KEYUP) {
        injector_.keyUp(key);
      } else if (e.key.repeat == 0) {
        injector_.keyDown(key);
      }
      return true;
    }
    case SDL_TEXTINPUT:
      // strnlen keeps the read inside SDL's fixed-size buffer even if no terminator is found.
      injector_.text(std::string(e.text.text, strnlen(e.text.text, sizeof(e.text.text))));
      return true;
    case SDL_MOUSEMOTION:
      // SDL can also report a finger as a mouse. InputSystem already drives the mouse from the
      // first finger, so taking these events too would apply the same touch twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      injector_.mouseMove(pixel(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      const int button = buttonFor(e.button.button);
      if (button < 0) return false;
      // The press lands where the pointer is, even without a motion event before it.
      injector_.mouseMove(pixel(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        injector_.mouseDown(button);
      } else {
        injector_.mouseUp(button);
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      float notches = e.wheel.preciseY;
      // SDL reverses the sign for flipped ("natural") scrolling; undoing it keeps positive as away
      // from the user.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches != 0.0f) injector_.wheel(notches);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The first finger event is the proof that touch exists. The flag keeps the announcement
      // from being queued again for every event.
      if (!touchSeen_) {
        touchSeen_ = true;
        injector_.setTouchSupported(true);
      }
      // Fingers come normalised to the window.
      const Vec2 at = pixel(e.tfinger.x * static_cast<float>(render::Screen::width()),
                            e.tfinger.y * static_cast<float>(render::Screen::height()));
      const std::int64_t id = e.tfinger.fingerId;
      // fingers_ maps SDL's 64-bit finger ids to the small ids the injector hands out.
      const auto it = fingers_.find(id);
      if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) injector_.touchEnd(it->second);  // a lost up: end the old touch
        // Comes after the touchEnd above, which frees the old id, so the new touch may get the
        // same number again.
        fingers_[id] = injector_.touchBegin(at);
      } else if (it == fingers_.end()) {
        return false;  // motion or up of a finger that went down before this window saw it
      } else if (e.type == SDL_FINGERMOTION) {
        injector_.touchMove(it->second, at);
      } else {
        // The injector's end carries no position, so the coordinates of the up event itself are
        // not passed on.
        injector_.touchEnd(it->second);
        fingers_.erase(it);
      }
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        render::Screen::setSize(e.window.data1, e.window.data2);
        return true;
      }
      return false;
    default:
      return false;
  }
}

bool SdlInput::pump() {
  bool quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      quit = true;
      // Draining goes on after a quit request, so events queued behind it still reach the
      // injector.
      continue;
    }
    feed(e);
  }
  return quit;
}

}  // namespace engine::input::sdl
