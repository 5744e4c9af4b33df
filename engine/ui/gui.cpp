/*
 * Answers immediate-mode controls from a snapshot of the mouse and of scripted input that
 * beginPass takes, so beginPass must run before a pass's controls. Each control adds itself to the
 * drawn list and decides its result in the same call.
 */
#include "engine/ui/gui.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::gui {
namespace {

detail::GuiState* state() {
  if (ui::UiSystem* s = ui::UiSystem::current()) return &s->gui();
  return nullptr;
}

Vec2 mouseInPoints() {
  const Vec3 m = input::Input::mousePosition();
  // Mouse y counts from the bottom: on a screen 600 high, 590 becomes 10.
  return {m.x, static_cast<float>(render::Screen::height()) - m.y};
}

// A scripted press or click aimed at this control, consumed.
bool takeScripted(detail::GuiState& s, const Rect& rect, const std::string& name) {
  // Controls without a name cannot be reached by press, only by a click point.
  if (!name.empty()) {
    auto it = std::find(s.armedPresses.begin(), s.armedPresses.end(), name);
    if (it != s.armedPresses.end()) {
      s.armedPresses.erase(it);
      return true;
    }
  }
  for (auto it = s.armedClicks.begin(); it != s.armedClicks.end(); ++it) {
    if (rect.contains(*it)) {
      // Each entry serves one control, so overlapping buttons do not both answer; the first one
      // called wins.
      s.armedClicks.erase(it);
      return true;
    }
  }
  return false;
}

bool clickControl(const Rect& rect, const std::string& name, const render::TexturePtr& image,
                  bool repeat) {
  detail::GuiState* s = state();
  if (!s) return false;
  s->drawn.push_back({repeat ? DrawnControl::Kind::RepeatButton : DrawnControl::Kind::Button, rect,
                      name, image});
  if (takeScripted(*s, rect, name)) return true;
  // The press point is remembered across passes, so dragging onto a button from outside and
  // releasing does not click it.
  const bool pressedInside = rect.contains(s->pressPoint);
  if (repeat) return s->pressed && pressedInside && rect.contains(s->pointer);
  return s->releasedThisPass && pressedInside && rect.contains(s->pointer);
}

}  // namespace

// Scripted input moves from queued to armed here, so a press made during one pass is answered in
// the next. Whatever is still armed when the following pass begins is dropped with a warning.
void detail::GuiState::beginPass() {
  for (const std::string& p : armedPresses) {
    log::warn("gui::press: no button '" + p + "' in the pass after the press; dropped");
  }
  if (!armedClicks.empty()) {
    log::warn("gui::clickAt: " + std::to_string(armedClicks.size()) +
              " click(s) hit no button in the pass after; dropped");
  }
  armedPresses = std::move(queuedPresses);
  // A moved-from vector has no guaranteed contents, so it is cleared explicitly.
  queuedPresses.clear();
  armedClicks = std::move(queuedClicks);
  queuedClicks.clear();
  drawn.clear();
  pointer = mouseInPoints();
  downThisPass = input::Input::mouseButtonDown(0);
  releasedThisPass = input::Input::mouseButtonUp(0);
  if (downThisPass) pressPoint = pointer;
  pressed = input::Input::mouseButton(0) && !releasedThisPass;
  if (!downThisPass && !releasedThisPass && !input::Input::mouseButton(0)) {
    // With the button idle the press point goes far off screen. In the release pass it is kept,
    // because the click test still needs it.
    pressPoint = {-1e9f, -1e9f};
  }
}

bool button(const Rect& rect, const std::string& label) {
  return clickControl(rect, label, nullptr, false);
}
bool button(const Rect& rect, const render::TexturePtr& image, const std::string& name) {
  return clickControl(rect, name, image, false);
}
bool repeatButton(const Rect& rect, const std::string& label) {
  return clickControl(rect, label, nullptr, true);
}
bool repeatButton(const Rect& rect, const render::TexturePtr& image, const std::string& name) {
  return clickControl(rect, name, image, true);
}

void label(const Rect& rect, const std::string& text) {
  if (detail::GuiState* s = state()) s->drawn.push_back({DrawnControl::Kind::Label, rect, text, nullptr});
}

Vec2 pointer() { return mouseInPoints(); }

void press(std::string label) {
  detail::GuiState* s = state();
  if (!s) {
    log::warn("gui::press: no UI system; '" + label + "' dropped");
    return;
  }
  s->queuedPresses.push_back(std::move(label));
}

void clickAt(Vec2 point) {
  detail::GuiState* s = state();
  if (!s) {
    log::warn("gui::clickAt: no UI system; dropped");
    return;
  }
  s->queuedClicks.push_back(point);
}

const std::vector<DrawnControl>& drawn() {
  // Static, so the returned reference stays valid when there is no UI system.
  static const std::vector<DrawnControl> none;
  detail::GuiState* s = state();
  return s ? s->drawn : none;
}

}  // namespace engine::gui
