/*
 * Wraps a detached object tree in a shared Template and stamps live copies from it. Both factories
 * pass a root reference to the private constructor, fromObject after copying its source and adopt
 * after checking the root it was given, and the destructor destroys that tree through its own
 * world.
 */
#include "engine/resources/template.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_world.hpp"

namespace engine {

Template::Template(Ref<SceneObject> root) : root_(root), name_(root ? root->name() : "") {}

Template::~Template() {
  // Through the object's own world: the current one may be a later runtime's.
  if (SceneObject* r = root_.get()) r->world().destroy(*r);
}

std::shared_ptr<Template> Template::fromObject(const SceneObject& prototype) {
  Ref<SceneObject> copy = instantiateDetached(&prototype);
  if (!copy) return nullptr;
  return std::shared_ptr<Template>(new Template(copy));
}

std::shared_ptr<Template> Template::adopt(Ref<SceneObject> detachedRoot) {
  SceneObject* r = detachedRoot.get();
  // A root with a parent is refused too, because the template later destroys it and would tear a
  // branch out of another tree.
  if (!r || !r->isDetached() || r->parent()) {
    log::warn("Template::adopt: the prototype must be a detached root");
    return nullptr;
  }
  return std::shared_ptr<Template>(new Template(detachedRoot));
}

Ref<SceneObject> instantiate(const Template& templ, SceneObject* parent, bool keepWorldPose) {
  SceneObject* r = templ.root();
  if (!r) {
    log::warn("instantiate: template \"" + templ.name() + "\" has no prototype (its world is gone)");
    return {};
  }
  return instantiate(static_cast<const SceneObject*>(r), parent, keepWorldPose);
}

}  // namespace engine
