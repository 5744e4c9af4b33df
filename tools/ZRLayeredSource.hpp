#pragma once
// The layered drawing that the ship and group sources share: a JSON object whose cell kinds are
// keyed by one character each and whose "layers" list holds {"y": height, "rows": [text ...]},
// each layer's rows seen from above with the front at the top; '.' and ' ' are empty cells.
// Plain functions; every refusal leaves its reason in error.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/json.hpp"

namespace ZRLayeredSource {

// The source text as a JSON object with no member but keys; nothing for text that is not JSON,
// not an object or with another member. Clears error first.
std::optional<engine::Json> ReadObject(std::string_view text, std::initializer_list<const char*> keys,
                                       std::string& error);

// v is a whole number from lo to hi.
bool IsInt(const engine::Json& v, long long lo, long long hi);

// Every member of object is one of keys; else "{where}: unknown member ..." in error.
bool OnlyKeys(const engine::Json& object, std::initializer_list<const char*> keys, const std::string& where,
              std::string& error);

// root[member] is an object keyed by cell characters (printable ASCII other than '.'); each
// entry goes to read with its character and its place in error lines ("{member} \"{key}\"").
// False at the first refusal, read's included (read leaves its own reason).
using KeyReader = std::function<bool(char key, const engine::Json& value, const std::string& where)>;
bool ReadKeys(const engine::Json& root, const std::string& member, const KeyReader& read, std::string& error);

// The drawing's extent: its longest row and its largest row count.
struct Extent {
  std::size_t cols = 0;
  std::size_t rows = 0;
};

// root["layers"] checked: a non-empty list of layers with y 0..maxY and rows of text; with
// heightsOnce, no y given twice.
std::optional<Extent> ReadLayers(const engine::Json& root, int maxY, bool heightsOnce, std::string& error);

// Each non-empty cell of layers checked by ReadLayers, layer by layer, row by row: column c of
// row r in the layer at height y lands at (ox + c, oy + y, oz + rows - 1 - r), so the first row
// is the front. With heightsOnce, a layer whose oy + y came before is refused. False at the first
// refusal; cell leaves its own reason.
using CellVisitor =
    std::function<bool(std::size_t layer, std::size_t row, std::size_t column, int x, int y, int z, char key)>;
bool WalkCells(const engine::Json& layers, int ox, int oy, int oz, std::size_t rows, bool heightsOnce,
               const CellVisitor& cell, std::string& error);

}  // namespace ZRLayeredSource
