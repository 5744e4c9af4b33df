/*
 * Turns asset data into fonts, materials and sprites: fonts from binary tables or a JSON
 * description, the other two from JSON alone. Each reader checks the overall shape first, then
 * every member it uses, and hands back either a finished object or null with a warning that names
 * the file. JSON readers also refuse members they do not know, so a misspelt key is reported
 * instead of being ignored. Textures are fetched by path through the Resources object passed in,
 * and shaders by name through Shader::find().
 */
#include "engine/resources/asset_files.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/render/font.hpp"
#include "engine/render/material.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/resources.hpp"

namespace engine::assetfile {
namespace {

// Reads four bytes with the highest first, the order font files use. There is no bounds check
// here; callers make sure that at + 3 lies inside b.
std::uint32_t be32(ByteView b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
         static_cast<std::uint32_t>(b[at + 2]) << 8 | static_cast<std::uint32_t>(b[at + 3]);
}
std::uint16_t be16(ByteView b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}
// The same two bytes read as a signed value: 0xFF38 gives -200.
std::int16_t bes16(ByteView b, std::size_t at) { return static_cast<std::int16_t>(be16(b, at)); }

// Logs the reason and returns a null pointer of the wanted type, so a reader can refuse in one
// statement. T has to be named by the caller, as no argument reveals it.
template <class T>
std::shared_ptr<T> refuse(std::string_view file, const std::string& why) {
  log::warn(std::string(file) + ": " + why);
  return nullptr;
}

// Succeeds only for an array of exactly n numbers. On failure the first elements of out may
// already be overwritten, so callers must not use them.
bool readNumbers(const Json& j, float* out, std::size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

// Accepts a hex string, or an array of three or four numbers. Alpha starts at 1, so [1, 0.5, 0]
// becomes (1, 0.5, 0, 1). out is written only on success, and array values are not limited to
// 0..1.
bool readColor(const Json& j, Color& out) {
  if (j.is_string()) {
    auto c = Color::fromHex(j.get<std::string>());
    if (!c) return false;
    out = *c;
    return true;
  }
  float v[4] = {0, 0, 0, 1};
  if (j.is_array() && j.size() == 3) {
    if (!readNumbers(j, v, 3)) return false;
  } else if (!readNumbers(j, v, 4)) {
    return false;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// The first member of j not in `known`, or null.
const std::string* unknownMember(const Json& j, std::initializer_list<const char*> known) {
  // j has to be an object, because key() throws on iterators of other types. The returned pointer
  // refers to the key inside j and is valid only while j is.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) return &it.key();
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<render::Font> readFont(ByteView b, std::string name, std::string_view file) {
  // The fixed header takes 12 bytes, and each directory entry after it takes 16. This check has to
  // come before the version and table count are read.
  if (b.size() < 12) return refuse<render::Font>(file, "too short for a font");
  const std::uint32_t version = be32(b, 0);
  if (version != 0x00010000u && version != 0x4F54544Fu /* OTTO */ && version != 0x74727565u) {
    return refuse<render::Font>(file, "not a TrueType or OpenType font");
  }
  const std::size_t tables = be16(b, 4);
  if (12 + tables * 16 > b.size()) return refuse<render::Font>(file, "table directory cut off");
  struct Table {
    std::size_t offset = 0;
    std::size_t length = 0;
    bool found = false;
  } head, hhea, os2;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t at = 12 + i * 16;
    Table t{be32(b, at + 8), be32(b, at + 12), true};
    // Subtracting instead of adding offset and length avoids a sum that could wrap. A single table
    // outside the file refuses the font, even one that is not read here.
    if (t.offset > b.size() || t.length > b.size() - t.offset) {
      return refuse<render::Font>(file, "a table lies outside the file");
    }
    // The first four bytes of an entry are its tag. Should a tag occur twice, the later entry
    // wins.
    if (std::memcmp(&b[at], "head", 4) == 0) head = t;
    if (std::memcmp(&b[at], "hhea", 4) == 0) hhea = t;
    if (std::memcmp(&b[at], "OS/2", 4) == 0) os2 = t;
  }
  // These minimum lengths cover every fixed offset read from the two tables below.
  if (!head.found || head.length < 54 || !hhea.found || hhea.length < 36) {
    return refuse<render::Font>(file, "no usable head and hhea tables");
  }
  const float unitsPerEm = be16(b, head.offset + 18);
  // Besides refusing odd fonts, this keeps the divisions below away from zero.
  if (unitsPerEm < 16) return refuse<render::Font>(file, "units per em below 16");
  render::FontMetrics m;
  m.ascent = bes16(b, hhea.offset + 4) / unitsPerEm;
  // The file stores the descent as a negative number below the baseline; the sign is flipped so
  // that -200 at 1000 units per em becomes 0.2.
  m.descent = -bes16(b, hhea.offset + 6) / unitsPerEm;
  m.lineGap = bes16(b, hhea.offset + 8) / unitsPerEm;
  // The average width is optional: without an OS/2 table, or with a width of zero or less, the
  // default advance stays.
  if (os2.found && os2.length >= 4) {
    float avg = bes16(b, os2.offset + 2) / unitsPerEm;
    if (avg > 0) m.advance = avg;
  }
  auto font = std::make_shared<render::Font>(std::move(name), m);
  // The bytes are copied, so the font does not depend on the buffer behind b.
  font->data = std::make_shared<const Bytes>(b.begin(), b.end());
  return font;
}

std::shared_ptr<render::Font> readFontDescription(const Json& doc, std::string name,
                                                  std::string_view file) {
  if (!doc.is_object()) return refuse<render::Font>(file, "a font description is an object");
  if (const std::string* k = unknownMember(doc, {"ascent", "descent", "lineGap", "advance"})) {
    return refuse<render::Font>(file, "unknown member \"" + *k + "\"");
  }
  render::FontMetrics m;
  // Pairs each key with the field it fills. Absent keys keep the default metrics. The descent is
  // taken as written, without the sign change readFont() makes, so a positive value means below
  // the baseline.
  for (auto [key, target] : {std::pair<const char*, float*>{"ascent", &m.ascent},
                             {"descent", &m.descent},
                             {"lineGap", &m.lineGap},
                             {"advance", &m.advance}}) {
    auto it = doc.find(key);
    if (it == doc.end()) continue;
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
      return refuse<render::Font>(file, std::string("\"") + key + "\" is not a number");
    }
    *target = it->get<float>();
  }
  return std::make_shared<render::Font>(std::move(name), m);
}

std::shared_ptr<render::Material> readMaterial(const Json& doc, std::string name,
                                               std::string_view file, Resources& resources) {
  using render::Material;
  if (!doc.is_object()) return refuse<Material>(file, "a material is an object");
  if (const std::string* k = unknownMember(doc, {"shader", "colors", "textures", "floats"})) {
    return refuse<Material>(file, "unknown member \"" + *k + "\"");
  }
  // Stays null when the document names no shader, and the material is then built without one.
  render::ShaderPtr shader;
  if (auto it = doc.find("shader"); it != doc.end()) {
    if (!it->is_string() || it->get<std::string>().empty()) {
      return refuse<Material>(file, "\"shader\" is a shader name");
    }
    shader = render::Shader::find(it->get<std::string>());
  }
  // The material is filled step by step. If a later member is refused, this pointer is the only
  // holder and the half-filled material is dropped with it.
  auto mat = std::make_shared<Material>(shader, std::move(name));
  // Returns a pointer into doc, or null for an absent section, which is simply skipped.
  auto section = [&](const char* key) -> const Json* {
    auto it = doc.find(key);
    return it == doc.end() ? nullptr : &*it;
  };
  if (const Json* colors = section("colors")) {
    if (!colors->is_object()) return refuse<Material>(file, "\"colors\" is an object");
    for (auto it = colors->begin(); it != colors->end(); ++it) {
      Color c;
      if (!readColor(*it, c)) return refuse<Material>(file, "/colors/" + it.key() + " is not a colour");
      mat->setColor(it.key(), c);
    }
  }
  if (const Json* floats = section("floats")) {
    if (!floats->is_object()) return refuse<Material>(file, "\"floats\" is an object");
    for (auto it = floats->begin(); it != floats->end(); ++it) {
      if (!it->is_number()) return refuse<Material>(file, "/floats/" + it.key() + " is not a number");
      mat->setFloat(it.key(), it->get<float>());
    }
  }
  if (const Json* textures = section("textures")) {
    if (!textures->is_object()) return refuse<Material>(file, "\"textures\" is an object");
    for (auto it = textures->begin(); it != textures->end(); ++it) {
      const std::string at = "/textures/" + it.key();
      const Json& t = *it;
      if (!t.is_object()) return refuse<Material>(file, at + " is an object");
      if (const std::string* k = unknownMember(t, {"res", "offset", "scale"})) {
        return refuse<Material>(file, at + ": unknown member \"" + *k + "\"");
      }
      // These defaults leave the texture unshifted and at its own scale when the entry gives
      // neither member.
      float offset[2] = {0, 0};
      float scale[2] = {1, 1};
      if (t.contains("offset") && !readNumbers(t["offset"], offset, 2)) {
        return refuse<Material>(file, at + "/offset is [x, y]");
      }
      if (t.contains("scale") && !readNumbers(t["scale"], scale, 2)) {
        return refuse<Material>(file, at + "/scale is [x, y]");
      }
      std::shared_ptr<render::Texture> texture;
      // An absent or null "res" means an empty slot and brings no warning. A path that yields no
      // texture brings a warning only, so the rest of the material still loads.
      if (auto res = t.find("res"); res != t.end() && !res->is_null()) {
        if (!res->is_string()) return refuse<Material>(file, at + "/res is a resource path");
        texture = resources.texture(res->get<std::string>());
        if (!texture) {
          log::warn(std::string(file) + ": " + at + ": texture \"" + res->get<std::string>() +
                    "\" is missing; the slot stays empty");
        }
      }
      // Set even when the texture is null, so the slot's offset and scale are recorded as well.
      mat->setTexture(it.key(), texture);
      mat->setTextureOffset(it.key(), {offset[0], offset[1]});
      mat->setTextureScale(it.key(), {scale[0], scale[1]});
    }
  }
  return mat;
}

std::shared_ptr<render::Sprite> readSprite(const Json& doc, std::string name, std::string_view file,
                                           Resources& resources) {
  using render::Sprite;
  if (!doc.is_object()) return refuse<Sprite>(file, "a sprite is an object");
  if (const std::string* k =
          unknownMember(doc, {"texture", "rect", "pivot", "border", "pixelsPerUnit"})) {
    return refuse<Sprite>(file, "unknown member \"" + *k + "\"");
  }
  auto tex = doc.find("texture");
  if (tex == doc.end() || !tex->is_string()) return refuse<Sprite>(file, "\"texture\" is a resource path");
  std::shared_ptr<render::Texture> texture = resources.texture(tex->get<std::string>());
  // Unlike a material slot, a sprite cannot do without its texture: the default rectangle and the
  // bounds check below both need its size.
  if (!texture) {
    return refuse<Sprite>(file, "texture \"" + tex->get<std::string>() + "\" is missing");
  }
  // Starts from the full texture, so each optional member below only overrides a default.
  auto sprite = std::make_shared<Sprite>(Sprite::whole(texture, std::move(name)));
  float v[4];
  if (auto it = doc.find("rect"); it != doc.end()) {
    if (!readNumbers(*it, v, 4)) return refuse<Sprite>(file, "\"rect\" is [x, y, w, h]");
    // Both the corner and the far edge must lie within the texture: in one 256 pixels wide, x =
    // 200 with w = 64 reaches 264 and is refused. The test is negated so that a NaN would fail it
    // too.
    if (!(v[0] >= 0 && v[1] >= 0 && v[2] > 0 && v[3] > 0 && v[0] + v[2] <= texture->width() &&
          v[1] + v[3] <= texture->height())) {
      return refuse<Sprite>(file, "\"rect\" does not lie inside the " +
                                      std::to_string(texture->width()) + " x " +
                                      std::to_string(texture->height()) + " texture");
    }
    sprite->rect = Rect(v[0], v[1], v[2], v[3]);
  }
  if (auto it = doc.find("pivot"); it != doc.end()) {
    // Only the first two elements of v are written and used here. The pivot has no range check, so
    // it may lie outside the rectangle.
    if (!readNumbers(*it, v, 2)) return refuse<Sprite>(file, "\"pivot\" is [x, y]");
    sprite->pivot = {v[0], v[1]};
  }
  if (auto it = doc.find("border"); it != doc.end()) {
    if (!readNumbers(*it, v, 4) || v[0] < 0 || v[1] < 0 || v[2] < 0 || v[3] < 0) {
      return refuse<Sprite>(file, "\"border\" is [left, bottom, right, top], none negative");
    }
    sprite->border = {v[0], v[1], v[2], v[3]};
  }
  if (auto it = doc.find("pixelsPerUnit"); it != doc.end()) {
    // Zero is refused along with negative numbers.
    if (!it->is_number() || !(it->get<float>() > 0)) {
      return refuse<Sprite>(file, "\"pixelsPerUnit\" is a positive number");
    }
    sprite->pixelsPerUnit = it->get<float>();
  }
  return sprite;
}

}  // namespace engine::assetfile
