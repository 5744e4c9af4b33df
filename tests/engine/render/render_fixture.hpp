#pragma once
// A harness whose runtime's render system draws in each frame's render step.

#include "engine/render/render_system.hpp"
#include "engine/render/render_types.hpp"
#include "engine/runtime/time.hpp"
#include "engine/test/harness.hpp"

struct RenderFixture {
  engine::render::NullBackend& backend() { return *render.nullBackend(); }

  engine::test::Harness h;
  engine::render::RenderSystem& render = h.rt.render();
};
