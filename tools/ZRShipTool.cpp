#include "tools/ZRShipTool.hpp"

#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/codec/json.hpp"
#include "engine/core/text.hpp"
#include "engine/platform/files.hpp"
#include "world/object/ZRShipDocument.hpp"

namespace ZRShipTool {

namespace {

using engine::Json;

constexpr int W = ZRShipDocument::WIDTH;

// Largest source read: a full 32-cube drawn with one character per cell is about 40 KiB.
constexpr std::size_t kMaxSourceBytes = 1u << 20;

bool IsInt(const Json& v, long long lo, long long hi) {
  if (!v.is_number_integer()) return false;
  const long long n = v.get<long long>();
  return n >= lo && n <= hi;
}

bool OnlyKeys(const Json& object, std::initializer_list<const char*> keys, const std::string& where, std::string& error) {
  for (const auto& [k, v] : object.items()) {
    bool known = false;
    for (const char* key : keys) known = known || k == key;
    if (!known) {
      error = where + ": unknown member \"" + k + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<Source> Parse(std::string_view text, std::string& error) {
  error.clear();
  std::string why;
  std::optional<Json> parsed = engine::json::parse(text, why);
  if (!parsed) {
    error = "not JSON: " + why;
    return std::nullopt;
  }
  const Json& root = *parsed;
  if (!root.is_object()) {
    error = "the source is not a JSON object";
    return std::nullopt;
  }
  if (!OnlyKeys(root, {"note", "HeightDelta", "origin", "palette", "layers"}, "the source", error)) return std::nullopt;

  Source source;
  if (root.contains("HeightDelta")) {
    const Json& hd = root["HeightDelta"];
    if (!hd.is_number() || !std::isfinite(hd.get<double>())) {
      error = "\"HeightDelta\" is not a finite number";
      return std::nullopt;
    }
    source.fHeightDelta = hd.get<float>();
  }

  // The palette: one printable ASCII character per cell kind; '.' and ' ' stay empty.
  if (!root.contains("palette") || !root["palette"].is_object()) {
    error = "\"palette\" is missing or not an object";
    return std::nullopt;
  }
  std::map<char, ZRStruct::BlockData> palette;
  for (const auto& [k, v] : root["palette"].items()) {
    const std::string where = "palette \"" + k + "\"";
    if (k.size() != 1 || k[0] <= ' ' || k[0] > '~' || k[0] == '.') {
      error = where + ": a key is one printable ASCII character other than '.'";
      return std::nullopt;
    }
    if (!v.is_object() || !OnlyKeys(v, {"item", "shape", "color"}, where, error)) {
      if (error.empty()) error = where + ": not an object";
      return std::nullopt;
    }
    if (!v.contains("item") || !IsInt(v["item"], 1, 65535)) {
      error = where + ": \"item\" is an item id from 1 to 65535";
      return std::nullopt;
    }
    for (const char* byte : {"shape", "color"}) {
      if (v.contains(byte) && !IsInt(v[byte], 0, 255)) {
        error = where + ": \"" + byte + "\" is a number from 0 to 255";
        return std::nullopt;
      }
    }
    palette[k[0]] = ZRStruct::BlockData{static_cast<std::uint16_t>(v["item"].get<int>()),
                                        static_cast<std::uint8_t>(v.value("shape", 0)),
                                        static_cast<std::uint8_t>(v.value("color", 0))};
  }

  if (!root.contains("layers") || !root["layers"].is_array() || root["layers"].empty()) {
    error = "\"layers\" is missing, empty or not a list";
    return std::nullopt;
  }
  const Json& layers = root["layers"];
  std::size_t cols = 0;
  std::size_t rows = 0;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const Json& layer = layers[i];
    const std::string where = "layer " + std::to_string(i);
    if (!layer.is_object() || !OnlyKeys(layer, {"y", "rows"}, where, error)) {
      if (error.empty()) error = where + ": not an object";
      return std::nullopt;
    }
    if (!layer.contains("y") || !IsInt(layer["y"], 0, W - 1) || !layer.contains("rows") || !layer["rows"].is_array()) {
      error = where + ": a layer is {\"y\": 0..31, \"rows\": [text ...]}";
      return std::nullopt;
    }
    rows = std::max(rows, layer["rows"].size());
    for (const Json& row : layer["rows"]) {
      if (!row.is_string()) {
        error = where + ": a row is a text";
        return std::nullopt;
      }
      cols = std::max(cols, row.get_ref<const std::string&>().size());
    }
  }

  // Without an origin the drawing is centred in x and z and stands on layer 0.
  int ox = (W - static_cast<int>(std::min<std::size_t>(cols, W))) / 2;
  int oy = 0;
  int oz = (W - static_cast<int>(std::min<std::size_t>(rows, W))) / 2;
  if (root.contains("origin")) {
    const Json& o = root["origin"];
    if (!o.is_array() || o.size() != 3 || !IsInt(o[0], 0, W - 1) || !IsInt(o[1], 0, W - 1) || !IsInt(o[2], 0, W - 1)) {
      error = "\"origin\" is [x, y, z], each 0..31";
      return std::nullopt;
    }
    ox = o[0].get<int>();
    oy = o[1].get<int>();
    oz = o[2].get<int>();
  }

  std::set<int> heights;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const int y = oy + layers[i]["y"].get<int>();
    if (!heights.insert(y).second) {
      error = "layer " + std::to_string(i) + ": height " + std::to_string(y) + " is given twice";
      return std::nullopt;
    }
    const Json& list = layers[i]["rows"];
    for (std::size_t r = 0; r < list.size(); ++r) {
      const std::string& row = list[r].get_ref<const std::string&>();
      for (std::size_t c = 0; c < row.size(); ++c) {
        if (row[c] == '.' || row[c] == ' ') continue;
        auto kind = palette.find(row[c]);
        if (kind == palette.end()) {
          error = engine::text::format("layer {0}, row {1}: '{2}' is not in the palette", {i, r, std::string(1, row[c])});
          return std::nullopt;
        }
        // The first row is the front: row r of every layer lies at the same z.
        const int x = ox + static_cast<int>(c);
        const int z = oz + static_cast<int>(rows - 1 - r);
        if (x >= W || y >= W || z >= W) {
          error = engine::text::format("layer {0}, row {1}, column {2}: cell ({3}, {4}, {5}) is outside the 32-cube",
                                       {i, r, c, x, y, z});
          return std::nullopt;
        }
        source.kCells[x + W * (y + W * z)] = kind->second;
      }
    }
  }
  if (source.kCells.empty()) {
    error = "the layers hold no cell";
    return std::nullopt;
  }
  return source;
}

engine::Bytes Build(const Source& source) {
  const ZRJSon doc = ZRShipDocument::Make(source.kCells, W, source.fHeightDelta, {}, std::nullopt, {});
  return doc.ToArray().value_or(engine::Bytes{});
}

int RunShip(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<engine::Bytes> text = engine::platform::files::readAll(args[0], kMaxSourceBytes);
  if (!text) {
    err << "zrtool ship: cannot read \"" << args[0] << "\"\n";
    return 1;
  }
  std::string error;
  const std::optional<Source> source = Parse(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), error);
  if (!source) {
    err << "zrtool ship: " << args[0] << ": " << error << "\n";
    return 1;
  }
  const engine::Bytes bytes = Build(*source);
  const std::filesystem::path target(args[1]);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  if (bytes.empty() || ec || !engine::platform::files::writeAll(target, bytes, {.atomic = true})) {
    err << "zrtool ship: cannot write \"" << args[1] << "\"\n";
    return 1;
  }
  out << "zrtool ship: " << source->kCells.size() << " cells, " << bytes.size() << " bytes -> " << args[1] << "\n";
  return 0;
}

}  // namespace ZRShipTool
