// The game executable. For now it registers an empty "Start" scene holding one object whose
// component reports what it saw, and hands the frame loop to the engine's driver.

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/runtime/app_main.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/type_registry.hpp"

namespace {

// Logs its lifecycle so a headless run shows the frame loop working.
class StartReport : public engine::Component {
 public:
  void onWake() override { engine::log::info("StartReport: woke on '" + object().path() + "'"); }
  void onStart() override {
    engine::log::info("StartReport: started at frame " + std::to_string(engine::Time::frameCount()));
  }
  void onUpdate() override { ++updates_; }
  void onFixedUpdate() override { ++fixedSteps_; }
  void onDestroy() override {
    engine::log::info("StartReport: " + std::to_string(updates_) + " updates, " +
                      std::to_string(fixedSteps_) + " fixed steps, game time " +
                      engine::text::shortest(engine::Time::now()) + " s");
  }

 private:
  int updates_ = 0;
  int fixedSteps_ = 0;
};

void registerTypes(engine::TypeRegistry& r) { r.component<StartReport>("StartReport"); }

void setup(engine::Runtime& rt) {
  registerTypes(rt.registry());
  rt.scenes().registerScene("Start", [](engine::Scene&) {
    auto root = engine::SceneObject::create("Start");
    root->addComponent<StartReport>();
  });
}

}  // namespace

int main(int argc, char** argv) { return engine::runApp(argc, argv, setup); }
