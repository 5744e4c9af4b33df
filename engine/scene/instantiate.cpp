/*
 * Builds a deep copy in two passes. The first walks the source subtree depth first, making each
 * object and cloning its components while it records old and new keys; the second uses that record
 * to redirect references between copied members. The two public functions share this copier and
 * differ in activation: one holds wakes until references are redirected and then runs a creation
 * pass, the other makes a detached copy and does neither.
 */
#include "engine/scene/instantiate.hpp"

#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_world.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

// Copies one subtree while the world holds wakes; records source key -> copy key by generation.
class Instantiator {
 public:
  // detachedRoot: a copy made without a parent becomes a detached prototype root.
  Instantiator(SceneWorld& world, bool detachedRoot = false)
      : world_(world), registry_(world.registry()), detachedRoot_(detachedRoot) {}

  SceneObject& copy(const SceneObject& src, SceneObject* parent) {
    SceneObject& c = world_.newObject(src.name_, parent, false, detachedRoot_ && !parent);
    c.tag_ = src.tag_;
    c.layer_ = src.layer_;
    c.activeSelf_ = src.activeSelf_;
    // Derived from the parent, whose own value is already final because children are copied after
    // it. An object with activeSelf_ true under an inactive parent gets false here but keeps its
    // own flag.
    c.activeInHierarchy_ =
        !c.detached_ && (parent ? parent->activeInHierarchy() : true) && src.activeSelf_;
    // Rectangle first, then the local pose: a UI object outside a parent rectangle keeps its
    // position; under one, the layout places x and y again.
    if (src.rect_) c.makeUi().copyFrom(*src.rect_);
    c.transform_.setLocalPosition(src.transform_.localPosition());
    c.transform_.setLocalRotation(src.transform_.localRotation());
    c.transform_.setLocalScale(src.transform_.localScale());
    if (c.rect_ && parent && parent->rect()) c.rect_->applyLayout();
    remap_[src.key_.generation] = c.key_;
    for (const auto& comp : src.components_) {
      if (comp->destroyed_) continue;
      copyComponent(*comp, c);
    }
    for (const SceneObject* child : src.children_) {
      if (!child->destroyed_) copy(*child, &c);
    }
    return c;
  }

  // Must run after the whole subtree is copied, since a component may refer to a sibling that
  // comes later in the walk. If source generation 7 was copied as 21, a field holding 7 becomes
  // 21; a key that is not in the map stays as it is.
  void remapRefs() {
    auto visit = [this](RefBase& ref) {
      auto it = remap_.find(ref.key().generation);
      if (ref.key().generation != 0 && it != remap_.end()) ref.setKey(it->second);
    };
    for (Component* c : copies_) {
      if (const ClassInfo* info = registry_.classOf(*c)) info->visitRefs(*c, visit);
    }
  }

 private:
  void copyComponent(const Component& src, SceneObject& target) {
    const ComponentType& type = *src.type_;
    const ClassInfo* info = registry_.classOf(src);
    if ((info && info->noClone()) || !type.clone) {
      log::warn("instantiate: " + src.typeName() + " on '" + src.object_->path() +
                "' cannot be copied; the copy goes without it");
      return;
    }
    std::unique_ptr<Component> made;
    world_.guard(src, "copy", [&] { made = type.clone(src); });
    // When the guarded clone yields nothing, the object is kept without this component.
    if (!made) return;
    // Taken before the move: the unique_ptr changes hands, but the component stays at the same
    // heap address.
    Component& c = *made;
    world_.attach(target, std::move(made), type);
    remap_[src.key_.generation] = c.key_;
    copies_.push_back(&c);
  }

  SceneWorld& world_;
  const TypeRegistry& registry_;
  std::unordered_map<std::uint64_t, detail::RefKey> remap_;
  std::vector<Component*> copies_;
  bool detachedRoot_ = false;
};

Ref<SceneObject> instantiate(const SceneObject* source, SceneObject* parent, bool keepWorldPose) {
  SceneWorld* w = SceneWorld::current();
  if (!w) {
    log::error("instantiate: no runtime is running");
    return {};
  }
  if (!source || source->isDestroyed()) {
    log::warn("instantiate: the source is null or destroyed");
    return {};
  }
  if (parent && parent->isDestroyed()) {
    log::warn("instantiate: parent '" + parent->path() + "' is destroyed; the copy is a root");
    parent = nullptr;
  }
  w->beginHold();
  Instantiator copier(*w);
  SceneObject& root = copier.copy(*source, parent);
  // Only the root needs correcting, as descendants follow through their local values. Under an
  // unrotated, unscaled parent at x = 10, a source at world x = 3 ends with local x = -7. Doing
  // this before endHold lets wakes see the final pose.
  if (keepWorldPose) {
    root.transform().setPosition(source->transform().position());
    root.transform().setRotation(source->transform().rotation());
  }
  copier.remapRefs();
  w->endHold();
  w->creationPass(root);
  return root.ref();
}

Ref<SceneObject> instantiateDetached(const SceneObject* source, SceneObject* parent) {
  SceneWorld* w = SceneWorld::current();
  if (!w) {
    log::error("instantiateDetached: no runtime is running");
    return {};
  }
  if (!source || source->isDestroyed()) {
    log::warn("instantiateDetached: the source is null or destroyed");
    return {};
  }
  if (parent && (parent->isDestroyed() || !parent->isDetached())) {
    log::warn("instantiateDetached: parent '" + parent->path() +
              "' is destroyed or in a scene; the copy is a detached root");
    parent = nullptr;
  }
  // No hold and no creation pass: detached objects never wake.
  Instantiator copier(*w, true);
  SceneObject& root = copier.copy(*source, parent);
  copier.remapRefs();
  return root.ref();
}

}  // namespace engine
