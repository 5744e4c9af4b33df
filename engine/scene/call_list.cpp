/*
 * Runs a list of stored calls against the live scene. Each entry is resolved by name only when its
 * turn comes: target, then component, then method, with a warning and a skip at the first that
 * fails. Listeners follow once all entries are done.
 */
#include "engine/scene/call_list.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_world.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {
namespace {

bool classNamed(const ClassInfo* info, std::string_view name) {
  // An unregistered class arrives as null and matches nothing; the depth cap ends the walk even if
  // the base chain loops.
  for (int depth = 0; info && depth < 64; ++depth, info = info->base()) {
    if (info->name() == name) return true;
  }
  return false;
}

}  // namespace

void CallList::invoke() const {
  SceneWorld* w = SceneWorld::current();
  if (!w) {
    log::warn("CallList::invoke: no runtime is running");
    return;
  }
  const TypeRegistry& registry = w->registry();
  // Copies: a call may edit this list.
  std::vector<Entry> entries = entries_;
  // The list is not read again after this copy, so calls may clear it; their edits show from the
  // next invoke().
  std::vector<std::function<void()>> listeners = listeners_;
  for (const Entry& e : entries) {
    SceneObject* target = e.target.get();
    if (!target) {
      log::warn("CallList: entry " + e.componentType + "." + e.method +
                " has no target (unset or destroyed); skipped");
      continue;
    }
    Component* found = nullptr;
    for (Component* c : target->components()) {
      if (classNamed(registry.classOf(*c), e.componentType)) {
        found = c;
        break;
      }
    }
    if (!found) {
      log::warn("CallList: '" + target->path() + "' has no " + e.componentType + "; " + e.method +
                " skipped");
      continue;
    }
    // classOf cannot be null here, since classNamed matched it above.
    const MethodInfo* m = registry.classOf(*found)->findMethod(e.method);
    if (!m) {
      log::warn("CallList: " + e.componentType + " has no method '" + e.method + "'; skipped");
      continue;
    }
    w->guard(*found, "call list '" + e.method + "'", [&] { m->call(*found, e.arg); });
  }
  for (const auto& fn : listeners) {
    // Calling an empty std::function would throw, so it is skipped.
    if (fn) w->guard("CallList listener", nullptr, "call", fn);
  }
}

}  // namespace engine
