#pragma once
// EnabledList: the components of one class that are currently enabled and active, in the order
// they became so. Components add themselves in onEnable and leave in onDisable; the list holds
// raw pointers only and is process-wide, main thread only.

#include <algorithm>
#include <vector>

namespace engine::render::detail {

template <class T>
class EnabledList {
 public:
  void add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void remove(T* item) { std::erase(items_, item); }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace engine::render::detail
