#pragma once
// CallList: a scene-bound list of calls, e.g. what a button runs when clicked.
// Entries name {target object, component type, method, argument}; listeners are plain functions
// added at run time. A value type owned by whatever holds it (usually a component field).

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/arg.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

class CallList {
 public:
  struct Entry {
    Ref<SceneObject> target;
    std::string componentType;  // registered class name (bases match)
    std::string method;         // registered method name
    Arg arg;
  };

  void add(Entry entry) { entries_.push_back(std::move(entry)); }
  void add(Ref<SceneObject> target, std::string componentType, std::string method, Arg arg = {}) {
    entries_.push_back({target, std::move(componentType), std::move(method), std::move(arg)});
  }
  // Run-time listeners run after the entries, in the order added.
  void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void removeAllListeners() { listeners_.clear(); }
  void clear() {
    entries_.clear();
    listeners_.clear();
  }

  // Calls every entry on the target's first component of that type, then every listener, each
  // through the error guard. An unresolved entry (target gone, no such component or method) logs
  // a warning and is skipped.
  void invoke() const;

  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<Entry>& entries() { return entries_; }
  std::size_t listenerCount() const { return listeners_.size(); }
  bool empty() const { return entries_.empty() && listeners_.empty(); }

  // Instantiate remaps the entry targets through this.
  template <class F>
  void visitRefs(F&& f) {
    for (auto& e : entries_) f(static_cast<RefBase&>(e.target));
  }

 private:
  std::vector<Entry> entries_;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
