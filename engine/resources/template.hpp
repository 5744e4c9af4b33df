#pragma once
// Template: a prototype tree of detached objects (SceneObject::isDetached) that instantiate
// copies. Its objects never wake and stay outside scenes, queries, physics and drawing; their
// fields may be changed between instantiations. Shared through shared_ptr by the resource store
// and callers; the prototype tree is destroyed with the last holder (or with the scene world,
// whichever goes first: root() then reads null).

#include <memory>
#include <string>

#include "engine/scene/ref.hpp"

namespace engine {

class SceneObject;

class Template {
 public:
  // Copies prototype and its subtree into a new detached tree; the source is left as it is.
  // Null (with a warning) for a destroyed source or without a scene world.
  static std::shared_ptr<Template> fromObject(const SceneObject& prototype);
  // Takes a detached root (SceneWorld::createDetached) as the prototype; null for anything else.
  static std::shared_ptr<Template> adopt(Ref<SceneObject> detachedRoot);

  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  // The prototype's root; null once its world is gone.
  SceneObject* root() const { return root_.get(); }
  // The root's name at the time the template was made.
  const std::string& name() const { return name_; }

 private:
  explicit Template(Ref<SceneObject> root);
  Ref<SceneObject> root_;
  std::string name_;
};

// Copies the template's prototype as a live object under parent (null: a root of the active
// scene) and, when active, wakes and enables it before returning (see instantiate(SceneObject*)).
// References inside the prototype point into the copy. Empty for a template whose world is gone.
Ref<SceneObject> instantiate(const Template& templ, SceneObject* parent = nullptr,
                             bool keepWorldPose = false);

}  // namespace engine
