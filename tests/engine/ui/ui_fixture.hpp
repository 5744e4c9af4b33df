#pragma once
// A harness with helpers for injecting input and reaching the runtime's UI.

#include <functional>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/runtime/time.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_types.hpp"

struct UiFixture {
  using Registration = std::function<void(engine::TypeRegistry&)>;

  explicit UiFixture(std::vector<Registration> more = {}) : h(options(std::move(more))) {}

  static engine::test::HarnessOptions options(std::vector<Registration> more) {
    engine::test::HarnessOptions o;
    for (auto& r : more) o.registrations.push_back(std::move(r));
    return o;
  }

  engine::input::InputInjector& inject() { return input.injector(); }
  engine::ui::EventRouter& router() { return ui.router(); }

  // Press and release of the left button at a pixel, each in its own frame.
  void clickAt(engine::Vec2 p) {
    inject().mouseMove(p);
    inject().mouseDown(0);
    h.step();
    inject().mouseUp(0);
    h.step();
  }

  engine::test::Harness h;
  engine::input::InputSystem& input = h.rt.input();
  engine::ui::UiSystem& ui = h.rt.ui();
};
