/*
 * Stores material properties by name in three maps, for colours, texture slots and floats. Getters
 * only look up and return a default for an absent name, while setters create the entry and advance
 * the version that tells readers to refresh.
 */
#include "engine/render/material.hpp"

#include "engine/render/texture.hpp"

namespace engine::render {

Material::Material(ShaderPtr shader_, std::string name_)
    : name(std::move(name_)), shader(std::move(shader_)) {
  // Present from the start, so hasProperty() reports both names before anything is set.
  colors_.emplace("_Color", Color::white());
  textures_.emplace("_MainTex", TextureSlot{});
}

Color Material::getColor(std::string_view property) const {
  // The maps use a transparent comparator, so a string_view is looked up without building a
  // std::string; only an insertion makes one.
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::white() : it->second;
}

void Material::setColor(std::string_view property, const Color& c) {
  auto it = colors_.find(property);
  if (it == colors_.end()) {
    colors_.emplace(std::string(property), c);
  } else {
    it->second = c;
  }
  // Moves even when the new value equals the old one.
  ++version_;
}

// Creates a missing slot with no texture, offset 0 and scale 1, so setting one of the three leaves
// the others at their defaults. It leaves the version alone; callers advance it.
Material::TextureSlot& Material::slot(std::string_view property) {
  auto it = textures_.find(property);
  if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
  return it->second;
}

const Material::TextureSlot* Material::findSlot(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : &it->second;
}

std::shared_ptr<Texture> Material::getTexture(std::string_view property) const {
  const TextureSlot* s = findSlot(property);
  return s ? s->texture : nullptr;
}

void Material::setTexture(std::string_view property, std::shared_ptr<Texture> t) {
  slot(property).texture = std::move(t);
  ++version_;
}

Vec2 Material::getTextureOffset(std::string_view property) const {
  const TextureSlot* s = findSlot(property);
  return s ? s->offset : Vec2{0, 0};
}

void Material::setTextureOffset(std::string_view property, Vec2 v) {
  slot(property).offset = v;
  ++version_;
}

Vec2 Material::getTextureScale(std::string_view property) const {
  const TextureSlot* s = findSlot(property);
  return s ? s->scale : Vec2{1, 1};
}

void Material::setTextureScale(std::string_view property, Vec2 v) {
  slot(property).scale = v;
  ++version_;
}

float Material::getFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::setFloat(std::string_view property, float v) {
  auto it = floats_.find(property);
  if (it == floats_.end()) {
    floats_.emplace(std::string(property), v);
  } else {
    it->second = v;
  }
  ++version_;
}

bool Material::hasProperty(std::string_view property) const {
  // Setting just an offset or scale creates a texture slot, and that already counts here.
  return colors_.contains(property) || textures_.contains(property) || floats_.contains(property);
}

std::shared_ptr<Material> Material::clone() const {
  // The copy constructor duplicates the maps, so later edits stay separate, but shader and
  // textures are shared pointers to the same objects.
  auto copy = std::make_shared<Material>(*this);
  copy->version_ = 0;
  return copy;
}

}  // namespace engine::render
