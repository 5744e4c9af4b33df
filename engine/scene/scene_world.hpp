#pragma once
// SceneWorld: the lifecycle machinery behind scene objects and components.
// It owns every object (slot table entries, creation order, roots), the pending starts, the phase
// lists, the deferred-destruction queue, the timed destroys, the type registry, the scene manager
// and the one error guard around calls into game code. The runtime owns exactly one and makes it
// current for its lifetime; SceneObject::create and friends find it through current().

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.hpp"

namespace engine {

class SceneObject;
class Scene;
class SceneManager;
class TypeRegistry;
class Instantiator;
class RoutineScheduler;
class DelayedCalls;

class SceneWorld {
 public:
  SceneWorld();
  ~SceneWorld();
  SceneWorld(const SceneWorld&) = delete;
  SceneWorld& operator=(const SceneWorld&) = delete;

  // The world scene calls act on; null when none. One world at a time: the runtime sets it.
  static SceneWorld* current();
  static void setCurrent(SceneWorld* world);

  // The runtime's scheduler and delayed calls; components start and stop routines through them.
  void connectRoutines(RoutineScheduler* routines, DelayedCalls* calls);
  RoutineScheduler* routines() const { return routines_; }
  DelayedCalls* delayedCalls() const { return calls_; }
  // The runtime updates these at the start of each frame (error lines and timed destroys read them).
  void setClock(std::int64_t frame, double gameTime);
  std::int64_t frame() const { return frame_; }
  // True between the runtime's step 1 and the end of step 17.
  void setInFrame(bool inFrame) { inFrame_ = inFrame; }
  bool inFrame() const { return inFrame_; }
  // The frame running now, or the next one when called between frames.
  std::int64_t currentOrNextFrame() const { return inFrame_ ? frame_ : frame_ + 1; }
  double gameTime() const { return gameTime_; }

  TypeRegistry& registry() { return *registry_; }
  SceneManager& scenes() { return *scenes_; }
  Scene& activeScene() { return *activeScene_; }
  // Roots kept across loads live here.
  Scene& keptScene() { return *keptScene_; }

  // ---- frame steps, called by the runtime in frame order ----
  // Pending onStart calls in the order they became pending, including ones added meanwhile.
  void flushStarts();
  void runUpdate();
  void runFixedUpdate();
  void runLateUpdate();
  void runToolGui();
  // Destroys whose delay has run out (by due time, then request order).
  void runTimedDestroys();
  // Disable and destroy steps of everything destroyed this frame (pre-order), repeated until no
  // more destroys are requested, then frees the memory.
  void processDestroyed();
  void sendAppFocus(bool focused);
  void sendAppPause(bool paused);
  void sendAppQuit();
  // Destroys every object with its steps and frees it (quit, shutdown).
  void destroyAll();

  // ---- detached prototypes ----
  // Makes a detached object (see SceneObject::isDetached) under parent, which must be detached
  // too or null (a live parent logs a warning and makes a detached root). Its components never
  // wake; it lives until destroyed or until the world shuts down.
  Ref<SceneObject> createDetached(std::string name, SceneObject* parent = nullptr, bool ui = false);
  // Detached roots, in creation order.
  const std::vector<SceneObject*>& detachedRoots() const { return detachedRoots_; }

  // ---- destruction ----
  void destroy(SceneObject& object, float delay = 0.0f);
  void destroy(Component& component, float delay = 0.0f);
  // Disable and destroy steps at once; memory at the frame's end.
  void destroyNow(Component& component);

  // Called for each component the moment it is marked destroyed (its Refs empty, its steps still
  // to come), so modules drop it from their own tables at once: colliders leave physics, drawers
  // stop drawing. Listeners run through the guard.
  using DestroyMarkListener = std::function<void(Component&)>;
  std::uint64_t addDestroyMarkListener(DestroyMarkListener listener);
  void removeDestroyMarkListener(std::uint64_t id);

  // ---- creation passes ----
  // While held, adds and activations do not wake or enable; a creation pass does it afterwards.
  void beginHold() { ++holds_; }
  void endHold() {
    if (holds_ > 0) --holds_;
  }
  bool holding() const { return holds_ > 0; }
  // Pre-order over root's subtree: for each active object, each component wakes (once) then
  // enables (when enabled). Nothing happens while held.
  void creationPass(SceneObject& root);
  // The same over every root, in root order.
  void creationPassAll();

