#include "foundation/framework/ZRBaseManager.hpp"

void ZRBaseManager::SendCreate(engine::SceneObject& root, bool bActiveOnly) {
  // A create step may add children under the root: the count is re-read at every step, so
  // children added during the broadcast are reached too.
  for (int i = 0; i < root.childCount(); ++i) {
    engine::SceneObject* child = root.child(i);
    if (child == nullptr) continue;
    if (bActiveOnly && !child->activeSelf()) continue;
    child->sendMessage("Create");
  }
}
