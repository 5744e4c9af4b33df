#pragma once
// Test fixture: a Harness (manual clock, 1/60 s) whose runtime advances its tween system at the
// tween step of each frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/tween/operations.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/tween/tween_types.hpp"

namespace tweentest {

class TweenTest : public ::testing::Test {
 protected:

  engine::Ref<engine::SceneObject> make(std::string name = "Obj", bool ui = false) {
    return engine::SceneObject::create(std::move(name), nullptr, ui);
  }

  // Frames stepped until the tween is no longer active (maxFrames + 1 when it stays active).
  int framesUntilDone(const engine::tween::TweenPtr& t, int maxFrames = 2000) {
    for (int n = 1; n <= maxFrames; ++n) {
      h.step();
      if (!t->active()) return n;
    }
    return maxFrames + 1;
  }

  engine::test::Harness h;
  engine::tween::TweenSystem& sys = h.rt.tweens();
};

// Runs hooks from the scene phases, each once, on the frame it is armed for.
class Hooks : public engine::Component {
 public:
  std::function<void()> update;
  std::function<void()> lateUpdate;
  void onUpdate() override { runOnce(update); }
  void onLateUpdate() override { runOnce(lateUpdate); }

 private:
  static void runOnce(std::function<void()>& fn) {
    if (!fn) return;
    auto call = std::move(fn);
    fn = nullptr;
    call();
  }
};

}  // namespace tweentest
