/*
 * Compiles a drawn ship source into the bytes of a ship document. Parse checks the JSON and fills
 * a sparse map of cells, Build hands that map to the document writer, and RunShip joins the two
 * with reading and writing files. Within Parse the order matters: the palette is read first
 * because the cell walk looks up each character in it, and the extent of the layers must be known
 * before the drawing can be centred. The first problem found ends the parse with its reason in
 * error.
 */
#include "tools/ZRShipTool.hpp"

#include <cmath>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/codec/json.hpp"
#include "engine/core/text.hpp"
#include "engine/platform/files.hpp"
#include "tools/ZRLayeredSource.hpp"
#include "world/object/ZRShipDocument.hpp"

namespace ZRShipTool {

namespace {

using engine::Json;
using ZRLayeredSource::IsInt;
using ZRLayeredSource::OnlyKeys;

constexpr int W = ZRShipDocument::WIDTH;

// Largest source read: a full 32-cube drawn with one character per cell is about 40 KiB.
constexpr std::size_t kMaxSourceBytes = 1u << 20;

}  // namespace

std::optional<Source> Parse(std::string_view text, std::string& error) {
  const std::optional<Json> parsed =
      ZRLayeredSource::ReadObject(text, {"note", "HeightDelta", "origin", "palette", "layers"}, error);
  if (!parsed) return std::nullopt;
  const Json& root = *parsed;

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
  std::map<char, ZRStruct::BlockData> palette;
  // The callback runs for palette entries and stops the reading by returning false, having put its
  // reason in the same error string that ReadKeys is given. The range checks come before the casts
  // below, which would otherwise cut larger numbers down silently. A missing "shape" or "color"
  // becomes 0.
  const bool read = ZRLayeredSource::ReadKeys(
      root, "palette",
      [&](char key, const Json& v, const std::string& where) {
        if (!v.is_object()) {
          error = where + ": not an object";
          return false;
        }
        if (!OnlyKeys(v, {"item", "shape", "color"}, where, error)) return false;
        if (!v.contains("item") || !IsInt(v["item"], 1, 65535)) {
          error = where + ": \"item\" is an item id from 1 to 65535";
          return false;
        }
        for (const char* byte : {"shape", "color"}) {
          if (v.contains(byte) && !IsInt(v[byte], 0, 255)) {
            error = where + ": \"" + byte + "\" is a number from 0 to 255";
            return false;
          }
        }
        palette[key] = ZRStruct::BlockData{static_cast<std::uint16_t>(v["item"].get<int>()),
                                           static_cast<std::uint8_t>(v.value("shape", 0)),
                                           static_cast<std::uint8_t>(v.value("color", 0))};
        return true;
      },
      error);
  if (!read) return std::nullopt;

  const std::optional<ZRLayeredSource::Extent> extent = ZRLayeredSource::ReadLayers(root, W - 1, false, error);
  if (!extent) return std::nullopt;
  const std::size_t cols = extent->cols;
  const std::size_t rows = extent->rows;

  // Without an origin the drawing is centred in x and z and stands on layer 0.
  int ox = (W - static_cast<int>(std::min<std::size_t>(cols, W))) / 2;
  int oy = 0;
  // Half of the free space goes in front: 5 rows leave 27, so oz is 13, rounded down. The min caps
  // the count at 32, so a larger drawing starts at 0 and not at a negative place; its cells past
  // the edge are refused in the walk.
  int oz = (W - static_cast<int>(std::min<std::size_t>(rows, W))) / 2;
  // A given origin replaces all three values together, and it is where the drawing starts, not its
  // centre. An origin in range can still push cells out of the cube, so the walk tests them again.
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

  const bool drawn = ZRLayeredSource::WalkCells(
      root["layers"], ox, oy, oz, rows, true,
      [&](std::size_t i, std::size_t r, std::size_t c, int x, int y, int z, char key) {
        auto kind = palette.find(key);
        if (kind == palette.end()) {
          error = engine::text::format("layer {0}, row {1}: '{2}' is not in the palette", {i, r, std::string(1, key)});
          return false;
        }
        // Without this test a cell outside would land on another cell's key: (32, 0, 0) and (0, 1,
        // 0) both give 32.
        if (x >= W || y >= W || z >= W) {
          error = engine::text::format("layer {0}, row {1}, column {2}: cell ({3}, {4}, {5}) is outside the 32-cube",
                                       {i, r, c, x, y, z});
          return false;
        }
        // The key packs the position with x running fastest: (1, 2, 3) gives 1 + 32 * (2 + 32 * 3)
        // = 3137. The source's own comment and the width passed in Build rely on this order.
        source.kCells[x + W * (y + W * z)] = kind->second;
        return true;
      },
      error);
  if (!drawn) return std::nullopt;
  if (source.kCells.empty()) {
    error = "the layers hold no cell";
    return std::nullopt;
  }
  return source;
}

engine::Bytes Build(const Source& source) {
  const ZRJSon doc = ZRShipDocument::Make(source.kCells, W, source.fHeightDelta, {}, std::nullopt, {});
  // A document that cannot be turned into bytes comes back as an empty buffer, which RunShip
  // treats as a failed write.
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
  // A bare file name has no parent path, and there is then no folder to create. ec stays clear in
  // that case, so the test below sees only real failures.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  if (bytes.empty() || ec || !engine::platform::files::writeAll(target, bytes, {.atomic = true})) {
    err << "zrtool ship: cannot write \"" << args[1] << "\"\n";
    return 1;
  }
  out << "zrtool ship: " << source->kCells.size() << " cells, " << bytes.size() << " bytes -> " << args[1] << "\n";
  return 0;
}

}  // namespace ZRShipTool
