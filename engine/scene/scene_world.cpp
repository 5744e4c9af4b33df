/*
 * Runs the life of scene objects and components, from linking into the tree to freeing their
 * memory. Attaching, activation changes and creation passes lead to wake and enable; enable queues
 * the component for flushStarts and joins it to the phase lists that runPhase walks. Destruction
 * has three stages: marking, which empties Refs at once, the finalize steps, and freeDestroyed,
 * which releases the memory. Callbacks can add, destroy or reparent while a loop is running, so
 * many loops use copies or indexes and test flags again after a call. Component callbacks pass
 * through guard, so an exception is logged and the work goes on.
 */
#include "engine/scene/scene_world.hpp"

#include <algorithm>
#include <unordered_set>

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/routine/delayed_calls.hpp"
#include "engine/routine/scheduler.hpp"

namespace engine {
namespace {

SceneWorld* currentWorld = nullptr;

// Destroy rounds at one frame end before the loop is declared runaway (each round's steps
// requested more destroys).
constexpr int kMaxDestroyRounds = 1000;

}  // namespace

// Members are built in declaration order, so SceneManager receives this world before its scenes
// and object lists exist, and its constructor must not use them.
SceneWorld::SceneWorld()
    : registry_(std::make_unique<TypeRegistry>()), scenes_(std::make_unique<SceneManager>(*this)) {
  sceneList_.push_back(std::make_unique<Scene>("Untitled", -1, false));
  activeScene_ = sceneList_.back().get();
  sceneList_.push_back(std::make_unique<Scene>("KeptAcrossLoads", -1, true));
  keptScene_ = sceneList_.back().get();
}

SceneWorld::~SceneWorld() {
  // Runs before the current pointer is cleared, so onDestroy handlers of the current world can
  // still reach it through current().
  destroyAll();
  if (currentWorld == this) currentWorld = nullptr;
}

SceneWorld* SceneWorld::current() { return currentWorld; }
void SceneWorld::setCurrent(SceneWorld* world) { currentWorld = world; }

void SceneWorld::connectRoutines(RoutineScheduler* routines, DelayedCalls* calls) {
  routines_ = routines;
  calls_ = calls;
}

void SceneWorld::setClock(std::int64_t frame, double gameTime) {
  frame_ = frame;
  gameTime_ = gameTime;
}

// ---------------------------------------------------------------- objects and components

SceneObject& SceneWorld::newObject(std::string name, SceneObject* parent, bool ui, bool detached) {
  if (parent && parent->destroyed_) {
    log::warn("SceneObject::create(\"" + name + "\"): parent '" + parent->path() +
              "' is destroyed; made a root instead");
    parent = nullptr;
  }
  std::unique_ptr<SceneObject> owned(new SceneObject(*this, std::move(name)));
  SceneObject& o = *owned;
  o.key_ = detail::allocateSlot(&o, true);
  o.creationIndex_ = ++creationCounter_;
  objects_.push_back(std::move(owned));
  // Set before linkParent, since rootListOf picks the list by this flag. A child of a prototype
  // becomes a prototype even when the caller did not ask for one.
  o.detached_ = detached || (parent && parent->detached_);
  o.scene_ = o.detached_ ? nullptr : parent ? parent->scene_ : activeScene_;
  linkParent(o, parent);
  // Written directly, because a new object has no components to wake or enable yet.
  o.activeInHierarchy_ = !o.detached_ && (parent ? parent->activeInHierarchy() : true);
  // Follows linkParent, so makeUi can find the parent's rect and apply the layout.
  if (ui) o.makeUi();
  return o;
}

Ref<SceneObject> SceneWorld::createDetached(std::string name, SceneObject* parent, bool ui) {
  if (parent && !parent->detached_) {
    log::warn("createDetached(\"" + name + "\"): parent '" + parent->path() +
              "' is in a scene; made a detached root instead");
    parent = nullptr;
  }
  return newObject(std::move(name), parent, ui, true).ref();
}

std::vector<SceneObject*>& SceneWorld::rootListOf(const SceneObject& object) {
  return object.detached_ ? detachedRoots_ : roots_;
}

void SceneWorld::linkParent(SceneObject& object, SceneObject* parent, int index) {
  auto& list = parent ? parent->children_ : rootListOf(object);
  // The default -1 and positions past the end append. With three entries, 0 to 3 insert at that
  // position and 4 appends.
  if (index < 0 || index > static_cast<int>(list.size())) {
    list.push_back(&object);
  } else {
    list.insert(list.begin() + index, &object);
  }
  object.parent_ = parent;
}

void SceneWorld::unlinkParent(SceneObject& object) {
  // The list is chosen through parent_ and detached_, so this must run before either changes.
  auto& list = object.parent_ ? object.parent_->children_ : rootListOf(object);
  auto it = std::find(list.begin(), list.end(), &object);
  if (it != list.end()) list.erase(it);
  object.parent_ = nullptr;
}

void SceneWorld::setSceneRecursive(SceneObject& object, Scene* scene) {
  object.scene_ = scene;
  for (SceneObject* c : object.children_) setSceneRecursive(*c, scene);
}

void SceneWorld::attach(SceneObject& object, std::unique_ptr<Component> component,
                        const ComponentType& type) {
  Component& c = *component;
  c.object_ = &object;
  c.type_ = &type;
  c.key_ = detail::allocateSlot(&c, false);
  // The slot's generation doubles as the id for routines, delayed calls and error lines, so byId_
  // relies on no two components in it sharing one.
  c.id_ = c.key_.generation;
  byId_[c.id_] = &c;
  if (type.ui) object.makeUi();
  object.components_.push_back(std::move(component));
  if (object.destroyed_) {
    // Freed with its object; never woken, so it gets no steps.
    c.destroyed_ = true;
    detail::clearSlot(c.key_.slot);
    log::warn("addComponent: '" + object.path() + "' is destroyed; " + c.typeName() +
              " will never wake");
    return;
  }
  // The component stays unwoken while held or inactive; a later creation pass or turnOn sees
  // woken_ unset and picks it up.
  if (holding() || !object.activeInHierarchy()) return;
  wake(c);
  // onWake may have destroyed, disabled or deactivated the component, or toggled its object so
  // that turnOn already enabled it. Testing enabledActive_ keeps onEnable from running twice.
  if (c.enabled_ && !c.destroyed_ && !c.enabledActive_ && object.activeInHierarchy()) enable(c);
}

Component* SceneWorld::componentById(OwnerId id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- lifecycle steps

void SceneWorld::wake(Component& c) {
  c.woken_ = true;  // a throwing wake still counts as woken
  guard(c, "onWake", [&] { c.onWake(); });
}

void SceneWorld::enable(Component& c) {
  c.enabledActive_ = true;  // set before onEnable so it may start routines
  // The phase lists are joined once and kept through later disables, with runPhase skipping by
  // flag. A second push would run the component twice in each phase.
  if (!c.everEnabled_) {
    c.everEnabled_ = true;
    unsigned phases = c.type_->phases;
    if (phases & kPhaseUpdate) updateList_.push_back(&c);
    if (phases & kPhaseFixedUpdate) fixedList_.push_back(&c);
    if (phases & kPhaseLateUpdate) lateList_.push_back(&c);
    if (phases & kPhaseToolGui) toolGuiList_.push_back(&c);
  }
  // startPending_ keeps a component that is disabled and enabled again before the flush from being
  // queued twice.
  if (!c.started_ && !c.startPending_) {
    c.startPending_ = true;
    pendingStarts_.push_back(&c);
  }
  guard(c, "onEnable", [&] { c.onEnable(); });
}

void SceneWorld::disable(Component& c) {
  // Cleared before onDisable, so a nested deactivation does not disable the component a second
  // time. Only routines are stopped here; markDestroyed also cancels delayed calls.
  c.enabledActive_ = false;
  if (routines_) routines_->stopAll(c.id_);
  guard(c, "onDisable", [&] { c.onDisable(); });
}

void SceneWorld::refreshActive(SceneObject& object) {
  std::vector<SceneObject*> turnedOn;
  std::vector<SceneObject*> turnedOff;
  bool parentActive = object.parent_ ? object.parent_->activeInHierarchy() : true;
  // The flags of the whole subtree are settled before the first callback, so callbacks do not see
  // a half-updated hierarchy.
  collectActivationChanges(object, parentActive, turnedOn, turnedOff);
  for (SceneObject* o : turnedOff) turnOff(*o);
  for (SceneObject* o : turnedOn) turnOn(*o);
}

void SceneWorld::collectActivationChanges(SceneObject& object, bool parentActive,
                                          std::vector<SceneObject*>& turnedOn,
                                          std::vector<SceneObject*>& turnedOff) {
  // When a parent turns off, a child whose own activeSelf_ is false was inactive already, so the
  // walk stops there and nothing below it gets a callback.
  bool now = parentActive && object.activeSelf_ && !object.detached_;
  if (now == object.activeInHierarchy_) return;  // the subtree below is unchanged too
  object.activeInHierarchy_ = now;
  (now ? turnedOn : turnedOff).push_back(&object);
  for (SceneObject* c : object.children_) collectActivationChanges(*c, now, turnedOn, turnedOff);
}

void SceneWorld::turnOn(SceneObject& object) {
  if (holding()) return;  // the creation pass after the hold does it
  // The size is read on each pass and access is by index, because a callback may add components
  // and reallocate the vector.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.activeInHierarchy()) return;  // a callback deactivated it again
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    if (!c.woken_) wake(c);
    if (c.enabled_ && !c.enabledActive_ && !c.destroyed_ && object.activeInHierarchy()) enable(c);
  }
}

void SceneWorld::turnOff(SceneObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (object.activeInHierarchy()) return;  // a callback activated it again
    Component& c = *object.components_[i];
    if (c.enabledActive_ && !c.destroyed_) disable(c);
  }
}

