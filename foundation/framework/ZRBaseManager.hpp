#pragma once
// The manager framework. Every long-lived service of the game is a manager: one component on a
// direct child of the scene's root object, registered as its type's one instance when the
// engine wakes it and set up by the root's "Create" broadcast in child order. Managers are
// owned by their scene objects and die with them; there is no teardown step. Main thread only.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"

// Root of every manager.
class ZRBaseManager : public engine::Component {
 public:
  // The create step has run; the base Create sets it.
  bool m_bCreated = false;

  // The manager's set-up, called by the root's broadcast through the "Create" message.
  // Overrides do their set-up, then run this base step.
  virtual void Create() { m_bCreated = true; }

  // The create broadcast of a root's start step: sends "Create" to each direct child in child
  // order; grandchildren get nothing. With bActiveOnly a child whose own active flag is clear
  // is skipped (the game's root); without it every child gets it (the tool roots). A throwing
  // Create is logged by the engine's guard and the broadcast goes on.
  static void SendCreate(engine::SceneObject& root, bool bActiveOnly = true);
};

// A manager of type T (T derives ZRManager<T>), found through Instance().
template <class T>
class ZRManager : public ZRBaseManager {
 public:
  // The registered manager; null before its object has been woken and once it is destroyed.
  static T* Instance() { return _Instance.get(); }

  // Registration. A second object with a T takes the instance over. Overrides call this first.
  void onWake() override { _Instance = engine::Ref<T>(object().template getComponent<T>()); }

 private:
  static inline engine::Ref<T> _Instance;
};

// A one-of-a-kind component of type T (T derives ZRSingleton<T>) that is no manager: no create
// step, found through Instance().
template <class T>
class ZRSingleton : public engine::Component {
 public:
  // The registered component; null before its object has been woken and once it is destroyed.
  static T* Instance() { return instance.get(); }

  // Registration. A second T takes the instance over. Overrides call this first.
  void onWake() override { instance = engine::Ref<T>(dynamic_cast<T*>(this)); }

 private:
  static inline engine::Ref<T> instance;
};
