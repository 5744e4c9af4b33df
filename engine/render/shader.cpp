/*
 * Interns shaders in a map that lives inside find() and holds a shared reference to each.
 */
#include "engine/render/shader.hpp"

#include <map>

#include "engine/core/log.hpp"

namespace engine::render {

std::shared_ptr<Shader> Shader::find(std::string_view name) {
  if (name.empty()) {
    log::warn("Shader::find: empty shader name");
    return nullptr;
  }
  // The transparent comparator lets find() look up a string_view without building a string.
  static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
  auto it = shaders.find(name);
  if (it == shaders.end()) {
    it = shaders.emplace(std::string(name), std::make_shared<Shader>(std::string(name))).first;
  }
  return it->second;
}

}  // namespace engine::render