// Repeating a pass does nothing extra for components already handled, since woken_ and
// enabledActive_ skip them.
void SceneWorld::creationPass(SceneObject& root) {
  if (holding() || root.destroyed_ || !root.activeInHierarchy()) return;
  for (std::size_t i = 0; i < root.components_.size(); ++i) {
    Component& c = *root.components_[i];
    if (c.destroyed_ || !root.activeInHierarchy()) continue;
    if (!c.woken_) wake(c);
    if (c.enabled_ && !c.enabledActive_ && !c.destroyed_ && root.activeInHierarchy()) enable(c);
  }
  // Copied because callbacks may reparent or destroy children. One that moved away is left out,
  // and destroyed_ needs its own test since a destroyed child keeps its parent_.
  std::vector<SceneObject*> children = root.children_;
  for (SceneObject* c : children) {
    if (!c->destroyed_ && c->parent_ == &root) creationPass(*c);
  }
}

void SceneWorld::creationPassAll() {
  std::vector<SceneObject*> roots = roots_;
  for (SceneObject* r : roots) {
    if (!r->destroyed_ && !r->parent_) creationPass(*r);
  }
}

// ---------------------------------------------------------------- frame phases

void SceneWorld::flushStarts() {
  // Index loop: starts made pending during the flush run in this flush.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    // Cleared before the checks, so a component skipped as disabled can queue again. If the list
    // holds A and B and A's onStart adds an active C, the size grows to 3 and C starts in this
    // flush too.
    c->startPending_ = false;
    if (c->destroyed_ || c->started_) continue;
    if (!c->enabledActive_) continue;  // pends again at its next enable
    // Set before the call, so an onStart that throws is not tried again.
    c->started_ = true;
    guard(*c, "onStart", [c] { c->onStart(); });
  }
  pendingStarts_.clear();
}

