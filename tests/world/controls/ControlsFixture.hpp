#pragma once
// Test fixture for the flight controls: the ship fixture plus a profile whose player ship
// carries a mover that records the controls' calls, and helpers for a main camera and a target
// on the Detect layer in front of it.

#include <vector>

#include "tests/world/ShipFixture.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "world/controls/ZRRotateCtrl.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/ship/ZRHero.hpp"

namespace controlstest {

// A mover that records the controls' calls, on the profile's ship.
class RecordingAction : public ZRAction {
 public:
  void Stop() override {
    ++stops;
    ZRAction::Stop();
  }
  void Rotate(float fAnlge) override {
    turns.push_back(fAnlge);
    ZRAction::Rotate(fAnlge);
  }
  void RotateYaw(float fAnlge) override {
    yaws.push_back(fAnlge);
    ZRAction::RotateYaw(fAnlge);
  }
  void onFixedUpdate() override {
    if (IsRun()) ++runSteps;
    ZRAction::onFixedUpdate();
  }
  int stops = 0;
  int runSteps = 0;  // physics steps taken while set to travel
  std::vector<float> turns;
  std::vector<float> yaws;
};

struct Controls : shiptest::Ship {
  Controls() {
    ZRGlobal::g_GameStop = false;
    profile = &Make<ZRHeroManager>("Profile");
    hero = &Make<ZRHero>("Hero");
    hero->SELLWIDTH = 32;
    hero->CreatePower();
    hero->BodyCreate();
    hero->KPower()->fhpRate = 1.0f;
    hero->KPower()->m_nHp = 100;
    profile->m_gHero = hero;
    action = &hero->object().addComponent<RecordingAction>();
    h.step();
  }
  ~Controls() override { ZRRotateCtrl::g_kServices = {}; }
  engine::input::InputInjector& Inject() { return engine::Runtime::current().input().injector(); }

  // The main camera at the origin looking along +z, field of view 60.
  engine::render::Camera& MainCamera() {
    engine::Ref<engine::SceneObject> cam = engine::SceneObject::create("Main");
    cam->setTag("MainCamera");
    return cam->addComponent<engine::render::Camera>();
  }
  // A wide box on the Detect layer whose near face lies at z 9.5.
  engine::Ref<engine::SceneObject> Target() {
    engine::Ref<engine::SceneObject> box = engine::SceneObject::create("Target");
    box->setLayer(10);
    box->transform().setPosition({0, 0, 10});
    box->addComponent<engine::physics::BoxShape>().setSize({1000, 1000, 1});
    return box;
  }

  ZRHeroManager* profile = nullptr;
  ZRHero* hero = nullptr;
  RecordingAction* action = nullptr;
};

}  // namespace controlstest
