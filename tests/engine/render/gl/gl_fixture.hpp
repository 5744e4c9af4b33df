/*
 * Gives tests a game harness whose rendering goes to a real offscreen GL context. REQUIRE_GL runs
 * first and leaves the test when no context can be made; GlHarness then passes a backend factory
 * to the harness, and backend() returns that backend for pixel reads.
 */
#pragma once
// A harness drawing through the offscreen GL backend. Without an EGL context the test is skipped
// with the reason, or fails under CI=true.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/gl/gl_backend.hpp"
#include "engine/render/gl/gl_context.hpp"
#include "engine/render/render_system.hpp"
#include "engine/test/harness.hpp"

// Whether an offscreen context can be made here; the reason when not.
inline const std::string& glUnavailable() {
  // The static runs its lambda once, so later calls reuse the first answer. Empty means success,
  // which is why a failure without a message gets a default text.
  static const std::string why = [] {
    std::string w;
    if (engine::render::gl::createOffscreenContext(&w)) return std::string();
    return w.empty() ? std::string("no offscreen GL context") : w;
  }();
  return why;
}

inline bool underCi() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

// A macro because FAIL and GTEST_SKIP return from the function they stand in, so it belongs
// directly in the test body.
#define REQUIRE_GL()                                                              \
  do {                                                                            \
    if (!glUnavailable().empty()) {                                               \
      if (underCi()) FAIL() << "no offscreen GL context: " << glUnavailable();     \
      GTEST_SKIP() << "no offscreen GL context: " << glUnavailable();             \
    }                                                                             \
  } while (false)

struct GlHarness {
  explicit GlHarness(int width = 64, int height = 64) : h(options(width, height)) {}

  static engine::test::HarnessOptions options(int width, int height) {
    engine::test::HarnessOptions o;
    o.screenWidth = width;
    o.screenHeight = height;
    o.renderBackend = []() -> std::unique_ptr<engine::render::RenderBackend> {
      engine::render::gl::GlOptions gl;
      gl.fallbackFont = ZR_TEST_MAIN_FONT;
      std::string why;
      auto b = engine::render::gl::GlBackend::createOffscreen(&why, gl);
      EXPECT_NE(b, nullptr) << why;
      return b;
    };
    return o;
  }

  engine::render::gl::GlBackend& backend() {
    // The reference cast throws std::bad_cast if the runtime holds another kind of backend.
    return dynamic_cast<engine::render::gl::GlBackend&>(h.rt.render().backend());
  }

  engine::test::Harness h;
};
