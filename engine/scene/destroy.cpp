/*
 * Forwards destroy requests to the current SceneWorld as references, which is why null is filtered
 * out here. A null target logs a warning even when no world exists; a non-null target without a
 * world is dropped silently.
 */
#include "engine/scene/destroy.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_world.hpp"

namespace engine {

void destroy(SceneObject* object, float delay) {
  SceneWorld* w = SceneWorld::current();
  if (!object || !w) {
    if (!object) log::warn("destroy: null object");
    return;
  }
  w->destroy(*object, delay);
}

void destroy(Component* component, float delay) {
  SceneWorld* w = SceneWorld::current();
  if (!component || !w) {
    if (!component) log::warn("destroy: null component");
    return;
  }
  w->destroy(*component, delay);
}

void destroyNow(Component* component) {
  SceneWorld* w = SceneWorld::current();
  if (!component || !w) {
    if (!component) log::warn("destroyNow: null component");
    return;
  }
  w->destroyNow(*component);
}

}  // namespace engine
