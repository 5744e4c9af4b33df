#pragma once
// AnimParams: named bool, int, float and trigger values an animation would read. No state
// machine runs them. A component owned by its object.

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/component.hpp"

namespace engine::render {

class AnimParams : public Component {
 public:
  // Unset names read false, 0 and 0.0.
  void setBool(std::string_view name, bool v) { bools_[std::string(name)] = v; }
  bool getBool(std::string_view name) const;
  void setInt(std::string_view name, int v) { ints_[std::string(name)] = v; }
  int getInt(std::string_view name) const;
  void setFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
  float getFloat(std::string_view name) const;
  // A trigger stays set until reset or consumed.
  void setTrigger(std::string_view name) { triggers_[std::string(name)] = true; }
  void resetTrigger(std::string_view name) { triggers_.erase(std::string(name)); }
  bool isTriggerSet(std::string_view name) const;
  // True (and clears it) when the trigger was set.
  bool consumeTrigger(std::string_view name);
  float speed = 1.0f;

 private:
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> triggers_;
};

}  // namespace engine::render
