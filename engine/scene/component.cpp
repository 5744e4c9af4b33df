/*
 * Implements what a component does for itself: switching on and off, running routines and
 * scheduling delayed calls. The work is handed to the world, its routine scheduler and its
 * delayed-call queue, all reached through the owning object. Routines and calls are filed under
 * the component's id, which is how they are later stopped, counted or cancelled. On an unattached
 * component, starting or scheduling warns and returns an empty result, while stopping and
 * cancelling do nothing.
 */
#include "engine/scene/component.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_world.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/routine/scheduler.hpp"

namespace engine {

namespace detail {
std::string demangledName(const std::type_info& type) {
  std::string storage;
  demangle(type.name(), storage);
  return storage;
}
}  // namespace detail

Transform& Component::transform() const { return object_->transform(); }

// Tries the registry first, then the C++ name recorded in type_, and demangles the dynamic type
// when type_ is unset too.
std::string Component::typeName() const {
  if (object_) {
    if (const ClassInfo* info = object_->world_->registry().classOf(*this)) return info->name();
  }
  return type_ ? type_->cppName : detail::demangledName(typeid(*this));
}

// enabled_ is the component's own wish, enabledActive_ the state in force. Setting the flag on an
// inactive object, before waking or while the world is holding only records the wish; w.enable()
// is not called from here.
void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // An unattached or destroyed component keeps the new flag but gets no enable or disable step.
  if (!object_ || destroyed_) return;
  SceneWorld& w = *object_->world_;
  if (enabled) {
    // Testing enabledActive_ keeps an already active component from being enabled twice.
    if (woken_ && !enabledActive_ && object_->activeInHierarchy() && !w.holding()) w.enable(*this);
  } else if (enabledActive_) {
    w.disable(*this);
  }
}


namespace {

std::string describe(const Component& c, std::string_view routine) {
  std::string out = c.typeName() + " on '" + c.object().path() + "'";
  if (!routine.empty()) out += " (routine '" + std::string(routine) + "')";
  return out;
}

}  // namespace

bool Component::canRunRoutines() const {
  // From onWake on (an enabled component of an active object wakes right before it enables).
  return object_ && woken_ && enabled_ && !destroyed_ && object_->activeInHierarchy();
}

// The checks run in this order because canRunRoutines() also proves object_ is set, which the
// scheduler lookup relies on.
RoutineHandle Component::startRoutine(Routine routine, std::string_view name) {
  if (!canRunRoutines()) {
    log::warn("startRoutine refused: " + (object_ ? describe(*this, name) : std::string("component")) +
              " is not active and enabled");
    return {};
  }
  RoutineScheduler* s = object_->world_->routines();
  if (!s) {
    log::warn("startRoutine refused: no routine scheduler for " + describe(*this, name));
    return {};
  }
  if (!routine) {
    log::warn("startRoutine: empty routine for " + describe(*this, name));
    return {};
  }
  return s->start(std::move(routine), id_, name);
}

RoutineHandle Component::startRoutine(std::string_view name, const Arg& arg) {
  const ClassInfo* info = object_ ? object_->world_->registry().classOf(*this) : nullptr;
  const RoutineInfo* r = info ? info->findRoutine(name) : nullptr;
  if (!r) {
    log::warn("startRoutine: no routine named '" + std::string(name) + "' on " +
              (object_ ? describe(*this, {}) : std::string("component")));
    return {};
  }
  // Checked before the routine is made, so a refused start never runs the registered maker.
  if (!canRunRoutines()) {
    log::warn("startRoutine refused: " + describe(*this, name) + " is not active and enabled");
    return {};
  }
  Routine made;
  // If the guard reports failure, made is not used and the caller gets an empty handle.
  if (!object_->world_->guard(*this, "routine '" + std::string(name) + "'",
                              [&] { made = r->make(*this, arg); })) {
    return {};
  }
  // The maker may have disabled or destroyed this component or returned an empty routine, so the
  // other overload checks everything again.
  return startRoutine(std::move(made), name);
}

void Component::stopRoutine(std::string_view name) {
  if (RoutineScheduler* s = object_ ? object_->world_->routines() : nullptr) s->stopNamed(id_, name);
}

void Component::stopRoutine(const RoutineHandle& handle) {
  if (!handle) return;
  // Handles carry their owner's id; a component can stop only its own routines through this call.
  if (handle.owner() != id_) {
    log::warn("stopRoutine: the handle belongs to another component (" + describe(*this, {}) + ")");
    return;
  }
  if (RoutineScheduler* s = object_ ? object_->world_->routines() : nullptr) s->stop(handle);
}

void Component::stopAllRoutines() {
  if (RoutineScheduler* s = object_ ? object_->world_->routines() : nullptr) s->stopAll(id_);
}

int Component::runningRoutineCount() const {
  RoutineScheduler* s = object_ ? object_->world_->routines() : nullptr;
  return s ? s->runningCount(id_) : 0;
}

CallId Component::callLater(std::string_view method, float delay) {
  const ClassInfo* info = object_ ? object_->world_->registry().classOf(*this) : nullptr;
  const MethodInfo* m = info ? info->findMethod(method) : nullptr;
  if (!m) {
    log::warn("callLater: no method named '" + std::string(method) + "' on " +
              (object_ ? describe(*this, {}) : std::string("component")));
    return 0;
  }
  // Copied out so that the closure does not hold on to the MethodInfo.
  auto call = m->call;
  // The closure keeps a raw this, so the queued call must be dropped before the component is
  // freed. Passing the method name lets cancelCalls(name) and hasPendingCall(name) find it.
  return callLater([this, call] { call(*this, Arg{}); }, delay, method);
}

CallId Component::callLater(std::function<void()> fn, float delay, std::string_view name) {
  DelayedCalls* calls = object_ ? object_->world_->delayedCalls() : nullptr;
  // Being disabled or inactive is no obstacle here, unlike for routines; only destruction or a
  // missing queue refuses the call, and 0 is returned as the id.
  if (!calls || destroyed_) {
    log::warn("callLater refused: " +
              (object_ ? describe(*this, {}) : std::string("component")) +
              (destroyed_ ? " is destroyed" : " has no delayed-call queue"));
    return 0;
  }
  return calls->add(id_, std::move(fn), delay, std::string(name));
}

void Component::cancelCalls(std::string_view name) {
  if (DelayedCalls* calls = object_ ? object_->world_->delayedCalls() : nullptr) calls->cancel(id_, name);
}

void Component::cancelCalls() {
  if (DelayedCalls* calls = object_ ? object_->world_->delayedCalls() : nullptr) calls->cancelAll(id_);
}

bool Component::hasPendingCall(std::string_view name) const {
  DelayedCalls* calls = object_ ? object_->world_->delayedCalls() : nullptr;
  return calls && calls->hasPending(id_, name);
}


}  // namespace engine
