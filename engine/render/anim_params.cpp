/*
 * Looks up named animation values in one map per kind, with lookups that never insert, so reading
 * an unset name leaves the maps unchanged.
 */
#include "engine/render/anim_params.hpp"

namespace engine::render {

bool AnimParams::getBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

int AnimParams::getInt(std::string_view name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

float AnimParams::getFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

bool AnimParams::isTriggerSet(std::string_view name) const { return triggers_.contains(name); }

// Presence in triggers_ is the flag, so erasing the entry makes a second call return false until
// the trigger is set again.
bool AnimParams::consumeTrigger(std::string_view name) {
  auto it = triggers_.find(name);
  if (it == triggers_.end()) return false;
  triggers_.erase(it);
  return true;
}

}  // namespace engine::render
