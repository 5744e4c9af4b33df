#pragma once
// SceneObject: a named node of the scene tree with a Transform, an optional UiRect and components.
// Owned by the current SceneWorld from create() until the end of the frame in which it is
// destroyed (or the world shuts down); keep Ref<SceneObject>, not raw pointers, across frames.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/arg.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/ui_rect.hpp"

namespace engine {

class Scene;
class SceneWorld;
class Instantiator;

class SceneObject {
 public:
  // Makes an active object in the current world's active scene, under parent (local pose identity).
  // Without a world it logs an error and returns an empty Ref.
  static Ref<SceneObject> create(std::string name, SceneObject* parent = nullptr, bool ui = false);

  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // 0..31; other values log a warning and leave the layer unchanged.
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  // Always false for a detached (prototype) object.
  bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
  // Activation wakes never-woken components and enables enabled ones (pre-order);
  // deactivation disables the enabled ones.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  // Null when this is not a UI object.
  UiRect* rect() { return rect_.get(); }
  const UiRect* rect() const { return rect_.get(); }
  // Gives the object a UiRect if it has none.
  UiRect& makeUi();

  SceneObject* parent() const { return parent_; }
  // Live: a loop re-reading it sees children added during the loop.
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* child(int index) const;  // null when out of range
  int siblingIndex() const;
  // Clamped into the sibling range; moves within the parent's list (or the scene's roots).
  void setSiblingIndex(int index);
  void setAsLastSibling() { setSiblingIndex(1 << 30); }
  // Refuses (warning) cycles and destroyed parents. keepWorldPose = false keeps the local values.
  void setParent(SceneObject* parent, bool keepWorldPose = true);
  // "a/b/c" from the root, for log lines and finds.
  std::string path() const;

  // On an active object the new component wakes and, when enabled, enables inside this call.
  template <class T, class... A>
  T& addComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& result = *owned;
    attachComponent(std::move(owned), componentType<T>());
    return result;
  }

  // First component (in component order) that is a T, base classes matching; destroyed ones skipped.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    collect(out);
    return out;
  }
  // Self first, then depth-first pre-order; inactive objects (and their subtrees) skipped unless
  // includeInactive. Disabled components are returned.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (SceneObject* c : children_) {
      if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  // Self, then ancestors.
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (!includeInactive && !o->activeInHierarchy()) continue;
      if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  // Live components in order.
  std::vector<Component*> components() const;

  // Calls the registered method `name` on every component that has one, in order, active or not,
  // enabled or not, without waking it. Components without the method ignore it.
  void sendMessage(std::string_view name, const Arg& arg = {});

  // Keeps this object's root across scene loads (a non-root logs a warning and keeps its root).
  void keepAcrossLoads();
  bool isDestroyed() const { return destroyed_; }
  // A prototype object (templates): outside every scene, never active in the hierarchy, so its
  // components never wake and no query, routine, drawer or collider sees it. Objects made or
  // copied under a detached object are detached too.
  bool isDetached() const { return detached_; }
  // Null for detached objects.
  Scene* scene() const { return scene_; }
  SceneWorld& world() const { return *world_; }
  Ref<SceneObject> ref() { return Ref<SceneObject>(this); }
  detail::RefKey refKey() const { return key_; }
  // Creation sequence: queries list objects in this order.
  std::uint64_t creationIndex() const { return creationIndex_; }

 private:
  friend class SceneWorld;
  friend class Component;
  friend class TypeRegistry;
  friend class Transform;
  friend class UiRect;
  friend class Instantiator;
  SceneObject(SceneWorld& world, std::string name);

  void attachComponent(std::unique_ptr<Component> component, const ComponentType& type);
  template <class T>
  void collect(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    collect(out);
    for (SceneObject* c : children_) c->collectInChildren(out, includeInactive);
  }

  SceneWorld* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool detached_ = false;
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
  std::unique_ptr<UiRect> rect_;
  detail::RefKey key_;
  std::uint64_t creationIndex_ = 0;
};

}  // namespace engine
