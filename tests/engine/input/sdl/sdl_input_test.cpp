/*
 * Checks that SDL events leave the engine in the same input state as direct calls to the injector.
 * A table holds each gap between frames in both forms; run() plays it one way on a fresh harness,
 * steps a frame after each gap and takes a text snapshot, and the two lists are compared frame by
 * frame. Those events are built by hand and handed straight to the feeder. The last test goes
 * through SDL's own queue instead, which needs SDL_Init first.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/sdl/sdl_input.hpp"
#include "engine/render/screen.hpp"
#include "engine/test/harness.hpp"

namespace {

using engine::Vec2;
using namespace engine::input;
using engine::input::sdl::SdlInput;
using engine::render::Screen;

// Everything a frame's input state shows, as one comparable text.
std::string snapshot() {
  std::ostringstream s;
  // Starts at 1, so key value 0 is left out. A key is written when at least one of its flags is
  // set, as name, held, down, up: W in the first frame of a press gives "W:110".
  for (std::size_t k = 1; k < kKeyCount; ++k) {
    const Key key = static_cast<Key>(k);
    if (Input::key(key) || Input::keyDown(key) || Input::keyUp(key)) {
      s << keyName(key) << ':' << Input::key(key) << Input::keyDown(key) << Input::keyUp(key) << ' ';
    }
  }
  for (int b = 0; b < 3; ++b) s << 'b' << Input::mouseButton(b) << Input::mouseButtonDown(b) << Input::mouseButtonUp(b);
  const engine::Vec3 m = Input::mousePosition();
  s << " mouse " << m.x << ',' << m.y << " wheel " << Input::mouseScrollDelta().y << " text '" << Input::inputText()
    << "' touch " << Input::touchSupported() << ' ' << Input::touchCount();
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::touch(i);
    // One bracket per touch: finger id, phase as a number, position. The id is the injector's, so
    // both runs can match although SDL's own ids differ.
    s << " [" << t.fingerId << ' ' << static_cast<int>(t.phase) << ' ' << t.position.x << ',' << t.position.y << ']';
  }
  s << " screen " << Screen::width() << 'x' << Screen::height();
  return s.str();
}

// Sets the scancode and no keycode, so the mapping under test has to work from the key's physical
// place. A non-zero repeat marks SDL's auto-repeat of a held key.
SDL_Event keyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}
// The id in which tells a real mouse from SDL_TOUCH_MOUSEID, the mark SDL puts on mouse events it
// makes up from a finger.
SDL_Event motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
SDL_Event button(Uint32 type, Uint8 sdlButton, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = sdlButton;
  e.button.x = x;
  e.button.y = y;
  return e;
}
// Fills both wheel fields as SDL does: y loses the fraction and preciseY keeps it, so 0.5 gives 0
// and 0.5. Flipped means the sign has to be turned round to get the usual direction.
SDL_Event wheel(float y, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.preciseY = y;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}
SDL_Event text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Cuts the text to the event's fixed buffer and ends it with a null, so longer strings would
  // arrive shortened.
  SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
  return e;
}
// Here x and y are fractions of the window, from 0 to 1, and not pixels as in the mouse events.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event resized(int w, int h) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

// One gap between frames: what SDL delivers, and the injector calls that mean the same.
struct Gap {
  std::vector<SDL_Event> events;
  // The same input translated by hand: rows are already flipped and finger ids are already the
  // injector's.
  std::function<void(InputInjector&)> direct;
};

// The frames' snapshots of one run, fed either way.
std::vector<std::string> run(const std::vector<Gap>& gaps, bool throughSdl) {
  // A new harness per run, so keys and fingers left over from one run cannot show up in the other.
  engine::test::Harness h;
  InputInjector& inject = h.rt.input().injector();
  SdlInput feeder(inject);
  std::vector<std::string> frames;
  for (const Gap& g : gaps) {
    if (throughSdl) {
      for (const SDL_Event& e : g.events) feeder.feed(e);
    } else {
      g.direct(inject);
    }
    // The step applies what the gap fed in, so the snapshot has to come after it.
    h.step();
    frames.push_back(snapshot());
  }
  return frames;
}

// Some events have no partner on the direct side: Caps Lock, the X1 button, the made-up mouse
// events and the motion of finger 1234, which was never put down. They must leave no trace in the
// snapshots.
TEST(SdlInput, AnSdlEventSequenceGivesTheSameStateAsTheInjectorsCalls) {
  // Screen 1280 x 720 at start: SDL row y is injector row 719 - y.
  const std::vector<Gap> gaps = {
      {{keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT)},
       [](InputInjector& i) { i.keyDown(Key::W); i.keyDown(Key::LeftShift); }},
      // A held key repeats in SDL: no new edge.
      {{keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_0),
        keyEvent(SDL_KEYUP, SDL_SCANCODE_0), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK)},
       [](InputInjector& i) { i.tapKey(Key::Digit0); }},
      {{keyEvent(SDL_KEYUP, SDL_SCANCODE_W), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12), motion(100, 20)},
       [](InputInjector& i) { i.keyUp(Key::W); i.keyDown(Key::F12); i.mouseMove({100, 699}); }},
      // A press lands where it is; the made-up mouse events of a finger are dropped.
      {{button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 400), motion(5, 5, SDL_TOUCH_MOUSEID),
        button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 400, SDL_TOUCH_MOUSEID), wheel(2)},
       [](InputInjector& i) { i.mouseMove({300, 319}); i.mouseDown(0); i.wheel(2); }},
      {{button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 310, 400), button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 310, 400),
        button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 310, 400), wheel(1, true)},
       [](InputInjector& i) {
         // Both button events carry a position, hence the same move twice: row 719 - 400 = 319.
         // The flipped wheel turns 1 into -1.
         i.mouseMove({310, 319}); i.mouseUp(0); i.mouseMove({310, 319}); i.mouseDown(1); i.wheel(-1);
       }},
      {{text("적기"), text("a\x01")}, [](InputInjector& i) { i.text("적기"); i.text("a\x01"); }},
      // Fingers: normalised to the window, ids mapped to the injector's own.
      {{finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 9, 0.0f, 1.0f)},
       [](InputInjector& i) {
         // The first finger switches touch support on. Its place is 0.5 x 1280 = 640 and 719 -
         // 0.25 x 720 = 539. A y of 1.0 gives 719 - 720 = -1, one row below the screen, and is not
         // clamped. SDL's ids 77 and 9 become 0 and 1.
         i.setTouchSupported(true); i.touchBegin({640, 539}); i.touchBegin({0, -1});
       }},
      {{finger(SDL_FINGERMOTION, 77, 0.75f, 0.25f), finger(SDL_FINGERUP, 9, 0.0f, 1.0f),
        finger(SDL_FINGERMOTION, 1234, 0.1f, 0.1f)},
       [](InputInjector& i) { i.touchMove(0, {960, 539}); i.touchEnd(1); }},
      {{finger(SDL_FINGERUP, 77, 0.75f, 0.25f), resized(800, 600)},
       [](InputInjector& i) { i.touchEnd(0); Screen::setSize(800, 600); }},
      // After the resize the flip uses the new height.
      {{motion(0, 0), keyEvent(SDL_KEYUP, SDL_SCANCODE_LSHIFT), keyEvent(SDL_KEYUP, SDL_SCANCODE_F12)},
       [](InputInjector& i) { i.mouseMove({0, 599}); i.keyUp(Key::LeftShift); i.keyUp(Key::F12); }},
      {{}, [](InputInjector&) {}},
  };
  const std::vector<std::string> viaSdl = run(gaps, true);
  const std::vector<std::string> direct = run(gaps, false);
  ASSERT_EQ(viaSdl.size(), direct.size());
  for (std::size_t f = 0; f < viaSdl.size(); ++f) EXPECT_EQ(viaSdl[f], direct[f]) << "frame " << f + 1;
  // The sequence did reach the state it means to.
  EXPECT_NE(direct[0].find("W:110"), std::string::npos) << direct[0];
  // Two runs that both did nothing would also be equal, so a few frames are checked for real
  // content. Index 3 is the fourth gap, the left press at SDL row 400.
  EXPECT_NE(direct[3].find("mouse 300,319"), std::string::npos) << direct[3];
  // "1 2" reads as touch supported, two fingers.
  EXPECT_NE(direct[6].find("touch 1 2"), std::string::npos) << direct[6];
}

TEST(SdlInput, PumpFeedsQueuedEventsAndReportsAClose) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  {
    engine::test::Harness h;
    SdlInput feeder(h.rt.input().injector());
    SDL_Event down = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    SDL_PushEvent(&down);
    // False means that no close was asked for. The key event has reached the injector by now but
    // shows after the step.
    EXPECT_FALSE(feeder.pump());
    h.step();
    EXPECT_TRUE(Input::keyDown(Key::Space));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    SDL_Event up = keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE);
    // Queued behind the quit event, so a pump that stopped at the quit would leave the key-up
    // unread.
    SDL_PushEvent(&up);
    EXPECT_TRUE(feeder.pump());
    h.step();
    EXPECT_TRUE(Input::keyUp(Key::Space)) << "events after the close still arrive";
  }
  // Comes after the block, so the feeder and the harness are gone before SDL shuts down.
  SDL_Quit();
}

}  // namespace
