/*
 * Answers object queries by scanning the current world's lists in order and returning raw,
 * non-owning pointers; without a world the result is null or an empty list. The name and tag
 * searches cover active objects only, while the root listing also includes inactive roots and
 * filters by scene.
 */
#include "engine/scene/scene.hpp"

namespace engine {
namespace {

// Empty parts are dropped, so "/a//b/" gives a and b. The parts are views into path and must not
// outlive its text. After the last part start becomes size + 1, which ends the loop.
std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

}  // namespace

std::vector<SceneObject*> Scene::rootObjects() const {
  std::vector<SceneObject*> out;
  SceneWorld* w = SceneWorld::current();
  if (!w) return out;
  for (SceneObject* r : w->roots()) {
    if (!r->isDestroyed() && r->scene() == this) out.push_back(r);
  }
  return out;
}

SceneObject* Scene::find(std::string_view nameOrPath) {
  SceneWorld* w = SceneWorld::current();
  if (!w || nameOrPath.empty()) return nullptr;
  if (nameOrPath.find('/') == std::string_view::npos) {
    for (const auto& o : w->objects()) {
      if (o->activeInHierarchy() && o->name() == nameOrPath) return o.get();
    }
    return nullptr;
  }
  bool rooted = nameOrPath.front() == '/';
  std::vector<std::string_view> parts = splitPath(nameOrPath);
  if (parts.empty()) return nullptr;
  // Each active object named like the first part is tried as a start. The walk down takes the
  // first active child with the next name and does not back up: for "a/b/c" with two children b,
  // only the first b is searched for c, then the next a is tried.
  for (const auto& o : w->objects()) {
    if (!o->activeInHierarchy() || o->name() != parts[0]) continue;
    if (rooted && o->parent()) continue;
    SceneObject* cur = o.get();
    for (std::size_t i = 1; cur && i < parts.size(); ++i) {
      SceneObject* next = nullptr;
      for (int k = 0; k < cur->childCount(); ++k) {
        SceneObject* c = cur->child(k);
        if (c->activeInHierarchy() && c->name() == parts[i]) {
          next = c;
          break;
        }
      }
      cur = next;
    }
    if (cur) return cur;
  }
  return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) {
  SceneWorld* w = SceneWorld::current();
  if (!w) return nullptr;
  for (const auto& o : w->objects()) {
    if (o->activeInHierarchy() && o->compareTag(tag)) return o.get();
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) {
  std::vector<SceneObject*> out;
  SceneWorld* w = SceneWorld::current();
  if (!w) return out;
  for (const auto& o : w->objects()) {
    if (o->activeInHierarchy() && o->compareTag(tag)) out.push_back(o.get());
  }
  return out;
}

}  // namespace engine
