#pragma once
// Readers of the small asset files: fonts (.ttf/.otf and .font.json), materials (.mat.json) and
// sprites (.sprite.json). Each answers null with a warning naming the file and the reason.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/bytes.hpp"

namespace engine {

class Resources;
namespace render {
class Font;
class Material;
struct Sprite;
}  // namespace render

namespace assetfile {

using Json = nlohmann::ordered_json;

// A TrueType or OpenType font: metrics from its "head" and "hhea" tables ("OS/2" for the average
// advance when present). Every table offset and length is checked against the bytes.
std::shared_ptr<render::Font> readFont(ByteView bytes, std::string name, std::string_view file);
// {"ascent": .8, "descent": .2, "lineGap": 0, "advance": .5}, every member optional.
std::shared_ptr<render::Font> readFontDescription(const Json& doc, std::string name,
                                                  std::string_view file);
// {"shader": "Name", "colors": {"_Color": "#RRGGBBAA" | [r,g,b,a]}, "textures": {"_MainTex":
// {"res": "Texture/x", "offset": [0,0], "scale": [1,1]}}, "floats": {"radius": 0}}. Unknown
// members and values of the wrong kind refuse the file; a missing texture leaves the slot empty
// with a warning.
std::shared_ptr<render::Material> readMaterial(const Json& doc, std::string name,
                                               std::string_view file, Resources& resources);
// {"texture": "Texture/atlas", "rect": [x,y,w,h], "pivot": [.5,.5], "border": [l,b,r,t],
// "pixelsPerUnit": 100}; without "rect" the whole texture. The rectangle must lie inside the
// texture.
std::shared_ptr<render::Sprite> readSprite(const Json& doc, std::string name, std::string_view file,
                                           Resources& resources);

}  // namespace assetfile
}  // namespace engine