template <class F>
void SceneWorld::runPhase(std::vector<Component*>& list, std::string_view step, F&& call) {
  // Components joining during the phase (appended) take part from the next phase.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // A component that has not had its onStart is passed over until flushStarts has run. Disabled
    // and destroyed ones stay in the list until freeDestroyed purges it, so they are filtered
    // here.
    if (!c->started_ || !c->enabledActive_ || c->destroyed_) continue;
    guard(*c, step, [&] { call(*c); });
  }
}

void SceneWorld::runUpdate() {
  runPhase(updateList_, "onUpdate", [](Component& c) { c.onUpdate(); });
}
void SceneWorld::runFixedUpdate() {
  runPhase(fixedList_, "onFixedUpdate", [](Component& c) { c.onFixedUpdate(); });
}
void SceneWorld::runLateUpdate() {
  runPhase(lateList_, "onLateUpdate", [](Component& c) { c.onLateUpdate(); });
}
void SceneWorld::runToolGui() {
  runPhase(toolGuiList_, "onToolGui", [](Component& c) { c.onToolGui(); });
}

void SceneWorld::sendToActive(std::string_view step, void (*call)(Component&, bool), bool value) {
  // Targets are gathered first, since handlers may create objects and reallocate objects_. The
  // flags are tested again before each call, as an earlier handler may have disabled or destroyed
  // a later target. Components still waiting for onStart are included.
  std::vector<Component*> targets;
  for (const auto& o : objects_) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components_) {
      if (c->enabledActive_ && !c->destroyed_) targets.push_back(c.get());
    }
  }
  for (Component* c : targets) {
    if (c->enabledActive_ && !c->destroyed_) guard(*c, step, [&] { call(*c, value); });
  }
}

