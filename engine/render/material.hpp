#pragma once
// Material: a shader plus named colour, texture and float properties. A resource shared through
// shared_ptr; renderers share it until Renderer::material() gives one its own copy. Backends
// re-read it when version() changes.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/render/shader.hpp"

namespace engine::render {

class Texture;

class Material {
 public:
  // A new material has "_Color" white and an empty "_MainTex" at offset 0, scale 1.
  explicit Material(ShaderPtr shader = nullptr, std::string name = {});

  std::string name;
  ShaderPtr shader;

  // "_Color".
  Color color() const { return getColor("_Color"); }
  void setColor(const Color& c) { setColor("_Color", c); }
  // Unset colours read white.
  Color getColor(std::string_view property) const;
  void setColor(std::string_view property, const Color& c);

  // "_MainTex".
  std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
  void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }
  Vec2 mainTextureOffset() const { return getTextureOffset("_MainTex"); }
  void setMainTextureOffset(Vec2 v) { setTextureOffset("_MainTex", v); }
  Vec2 mainTextureScale() const { return getTextureScale("_MainTex"); }
  void setMainTextureScale(Vec2 v) { setTextureScale("_MainTex", v); }
  std::shared_ptr<Texture> getTexture(std::string_view property) const;
  void setTexture(std::string_view property, std::shared_ptr<Texture> t);
  // Unset offsets read (0, 0), unset scales (1, 1).
  Vec2 getTextureOffset(std::string_view property) const;
  void setTextureOffset(std::string_view property, Vec2 v);
  Vec2 getTextureScale(std::string_view property) const;
  void setTextureScale(std::string_view property, Vec2 v);

  // Unset floats read 0.
  float getFloat(std::string_view property) const;
  void setFloat(std::string_view property, float v);

  // True once the property was set (or is one of the two every material has).
  bool hasProperty(std::string_view property) const;

  // A separate material with the same values (textures shared), version 0.
  std::shared_ptr<Material> clone() const;
  std::uint64_t version() const { return version_; }

 private:
  struct TextureSlot {
    std::shared_ptr<Texture> texture;
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
  };
  TextureSlot& slot(std::string_view property);
  const TextureSlot* findSlot(std::string_view property) const;

  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, TextureSlot, std::less<>> textures_;
  std::map<std::string, float, std::less<>> floats_;
  std::uint64_t version_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine::render
