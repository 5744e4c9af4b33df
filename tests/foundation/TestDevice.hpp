#pragma once
// A device for tests whose app can be started again over the same persistent folder: each
// Start() makes a fresh runtime (preferences and protected storage read from disk) and sets the
// stored device id, so managers made after it see what the last run left behind. The wall
// clock is a manual one for the device's lifetime.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/datetime.hpp"
#include "engine/platform/system_language.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/register_types.hpp"
#include "tests/foundation/ScratchFolder.hpp"

class TestDevice {
 public:
  static constexpr const char* kDeviceId = "Random_42";

  explicit TestDevice(engine::platform::SystemLanguage language = engine::platform::SystemLanguage::Korean)
      : language_(language), clock_(std::make_shared<engine::ManualWallClock>()) {
    clock_->set(engine::DateTime::fromFields(2027, 1, 5, 12, 0, 0));
    engine::setWallClock(clock_);
  }
  ~TestDevice() {
    runtime_.reset();
    engine::setWallClock(nullptr);
  }
  TestDevice(const TestDevice&) = delete;
  TestDevice& operator=(const TestDevice&) = delete;

  // Ends the last run (its runtime and every object) and starts a new one.
  engine::Runtime& Start() {
    runtime_.reset();
    engine::RuntimeConfig config;
    config.dataPath = folder_.path() / "app" / "Data";
    config.persistentPath = folder_.persistent();
    config.device.language = language_;
    runtime_ = std::make_unique<engine::Runtime>(config);
    foundation::registerTypes(runtime_->registry());
    runtime_->preferences().setString("GUESTUNIQ", kDeviceId);
    return *runtime_;
  }

  // A manager of type T on an object of its own, woken at once.
  template <class T>
  T& Add() {
    auto obj = engine::SceneObject::create(typeid(T).name());
    return obj->template addComponent<T>();
  }

  std::filesystem::path File(const std::string& name) const { return folder_.persistent() / name; }
  engine::ManualWallClock& Clock() { return *clock_; }
  engine::Runtime& Rt() { return *runtime_; }

 private:
  ScratchFolder folder_;
  engine::platform::SystemLanguage language_;
  std::shared_ptr<engine::ManualWallClock> clock_;
  std::unique_ptr<engine::Runtime> runtime_;
};