void SceneWorld::sendAppFocus(bool focused) {
  sendToActive("onAppFocus", [](Component& c, bool v) { c.onAppFocus(v); }, focused);
}
void SceneWorld::sendAppPause(bool paused) {
  sendToActive("onAppPause", [](Component& c, bool v) { c.onAppPause(v); }, paused);
}
void SceneWorld::sendAppQuit() {
  sendToActive("onAppQuit", [](Component& c, bool) { c.onAppQuit(); }, false);
}

// ---------------------------------------------------------------- destruction

void SceneWorld::destroy(SceneObject& object, float delay) {
  if (object.destroyed_) return;
  if (delay > 0.0f) {
    // Held as a Ref, so a target destroyed earlier by other means resolves to null when the time
    // comes. At game time 10 a delay of 2.5 is due at 12.5; zero or less destroys at once.
    RefBase target = Ref<SceneObject>(&object);
    timedDestroys_.push_back({gameTime_ + delay, ++timedSequence_, target});
    return;
  }
  markDestroyed(object);
  // Leaves its parent's child list (or the roots) at once; the parent pointer stays for paths.
  SceneObject* parent = object.parent_;
  unlinkParent(object);
  object.parent_ = parent;
  destroyedObjects_.push_back(&object);
}

void SceneWorld::destroy(Component& c, float delay) {
  if (c.destroyed_) return;
  if (delay > 0.0f) {
    RefBase target = Ref<Component>(&c);
    timedDestroys_.push_back({gameTime_ + delay, ++timedSequence_, target});
    return;
  }
  markDestroyed(c);
  destroyedComponents_.push_back(&c);
}

void SceneWorld::destroyNow(Component& c) {
  if (c.finalized_) return;
  if (!c.destroyed_) {
    markDestroyed(c);
    // Queued even though its steps run now, because processDestroyed must learn that there is
    // memory to free. Its own finalize call then does nothing.
    destroyedComponents_.push_back(&c);
  }
  finalize(c);
}

void SceneWorld::markDestroyed(SceneObject& object) {
  object.destroyed_ = true;
  detail::clearSlot(object.key_.slot);
  // The subtree is marked before its onDisable and onDestroy steps run, so those steps find Refs
  // into it already empty.
  for (const auto& c : object.components_) markDestroyed(*c);
  for (SceneObject* child : object.children_) markDestroyed(*child);
}

void SceneWorld::markDestroyed(Component& c) {
  if (c.destroyed_) return;
  c.destroyed_ = true;
  detail::clearSlot(c.key_.slot);
  if (routines_) routines_->stopAll(c.id_);
  if (calls_) calls_->cancelAll(c.id_);
  if (!markListeners_.empty()) {
    // Copied, because a listener may add or remove listeners. One removed during this loop is
    // still called for this component, and one added waits for the next.
    auto listeners = markListeners_;
    for (const auto& entry : listeners) {
      const auto& fn = entry.second;
      guard(c, "destroy listener", [&] { fn(c); });
    }
  }
}

