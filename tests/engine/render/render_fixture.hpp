#pragma once
// A harness plus a render system whose render step runs in the frame's render phase.

#include "engine/render/render_system.hpp"
#include "engine/render/render_types.hpp"
#include "engine/runtime/time.hpp"
#include "engine/test/harness.hpp"

struct RenderFixture {
  static engine::test::HarnessOptions options() {
    engine::test::HarnessOptions o;
    o.registrations.push_back(&engine::render::registerRenderTypes);
    return o;
  }

  RenderFixture() : h(options()) {
    h.rt.addPhaseHook(engine::FramePhase::Render,
                      [this] { render.renderStep(engine::Time::delta()); }, "render");
  }

  engine::render::NullBackend& backend() { return *render.nullBackend(); }

  engine::test::Harness h;
  engine::render::RenderSystem render;
};