  // ---- the error guard ----
  // Runs f; an exception is logged as "[frame N] <Type> on '<path>' <step>: <what>" and counted.
  template <class F>
  bool guard(const Component& c, std::string_view step, F&& f) {
    try {
      f();
      return true;
    } catch (const std::exception& e) {
      reportError(c.typeName(), c.object_, step, e.what());
    } catch (...) {
      reportError(c.typeName(), c.object_, step, "unknown exception");
    }
    return false;
  }
  template <class F>
  bool guard(std::string_view who, const SceneObject* where, std::string_view step, F&& f) {
    try {
      f();
      return true;
    } catch (const std::exception& e) {
      reportError(who, where, step, e.what());
    } catch (...) {
      reportError(who, where, step, "unknown exception");
    }
    return false;
  }
  void reportError(std::string_view who, const SceneObject* where, std::string_view step,
                   std::string_view what);
  // A routine body or delayed call of `owner` threw.
  void reportOwnerError(OwnerId owner, std::string_view step, std::string_view what);
  int errorCount() const { return errorCount_; }

  // ---- look-ups ----
  Component* componentById(OwnerId id) const;
  // Every object not yet freed, in creation order (destroyed ones included: test isDestroyed()).
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  // Root objects of every scene, in root order.
  const std::vector<SceneObject*>& roots() const { return roots_; }
  std::size_t pendingStartCount() const { return pendingStarts_.size(); }

 private:
  friend class SceneObject;
  friend class Component;
  friend class SceneManager;
  friend class Scene;
  friend class Instantiator;

  struct TimedDestroy {
    double due;
    std::uint64_t sequence;
    RefBase target;
  };

  // Object and component bookkeeping.
  SceneObject& newObject(std::string name, SceneObject* parent, bool ui, bool detached = false);
  // The list object sits in when it has no parent: the roots, or the detached roots.
  std::vector<SceneObject*>& rootListOf(const SceneObject& object);
  void attach(SceneObject& object, std::unique_ptr<Component> component, const ComponentType& type);
  void linkParent(SceneObject& object, SceneObject* parent, int index = -1);
  void unlinkParent(SceneObject& object);
  void setSceneRecursive(SceneObject& object, Scene* scene);
  // Recomputes activeInHierarchy below object and wakes / enables / disables what changed.
  void refreshActive(SceneObject& object);
  void collectActivationChanges(SceneObject& object, bool parentActive,
                                std::vector<SceneObject*>& turnedOn,
                                std::vector<SceneObject*>& turnedOff);
  void turnOn(SceneObject& object);
  void turnOff(SceneObject& object);

  void wake(Component& c);
  void enable(Component& c);
  void disable(Component& c);
  void markDestroyed(SceneObject& object);
  void markDestroyed(Component& c);
  void finalize(SceneObject& object);
  void finalize(Component& c);
  void freeDestroyed();
  template <class F>
  void runPhase(std::vector<Component*>& list, std::string_view step, F&& call);
  void sendToActive(std::string_view step, void (*call)(Component&, bool), bool value);
  void loadScene(int index);

  std::unique_ptr<TypeRegistry> registry_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<Scene>> sceneList_;
  Scene* activeScene_ = nullptr;
  Scene* keptScene_ = nullptr;
  RoutineScheduler* routines_ = nullptr;
  DelayedCalls* calls_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<SceneObject*> detachedRoots_;
  std::unordered_map<OwnerId, Component*> byId_;
  std::vector<Component*> pendingStarts_;
  std::vector<Component*> updateList_;
  std::vector<Component*> fixedList_;
  std::vector<Component*> lateList_;
  std::vector<Component*> toolGuiList_;
  std::vector<SceneObject*> destroyedObjects_;    // roots of destroyed subtrees, steps pending
  std::vector<Component*> destroyedComponents_;   // components destroyed alone, steps pending
  std::vector<SceneObject*> freeObjects_;         // steps done, memory pending
  bool freeComponentsPending_ = false;
  std::vector<std::pair<std::uint64_t, DestroyMarkListener>> markListeners_;
  std::uint64_t nextListenerId_ = 0;
  std::vector<TimedDestroy> timedDestroys_;
  std::uint64_t timedSequence_ = 0;
  std::uint64_t creationCounter_ = 0;
  std::int64_t frame_ = 0;
  double gameTime_ = 0.0;
  int holds_ = 0;
  bool inFrame_ = false;
  int errorCount_ = 0;
};

}  // namespace engine