std::uint64_t SceneWorld::addDestroyMarkListener(DestroyMarkListener listener) {
  // Ids start at 1, so 0 stands for nothing registered and removing it has no effect.
  if (!listener) return 0;
  markListeners_.emplace_back(++nextListenerId_, std::move(listener));
  return nextListenerId_;
}

void SceneWorld::removeDestroyMarkListener(std::uint64_t id) {
  std::erase_if(markListeners_, [id](const auto& entry) { return entry.first == id; });
}

void SceneWorld::finalize(Component& c) {
  if (c.finalized_) return;
  // Set first, so a destroyNow from inside these callbacks or a later visit by processDestroyed
  // does not repeat them.
  c.finalized_ = true;
  // disable() is not needed here, because markDestroyed has already stopped the routines.
  if (c.enabledActive_) {
    c.enabledActive_ = false;
    guard(c, "onDisable", [&] { c.onDisable(); });
  }
  if (c.woken_) guard(c, "onDestroy", [&] { c.onDestroy(); });
}

void SceneWorld::finalize(SceneObject& object) {
  // A callback may add a component to this dying object. attach marks it destroyed and leaves it
  // unwoken, so the loop reaches it but runs no callbacks on it.
  for (std::size_t i = 0; i < object.components_.size(); ++i) finalize(*object.components_[i]);
  std::vector<SceneObject*> children = object.children_;
  for (SceneObject* child : children) finalize(*child);
}

void SceneWorld::runTimedDestroys() {
  if (timedDestroys_.empty()) return;
  std::vector<TimedDestroy> due;
  // Waiting entries move to the front and keep points to the first due one. partition does not
  // preserve order, so the sort below restores it. At game time 5 an entry due at 5.0000005
  // already counts as due.
  auto keep = std::partition(timedDestroys_.begin(), timedDestroys_.end(),
                             [&](const TimedDestroy& t) { return t.due > gameTime_ + 1e-6; });
  due.assign(keep, timedDestroys_.end());
  timedDestroys_.erase(keep, timedDestroys_.end());
  std::sort(due.begin(), due.end(), [](const TimedDestroy& a, const TimedDestroy& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  for (const TimedDestroy& t : due) {
    if (t.target.isObjectRef()) {
      if (SceneObject* o = detail::objectAt(t.target.key())) destroy(*o);
    } else if (Component* c = detail::componentAt(t.target.key())) {
      destroy(*c);
    }
  }
}

void SceneWorld::processDestroyed() {
  int rounds = 0;
  while (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
    // Rounds 1 to 1000 run steps, each taking what the round before requested; round 1001 gives
    // up.
    if (++rounds > kMaxDestroyRounds) {
      log::error("[frame " + std::to_string(frame_) +
                 "] destroy steps keep requesting destroys; the rest is freed without steps");
      ++errorCount_;
      for (Component* c : destroyedComponents_) c->finalized_ = true;
      for (SceneObject* o : destroyedObjects_) freeObjects_.push_back(o);
      destroyedComponents_.clear();
      destroyedObjects_.clear();
      break;
    }
    std::vector<Component*> components = std::move(destroyedComponents_);
    std::vector<SceneObject*> objects = std::move(destroyedObjects_);
    // A moved-from vector has unspecified contents, so both are emptied to collect just the
    // destroys that the steps below request.
    destroyedComponents_.clear();
    destroyedObjects_.clear();
    for (Component* c : components) finalize(*c);
    for (SceneObject* o : objects) {
      finalize(*o);
      freeObjects_.push_back(o);
    }
    // Objects are remembered in freeObjects_, but components destroyed alone only through this
    // flag; freeDestroyed finds them by scanning their objects.
    freeComponentsPending_ = freeComponentsPending_ || !components.empty();
  }
  // Memory goes only after the last round, so steps can still reach objects destroyed in the same
  // batch, for example through parent_ in path().
  freeDestroyed();
}

void SceneWorld::freeDestroyed() {
  if (freeObjects_.empty() && !freeComponentsPending_) return;
  std::unordered_set<const SceneObject*> deadObjects;
  // The queue names the tops of destroyed subtrees, so the walk adds their descendants. A child
  // destroyed earlier on its own has left children_ and comes from its own entry.
  std::vector<SceneObject*> stack(freeObjects_.begin(), freeObjects_.end());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!deadObjects.insert(o).second) continue;
    for (SceneObject* c : o->children_) stack.push_back(c);
  }
  std::unordered_set<const Component*> dead;
  for (const auto& o : objects_) {
    bool objectDead = deadObjects.count(o.get()) != 0;
    for (const auto& c : o->components_) {
      // A component dies with its object, or once it is marked and its steps are done. One marked
      // but not yet finalized on a living object is kept.
      if (objectDead || (c->destroyed_ && c->finalized_)) dead.insert(c.get());
    }
  }
  auto isDead = [&](Component* c) { return dead.count(c) != 0; };
  // These lists hold raw pointers, so they are purged before the components are freed.
  std::erase_if(pendingStarts_, isDead);
  std::erase_if(updateList_, isDead);
  std::erase_if(fixedList_, isDead);
  std::erase_if(lateList_, isDead);
  std::erase_if(toolGuiList_, isDead);
  // Reads id_ and key_, so it must come before the erase below, which frees the components
  // destroyed alone.
  for (const Component* c : dead) {
    byId_.erase(c->id_);
    detail::releaseSlot(c->key_.slot);
  }
  // Components destroyed alone leave their (living) objects.
  for (const auto& o : objects_) {
    if (deadObjects.count(o.get())) continue;
    std::erase_if(o->components_, [&](const std::unique_ptr<Component>& c) {
      return dead.count(c.get()) != 0;
    });
  }
  for (const SceneObject* o : deadObjects) detail::releaseSlot(o->key_.slot);
  // Components die with their objects (the object's destructor frees them).
  std::vector<std::unique_ptr<SceneObject>> doomed;
  // Ownership moves to doomed first, so objects_ and the queues are already consistent when
  // doomed.clear() runs the destructors.
  for (auto& o : objects_) {
    if (deadObjects.count(o.get())) doomed.push_back(std::move(o));
  }
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o; });
  freeObjects_.clear();
  freeComponentsPending_ = false;
  doomed.clear();
}

