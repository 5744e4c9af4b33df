#pragma once
// Scene: one loaded scene (name, build index) and the object queries.
// Scenes are owned by the SceneWorld: the active one lives until the next load applies; the kept
// scene (roots kept across loads) and the world live as long as the world.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_world.hpp"

namespace engine {

class Scene {
 public:
  Scene(std::string name, int index, bool kept) : name_(std::move(name)), index_(index), kept_(kept) {}

  const std::string& name() const { return name_; }
  // Registration index; -1 for the scene that exists before any load and for the kept scene.
  int index() const { return index_; }
  bool isKept() const { return kept_; }
  // Live roots of this scene in root order.
  std::vector<SceneObject*> rootObjects() const;

  // Queries over every scene, active objects only, in creation order.
  // A name holding '/' is a path: "a/b" finds b under an object named a ("/a/b": a is a root).
  static SceneObject* find(std::string_view nameOrPath);
  static SceneObject* findWithTag(std::string_view tag);
  static std::vector<SceneObject*> findAllWithTag(std::string_view tag);
  // Disabled components count; components of inactive objects do not.
  template <class T>
  static T* findObjectOfType() {
    SceneWorld* w = SceneWorld::current();
    if (!w) return nullptr;
    for (const auto& o : w->objects()) {
      if (!o->activeInHierarchy()) continue;
      if (T* t = o->template getComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  static std::vector<T*> findObjectsOfType() {
    std::vector<T*> out;
    SceneWorld* w = SceneWorld::current();
    if (!w) return out;
    for (const auto& o : w->objects()) {
      if (!o->activeInHierarchy()) continue;
      for (T* t : o->template getComponents<T>()) out.push_back(t);
    }
    return out;
  }

 private:
  std::string name_;
  int index_;
  bool kept_;
};

}  // namespace engine
