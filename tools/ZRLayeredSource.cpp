/*
 * Validates a JSON drawing made of text layers and turns its characters into grid positions. A
 * caller reads the root with ReadObject, passes the character definitions through ReadKeys, then
 * measures the layers with ReadLayers before WalkCells visits them. WalkCells does not repeat the
 * type checks, so that order matters. No state is kept between calls.
 */
#include "tools/ZRLayeredSource.hpp"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

namespace ZRLayeredSource {

using engine::Json;

std::optional<Json> ReadObject(std::string_view text, std::initializer_list<const char*> keys, std::string& error) {
  error.clear();
  std::string why;
  std::optional<Json> parsed = engine::json::parse(text, why);
  if (!parsed) {
    error = "not JSON: " + why;
    return std::nullopt;
  }
  if (!parsed->is_object()) {
    error = "the source is not a JSON object";
    return std::nullopt;
  }
  // The keys are permitted, not required: a missing one passes here and is left to the later
  // readers.
  if (!OnlyKeys(*parsed, keys, "the source", error)) return std::nullopt;
  return parsed;
}

bool IsInt(const Json& v, long long lo, long long hi) {
  // Tested before the conversion, which throws on a text value. A number written as 3.0 is stored
  // as floating point and is refused too.
  if (!v.is_number_integer()) return false;
  const long long n = v.get<long long>();
  return n >= lo && n <= hi;
}

bool OnlyKeys(const Json& object, std::initializer_list<const char*> keys, const std::string& where,
              std::string& error) {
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

bool ReadKeys(const Json& root, const std::string& member, const KeyReader& read, std::string& error) {
  // On a const Json, operator[] requires the member to exist, so contains has to come first.
  if (!root.contains(member) || !root[member].is_object()) {
    error = "\"" + member + "\" is missing or not an object";
    return false;
  }
  for (const auto& [k, v] : root[member].items()) {
    const std::string where = member + " \"" + k + "\"";
    // Size counts bytes, so a non-ASCII character in UTF-8 is refused as too long. '.' and space
    // are excluded because WalkCells skips them as empty cells.
    if (k.size() != 1 || k[0] <= ' ' || k[0] > '~' || k[0] == '.') {
      error = where + ": a key is one printable ASCII character other than '.'";
      return false;
    }
    if (!read(k[0], v, where)) return false;
  }
  return true;
}

std::optional<Extent> ReadLayers(const Json& root, int maxY, bool heightsOnce, std::string& error) {
  if (!root.contains("layers") || !root["layers"].is_array() || root["layers"].empty()) {
    error = "\"layers\" is missing, empty or not a list";
    return std::nullopt;
  }
  const Json& layers = root["layers"];
  Extent extent;
  std::set<int> heights;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const Json& layer = layers[i];
    const std::string where = "layer " + std::to_string(i);
    if (!layer.is_object()) {
      error = where + ": not an object";
      return std::nullopt;
    }
    if (!OnlyKeys(layer, {"y", "rows"}, where, error)) return std::nullopt;
    // These checks are what let WalkCells read y and rows without testing them again.
    if (!layer.contains("y") || !IsInt(layer["y"], 0, maxY) || !layer.contains("rows") || !layer["rows"].is_array()) {
      error = where + ": a layer is {\"y\": 0.." + std::to_string(maxY) + ", \"rows\": [text ...]}";
      return std::nullopt;
    }
    if (heightsOnce && !heights.insert(layer["y"].get<int>()).second) {
      error = where + ": height " + std::to_string(layer["y"].get<int>()) + " is given twice";
      return std::nullopt;
    }
    // Both maxima run over all layers, and blanks count: rows "ab." and "a" give cols 3, rows 2.
    extent.rows = std::max(extent.rows, layer["rows"].size());
    for (const Json& row : layer["rows"]) {
      if (!row.is_string()) {
        error = where + ": a row is a text";
        return std::nullopt;
      }
      extent.cols = std::max(extent.cols, row.get_ref<const std::string&>().size());
    }
  }
  return extent;
}

// rows must be at least the row count of the longest layer, normally Extent::rows, or the unsigned
// rows - 1 - r wraps around.
bool WalkCells(const Json& layers, int ox, int oy, int oz, std::size_t rows, bool heightsOnce, const CellVisitor& cell,
               std::string& error) {
  std::set<int> heights;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const int y = oy + layers[i]["y"].get<int>();
    if (heightsOnce && !heights.insert(y).second) {
      error = "layer " + std::to_string(i) + ": height " + std::to_string(y) + " is given twice";
      return false;
    }
    const Json& list = layers[i]["rows"];
    for (std::size_t r = 0; r < list.size(); ++r) {
      const std::string& row = list[r].get_ref<const std::string&>();
      for (std::size_t c = 0; c < row.size(); ++c) {
        // Blanks still advance c, so they hold their column. Any other character reaches cell,
        // defined or not, and cell has to refuse unknown ones.
        if (row[c] == '.' || row[c] == ' ') continue;
        const int x = ox + static_cast<int>(c);
        // With rows = 3, row 0 lands at oz + 2 and row 2 at oz. A layer with a single row also
        // lands at oz + 2, so shorter layers line up at the front.
        const int z = oz + static_cast<int>(rows - 1 - r);
        if (!cell(i, r, c, x, y, z, row[c])) return false;
      }
    }
  }
  return true;
}

}  // namespace ZRLayeredSource