void SceneWorld::destroyAll() {
  // onDestroy may create new objects; the next round collects them from the root lists.
  for (int round = 0; round < kMaxDestroyRounds && !objects_.empty(); ++round) {
    // Copied because destroy() unlinks each root from the list being read.
    std::vector<SceneObject*> roots = roots_;
    roots.insert(roots.end(), detachedRoots_.begin(), detachedRoots_.end());
    for (SceneObject* r : roots) destroy(*r);
    processDestroyed();
  }
  if (!objects_.empty()) {
    log::error("destroy steps keep making objects; " + std::to_string(objects_.size()) +
               " freed without steps");
    ++errorCount_;
    for (const auto& o : objects_) {
      for (const auto& c : o->components_) c->finalized_ = true;
      // Marking an object covers its subtree, so descendants met later in objects_ are skipped.
      if (!o->destroyed_) markDestroyed(*o);
      freeObjects_.push_back(o.get());
    }
    // This path does not go through destroy() and its unlinkParent, so without the clears the root
    // lists would keep pointers to freed objects.
    roots_.clear();
    detachedRoots_.clear();
    freeDestroyed();
  }
  timedDestroys_.clear();
}

// ---------------------------------------------------------------- errors

void SceneWorld::reportError(std::string_view who, const SceneObject* where, std::string_view step,
                             std::string_view what) {
  ++errorCount_;
  // A finished line reads, for example: [frame 120] Door on 'Level/Door' onUpdate: no key.
  std::string line = "[frame " + std::to_string(frame_) + "] " + std::string(who);
  if (where) line += " on '" + where->path() + "'";
  line += " " + std::string(step) + ": " + std::string(what);
  log::error(line);
}

void SceneWorld::reportOwnerError(OwnerId owner, std::string_view step, std::string_view what) {
  // byId_ keeps a component until its memory is freed, so one merely marked destroyed is still
  // reported by type and path. After that only its number can be printed.
  if (Component* c = componentById(owner)) {
    reportError(c->typeName(), c->object_, step, what);
  } else {
    reportError("component #" + std::to_string(owner), nullptr, step, what);
  }
}

}  // namespace engine
