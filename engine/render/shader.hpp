#pragma once
// Shader: a program known by name. Headless, a name is all it is; a GPU backend maps names to
// its programs. Shaders are interned: find() gives the same object for the same name for the
// life of the process.

#include <memory>
#include <string>
#include <string_view>

namespace engine::render {

class Shader {
 public:
  explicit Shader(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // The shader of that name, made on first request. An empty name logs and gives null.
  static std::shared_ptr<Shader> find(std::string_view name);

 private:
  std::string name_;
};

using ShaderPtr = std::shared_ptr<Shader>;

}  // namespace engine::render
