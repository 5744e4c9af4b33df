/*
 * Keeps the scene builders in registration order and swaps scenes in the world. At most one load
 * is pending; a newer request replaces it and parks its handle, if it has one, until a load
 * applies. Deferred and immediate loads both end in apply, which tears down the old roots, builds
 * the new scene and wakes it. Indices are positions in the entry list and stay valid, as entries
 * are added or replaced in place but not removed.
 */
#include "engine/scene/scene_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_world.hpp"

namespace engine {

SceneManager& SceneManager::current() {
  if (SceneWorld* w = SceneWorld::current()) return w->scenes();
  log::error("SceneManager::current(): no runtime is running; using a detached manager");
  // Built on the first such call and reused after that; scenes registered here do not reach a
  // world started later.
  static SceneWorld detached;
  return detached.scenes();
}

int SceneManager::registerScene(std::string name, Builder builder) {
  int existing = indexOf(name);
  if (existing >= 0) {
    log::warn("registerScene: scene \"" + name + "\" registered again; the new builder replaces it");
    entries_[static_cast<std::size_t>(existing)].builder = std::move(builder);
    return existing;
  }
  entries_.push_back({std::move(name), std::move(builder)});
  return static_cast<int>(entries_.size()) - 1;
}

int SceneManager::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::string SceneManager::sceneName(int index) const {
  return valid(index) ? entries_[static_cast<std::size_t>(index)].name : std::string();
}

bool SceneManager::valid(int index) const {
  return index >= 0 && index < static_cast<int>(entries_.size());
}

bool SceneManager::load(std::string_view name) {
  int index = indexOf(name);
  if (index < 0) {
    log::warn("SceneManager::load: no scene named \"" + std::string(name) + "\"");
    return false;
  }
  return load(index);
}

bool SceneManager::load(int index) {
  if (!valid(index)) {
    log::warn("SceneManager::load: no scene with index " + std::to_string(index));
    return false;
  }
  // The replaced handle is kept so that it also reports done once the next load applies; otherwise
  // its caller could wait forever.
  if (pending_.handle) superseded_.push_back(pending_.handle);
  pending_ = {index, world_.currentOrNextFrame(), nullptr};
  return true;
}

std::shared_ptr<SceneLoad> SceneManager::loadAsync(std::string_view name) {
  int index = indexOf(name);
  if (index < 0) {
    log::warn("SceneManager::loadAsync: no scene named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return loadAsync(index);
}

std::shared_ptr<SceneLoad> SceneManager::loadAsync(int index) {
  if (!valid(index)) {
    log::warn("SceneManager::loadAsync: no scene with index " + std::to_string(index));
    return nullptr;
  }
  if (pending_.handle) superseded_.push_back(pending_.handle);
  auto handle = std::make_shared<SceneLoad>();
  handle->index_ = index;
  // One frame later than load: when currentOrNextFrame gives 10, load applies from frame 10 and
  // this from 11.
  pending_ = {index, world_.currentOrNextFrame() + 1, handle};
  return handle;
}

bool SceneManager::loadImmediately(std::string_view name) {
  int index = indexOf(name);
  if (index < 0) {
    log::warn("SceneManager::loadImmediately: no scene named \"" + std::string(name) + "\"");
    return false;
  }
  return loadImmediately(index);
}

bool SceneManager::loadImmediately(int index) {
  if (!valid(index)) {
    log::warn("SceneManager::loadImmediately: no scene with index " + std::to_string(index));
    return false;
  }
  // An immediate load also replaces the pending one, whose handle is marked done below together
  // with the earlier superseded ones.
  Pending pending = std::move(pending_);
  pending_ = {};
  if (pending.handle) superseded_.push_back(pending.handle);
  apply(index);
  for (auto& h : superseded_) h->done_ = true;
  superseded_.clear();
  return true;
}

Scene& SceneManager::active() const { return world_.activeScene(); }

bool SceneManager::applyPending() {
  if (pending_.index < 0 || world_.frame() < pending_.applyFrame) return false;
  // Cleared before apply, so a load requested by a destroy step or the builder stays pending
  // instead of being wiped.
  Pending pending = std::move(pending_);
  pending_ = {};
  apply(pending.index);
  if (pending.handle) pending.handle->done_ = true;
  for (auto& h : superseded_) h->done_ = true;
  superseded_.clear();
  return true;
}

void SceneManager::apply(int index) {
  SceneWorld& w = world_;
  const Entry& entry = entries_[static_cast<std::size_t>(index)];
  // Every root not kept across loads goes, with its steps, before the new scene is built.
  std::vector<SceneObject*> roots = w.roots_;
  // Walks a copy, so the loop stays valid if destroy changes roots_.
  for (SceneObject* r : roots) {
    if (r->scene() != w.keptScene_) w.destroy(*r);
  }
  w.processDestroyed();

  auto owned = std::make_unique<Scene>(entry.name, index, false);
  Scene* scene = owned.get();
  // Objects made by destroy steps of the old scene move into the new one.
  for (SceneObject* r : w.roots_) {
    // The remaining roots must point to the new scene before the old Scene objects are freed
    // below, or they would keep dangling pointers.
    if (r->scene() != w.keptScene_) w.setSceneRecursive(*r, scene);
  }
  std::erase_if(w.sceneList_, [&](const std::unique_ptr<Scene>& s) { return !s->isKept(); });
  w.sceneList_.push_back(std::move(owned));
  w.activeScene_ = scene;

  w.beginHold();
  // endHold and the creation pass run even when the builder is empty or throws inside the guard,
  // so whatever exists by then still wakes.
  if (entry.builder) {
    w.guard("SceneManager", nullptr, "building scene '" + entry.name + "'",
            [&] { entry.builder(*scene); });
  }
  w.endHold();
  w.creationPassAll();
  log::info("scene \"" + entry.name + "\" loaded");
}

}  // namespace engine
