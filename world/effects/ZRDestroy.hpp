#pragma once
// Timed destruction and hiding that scene objects and effect templates carry; each acts once
// per enabling. ZRDestroy destroys its own object and ZRDestoryTarget its target `time` seconds
// after being enabled once play has started (before that they do nothing); ZRDisbale hides its
// object `time` seconds after each enabling, so a reused pooled object hides itself again.
// Components owned by their objects; main thread only.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class ZRDestroy : public engine::Component {
 public:
  float time = 2.0f;

  void onEnable() override;
};

class ZRDestoryTarget : public engine::Component {
 public:
  float time = 2.0f;
  engine::Ref<engine::SceneObject> m_gTarget;

  void onEnable() override;
};

class ZRDisbale : public engine::Component {
 public:
  float time = 2.0f;

  // Schedules Close; a close still pending from an earlier enabling is dropped first.
  void onEnable() override;
  // Hides the object.
  void Close();
};
