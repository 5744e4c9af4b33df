#pragma once
// A harness with a handle on the runtime's input.

#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/runtime/time.hpp"
#include "engine/test/harness.hpp"

struct InputFixture {
  engine::input::InputInjector& inject() { return input.injector(); }

  engine::test::Harness h;
  engine::input::InputSystem& input = h.rt.input();
};
