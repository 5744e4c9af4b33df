#pragma once
// Component: the base of every behaviour attached to a SceneObject.
// A component is owned by its object (made by SceneObject::addComponent) and freed at the end of
// the frame in which it or its object is destroyed. Lifecycle callbacks come from the SceneWorld.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/routine/delayed_calls.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/arg.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

namespace physics {
class Collider;
}

class SceneObject;
class Transform;
class SceneWorld;
class Instantiator;
class CallList;

// Which per-frame phases a class takes part in; decided at compile time from its overrides.
enum PhaseBit : unsigned {
  kPhaseUpdate = 1u << 0,
  kPhaseFixedUpdate = 1u << 1,
  kPhaseLateUpdate = 1u << 2,
  kPhaseToolGui = 1u << 3,
};

// Facts about one C++ component class, made once per class by componentType<T>().
struct ComponentType {
  std::type_index type;
  std::string cppName;  // demangled, for log lines when the class is not registered
  unsigned phases = 0;
  std::unique_ptr<Component> (*clone)(const Component&) = nullptr;  // null: not copyable
  bool ui = false;  // adding it gives the object a UiRect
};

class Component {
 public:
  Component() = default;
  // Copies only the enabled flag: a copy is a fresh, unattached component.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // Lifecycle, empty by default. The scene world calls them through its error guard.
  virtual void onWake() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onUpdate() {}
  virtual void onFixedUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(physics::Collider& /*other*/) {}
  virtual void onTriggerStay(physics::Collider& /*other*/) {}
  virtual void onTriggerExit(physics::Collider& /*other*/) {}
  virtual void onAppPause(bool /*paused*/) {}
  virtual void onAppFocus(bool /*focused*/) {}
  virtual void onAppQuit() {}
  virtual void onToolGui() {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Own flag set, object active in the hierarchy, woken, not destroyed.
  bool isActiveAndEnabled() const { return enabledActive_; }
  bool isDestroyed() const { return destroyed_; }
  // The owning object; valid from addComponent until the component is freed.
  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  // Registered name when the class (or its nearest registered base) is registered, else the C++ name.
  std::string typeName() const;
  // Unique for the process; the routine scheduler and delayed calls know components by it.
  OwnerId ownerId() const { return id_; }
  detail::RefKey refKey() const { return key_; }
  const ComponentType& componentType() const { return *type_; }

  // Routines. The first step runs inside startRoutine. Refused (empty handle, warning) unless the
  // component is enabled, woken and on an active object (so from onWake on); routines stop on
  // disable, deactivation and destruction.
  RoutineHandle startRoutine(Routine routine, std::string_view name = {});
  // Starts a routine registered on the class by name, with an optional argument.
  RoutineHandle startRoutine(std::string_view name, const Arg& arg = {});
  void stopRoutine(std::string_view name);  // every running instance of that name
  void stopRoutine(const RoutineHandle& handle);
  void stopAllRoutines();
  int runningRoutineCount() const;
  bool canRunRoutines() const;

  // Delayed calls fire once in the delayed-call phase of the first frame whose game time reaches
  // now + delay. They survive disable and deactivation and die with the component or cancelCalls.
  CallId callLater(std::string_view method, float delay);  // a registered method, by name
  CallId callLater(std::function<void()> fn, float delay, std::string_view name = {});
  void cancelCalls(std::string_view name);
  void cancelCalls();
  bool hasPendingCall(std::string_view name) const;

 private:
  friend class SceneWorld;
  friend class SceneObject;
  friend class Instantiator;
  friend class CallList;

  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  detail::RefKey key_;
  OwnerId id_ = 0;
  bool enabled_ = true;
  bool woken_ = false;
  bool enabledActive_ = false;
  bool everEnabled_ = false;
  bool startPending_ = false;
  bool started_ = false;
  bool destroyed_ = false;    // marked: Refs empty, out of every query
  bool finalized_ = false;    // disable and destroy steps done
};

namespace detail {

template <class T>
std::unique_ptr<Component> cloneAs(const Component& source) {
  return std::make_unique<T>(static_cast<const T&>(source));
}

template <class T>
constexpr unsigned phasesOf() {
  unsigned bits = 0;
  if (!std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>) bits |= kPhaseUpdate;
  if (!std::is_same_v<decltype(&T::onFixedUpdate), void (Component::*)()>) bits |= kPhaseFixedUpdate;
  if (!std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()>) bits |= kPhaseLateUpdate;
  if (!std::is_same_v<decltype(&T::onToolGui), void (Component::*)()>) bits |= kPhaseToolGui;
  return bits;
}

std::string demangledName(const std::type_info& type);

}  // namespace detail

// Classes that set `static constexpr bool kUiComponent = true;` make their object a UI object.
template <class T>
const ComponentType& componentType() {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  static const ComponentType info{
      std::type_index(typeid(T)), detail::demangledName(typeid(T)), detail::phasesOf<T>(),
      [] {
        if constexpr (std::is_copy_constructible_v<T>) {
          return &detail::cloneAs<T>;
        } else {
          return static_cast<std::unique_ptr<Component> (*)(const Component&)>(nullptr);
        }
      }(),
      [] {
        if constexpr (requires { T::kUiComponent; }) {
          return static_cast<bool>(T::kUiComponent);
        } else {
          return false;
        }
      }()};
  return info;
}

}  // namespace engine
