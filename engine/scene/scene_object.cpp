/*
 * Implements the nodes of the scene tree on top of the SceneWorld that owns them. Creation,
 * component attachment, relinking and activation go through the world, which keeps the root lists
 * and runs lifecycle callbacks, while sibling order, paths and pose preservation are worked out
 * here. A destroyed object stays in memory until the frame ends, so reparenting, reordering and
 * keeping it across loads are ignored. Callbacks can run inside setActive and setParent, which
 * update the tree before they call refreshActive.
 */
#include "engine/scene/scene_object.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_world.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

SceneObject::SceneObject(SceneWorld& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::create(std::string name, SceneObject* parent, bool ui) {
  SceneWorld* w = SceneWorld::current();
  if (!w) {
    log::error("SceneObject::create(\"" + name + "\"): no runtime is running");
    return {};
  }
  return w->newObject(std::move(name), parent, ui).ref();
}

void SceneObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::warn("SceneObject::setLayer: layer " + std::to_string(layer) + " on '" + path() +
              "' is outside 0..31");
    return;
  }
  layer_ = layer;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A destroyed object still records the flag, but no wake, enable or disable may follow from it.
  if (destroyed_) return;
  world_->refreshActive(*this);
}

UiRect& SceneObject::makeUi() {
  if (!rect_) {
    rect_ = std::make_unique<UiRect>(*this);
    if (parent_ && parent_->rect()) rect_->applyLayout();
  }
  return *rect_;
}

SceneObject* SceneObject::child(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int SceneObject::siblingIndex() const {
  // A destroyed object has left its parent's list but keeps parent_ for path(). It is looked up in
  // the root list instead, is not found there, and reports 0.
  const auto& list = parent_ && !destroyed_ ? parent_->children_ : world_->rootListOf(*this);
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void SceneObject::setSiblingIndex(int index) {
  if (destroyed_) return;
  auto& list = parent_ ? parent_->children_ : world_->rootListOf(*this);
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after the erase, when the list is one shorter: of four siblings three remain, so the 1
  // << 30 from setAsLastSibling becomes 3 and the object goes to the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
  if (destroyed_ || parent == parent_) return;
  if (parent && parent->destroyed_) {
    log::warn("setParent: '" + path() + "' cannot move under a destroyed object");
    return;
  }
  if (parent && parent->detached_ != detached_) {
    log::warn("setParent: '" + path() + "' cannot move between a prototype and a scene");
    return;
  }
  // Walking up from the new parent meets this object only if the parent is this object or lies
  // below it. Linking then would close a loop that path() never leaves.
  for (const SceneObject* q = parent; q; q = q->parent_) {
    if (q == this) {
      log::warn("setParent: '" + path() + "' cannot move under its own descendant '" +
                parent->path() + "'");
      return;
    }
  }
  // Read before relinking, because the world pose depends on the parent chain that unlinkParent
  // and linkParent change.
  Vec3 worldPos = transform_.position();
  Quat worldRot = transform_.rotation();
  Vec3 worldScale = transform_.lossyScale();

  world_->unlinkParent(*this);
  world_->linkParent(*this, parent);
  if (parent) world_->setSceneRecursive(*this, parent->scene_);
  transform_.markDirty();

  if (keepWorldPose) {
    if (parent) {
      const Transform& pt = parent->transform();
      Vec3 ps = pt.lossyScale();
      // World scale 6 under a parent scale of 2 gives local 3. A zero parent axis cannot be
      // divided out, so the world value is stored as the local one.
      auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
      transform_.setLocalPosition(pt.inverseTransformPoint(worldPos));
      transform_.setLocalRotation(pt.rotation().inverse() * worldRot);
      transform_.setLocalScale(
          {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    } else {
      transform_.setLocalPosition(worldPos);
      transform_.setLocalRotation(worldRot);
      transform_.setLocalScale(worldScale);
    }
  } else if (rect_) {
    rect_->applyLayout();
  }
  // Comes last, so callbacks fired by a change of active state see the new parent, scene and pose.
  world_->refreshActive(*this);
}

std::string SceneObject::path() const {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = this; o; o = o->parent_) chain.push_back(o);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += (*it)->name_;
  }
  return out;
}

void SceneObject::attachComponent(std::unique_ptr<Component> component, const ComponentType& type) {
  world_->attach(*this, std::move(component), type);
}

std::vector<Component*> SceneObject::components() const {
  std::vector<Component*> out;
  for (const auto& c : components_) {
    if (!c->destroyed_) out.push_back(c.get());
  }
  return out;
}

void SceneObject::sendMessage(std::string_view name, const Arg& arg) {
  const TypeRegistry& registry = world_->registry();
  std::string step = "message '" + std::string(name) + "'";
  // components() returns a copy, so a handler may add components without disturbing the loop, and
  // those miss this message. One destroyed by an earlier handler is caught by the check below.
  for (Component* c : components()) {
    if (c->destroyed_) continue;
    const ClassInfo* info = registry.classOf(*c);
    const MethodInfo* m = info ? info->findMethod(name) : nullptr;
    if (!m) continue;
    world_->guard(*c, step, [&] { m->call(*c, arg); });
  }
}

void SceneObject::keepAcrossLoads() {
  if (destroyed_) return;
  if (detached_) {
    log::warn("keepAcrossLoads: '" + path() + "' is a prototype, outside every scene");
    return;
  }
  SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  if (root != this) {
    log::warn("keepAcrossLoads: '" + path() + "' is not a root; keeping its root '" +
              root->name_ + "'");
  }
  world_->setSceneRecursive(*root, &world_->keptScene());
}

}  // namespace engine
